/*
 * Describes Gerber pieces as plain structs, turns them into file bytes and checks what they
 * become. Most tests go the whole way: convert() zips the pieces, imports the archive, and
 * Converted measures the result. Others stop after the parser by way of parsed(), or call the
 * joining and curve functions on typed lines. Many start from rectangle() and change a few fields,
 * so its size and its rules are built into the expected numbers.
 */
#include "Converted.h"
#include "support/ForeignFiles.h"

#include "Gerber/CurveRuns.h"
#include "Gerber/LineJoining.h"
#include "Gerber/PieceEntry.h"
#include "support/Patterns.h"
#include "support/TypedLines.h"

namespace OrvelSystem::Testing {
namespace {

using namespace Converter;
using testing::ElementsAre;

constexpr double kUnit = 1e-3;
// Rule numbers count from 1: kMoves picks the first entry of a piece's rules, kStays the second.
constexpr int kMoves = 1;
constexpr int kStays = 2;

/// 40 by 60; the corner (40, 0) moves by 2 along x from size to size.
GerberPiece rectangle(const QByteArray& name = "FRONT")
{
    return {.name = name,
            .outline = {{{0, 0}, kStays}, {{40, 0}, kMoves}, {{40, 60}, kStays}, {{0, 60}, kStays}},
            .rules = {{{2, 0}}, {{0, 0}}}};
}

ImportResult convert(const std::vector<GerberPiece>& pieces, std::vector<TestFile> entries = {})
{
    // Pieces go in after the entries passed by the caller, so extra entries come first in the
    // archive.
    for (const GerberPiece& piece : pieces)
        entries.push_back({piece.name + ".TMP", gerberPiece(piece)});
    return importBytes("model.zip", zipArchive(entries));
}

ggtpiece_piece parsed(const GerberPiece& piece)
{
    const QByteArray body = gerberPiece(piece).mid(kGerberHeaderSize);
    return parsePiece({body, std::endian::little});
}

TEST(GerberGrading, RulesCountFromTheBaseSize)
{
    // The rule's step of 2 adds up outwards from the base. With base 2, XS is two steps down at -4
    // and XL two steps up at 4; with base 4 every other size is smaller, down to -8. Base 7 lies
    // outside the five sizes, and then nothing moves.
    for (const auto& [base, offsets] :
         {std::pair{2, alongX({-4, -2, 0, 2, 4})}, {4, alongX({-8, -6, -4, -2, 0})}, {7, alongX({0, 0, 0, 0, 0})}}) {
        GerberPiece piece = rectangle();
        piece.base = base;
        const ImportResult result = convert({piece});
        EXPECT_THAT(Converted(result, "FRONT").offsetsAt({40, 0}), areNear(offsets, kUnit));
        EXPECT_THAT(Converted(result, "FRONT").sizeNames(), ElementsAre("XS", "S", "M", "L", "XL"));
        // The remainder leaves 2 and 4 as they are and turns 7 into 0, so a base out of range
        // makes size number 0 the medium one.
        EXPECT_EQ(result.document->gradingNest().getSize(SizeNumber(base % 7)).sizeBreak, SizeBreak::medium);
    }
}

TEST(GerberGrading, FollowsBreaksAxesAndNeighbours)
{
    GerberPiece piece = rectangle();
    piece.breaks = {3};
    // With a break, each rule has one step per stretch of sizes: 1 a size up to the break at 3,
    // then 3. From base 2 that gives 1 for the next size and 1 + 3 = 4 for the last.
    piece.rules = {{{1, 0}, {3, 0}}, {{0, 0}, {0, 0}}};
    piece.closeRules = true;
    piece.outline.insert(piece.outline.begin() + 1, {.position = {10, 0}, .notch = true});
    piece.outline.back() = {.position = {0, 60}, .rule = kMoves, .axis = 5};
    piece.lines = {{.type = 'G', .dots = {{{5, 5}}, {{5, 25}}}, .number = 5, .labelled = true}};

    const Converted front(convert({piece}), "FRONT");
    EXPECT_THAT(front.offsetsAt({40, 0}), areNear(alongX({-2, -1, 0, 1, 4}), kUnit));
    // This dot has no rule. It lies a quarter of the way from the corner that stays to the one
    // that moves, so it takes a quarter of the movement: 4 becomes 1.
    EXPECT_THAT(front.offsetsAt({10, 0}), areNear(alongX({-0.5, -0.25, 0, 0.25, 1}), kUnit));
    // Axis 5 names the line numbered 5, which runs straight up, so the rule's steps along x turn
    // into steps along y.
    EXPECT_THAT(front.offsetsAt({0, 60}), areNear({{0, -2}, {0, -1}, {0, 0}, {0, 1}, {0, 4}}, kUnit));
    EXPECT_TRUE(front.vertexAt({10, 0}).notch);
    EXPECT_THAT(front.lines(Path::Role::Internal), ElementsAre());
}

TEST(GerberGrading, ALineWithOneGradedDotMovesWithItWhetherOpenOrClosed)
{
    for (const bool closed : {false, true}) {
        GerberPiece piece = rectangle();
        piece.lines = {{.type = 'I', .dots = {{{10, 10}, kMoves}, {{20, 10}}, {{20, 20}}, {{10, 20}}}}};
        if (closed)
            piece.lines[0].dots.push_back({{10, 10}, kMoves});

        const Converted front(convert({piece}), "FRONT");
        const std::vector<Vertex>& pocket = front.base().pathsOf(Path::Role::Internal).at(0)->vertices;
        ASSERT_GE(pocket.size(), 4U);
        // The three dots without a rule take over the full movement of the graded one, so the
        // pocket shifts without changing shape.
        for (const Vertex& corner : pocket)
            EXPECT_THAT(front.offsetsOf(corner.id), areNear(alongX({-4, -2, 0, 2, 4}), kUnit));
    }
}

TEST(GerberGrading, TheCommonestSizeRangeBecomesTheNest)
{
    GerberPiece few = rectangle("FEW");
    few.sizes = {"1", "2", "3"};
    few.base = 0;
    GerberPiece many = rectangle("MANY");
    many.sizes = {"1", "2", "3", "4", "5", "6", "7"};
    many.base = 3;
    GerberPiece none = rectangle("NONE");
    none.sizes = {};
    none.rules = {};

    // Two pieces share the five sizes, so that range wins, and the others are lined up on its
    // base. FEW starts at its base, so it has nothing for the two smaller sizes and gives 0, 0, 0,
    // 2, 4. MANY has three sizes on either side, of which the outermost find no place.
    const ImportResult result = convert({few, rectangle(), many, rectangle("BACK"), none});
    EXPECT_THAT(Converted(result, "FEW").offsetsAt({40, 0}), areNear(alongX({0, 0, 0, 2, 4}), kUnit));
    EXPECT_THAT(Converted(result, "MANY").offsetsAt({40, 0}), areNear(alongX({-4, -2, 0, 2, 4}), kUnit));
    EXPECT_THAT(Converted(result, "NONE").offsetsAt({40, 0}), areNear(alongX({0, 0, 0, 0, 0})));
    // Each range occurs once here, and the one with three sizes is taken although it comes second.
    EXPECT_EQ(convert({many, few}).document->gradingNest().sizeCount(), 3);
    EXPECT_EQ(result.document->summaryInfo().comment, "Spring line");
    EXPECT_EQ(result.document->summaryInfo().dateTime.date(), QDate(2024, 5, 6));
}

TEST(GerberLines, ASewLineAndThreeDrillHolesArrive)
{
    GerberPiece piece = rectangle();
    piece.lines = {{'S', {{{1, 1}}, {{39, 1}}, {{39, 59}}}, 1},
                   {'S', {{{1, 1}}, {{1, 59}}, {{39, 59}}}, 2},
                   {'D', {{{10, 10}}, {{15, 12}}, {{20, 10}}}, 3},
                   {'G' + 256, {{.position = {5, 5}, .id = 0xFFFF}, {{25, 5}}}, 4},
                   {'M', {{{0, 0}}, {{0, 60}}}, 5}};
    const Converted half(convert({piece}), "FRONT");
    EXPECT_THAT(half.lines(Path::Role::Mirror), ElementsAre(areNear({{0, 60}, {0, 0}}, kUnit)));
    EXPECT_EQ(half.lines(Path::Role::Internal).size(), 1U) << "the seam does not reach the fold";

    // The mirror line has to stay last in the list for this to remove it. Without a fold the same
    // seam arrives as a sew line instead of an internal one.
    piece.lines.pop_back();
    const Converted whole(convert({piece}), "FRONT");
    ASSERT_EQ(whole.lines(Path::Role::SewLine).size(), 1U);
    // Both parts run from (1, 1) to (39, 59), one around each side, so joining them means
    // reversing one. The closed seam is 39 - 1 wide and 59 - 1 high, and the sign of the area
    // fixes its direction.
    EXPECT_NEAR(whole.base().pathsOf(Path::Role::SewLine)[0]->chain().signedArea(), 38 * 58, 0.1);
    EXPECT_THAT(whole.marks(), areNear({{10, 10}, {15, 12}, {20, 10}}, kUnit));
    EXPECT_THAT(whole.texts(), ElementsAre("PIECE NAME:FRONT", "DESCRIPTION:A piece", "CATEGORY:BODICE"));
}

TEST(GerberLines, CurvesKeepTheirShapeInEverySize)
{
    // A quarter circle about the origin, whose radius grows by 2 a size.
    for (const int strokes : {300, 6}) {
        GerberPiece piece{.outline = {{{0, 0}, 3}}, .rules = {{{2, 0}}, {{0, 2}}}};
        for (int i = 0; i <= strokes; ++i)
            piece.outline.push_back({Point2D(20, 0).rotated(90.0 * i / strokes), i == 0 ? 1 : i == strokes ? 2 : 0});
        if (strokes == 6)
            piece.lines = {{'G' + 256, {{.position = {5, 5}, .id = 0xFFFF}, {{9, 5}}}}};

        const Converted quarter(convert({piece}), "FRONT");
        for (const int size : {0, 2, 4}) {
            Chain arc = quarter.inSize(size).outline()->chain();
            // The outline starts at the centre, so its first and last edges are the straight sides
            // of the quarter and not part of the arc.
            arc.edges = {arc.edges.begin() + 1, arc.edges.end() - 1};
            // The radius is 20 at size 2, so 16 at size 0 and 24 at size 4. Six strokes span 15
            // degrees each; as straight chords they would stray by 16 * (1 - cos 7.5°), about
            // 0.14, even at the smallest size, which is more than the 0.1 allowed.
            EXPECT_LT(offCircle(arc, 16 + 2 * size, quarter.origin()), strokes == 6 ? 0.1 : 0.03) << strokes;
            EXPECT_FALSE(arc.isStraight());
        }
    }
}

TEST(GerberLines, DotsAreMergedMarkedAndThinnedOut)
{
    const ggtpiece_piece piece = parsed({.outline = {{{0, 0}, 1},
                                                     {{5, 1}},
                                                     {{5.05, 1.02}},
                                                     {{10, 1}},
                                                     {.position = {10, 1}, .notch = true},
                                                     {.position = {15, 0}, .attribute = "a\tb"},
                                                     {{19.95, -2.02}},
                                                     {{20, -2}},
                                                     {{15, 9}}},
                                         .lines = {{'I', {{{2, 0}}, {{3, 0}}}, 1},
                                                   {'I', {{{0, 0}}, {{1, 0}}}, 2},
                                                   {'I', {{{1, 0}}, {{2, 0}}}, 3},
                                                   {'J', {{{3, 0}}, {{4, 0}}}, 4},
                                                   {'I', {{{3, 0}}, {{4, 0}}}, 0x8005}}});
    using enum PointType;
    std::vector<PointType> types;
    std::ranges::transform(piece.lines[0].dots, std::back_inserter(types), &tag_ggtpiece_dot::type);
    // Nine dots become six because three pairs lie on the same place or about 0.05 apart. The pair
    // at (10, 1) keeps the notch that only its second dot has.
    EXPECT_THAT(types, ElementsAre(Plain, Curve, Notch, Plain, Plain, Plain));
    ASSERT_EQ(piece.lines.size(), 4U);
    EXPECT_EQ(piece.lines[1].number, 2);
    EXPECT_EQ(piece.lines[1].dots.size(), 4U);
}

TEST(GerberLines, PartsOfOneLineAreJoined)
{
    PolylineMap joined;
    for (auto& entry : lines({{{0, 0}, {10, 0}}, {{30, 5}, {20, 0}}, {{20, 0}, {10, 0.0005}}, {notch(0, 0), {0, 9}}}))
        connectTo(joined, entry.second);
    // The second line touches nothing until the third, reversed, bridges the gap; its end is
    // 0.0005 off and still counts as touching. The point at x = 10 then lies on a straight run and
    // drops out. The fourth line starts at (0, 0) too but stays on its own.
    EXPECT_THAT(places(joined), ElementsAre(areNear({{0, 0}, {20, 0}, {30, 5}}), areNear({{0, 0}, {0, 9}})));

    Polyline sameNumber = line({notch(0, 0), {-5, 0}});
    sameNumber.number = 0;
    connectTo(joined, sameNumber);
    // With number 0, the key of the joined line, the new part is attached at its front. The notch
    // at (0, 0) survives although it lies on a straight run.
    EXPECT_THAT(places(joined[0]), areNear({{-5, 0}, {0, 0}, {20, 0}, {30, 5}}));
    EXPECT_EQ(joined[0].vertices[1].type, PointType::Notch);
}

TEST(GerberLines, TwoCurvesShareTheCornerBetweenThem)
{
    Polyline both = line({{-1, 0}, {0, 0}, curvePoint(1, 0), {2, 0}, curvePoint(3, 1), {4, 0}, {5, 0}});
    // The curve point (1, 0) lies straight between its neighbours and is removed, while (3, 1)
    // bends and stays. The call with true then adds 18 vertices to these six.
    insertCurvePoint(both, false);
    EXPECT_THAT(places(both), areNear({{-1, 0}, {0, 0}, {2, 0}, {3, 1}, {4, 0}, {5, 0}}));
    insertCurvePoint(both, true);
    EXPECT_EQ(both.vertices.size(), 24U);
}

TEST(GerberQuantities, SplitAndFlipThePieces)
{
    const QByteArray table = gerberQuantities({{"SHORT", {}, "", 3},
                                               {"ODD", {}, "", 7},
                                               {"c\x9Cur", {3, 2, 0, 0}, "SILK"},
                                               {"PAIR", {1, 1, 0, 0}},
                                               {"FLIPPED", {0, 0, 2, 0}}});
    // In Windows-1252 the bytes 9C and 8C are the small and the capital Œ, so the table's row has
    // to find its piece regardless of case, beyond ASCII too.
    const ImportResult result =
        convert({rectangle("ODD"), rectangle("C\x8CUR"), rectangle("PAIR"), rectangle("FLIPPED"), rectangle("OTHER")},
                {{"readme.txt", "text"}, {"model.tmp", table}});
    // The first three texts are name, description and category; what follows comes from the
    // quantity table, and is nothing for a piece without a row.
    const auto quantity = [&](const QString& name, int nth = 0) { return Converted(result, name, nth).texts().mid(3); };
    EXPECT_THAT(quantity("ODD"), ElementsAre("QUANTITY:1,0"));
    EXPECT_THAT(quantity("CŒUR"), ElementsAre("QUANTITY:2,1", "FABRIC:SILK"));
    EXPECT_THAT(quantity("CŒUR", 1), ElementsAre("QUANTITY:1,0", "FABRIC:SILK"));
    EXPECT_THAT(quantity("PAIR"), ElementsAre("QUANTITY:1,1"));
    EXPECT_THAT(quantity("FLIPPED"), ElementsAre("QUANTITY:0,2"));
    EXPECT_THAT(quantity("OTHER"), ElementsAre());
    // The flipped piece extends to the left of its first vertex, so both the corner's place and
    // its movement change sign along x.
    EXPECT_THAT(Converted(result, "FLIPPED").offsetsAt({-40, 0}), areNear(alongX({4, 2, 0, -2, -4}), kUnit));
    EXPECT_NO_THROW(Converted(result, "CŒUR", 1).vertexAt({40, 60}));
}

TEST(GerberDamage, ADamagedEntryIsNamedAndTheRestArrives)
{
    const QByteArray sound = gerberPiece(rectangle("BAD"));
    const auto with = [&](int offset, const QByteArray& bytes) {
        return QByteArray(sound).replace(offset, bytes.size(), bytes);
    };
    const int body = kGerberHeaderSize;
    // Each literal becomes a QByteArray that ends at its first zero byte, so a patch with zeros in
    // it would need an explicit length. Replacing as many bytes as are put in keeps the entry's
    // size, so those rows differ in content alone.
    for (const QByteArray& damaged :
         {sound.left(30), sound.chopped(1), with(46, "\xFF\xFF\xFF\x7F"), with(body + 42, "\xFF\xFF"),
          with(body + 42, "\xFF\x7F"), with(body + 80, "\xFF\xFF"), with(body + 80, "\xFF\x7F"),
          with(body + 84, "\x09"), with(body + 88, "\x01")}) {
        // The damaged entry comes first in the archive, so the sound piece arrives only if reading
        // goes on after the failure.
        const ImportResult result = convert({rectangle()}, {{"bad.tmp", damaged}});
        EXPECT_TRUE(result.ok);
        EXPECT_EQ(result.document->pieces().size(), 1);
        // One line says which entry was left out, and why.
        const QStringList named = result.messages.filter("bad.tmp");
        ASSERT_EQ(named.size(), 1);
        EXPECT_TRUE(named[0].contains("entry \"bad.tmp\"") && named[0].endsWith("so the entry was left out"))
            << qPrintable(named[0]);
        EXPECT_TRUE(result.messages.contains("Import Done Partially"));
    }
}

} // namespace
} // namespace OrvelSystem::Testing
