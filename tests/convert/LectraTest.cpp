/*
 * Builds Iba and Vet files from records and checks them at two depths. importBytes() runs the
 * whole conversion, whose result Converted measures, while load() stops at the parsed file data
 * and its result code. The tests for variants pair a Vet file with Iba files beside it and follow
 * each article to its pieces, sizes and quantities. Two more go lower still and call the arc and
 * the grading functions with plain values.
 */
#include "Converted.h"
#include "support/ForeignFiles.h"

#include "ByteCursor.h"
#include "Lectra/IbaData.h"
#include "support/Patterns.h"
#include "support/TypedLines.h"

#include <QTemporaryFile>

#include <random>

namespace OrvelSystem::Testing {
namespace {

using namespace Converter;
using testing::ElementsAre;
using Records = std::vector<IbaRecord>;

/// 40 by 60; the corner (40, 0) moves by so much to the smallest and to the largest size.
Records rectangle(int smallest = -200, int largest = 200, const Records& more = {})
{
    // Files hold hundredths of the unit that Converted measures in: 4000 arrives as 40, and a
    // delta of 200 as an offset of 2.
    Records records{{{{0, 0}}},
                    {.positions = {{4000, 0}}, .deltas = {{smallest, 0}, {largest, 0}}},
                    {{{4000, 6000}}},
                    {{{0, 6000}}}};
    records.insert(records.end(), more.begin(), more.end());
    return records;
}

struct Loaded {
    LectraResult result;
    std::vector<iba_file_data> pieces;
};

// Writes the bytes to a temporary file, because the loader takes a file name, and returns the
// parsed pieces in the file's own units. The check inside is an EXPECT since an ASSERT returns
// without a value and would not compile here.
Loaded load(const QByteArray& bytes)
{
    QTemporaryFile file;
    EXPECT_TRUE(file.open() && file.write(bytes) == bytes.size() && file.flush());
    Loaded loaded{};
    loaded.result = IBADataLoadFile(file.fileName(), {}, loaded.pieces);
    return loaded;
}

TEST(LectraPiece, ArrivesWithItsSizesCurveNotchAndHole)
{
    Records records = rectangle(
        -200, 300,
        {{.positions = {{1000, 2000}}, .type = 3, .attribute = '#'}, {.positions = {{1500, 2000}}, .type = 3}});
    // The added points make the right side bulge from x = 40 to 42 at half height, between the
    // corner that is graded and the next one, which is not.
    records[1].positions.insert(records[1].positions.end(), {{4150, 1500}, {4200, 3000}, {4150, 4500}});
    // Goes in between the two upper corners, since the order of the records is the order along the
    // outline. The second position lies 1 below the first, which gives the notch its direction.
    records.insert(records.begin() + 3, {.positions = {{2000, 6000}, {2000, 5900}}, .type = 6, .attribute = 23});

    // Only the last suffix is dropped from the piece's name, in whatever case it is written.
    const ImportResult result = importBytes("Front.v2.Iba", ibaFile(records, {}, {}, "Devant \xE9t\xE9"));
    const Converted front(result, "Front.v2");
    EXPECT_THAT(front.sizeNames(), ElementsAre("36", "38", "40"));
    EXPECT_EQ(result.document->gradingNest().mediumSize(), SizeNumber(38));
    EXPECT_THAT(front.offsetsAt({40, 0}), areNear(alongX({-2, 0, 3})));
    EXPECT_THAT(front.offsetsAt({40, 60}), areNear(alongX({0, 0, 0})));
    EXPECT_TRUE(front.vertexAt({40, 0}).control);
    EXPECT_LT(front.outline().chain().distanceFrom(front.origin() + Point2D(42, 30)), 0.02);
    // In the largest size the lower corner moves by 3 and the upper one by 0, so the middle of the
    // side moves by about half, from 42 to 43.5.
    EXPECT_LT(front.inSize(2).outline()->chain().distanceFrom(front.origin() + Point2D(43.5, 30.1)), 0.03);

    const std::optional<Notch> notch = front.vertexAt({20, 60}).notch;
    ASSERT_TRUE(notch);
    // The rotated unit vector points straight down, from the upper edge into the piece.
    EXPECT_NEAR(Point2D(1, 0).rotated(notch->angle).y, -1, 1e-9);
    EXPECT_EQ(notch->kind, Notch::Wedge);
    // Of the two single points of type 3, the one with the attribute '#' becomes a mark and the
    // other leaves none.
    EXPECT_THAT(front.marks(), areNear({{10, 20}}));
    EXPECT_THAT(front.texts(), ElementsAre("Piece Name:Front.v2", "Description:Devant été", "Quantity:1,0"));
}

TEST(LectraPiece, HasItsGrainMirrorAndInternalLines)
{
    const QByteArray bytes = ibaFile(rectangle(0, 0,
                                               {{.positions = {{500, 500}}, .type = 3},
                                                {.positions = {{1000, 1000}}, .type = 7, .code = 'Q'},
                                                {.positions = {{1000, 3000}}, .type = 3},
                                                {.positions = {{0, 0}}, .type = 8},
                                                {.positions = {{0, 6000}}, .type = 8},
                                                {.positions = {{2000, 1000}}, .type = 7},
                                                {.positions = {{2000, 1000}, {2100, 1000}}, .type = 6},
                                                {.positions = {{3000, 1000}}, .type = 3}}));
    // The grain runs up the piece, so it is turned a quarter clockwise.
    const Converted piece(importBytes("a.iba", bytes), "a");
    // The quarter turn takes (x, y) to (y, -x), so the corner (40, 0) lands on (0, -40) and (40,
    // 60) on (60, -40).
    EXPECT_THAT(piece.lines(Path::Role::Outline), ElementsAre(areNear({{0, 0}, {0, -40}, {60, -40}, {60, 0}})));
    EXPECT_THAT(piece.lines(Path::Role::Mirror), ElementsAre(areNear({{60, 0}, {0, 0}})));
    ASSERT_THAT(piece.lines(Path::Role::Internal), ElementsAre(areNear({{10, -20}, {10, -30}})));
    EXPECT_TRUE(piece.base().pathsOf(Path::Role::Internal)[0]->vertices[0].notch) << "taken from its double";
}

TEST(LectraPiece, ArcsBecomeCurvesOnTheirCircle)
{
    // One half ends within its record, the other closes the outline although another line follows.
    const Records circle{{.positions = {{1000, 0}, {0, 1000}, {-1000, 0}}, .kind = 1},
                         {.positions = {{-1000, 0}, {0, -1000}}, .kind = 1},
                         {.positions = {{300, 0}}, .type = 3}};
    const Converted piece(importBytes("a.iba", ibaFile(circle)), "a");
    // Places are taken from the first vertex, which lies on the circle at (10, 0), so the centre
    // is 10 to its left.
    EXPECT_LT(offCircle(piece.outline().chain(), 10, piece.origin() - Point2D(10, 0)), 0.1);

    const auto points = load(ibaFile(circle)).pieces.at(0).lines.at(0).points;
    // Four quarters of six chords make 24 points, and the closing one is the 25th.
    EXPECT_EQ(points.size(), 25U) << "six chords to a quarter";
    // Each chord spans 15 degrees: 1000 * cos 15° is 965.9 and 1000 * sin 15° is 258.8, and both
    // lose their fraction instead of being rounded.
    EXPECT_EQ(points[1].position, Point2D(965, 258));

    const ArcPoints clockwise = ibadata_create_interpolation({-1000, 0}, {0, 1000}, {1000, 0}, {});
    EXPECT_EQ(clockwise.afterMiddle.at(0), Point2D(258, 965));
    // Three points on a straight line have no circle through them, so nothing is put between them.
    EXPECT_TRUE(ibadata_create_interpolation({0, 0}, {500, 0}, {900, 0}, {}).beforeMiddle.empty());
}

TEST(LectraVariant, PutsEachPieceOnItsOwnSizesAndNamesWhatIsMissing)
{
    // FIVE has 2 and 1 and gives two pieces, SEVEN_7 has 0 and 2 and gives one, and GONE has no
    // file, which makes three in all without failing the import.
    const ImportResult result =
        importBytes("coat.vet", vetFile({{"FIVE", 2, 1, "Wool"}, {"GONE"}, {"SEVEN_7", 0, 2}}),
                    {.beside = {{"FIVE.IBA", ibaFile(rectangle(), {36, {2, 2, 0}, {40, 44, 0}})},
                                {"SEVEN_7.IBA", ibaFile(rectangle(-300, 300), {34, {2, 2, 0}, {40, 46, 0}})}}});
    EXPECT_TRUE(result.ok);
    EXPECT_THAT(result.messages.filter("failed to open"),
                ElementsAre(testing::ResultOf([](const QString& line) { return line.section('/', -1); }, "GONE.IBA")));
    EXPECT_EQ(result.document->pieces().size(), 3);

    const Converted five(result, "FIVE");
    EXPECT_THAT(five.sizeNames(), ElementsAre("34", "36", "38", "40", "42", "44", "46"));
    // The nest runs from 34 to 46, but this piece covers 36 to 44. Its 2 on either side is spread
    // over two sizes, 1 each, and the sizes it does not have, at both ends, get 0.
    EXPECT_THAT(five.offsetsAt({40, 0}), areNear(alongX({0, -2, -1, 0, 1, 2, 0})));
    EXPECT_THAT(five.texts().mid(2), ElementsAre("Fabric:Wool", "Quantity:2,0"));
    EXPECT_EQ(Converted(result, "FIVE", 1).texts().last(), "Quantity:1,1");

    const Converted seven(result, "SEVEN_7");
    EXPECT_THAT(seven.offsetsAt({40, 0}), areNear(alongX({-3, -2, -1, 0, 1, 2, 3})));
    EXPECT_EQ(seven.texts().last(), "Quantity:1,2");
}

TEST(LectraVariant, EachArticleOfASharedPieceGivesItsOwnPieces)
{
    // Many articles name the same few files, in any order, each with its own counts and fabric.
    const std::vector<TestFile> beside{{"FIVE.IBA", ibaFile(rectangle(), {36, {2, 2, 0}, {40, 44, 0}})},
                                       {"SEVEN_7.IBA", ibaFile(rectangle(-300, 300), {34, {2, 2, 0}, {40, 46, 0}})}};
    const std::map<QByteArray, Deltas> grading{{"FIVE", alongX({0, -2, -1, 0, 1, 2, 0})},
                                               {"SEVEN_7", alongX({-3, -2, -1, 0, 1, 2, 3})}};
    for (const unsigned seed : {1U, 2U, 3U}) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        // The standard fixes the numbers mt19937 yields for a seed but not those of its
        // distributions, so the plain remainder keeps the articles the same with every library.
        const auto pick = [&](int count) { return static_cast<int>(random() % count); };
        std::vector<VetArticle> articles;
        // The picks stand in braces, which are evaluated from left to right; as arguments in
        // parentheses their order would be open.
        for (int i = 0; i < 60; ++i)
            articles.push_back({std::array<QByteArray, 3>{"FIVE", "SEVEN_7", "GONE"}[pick(3)], pick(4), pick(3),
                                std::array<QByteArray, 3>{"", "Wool", "Silk"}[pick(3)]});
        const ImportResult result = importBytes("coat.vet", vetFile(articles), {.beside = beside});
        ASSERT_TRUE(result.ok);

        std::map<QByteArray, int> seen;
        int expected = 0;
        const auto expect = [&](const VetArticle& article, const QString& quantity) {
            ++expected;
            // Counts the pieces of each name so far, so the calls have to come in the order in
            // which the document holds them. The count has already moved on when the message below
            // prints it.
            const Converted piece(result, article.name, seen[article.name]++);
            QStringList texts{"Quantity:" + quantity};
            if (!article.fabric.isEmpty())
                texts.prepend("Fabric:" + article.fabric);
            EXPECT_EQ(piece.texts().mid(2), texts) << article.name.constData() << " " << seen[article.name];
            EXPECT_THAT(piece.offsetsAt({40, 0}), areNear(grading.at(article.name)));
        };
        for (const VetArticle& article : articles) {
            if (article.name == "GONE")
                continue;
            // Both ifs can apply to one article, in this order: 2 and 1 give "2,0" and then "1,1".
            // With 3 and 0 there is just "3,0", and with 0 and 0 a single "1,0".
            if (article.first > 0)
                expect(article, QStringLiteral("%1,0").arg(article.first));
            if (article.first == 0 || article.second > 0)
                expect(article, QStringLiteral("1,%1").arg(article.second));
        }
        // Finds surplus pieces, which expect() would not notice because it looks up just those it
        // is asked for.
        EXPECT_EQ(result.document->pieces().size(), expected);
        const bool anyGone = std::ranges::any_of(articles, [](const VetArticle& a) { return a.name == "GONE"; });
        EXPECT_EQ(result.messages.filter("GONE.IBA").isEmpty(), !anyGone);
        EXPECT_TRUE(result.messages.filter(QRegularExpression("FIVE|SEVEN")).isEmpty())
            << result.messages.join('\n').toStdString();
    }
}

TEST(LectraGrading, EachKindExpandsToEverySize)
{
    // Six sizes with the base at index 1 and the break at index 3. Kind 3 gives the smallest and
    // the largest: -10 over four steps is -2.5 each, and the fractions are cut towards zero, hence
    // -2, -5, -7. Kind 4 adds the break: 5 and 10 up to it, then 20 and 30. Kind 5 lists all but
    // the base, and kind 6 lists each size from the break on.
    const iba_dimension sizes{.base_index = 1, .break_index = 3, .sizes = std::vector<iba_size_entry>(6)};
    const struct {
        int kind;
        Deltas given, expanded;
    } cases[] = {
        {1, {}, alongX({0, 0, 0, 0, 0, 0})},
        {3, alongX({-4, -10}), alongX({-4, 0, -2, -5, -7, -10})},
        {4, alongX({-4, 10, 30}), alongX({-4, 0, 5, 10, 20, 30})},
        {5, alongX({1, 2, 3, 4, 5}), alongX({1, 0, 2, 3, 4, 5})},
        {6, alongX({-4, 10, 11, 19}), alongX({-4, 0, 5, 10, 11, 19})},
    };
    // Taken by value, since the last delta is removed further down and the table is const.
    for (auto [kind, given, expanded] : cases) {
        EXPECT_EQ(ibadata_expand_deltas({{}, IbaGradeKind(kind), given}, sizes), expanded) << kind;
        if (given.empty())
            continue;
        given.pop_back();
        EXPECT_THROW(ibadata_expand_deltas({{}, IbaGradeKind(kind), given}, sizes), DamagedRecord);
    }
}

TEST(LectraGrading, SizesTakeTheirNamesFromTheTables)
{
    const IbaRecord grade{.positions = {}, .deltas = {{-20, 0}, {40, 0}}};
    const QByteArray extras = ibaSizeNames({"-", "S", "M", "L"}) +
                              ibaExtraGrading({"A", "B", "C", "D"}, {1, {1, 1, 0}, {3, 5, 0}}, 4, grade) +
                              ibaExtraGrading({"A", "B"}, {0, {9, 0, 0}, {9, 0, 0}}, 4, grade);
    const QByteArray bytes = ibaFile(rectangle(), {1, {1, 1, 0}, {2, 4, 0}}, extras);
    // The table counts from 0, where "-" stands, so sizes 1 to 3 are S, M and L. Size 4 lies past
    // its end and keeps its number.
    EXPECT_THAT(Converted(importBytes("a.iba", bytes), "a").sizeNames(), ElementsAre("S", "M", "L", "4"));

    const iba_file_data piece = load(bytes).pieces.at(0);
    EXPECT_EQ(piece.name, "CODE_1");
    const auto named = [](const char* name) { return testing::Field(&iba_size_entry::name, name); };
    // The extra grading runs from 1 to 5 and its names also count from 0, so A is skipped; sizes 4
    // and 5 have no name and show as "?".
    EXPECT_THAT(piece.dimensions.at(1).sizes, ElementsAre(named("B"), named("C"), named("D"), named("?"), named("?")));
    // The base is the third of five sizes: -20 is reached in two steps of -10, and 40 in two steps
    // of 20.
    EXPECT_EQ(piece.lines[0].points[3].deltas.at(1).values, alongX({-20, -10, 0, 20, 40}));
    EXPECT_EQ(piece.dimensions.at(2).base_index, 0U) << "9 is none of its two sizes";
}

TEST(LectraDamage, EachFaultHasItsCode)
{
    const QByteArray sound = ibaFile(rectangle());
    const QByteArray extra = ibaExtraGrading({"A"}, {}, 4, {});
    const qsizetype coordinates = sound.size() - 30;
    const struct {
        QByteArray bytes;
        LectraResult result;
        int error;
    } cases[] = {
        {sound.chopped(2), LectraResult::Loaded, 0},
        {QByteArray(sound).replace(76, 2, QByteArray(2, 0)), LectraResult::Unreadable, 1002},
        {QByteArray(sound).replace(98, 2, "\x7F\xFF"), LectraResult::Unreadable, 1002},
        {ibaFile(rectangle(), {}, extra + extra + extra), LectraResult::Unreadable, 1003},
        {sound.chopped(3), LectraResult::Unreadable, 1004},
        {ibaFile(rectangle(), {}, extra).left(coordinates + extra.size() - 3), LectraResult::Unreadable, 1005},
        {ibaFile(rectangle(), {1, {1, 0, 0}, {5000, 0, 0}}), LectraResult::Unreadable, 0},
        {ibaFile({{.positions = {{0, 0}}, .kind = 8}}), LectraResult::Unreadable, 0},
        {sound.chopped(8), LectraResult::RecordsDoNotMatch, 0},
        {ibaFile(rectangle(), {}, ibaExtraGrading({"A"}, {}, 3, {})), LectraResult::RecordsDoNotMatch, 0},
    };
    for (const auto& each : cases) {
        // The loop variable has to stay a reference, since its address gives the row number for
        // the trace.
        SCOPED_TRACE(&each - cases);
        const Loaded loaded = load(each.bytes);
        EXPECT_EQ(loaded.result, each.result);
        // A row that expects 0 follows one that ends with 1005, so each load has to clear the code
        // of the one before.
        EXPECT_EQ(static_cast<int>(iba_get_last_error()), each.error);
        EXPECT_EQ(loaded.pieces.size(), each.result == LectraResult::Loaded);
    }
}

} // namespace
} // namespace OrvelSystem::Testing
