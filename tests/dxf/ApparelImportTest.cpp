// What the AAMA, ASTM and TIIP dialects have in common.
#include "DxfImport.h"

#include <QApplication>

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <optional>
#include <random>
#include <string_view>
#include <tuple>

namespace OrvelSystem::Testing {
namespace {

using namespace Dxf;
using testing::Contains;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

class ApparelImport : public testing::TestWithParam<const char*>
{
protected:
    bool isTiip() const { return GetParam() == std::string("DXF-TIIP"); }

    /// Drawn with its lower left corner, and the start of its grade reference line, at `origin`.
    static QByteArray sized(const QByteArray& name, const QByteArray& size, double width, Point2D origin = {})
    {
        Points outline = rectangle(width, 60);
        for (Point2D& vertex : outline)
            vertex += origin;
        return block(name + '_' + size,
                     text("SIZE: " + size) + polyline(1, outline) + line(5, origin, origin + Point2D(5, 0)));
    }

    ImportResult importSizes(const QByteArray& blocks, const QByteArray& sample = "M") const
    {
        return importDxf(GetParam(), file(blocks, text("Sample Size: " + sample)));
    }
};

INSTANTIATE_TEST_SUITE_P(Dialects, ApparelImport, testing::Values("DXF-AAMA", "DXF-ASTM", "DXF-TIIP"),
                         [](const auto& dialect) { return std::string(dialect.param + 4); });

TEST_P(ApparelImport, GradesByTheRuleFileBesideIt)
{
    const QByteArray front = polyline(1, {{0, 0}, {20, 0}, {40, 0}, {40, 60}, {0, 60}}) + text("# 1", {0, 0}) +
                             text("# 2", {40, 0}) + text("# 2", {40, 60}) + text("# 1", {0, 60}) + point(4, {20, 0});
    const QByteArray rules = "GRADE RULE TABLE: SHIRT\nUNITS: METRIC\nSAMPLE SIZE: M\nSIZE LIST: S M L\n"
                             "RULE: DELTA 1 0,0 0,0 0,0\nRULE: DELTA 2 -20,0 0,0 30,10\nEND\n";
    const auto result =
        importDxf(GetParam(), file(block("FRONT", text("SIZE: M") + front), text("Grade Rule Table: SHIRT")),
                  {{"style.rul", rules}});

    EXPECT_THAT(result.messages, ElementsAre("Now Importing, Please Wait...", "Import Done"));
    ASSERT_THAT(namesOf(*result.document), ElementsAre("FRONT"));
    EXPECT_EQ(result.document->gradingNest().sizeCount(), 3);
    const Piece& piece = *result.document->pieces().front();
    EXPECT_THAT(verticesOf(*asDrawn(piece, 0).outline()), AreAt({{0, 0}, {19, 0}, {38, 0}, {38, 60}, {0, 60}}));
    EXPECT_THAT(verticesOf(*asDrawn(piece, 2).outline()), AreAt({{0, 0}, {21.5, 0.5}, {43, 1}, {43, 61}, {0, 60}}));
    EXPECT_THAT(notchesOf(asDrawn(piece, 2)), AreAt({{21.5, 0.5}}));
    EXPECT_TRUE(piece.base().texts.empty());
}

TEST_P(ApparelImport, AUnitChosenOtherThanTheFilesScalesTheDrawingButNotItsRulesOrWhatItSays)
{
    // A front in millimetres, graded by its rule file in millimetres, and a back whose second size pairs with none,
    // read in millimetres and in centimetres.
    const QByteArray front = polyline(1, {{0, 0}, {200, 0}, {400, 0}, {400, 600}, {0, 600}}) + text("# 1", {0, 0}) +
                             text("# 2", {400, 0}) + text("# 2", {400, 600}) + text("# 1", {0, 600});
    const QByteArray rules = "GRADE RULE TABLE: SHIRT\nUNITS: METRIC\nSAMPLE SIZE: M\nSIZE LIST: S M L\n"
                             "RULE: DELTA 1 0,0 0,0 0,0\nRULE: DELTA 2 -20,0 0,0 30,10\nEND\n";
    const QByteArray back = block("BACK_M", text("SIZE: M") + polyline(1, rectangle(300, 600))) +
                            block("BACK_S", text("SIZE: S") + polyline(1, {{0, 0}, {90, 0}, {0, 600}}));
    const QByteArray units = text("Grade Rule Table: SHIRT") + text("UNITS: METRIC") + text("Sample Size: M");
    for (const auto& [unit, perFileUnit] :
         {std::pair{ImportOptions::Unit::Millimeter, 0.1}, {ImportOptions::Unit::Centimeter, 1.0}}) {
        const auto graded =
            importBytes("style.dxf", file(block("FRONT", text("SIZE: M") + front), units),
                        {.format = GetParam(), .options = {.unit = unit}, .beside = {{"style.rul", rules}}});
        ASSERT_THAT(namesOf(*graded.document), ElementsAre("FRONT")) << perFileUnit;
        const Piece& piece = *graded.document->pieces().front();
        // The rule file's millimetres stay millimetres, whatever unit the drawing's numbers are read in.
        const double width = 400 * perFileUnit;
        const double height = 600 * perFileUnit;
        EXPECT_THAT(verticesOf(*asDrawn(piece, 0).outline()),
                    AreAt({{0, 0}, {width / 2 - 1, 0}, {width - 2, 0}, {width - 2, height}, {0, height}}))
            << perFileUnit;
        EXPECT_THAT(verticesOf(*asDrawn(piece, 2).outline()),
                    AreAt({{0, 0}, {width / 2 + 1.5, 0.5}, {width + 3, 1}, {width + 3, height + 1}, {0, height}}))
            << perFileUnit;

        const auto apart = importBytes("style.dxf", file(back, text("UNITS: METRIC") + text("Sample Size: M")),
                                       {.format = GetParam(), .options = {.unit = unit}});
        // Where the sizes differ is said in the document's centimetres.
        EXPECT_THAT(apart.messages, Contains(QString("BACK_M could not import grading: its size S differs from the "
                                                     "sample size M near (%1, 0.00) cm.")
                                                 .arg(300 * perFileUnit, 0, 'f', 2)))
            << perFileUnit;
    }
}

TEST_P(ApparelImport, MergesOneBlockPerSize)
{
    // The sample size is not ASCII, and one size lies elsewhere in the file.
    const QByteArray medium = "M\x80";
    const auto result =
        importSizes(sized("FRONT", "S", 38) + sized("FRONT", medium, 40) + sized("FRONT", "L", 43, {100, 7}) +
                        sized("BACK", "S", 30) + sized("BACK", medium, 31) + sized("BACK", "L", 32),
                    medium);

    EXPECT_THAT(result.messages, ElementsAre("Now Importing, Please Wait...", "Import Done"));
    ASSERT_THAT(namesOf(*result.document), ElementsAre("FRONT_M€", "BACK_M€"));
    const Piece& front = *result.document->pieces().front();
    EXPECT_EQ(front.contents().baseIndex(), 1u);
    EXPECT_THAT(verticesOf(*asDrawn(front, 0).outline()), AreAt(rectangle(38, 60)));
    EXPECT_THAT(verticesOf(*asDrawn(front, 2).outline()), AreAt(rectangle(43, 60)));
    EXPECT_THAT(verticesOf(*asDrawn(*result.document->pieces().back(), 2).outline()), AreAt(rectangle(32, 60)));
}

TEST_P(ApparelImport, SizesThatCannotBeMergedArriveApartWithOneWarning)
{
    const QByteArray uneven =
        sized("BACK", "S", 30) + block("BACK_M", text("SIZE: M") + polyline(1, {{0, 0}, {9, 0}, {0, 60}}));
    const QByteArray withoutSample = sized("CUFF", "S", 10) + sized("CUFF", "L", 12);
    const auto result = importSizes(sized("FRONT", "S", 38) + sized("FRONT", "M", 40) + uneven + withoutSample);

    EXPECT_THAT(result.messages,
                ElementsAre("Now Importing, Please Wait...",
                            "BACK_M could not import grading: its size S differs from the sample size M near (9.00, "
                            "0.00) cm.\n\n"
                            "These blocks have no block of the sample size M beside them, so each arrives alone and "
                            "ungraded: CUFF_S, CUFF_L",
                            "Import Done Partially",
                            // The cuff gives the size list its L, which no block of the front draws.
                            "\"style.dxf\": no block draws the piece \"FRONT\" in its size L, so that size was made "
                            "from the sizes that are drawn"));
    EXPECT_THAT(namesOf(*result.document), UnorderedElementsAre("FRONT_M", "BACK_S", "BACK_M", "CUFF_S", "CUFF_L"));
}

/// The outline of a back or front of `width` in the fixture below: a rectangle with a notch in the middle of its
/// lower edge.
Points notchedRectangle(double width)
{
    Points outline = rectangle(width, 50);
    outline.insert(outline.begin() + 1, {width / 2, 0});
    return outline;
}

/// How one size of the back is drawn, given its size and width; nothing for the fixture's own outline.
using BackOutline = std::function<std::optional<Points>(const QByteArray& size, double width)>;

/// Sizes 26 to 36 of a back and then a front, sample size 30, each a rectangle a size wider than the one before.
/// `backSize` writes the size text of each back block. Without an underscore in them, the blocks' names do not tell
/// which piece a block draws.
QByteArray backAndFront(const std::function<QByteArray(const QByteArray&)>& backSize, const QByteArray& underscore,
                        const BackOutline& backOutline = {})
{
    QByteArray blocks;
    for (const QByteArray piece : {"BACK", "FRONT"}) {
        for (int step = 0; step < 6; ++step) {
            const QByteArray size = QByteArray::number(26 + 2 * step);
            const double width = (piece == "BACK" ? 20 : 30) + step;
            const Point2D at(70.0 * step, piece == "BACK" ? 0 : 100);
            const std::optional<Points> odd = piece == "BACK" && backOutline ? backOutline(size, width) : std::nullopt;
            Points outline = odd ? *odd : notchedRectangle(width);
            for (Point2D& vertex : outline)
                vertex += at;
            blocks += block(piece + underscore + size, (piece == "BACK" ? backSize(size) : text("SIZE: " + size)) +
                                                           polyline(1, outline) + point(4, at + Point2D(width / 2, 0)) +
                                                           line(5, at, at + Point2D(5, 0)));
        }
    }
    return blocks;
}

TEST_P(ApparelImport, TheFoldIsGradedWithItsPieceAndLiesOnItsEdgeInEverySize)
{
    // A half front folded along its left edge, taller by 3 cm in each size.
    const auto half = [](const QByteArray& size, double height, Point2D at) {
        Points outline = rectangle(20, height);
        for (Point2D& vertex : outline)
            vertex += at;
        return block("FRONT_" + size, text("SIZE: " + size) + polyline(1, outline) +
                                          line(6, at + Point2D(0, height), at) + line(5, at, at + Point2D(5, 0)));
    };
    const auto result = importSizes(half("S", 57, {}) + half("M", 60, {50, 0}) + half("L", 63, {100, 10}));

    ASSERT_THAT(namesOf(*result.document), ElementsAre("FRONT_M"));
    const Piece& piece = *result.document->pieces().front();
    for (const auto& [size, height] : {std::pair{0, 57.0}, {1, 60.0}, {2, 63.0}}) {
        const Shape shape = asDrawn(piece, size);
        const auto folds = shape.pathsOf(Path::Role::Mirror);
        ASSERT_EQ(folds.size(), 1u) << size;
        EXPECT_THAT(verticesOf(*folds.front()), AreAt({{0, height}, {0, 0}})) << size;
    }
}

TEST_P(ApparelImport, TheOutlinesPolylinesAreJoinedWhicheverWayEachSizeDrawsThem)
{
    // Each size draws its outline as two polylines; the seed turns, swaps and starts them anew in some sizes.
    const auto front = [](const QByteArray& size, double width, std::mt19937& random) {
        const Points corners{{0, 0}, {width / 2, 0}, {width, 0}, {width, 60}, {0, 60}};
        const std::size_t start = random() % corners.size(), cut = 2 + random() % 2;
        Points loop;
        for (std::size_t i = 0; i <= corners.size(); ++i)
            loop.push_back(corners[(start + i) % corners.size()]);
        Points first(loop.begin(), loop.begin() + cut + 1), second(loop.begin() + cut, loop.end());
        if (random() % 2)
            std::ranges::reverse(first);
        if (random() % 2)
            std::ranges::reverse(second);
        if (random() % 2)
            std::swap(first, second);
        return block("FRONT_" + size,
                     text("SIZE: " + size) + polyline(1, first) + polyline(1, second) + line(5, {}, {5, 0}));
    };
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        std::mt19937 random(seed);
        const QByteArray blocks = front("S", 38, random) + front("M", 40, random) + front("L", 43, random);
        const auto result = importSizes(blocks);

        EXPECT_THAT(result.messages, ElementsAre("Now Importing, Please Wait...", "Import Done")) << seed;
        ASSERT_THAT(namesOf(*result.document), ElementsAre("FRONT_M")) << seed;
        const Piece& piece = *result.document->pieces().front();
        for (const auto& [size, width] : {std::pair{0, 38.0}, {1, 40.0}, {2, 43.0}}) {
            const Chain outline = asDrawn(piece, size).outline()->chain();
            EXPECT_NEAR(outline.length(), 2 * (width + 60), 1e-6) << seed << ", size " << size;
            EXPECT_NEAR(outline.bounds().width(), width, 1e-6) << seed << ", size " << size;
        }
    }
}

/// The layer of the grade reference line, whose direction means something.
constexpr int kGradeReference = 5;

/// One stroke of a block, with the points that mark its vertices, which follow it in the file.
struct Stroke {
    int layer;
    Points points;
    /// Flagged closed, and ending where it starts.
    bool closed = false;
    /// A LINE entity, not a polyline.
    bool isLine = false;
    QByteArray marks = {};
};

/// One size of a front, `grow` wider than the sample size, drawn at `at`: an outline of five polylines with a notch
/// and an arched top, a closed sew line arched alike, an inner line of two strokes with a curve and a third one ending
/// where they meet, a straight one, one drawn as a line from the top of the sew line with its ends marked as corners,
/// and a small label box among them.
std::vector<Stroke> variedFront(double grow, Point2D at)
{
    const double w = 40 + grow;
    const auto place = [&](Points points) {
        for (Point2D& point : points)
            point += at;
        return points;
    };
    const auto marked = [&](int layer, const Points& points) {
        QByteArray marks;
        for (const Point2D& point : place(points))
            marks += Dxf::point(layer, point);
        return marks;
    };
    Points arch{{w, 60}};
    for (int k = 1; k < 6; ++k)
        arch.push_back({w * (1 - k / 6.0), 60 + 4 * std::sin(std::numbers::pi * k / 6)});
    arch.push_back({0, 60});
    Points sewLine{{1, 1}, {w - 1, 1}, {w - 1, 59}};
    for (int k = 1; k < 6; ++k)
        sewLine.push_back({w * (1 - k / 6.0), 59 + 3 * std::sin(std::numbers::pi * k / 6)});
    sewLine.insert(sewLine.end(), {{1, 59}, {1, 1}});
    const Points sewArch(sewLine.begin() + 3, sewLine.begin() + 8);
    const Points curve{{w / 4, 30}, {w / 4 + 2, 36}, {w / 4 + 3.5 + grow / 10, 42}, {w / 4 + 4, 48}};
    return {
        {1, place({{0, 0}, {w / 2, 0}, {w, 0}}), false, false, marked(4, {{w / 2, 0}})},
        {1, place({{w, 0}, {w, 60}})},
        // The arch in two strokes that meet on its middle curve point.
        {1, place(Points(arch.begin(), arch.begin() + 4)), false, false, marked(3, {arch[1], arch[2], arch[3]})},
        {1, place(Points(arch.begin() + 3, arch.end())), false, false, marked(3, {arch[3], arch[4], arch[5]})},
        {1, place({{0, 60}, {0, 0}})},
        {14, place(sewLine), true, false, marked(3, sewArch)},
        // Its corner marks belong to the line, not to the sew line's curve that it ends on.
        {8, place({sewArch[2], {w / 2, 50}}), false, true, marked(2, {sewArch[2], {w / 2, 50}})},
        {8, place({{w / 4, 10}, {w / 4, 30}})},
        {8, place(curve), false, false, marked(3, {curve[1], curve[2]})},
        // Ends where the two strokes of that line meet, which run on through the T it makes.
        {8, place({{w / 4 - 6, 30}, {w / 4, 30}})},
        {8, place({{3 * w / 4, 10}, {3 * w / 4, 40}}), false, true},
        {8, place({{w / 2 - 2, 20}, {w / 2 + 2, 20}, {w / 2 + 2, 24}, {w / 2 - 2, 24}, {w / 2 - 2, 20}}), true},
        {kGradeReference, place({{0, 0}, {5, 0}}), false, true},
    };
}

QByteArray blockOf(const QByteArray& size, const std::vector<Stroke>& strokes)
{
    QByteArray entities = text("SIZE: " + size);
    for (const Stroke& stroke : strokes)
        entities += (stroke.isLine ? line(stroke.layer, stroke.points.front(), stroke.points.back())
                                   : polyline(stroke.layer, stroke.points, stroke.closed ? 1 : 0)) +
                    stroke.marks;
    return block("FRONT_" + size, entities);
}

/// How another exporter might write the same strokes.
struct Variation {
    /// Each run either way.
    bool reverses = false;
    /// Each closed one started anywhere.
    bool restarts = false;
    /// In another order.
    bool reorders = false;
};

/// The grade reference line keeps its direction, which means something.
std::vector<Stroke> varied(std::vector<Stroke> strokes, const Variation& how, std::mt19937& random)
{
    for (Stroke& stroke : strokes) {
        if (stroke.layer == kGradeReference)
            continue;
        if (how.restarts && stroke.closed) {
            stroke.points.pop_back();
            std::ranges::rotate(stroke.points, stroke.points.begin() + random() % stroke.points.size());
            stroke.points.push_back(stroke.points.front());
        }
        if (how.reverses && random() % 2)
            std::ranges::reverse(stroke.points);
    }
    for (std::size_t i = strokes.size(); how.reorders && i > 1; --i)
        std::swap(strokes[i - 1], strokes[random() % i]);
    return strokes;
}

/// Whether two paths lie on each other, measured from each to the other.
bool liesOn(const Path& a, const Path& b, double tolerance)
{
    constexpr int kSamples = 64;
    const Chain first = a.chain(), second = b.chain();
    for (const auto& [from, to] : {std::pair{&first, &second}, {&second, &first}})
        for (int k = 0; k <= kSamples; ++k)
            if (to->distanceFrom(from->pointAt(from->length() * k / kSamples)) > tolerance)
                return false;
    return a.closed == b.closed;
}

/// The lines of each kind in the same order, so that a warning that counts them names the same line.
void expectSameShape(const Shape& expected, const Shape& got, const std::string& where)
{
    for (const Path::Role role : {Path::Role::Outline, Path::Role::SewLine, Path::Role::Internal}) {
        const auto want = expected.pathsOf(role), have = got.pathsOf(role);
        ASSERT_EQ(have.size(), want.size()) << where << ", role " << static_cast<int>(role);
        for (std::size_t i = 0; i < want.size(); ++i)
            EXPECT_TRUE(liesOn(*want[i], *have[i], 1e-4)) << where << ", role " << static_cast<int>(role) << ", " << i;
    }
    EXPECT_THAT(notchesOf(got), testing::UnorderedPointwise(IsSamePlace(), notchesOf(expected))) << where;
}

TEST_P(ApparelImport, APieceIsTheSameWhateverTheOrderDirectionAndStartOfEachSizesStrokes)
{
    const std::vector<std::pair<QByteArray, double>> sizes{{"S", -2}, {"M", 0}, {"L", 3}, {"XL", 6}};
    const auto blocks = [&](const std::function<std::vector<Stroke>(std::vector<Stroke>)>& vary) {
        QByteArray text;
        for (std::size_t size = 0; size < sizes.size(); ++size) {
            std::vector<Stroke> strokes = variedFront(sizes[size].second, {100.0 * size, 0});
            // The largest size draws the straight inner line anew, with a kink.
            if (size + 1 == sizes.size()) {
                Stroke& straight = strokes[10];
                straight.isLine = false;
                straight.points.insert(straight.points.begin() + 1,
                                       (straight.points[0] + straight.points[1]) / 2 + Point2D(1, 0));
            }
            text += blockOf(sizes[size].first, vary(strokes));
        }
        return text;
    };
    const auto drawn = importSizes(blocks([](std::vector<Stroke> strokes) { return strokes; }));
    ASSERT_THAT(namesOf(*drawn.document), ElementsAre("FRONT_M"));
    const Piece& original = *drawn.document->pieces().front();
    // The drawing itself comes in as drawn: the notch, and the inner line of two strokes as one, in every size.
    for (std::size_t size = 0; size < sizes.size(); ++size) {
        const Shape shape = asDrawn(original, size);
        EXPECT_NEAR(shape.outline()->chain().bounds().width(), 40 + sizes[size].second, 1e-6);
        EXPECT_THAT(notchesOf(shape), AreAt({{(40 + sizes[size].second) / 2, 0}}));
        EXPECT_EQ(shape.pathsOf(Path::Role::Internal).size(), 5u);
    }

    // Each size is varied on its own, so that the sizes differ in how they are drawn.
    const std::pair<const char*, Variation> variations[] = {
        {"reversed", {.reverses = true}},
        {"restarted", {.restarts = true}},
        {"reordered", {.reorders = true}},
        {"all at once", {.reverses = true, .restarts = true, .reorders = true}},
    };
    for (const auto& [how, variation] : variations) {
        for (const unsigned seed : {1u, 2u, 3u, 4u}) {
            std::mt19937 random(seed);
            const auto result =
                importSizes(blocks([&](std::vector<Stroke> strokes) { return varied(strokes, variation, random); }));
            const std::string where = std::string(how) + ", seed " + std::to_string(seed);

            EXPECT_EQ(result.messages, drawn.messages) << where;
            ASSERT_THAT(namesOf(*result.document), ElementsAre("FRONT_M")) << where;
            const Piece& piece = *result.document->pieces().front();
            ASSERT_EQ(piece.contents().sizeCount(), sizes.size()) << where;
            for (std::size_t size = 0; size < sizes.size(); ++size)
                expectSameShape(asDrawn(original, size), asDrawn(piece, size),
                                where + ", size " + sizes[size].first.toStdString());
        }
    }
}

TEST_P(ApparelImport, ATurnedDrawingGivesTheSameLinesInTheSameOrder)
{
    // Three inner lines of other lengths side by side, the grain line along them; the largest size draws the middle
    // line anew, with a kink. Turned a quarter as a whole, the piece follows its grain line and keeps its lines in
    // the same order.
    if (GetParam() == std::string("DXF-ASTM"))
        GTEST_SKIP() << "this dialect does not turn a piece by its grain line";
    const auto blocks = [](bool turned) {
        const auto at = [turned](Point2D p) { return turned ? Point2D(-p.y, p.x) : p; };
        const auto placed = [&](Points points) {
            for (Point2D& point : points)
                point = at(point);
            return points;
        };
        QByteArray all;
        for (const auto& [size, grow, offset] : {std::tuple{"S", -2.0, 0.0}, {"M", 0.0, 100.0}, {"L", 3.0, 200.0}}) {
            const double w = 40 + grow;
            const Point2D o(offset, 0);
            Points kinked{Point2D(w / 2, 20) + o, Point2D(w / 2, 40) + o};
            if (grow > 0)
                kinked.insert(kinked.begin() + 1, Point2D(w / 2 + 1, 30) + o);
            Points outline = rectangle(w, 60);
            for (Point2D& vertex : outline)
                vertex += o;
            all += block(QByteArray("FRONT_") + size,
                         text(QByteArray("SIZE: ") + size) + polyline(1, placed(outline)) +
                             line(5, at(o), at(o + Point2D(5, 0))) +
                             line(7, at(o + Point2D(w / 2, 55)), at(o + Point2D(w / 2, 5))) +
                             polyline(8, placed({Point2D(w / 4, 10) + o, Point2D(w / 4, 50) + o})) +
                             polyline(8, placed(kinked)) +
                             polyline(8, placed({Point2D(3 * w / 4, 30) + o, Point2D(3 * w / 4, 55) + o})));
        }
        return all;
    };
    const auto drawn = importSizes(blocks(false));
    const auto turned = importSizes(blocks(true));
    EXPECT_EQ(turned.messages, drawn.messages);
    ASSERT_THAT(namesOf(*drawn.document), ElementsAre("FRONT_M"));
    ASSERT_THAT(namesOf(*turned.document), ElementsAre("FRONT_M"));
    const Piece &straight = *drawn.document->pieces().front(), &followed = *turned.document->pieces().front();
    for (std::size_t size = 0; size < 3; ++size)
        expectSameShape(asDrawn(straight, size), asDrawn(followed, size), "size " + std::to_string(size));
    // The kink of the largest size is drawn in it, 1 cm beside the middle line's ends.
    const Shape large = asDrawn(straight, 2);
    const auto lines = large.pathsOf(Path::Role::Internal);
    const auto kinked = std::ranges::find(lines, 3u, [](const Path* path) { return path->vertices.size(); });
    ASSERT_NE(kinked, lines.end());
    const Points at = verticesOf(**kinked);
    EXPECT_NEAR(std::abs((at[2] - at[0]).cross(at[1] - at[0])) / at[0].distance(at[2]), 1.0, 1e-6);
}

TEST_P(ApparelImport, ASizeLeftOutChangesNoOtherSize)
{
    // One size draws the arch of its top with a kink, which its own curves can follow only where the arch is divided
    // further than the other sizes need, and one more point on its curved inner line than the others. Whichever size
    // the file leaves out, the dented one or another, every size that is left comes in as it does from the whole file.
    const std::vector<std::pair<QByteArray, double>> sizes{{"S", -2}, {"M", 0}, {"L", 3}, {"XL", 6}};
    for (const unsigned seed : {1u, 2u, 3u, 4u}) {
        std::mt19937 random(seed);
        const std::size_t dented = std::array<std::size_t, 3>{0, 2, 3}[random() % 3];
        const double dent = std::uniform_real_distribution(0.03, 0.3)(random);
        const auto blocks = [&](std::optional<std::size_t> leftOut) {
            QByteArray text;
            for (std::size_t size = 0; size < sizes.size(); ++size) {
                if (size == leftOut)
                    continue;
                std::vector<Stroke> strokes = variedFront(sizes[size].second, {100.0 * size, 0});
                // The arch as one parabola, which one curve follows in every size but the kinked one.
                const double w = 40 + sizes[size].second;
                for (Stroke* arch : {&strokes[2], &strokes[3]}) {
                    arch->marks.clear();
                    for (std::size_t i = 0; i < arch->points.size(); ++i) {
                        Point2D& point = arch->points[i];
                        const double u = (point.x - 100.0 * size) / w;
                        point.y = 60 + 16 * u * (1 - u);
                        if (&point == &strokes[2].points[1] && size == dented)
                            point.y -= dent;
                        if (&point == &strokes[2].points[2] && size == dented)
                            point.y += dent;
                        if (!(u < 1e-9 || u > 1 - 1e-9))
                            arch->marks += Dxf::point(3, point);
                    }
                }
                if (size == dented) {
                    Points& inner = strokes[8].points;
                    inner.insert(inner.begin() + 1, (inner[0] + inner[1]) / 2 + Point2D(dent, 0));
                }
                text += blockOf(sizes[size].first, strokes);
            }
            return text;
        };
        const auto whole = importSizes(blocks(std::nullopt));
        ASSERT_THAT(namesOf(*whole.document), ElementsAre("FRONT_M")) << seed;
        const Piece& all = *whole.document->pieces().front();
        for (const std::size_t leftOut : {std::size_t{0}, std::size_t{2}, std::size_t{3}}) {
            const auto result = importSizes(blocks(leftOut));
            const std::string where =
                "seed " + std::to_string(seed) + ", without " + sizes[leftOut].first.toStdString();
            ASSERT_THAT(namesOf(*result.document), ElementsAre("FRONT_M")) << where;
            const Piece& piece = *result.document->pieces().front();
            ASSERT_EQ(piece.contents().sizeCount(), sizes.size() - 1) << where;
            for (std::size_t size = 0, index = 0; size < sizes.size(); ++size)
                if (size != leftOut)
                    expectSameShape(asDrawn(all, size), asDrawn(piece, index++),
                                    where + ", size " + sizes[size].first.toStdString());
        }
    }
}

TEST_P(ApparelImport, ASizeWhoseReferenceLineLiesOutsideItIsNamed)
{
    const auto front = [](const QByteArray& size, double width, Point2D reference) {
        return block("FRONT_" + size, text("SIZE: " + size) + polyline(1, rectangle(width, 60)) +
                                          line(5, reference, reference + Point2D(5, 0)));
    };
    const auto result = importSizes(front("S", 38, {}) + front("M", 40, {}) + front("L", 43, {-66, 0}));

    EXPECT_THAT(result.messages, Contains("In these sizes the outline crosses itself or the grade reference line "
                                          "lies outside the piece, so they may lie apart from the other sizes:\n"
                                          "FRONT_M: size L"));
}

TEST_P(ApparelImport, OneOddSizeTextChangesNothingElse)
{
    const auto damaged = [](const QByteArray& which, const QByteArray& texts) {
        return [=](const QByteArray& size) { return size == which ? texts : text("SIZE: " + size); };
    };
    const struct {
        const char* how;
        std::function<QByteArray(const QByteArray&)> backSize;
        QString odd;
    } cases[] = {
        {"with a colon", damaged("32", text("SIZE: M:L")), "BACK_?32"},
        {"empty", damaged("32", text("SIZE: ")), "BACK_?32"},
        {"given twice", damaged("32", text("SIZE: 28")), "BACK_?32"},
        {"doubled", damaged("32", text("SIZE: 32") + text("SIZE: 99")), "BACK_?32"},
        {"sample without its size", damaged("30", text("Quantity: 1")), "BACK_?30"},
        {"first without its size", damaged("26", {}), "BACK_?26"},
    };
    const QStringList sizes{"26", "28", "30", "32", "34", "36"};
    for (const auto& [how, backSize, odd] : cases) {
        for (const QByteArray underscore : {"_", ""}) {
            // Only its piece's name tells where the first size goes, when the first block has lost it.
            if (underscore.isEmpty() && odd == "BACK_?26")
                continue;
            const auto result = importSizes(backAndFront(backSize, underscore), "30");
            const QString frontName = "FRONT" + underscore + "30";

            QStringList nest;
            for (const GradingSize& size : result.document->gradingNest().sizeList())
                nest << size.name;
            EXPECT_EQ(nest, sizes) << how;
            const QStringList names = namesOf(*result.document);
            ASSERT_TRUE(names.contains(frontName)) << how;
            EXPECT_EQ(names.filter(QRegularExpression("^FRONT")).size(), 1) << how;
            const Piece& front = *result.document->pieces().at(names.indexOf(frontName));
            for (std::size_t size = 0; size < 6; ++size) {
                Points outline = rectangle(30.0 + size, 50);
                outline.insert(outline.begin() + 1, {(30.0 + size) / 2, 0});
                EXPECT_THAT(verticesOf(*asDrawn(front, size).outline()), AreAt(outline)) << how << ", size " << size;
                EXPECT_THAT(notchesOf(asDrawn(front, size)), AreAt({{(30.0 + size) / 2, 0}})) << how;
            }
            EXPECT_EQ(result.messages.filter(QRegularExpression(odd)).size(), 1) << how;
            EXPECT_EQ(result.messages.filter("FRONT").size(), 0) << how;
            EXPECT_EQ(result.messages.last(), "Import Done") << how;
        }
    }
}

TEST_P(ApparelImport, ASizeThatPairsWithTheSampleInNoWayArrivesAloneWhileTheOthersAreGraded)
{
    // The damaged sizes of the back draw another outline, which pairs with no other size's.
    const auto bumped = [](double width) {
        Points outline = notchedRectangle(width);
        outline.insert(outline.begin() + 3, {width + 4, 25});
        return outline;
    };
    const struct {
        const char* how;
        std::vector<QByteArray> bumps, withoutNotchVertex;
    } cases[] = {
        {"a vertex added in the middle size", {"32"}, {}},
        {"a vertex added in the first size", {"26"}, {}},
        {"a vertex added in the last size", {"36"}, {}},
        {"a vertex dropped in the size after the sample", {}, {"32"}},
        {"two sizes damaged two ways", {"28"}, {"34"}},
    };
    const QStringList sizes{"26", "28", "30", "32", "34", "36"};
    for (const auto& [how, bumps, withoutNotchVertex] : cases) {
        const auto damage = [&](const QByteArray& size, double width) -> std::optional<Points> {
            if (std::ranges::find(bumps, size) != bumps.end())
                return bumped(width);
            if (std::ranges::find(withoutNotchVertex, size) != withoutNotchVertex.end())
                return rectangle(width, 50);
            return std::nullopt;
        };
        std::vector<QByteArray> damaged = bumps;
        damaged.insert(damaged.end(), withoutNotchVertex.begin(), withoutNotchVertex.end());
        const auto result =
            importSizes(backAndFront([](const QByteArray& size) { return text("SIZE: " + size); }, "_", damage), "30");

        QStringList expectedNames{"BACK_30", "FRONT_30"};
        for (const QByteArray& size : damaged)
            expectedNames << "BACK_" + QString::fromLatin1(size);
        const QStringList names = namesOf(*result.document);
        EXPECT_THAT(names, testing::UnorderedElementsAreArray(expectedNames)) << how;
        ASSERT_TRUE(names.contains("BACK_30") && names.contains("FRONT_30")) << how;
        // A size that arrives alone is graded in the merged back as the sizes drawn beside it grade, not drawn as
        // the sample size.
        for (const QString& name : {QString("BACK_30"), QString("FRONT_30")}) {
            const Piece& piece = *result.document->pieces().at(names.indexOf(name));
            for (std::size_t size = 0; size < 6; ++size) {
                const double width = (name == "BACK_30" ? 20.0 : 30.0) + double(size);
                EXPECT_THAT(verticesOf(*asDrawn(piece, size).outline()), AreAt(notchedRectangle(width)))
                    << how << ", " << name.toStdString() << ", size " << size;
                EXPECT_THAT(notchesOf(asDrawn(piece, size)), AreAt({{width / 2, 0}})) << how << ", size " << size;
            }
        }
        for (const QByteArray& size : damaged) {
            const QString odd = QString::fromLatin1(size);
            // The warnings of one import come in one box, a paragraph each.
            const QRegularExpression said("^BACK_" + odd + " arrives alone and ungraded: its size " + odd +
                                              " differs from the sample size 30 near",
                                          QRegularExpression::MultilineOption);
            EXPECT_EQ(result.messages.join("\n").count(said), 1) << how << "\n"
                                                                 << result.messages.join("\n").toStdString();
        }
        EXPECT_EQ(result.messages.filter("could not import grading").size(), 0) << how;
        EXPECT_EQ(result.messages.last(), "Import Done") << how;
    }
}

TEST_P(ApparelImport, BlocksNumberedAlikeStillStartANewPieceWhereTheSizesStartAgain)
{
    QByteArray blocks;
    int number = 0;
    for (const double width : {20.0, 30.0})
        for (const auto& [size, grow] : {std::pair{"S", -1.0}, {"M", 0.0}, {"L", 1.0}}) {
            const QByteArray entities = text(QByteArray("SIZE: ") + size) + polyline(1, rectangle(width + grow, 50));
            blocks += block("PIECE_" + QByteArray::number(++number), entities);
        }
    const auto result = importSizes(blocks);

    EXPECT_THAT(result.messages, ElementsAre("Now Importing, Please Wait...", "Import Done"));
    ASSERT_THAT(namesOf(*result.document), ElementsAre("PIECE_2", "PIECE_5"));
    EXPECT_THAT(verticesOf(*asDrawn(*result.document->pieces().back(), 2).outline()), AreAt(rectangle(31, 50)));
}

TEST_P(ApparelImport, AFileWithoutASampleSizeSaysSoInOneLine)
{
    const auto result = importDxf(GetParam(), file(sized("FRONT", "S", 38) + sized("FRONT", "M", 40)));

    EXPECT_THAT(result.messages, ElementsAre("Now Importing, Please Wait...",
                                             "The file names no sample size among its sizes, so these blocks arrive "
                                             "alone and ungraded: FRONT_S, FRONT_M",
                                             "Import Done"));
    EXPECT_THAT(namesOf(*result.document), ElementsAre("FRONT_S", "FRONT_M"));
}

TEST_P(ApparelImport, ACornerThatSomeSizesDrawTwiceKeepsThePieceWholeInEveryUnit)
{
    // As exporters write a corner twice: in some sizes the copies lie apart by up to a few tenths of a millimetre,
    // in others they coincide or the corner is written once. A notch 5 mm from the corner stays a point of its own.
    const auto front = [](const QByteArray& size, double width, double apart, double unit) {
        Points outline = rectangle(width, 60);
        outline.insert(outline.begin() + 2, {width, 59.5});
        if (apart >= 0)
            outline.insert(outline.begin() + 4, outline[3] + Point2D(-apart, 0));
        for (Point2D& vertex : outline)
            vertex *= unit;
        return block("FRONT_" + size, text("SIZE: " + size) + polyline(1, outline) +
                                          point(4, Point2D(width, 59.5) * unit) + line(5, {}, {5 * unit, 0}));
    };
    const std::pair<ImportOptions::Unit, double> units[] = {{ImportOptions::Unit::Centimeter, 1},
                                                            {ImportOptions::Unit::Millimeter, 10},
                                                            {ImportOptions::Unit::Inch, 1 / 2.5396825396825}};
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        std::mt19937 random(seed);
        const auto apart = [&] {
            const int kind = std::uniform_int_distribution(0, 2)(random);
            return kind == 0 ? -1.0 : kind == 1 ? 0.0 : std::uniform_real_distribution(0.0001, 0.03)(random);
        };
        const double small = apart(), medium = apart(), large = apart();
        for (const auto& [unit, perCm] : units) {
            const auto result = importBytes(
                "style.dxf",
                file(front("S", 38, small, perCm) + front("M", 40, medium, perCm) + front("L", 43, large, perCm),
                     text("Sample Size: M")),
                {.format = GetParam(), .options = {.unit = unit}});

            EXPECT_THAT(result.messages, ElementsAre("Now Importing, Please Wait...", "Import Done")) << seed;
            ASSERT_THAT(namesOf(*result.document), ElementsAre("FRONT_M")) << seed;
            const Piece& piece = *result.document->pieces().front();
            for (const auto& [size, width] : {std::pair{0, 38.0}, {1, 40.0}, {2, 43.0}}) {
                const Shape shape = asDrawn(piece, size);
                EXPECT_NEAR(shape.outline()->chain().bounds().width(), width, 1e-6) << seed << ", size " << size;
                EXPECT_THAT(notchesOf(shape), AreAt({{width, 59.5}})) << seed << ", size " << size;
            }
        }
    }
}

/// A front in sizes S, M and L, its outline drawn as three polylines end to end: hem and side, a curved shoulder, neck
/// and centre front. Two notches: one on the hem, one on the corner where the side meets the shoulder. A squeezed size
/// draws the shoulder's last curve point 0.2 mm from the neck.
std::vector<Points> frontStrokes(double width, bool squeezed)
{
    const Point2D neck(width - 15, 60);
    return {{{0, 0}, {width / 2, 0}, {width, 0}, {width, 50}},
            {{width, 50},
             {width - 3, 54},
             {width - 7, 57},
             squeezed ? neck + Point2D(0.018, -0.008) : Point2D(width - 12, 59),
             neck},
            {neck, {0, 60}, {0, 0}}};
}

QByteArray frontIn(const QByteArray& size, double width, bool squeezed, const std::vector<Points>& strokes, double unit,
                   bool withValidationCurves)
{
    QByteArray entities = text("SIZE: " + size);
    for (Points stroke : strokes) {
        for (Point2D& vertex : stroke)
            vertex *= unit;
        entities += polyline(1, stroke);
    }
    // Each stroke's validation curve, drawn once through the design points and the middle of each step between them.
    const std::vector<Points> design = frontStrokes(width, squeezed);
    for (const Points& stroke : withValidationCurves ? design : std::vector<Points>{}) {
        Points curve{stroke.front()};
        for (std::size_t i = 1; i < stroke.size(); ++i)
            curve.insert(curve.end(), {(stroke[i - 1] + stroke[i]) / 2, stroke[i]});
        for (Point2D& vertex : curve)
            vertex *= unit;
        entities += polyline(84, curve);
    }
    for (std::size_t i = 1; i + 1 < design[1].size(); ++i)
        entities += point(3, design[1][i] * unit);
    entities += point(4, Point2D(width / 2, 0) * unit) + point(4, Point2D(width, 50) * unit);
    return block("FRONT_" + size, entities + line(5, {}, Point2D(5, 0) * unit));
}

/// The vertices of a closed outline from the leftmost, then lowest, one on, anticlockwise, each once: the outline
/// whatever vertex it starts at and whichever way round it is drawn.
Points asLoop(Points vertices)
{
    if (vertices.size() > 1 && vertices.front().equals(vertices.back(), 1e-9))
        vertices.pop_back();
    double area = 0;
    for (std::size_t i = 0; i < vertices.size(); ++i)
        area += vertices[i].cross(vertices[(i + 1) % vertices.size()]);
    if (area < 0)
        std::ranges::reverse(vertices);
    const auto before = [](Point2D a, Point2D b) { return a.x < b.x - 1e-6 || (a.x < b.x + 1e-6 && a.y < b.y); };
    std::ranges::rotate(vertices, std::ranges::min_element(vertices, before));
    return vertices;
}

Points sorted(Points points)
{
    std::ranges::sort(points, [](Point2D a, Point2D b) { return a.x < b.x - 1e-6 || (a.x < b.x + 1e-6 && a.y < b.y); });
    return points;
}

TEST_P(ApparelImport, APointDrawnTwiceInAnySizeGivesThePieceOfTheCleanDrawing)
{
    // As exporters write a point twice: the copy beside it, 0 to 0.3 mm away, in some sizes and not in others. The
    // same drawing may have its lines drawn the other way round, so that the copy comes first, or started elsewhere.
    struct Twice {
        const char* how;
        std::vector<std::size_t> sizes;
        enum { Anywhere, AtAnEnd, EachOnItsOwnStroke, OnTheSqueezedStroke, OnEveryStrokeAtAnotherVertexEach } where;
    };
    const Twice cases[] = {
        {"in no size", {}, Twice::Anywhere},
        {"in one size", {0}, Twice::Anywhere},
        {"in the sample size", {1}, Twice::Anywhere},
        {"in two sizes", {0, 2}, Twice::Anywhere},
        {"at a polyline's end", {2}, Twice::AtAnEnd},
        {"at polyline ends in the sample size and another", {1, 0}, Twice::AtAnEnd},
        {"in every size, each on another stroke", {0, 1, 2}, Twice::EachOnItsOwnStroke},
        {"on every stroke of every size, at another vertex in each",
         {0, 1, 2},
         Twice::OnEveryStrokeAtAnotherVertexEach},
        {"farther apart than two points that the grading brings together", {0}, Twice::OnTheSqueezedStroke},
    };
    const std::pair<QByteArray, double> sizes[] = {{"S", 38}, {"M", 40}, {"L", 43}};
    enum class Variant { AsDrawn, Reversed, Restarted };
    struct Reading {
        ImportOptions::Unit unit;
        double perCm;
        bool withValidationCurves;
        /// The outline as one polyline that ends where it starts.
        bool inOneStroke = false;
    };
    const Reading readings[] = {{ImportOptions::Unit::Centimeter, 1, false},
                                {ImportOptions::Unit::Millimeter, 10, true},
                                {ImportOptions::Unit::Inch, 1 / 2.5396825396825, false},
                                {ImportOptions::Unit::Inch, 1 / 2.5396825396825, true},
                                {ImportOptions::Unit::Centimeter, 1, false, true}};
    const auto import = [&](const std::vector<std::vector<Points>>& drawn, const Reading& reading) {
        QByteArray blocks;
        for (std::size_t size = 0; size < drawn.size(); ++size)
            blocks += frontIn(sizes[size].first, sizes[size].second, size == 0, drawn[size], reading.perCm,
                              reading.withValidationCurves);
        return importBytes("style.dxf", file(blocks, text("Sample Size: M")),
                           {.format = GetParam(), .options = {.unit = reading.unit}});
    };
    for (const Reading& reading : readings) {
        std::vector<std::vector<Points>> clean;
        for (const auto& [name, width] : sizes) {
            std::vector<Points> strokes = frontStrokes(width, clean.empty());
            for (std::size_t i = 1; reading.inOneStroke && i < strokes.size(); ++i)
                strokes.front().insert(strokes.front().end(), strokes[i].begin() + 1, strokes[i].end());
            strokes.resize(reading.inOneStroke ? 1 : strokes.size());
            clean.push_back(strokes);
        }
        const auto expected = import(clean, reading);
        ASSERT_THAT(namesOf(*expected.document), ElementsAre("FRONT_M"));
        const Piece& cleanPiece = *expected.document->pieces().front();
        for (const Twice& twice : cases) {
            // Where every size draws one more point on the same line, no size tells which two are one.
            if (reading.inOneStroke && twice.where == Twice::EachOnItsOwnStroke)
                continue;
            for (const auto variant : {Variant::AsDrawn, Variant::Reversed, Variant::Restarted})
                for (const unsigned seed : {1u, 2u, 3u}) {
                    std::mt19937 random(seed), varying(seed + 100);
                    std::vector<std::vector<Points>> drawn = clean;
                    // A closed outline started at another vertex.
                    for (std::vector<Points>& strokes : drawn)
                        if (variant == Variant::Restarted && strokes.size() == 1) {
                            Points& loop = strokes.front();
                            loop.pop_back();
                            std::ranges::rotate(loop, loop.begin() + std::uniform_int_distribution<std::ptrdiff_t>(
                                                                         1, std::ssize(loop) - 1)(varying));
                            loop.push_back(loop.front());
                        }
                    for (std::size_t k = 0; k < twice.sizes.size(); ++k) {
                        const std::size_t size = twice.sizes[k];
                        if (twice.where == Twice::OnEveryStrokeAtAnotherVertexEach) {
                            for (std::size_t s = 0; s < drawn[size].size(); ++s) {
                                Points& stroke = drawn[size][s];
                                // The same vertex of the stroke for every size, moved on by a third of the stroke
                                // from one size to the next; not its last, where the next stroke starts, nor the
                                // start of a closed one.
                                std::mt19937 strokes(seed * 31 + static_cast<unsigned>(s));
                                const std::size_t from = stroke.front() == stroke.back() ? 1 : 0;
                                const std::size_t count = stroke.size() - 1 - from;
                                const std::size_t at =
                                    from + (std::uniform_int_distribution<std::size_t>(0, count - 1)(strokes) +
                                            k * std::max<std::size_t>(1, count / 3)) %
                                               count;
                                const double apart = std::uniform_real_distribution(0.0, 0.03)(random);
                                const double angle = std::uniform_real_distribution(0.0, 2 * std::numbers::pi)(random);
                                stroke.insert(stroke.begin() + static_cast<std::ptrdiff_t>(at) + 1,
                                              stroke[at] + apart * Point2D(std::cos(angle), std::sin(angle)));
                            }
                            continue;
                        }
                        const std::size_t strokeIndex = twice.where == Twice::EachOnItsOwnStroke ? k
                                                        : twice.where == Twice::OnTheSqueezedStroke
                                                            ? 1
                                                            : std::uniform_int_distribution<std::size_t>(0, 2)(random);
                        Points& stroke = drawn[size][strokeIndex % drawn[size].size()];
                        const std::size_t last = stroke.size() - 1;
                        const std::size_t at = twice.where == Twice::AtAnEnd
                                                   ? (std::uniform_int_distribution(0, 1)(random) != 0 ? last : 0)
                                               : twice.where == Twice::OnTheSqueezedStroke
                                                   ? std::uniform_int_distribution<std::size_t>(0, 1)(random)
                                                   : std::uniform_int_distribution<std::size_t>(0, last)(random);
                        const double apart = std::uniform_real_distribution(
                            twice.where == Twice::OnTheSqueezedStroke ? 0.025 : 0.0, 0.03)(random);
                        const double angle = std::uniform_real_distribution(0.0, 2 * std::numbers::pi)(random);
                        stroke.insert(stroke.begin() + static_cast<std::ptrdiff_t>(at) + 1,
                                      stroke[at] + apart * Point2D(std::cos(angle), std::sin(angle)));
                    }
                    // Every stroke the other way round, so that each copy comes before its point; or, started
                    // elsewhere, the strokes listed from another one on and each turned round or not.
                    for (std::vector<Points>& strokes : drawn) {
                        if (variant == Variant::Restarted)
                            std::ranges::rotate(strokes,
                                                strokes.begin() + std::uniform_int_distribution<std::ptrdiff_t>(
                                                                      0, std::ssize(strokes) - 1)(varying));
                        for (Points& stroke : strokes)
                            if (variant == Variant::Reversed ||
                                (variant == Variant::Restarted && std::bernoulli_distribution(0.5)(varying)))
                                std::ranges::reverse(stroke);
                    }
                    const auto result = import(drawn, reading);
                    const std::string where = std::string(twice.how) + ", seed " + std::to_string(seed) + ", " +
                                              std::to_string(reading.perCm) + " per cm" +
                                              (reading.withValidationCurves ? ", with validation curves" : "") +
                                              (reading.inOneStroke ? ", in one stroke" : "") +
                                              (variant == Variant::Reversed    ? ", drawn the other way round"
                                               : variant == Variant::Restarted ? ", started elsewhere"
                                                                               : "");

                    EXPECT_EQ(result.messages, expected.messages) << where;
                    ASSERT_THAT(namesOf(*result.document), ElementsAre("FRONT_M")) << where;
                    const Piece& piece = *result.document->pieces().front();
                    ASSERT_EQ(piece.contents().sizeCount(), cleanPiece.contents().sizeCount()) << where;
                    for (std::size_t size = 0; size < 3; ++size) {
                        const Shape shape = asDrawn(piece, size), cleanShape = asDrawn(cleanPiece, size);
                        if (variant == Variant::AsDrawn) {
                            EXPECT_THAT(verticesOf(*shape.outline()), AreAt(verticesOf(*cleanShape.outline())))
                                << where << ", size " << size;
                            EXPECT_THAT(notchesOf(shape), AreAt(notchesOf(cleanShape))) << where << ", size " << size;
                        } else {
                            EXPECT_THAT(asLoop(verticesOf(*shape.outline())),
                                        AreAt(asLoop(verticesOf(*cleanShape.outline()))))
                                << where << ", size " << size;
                            EXPECT_THAT(sorted(notchesOf(shape)), AreAt(sorted(notchesOf(cleanShape))))
                                << where << ", size " << size;
                        }
                    }
                }
        }
    }
}

TEST_P(ApparelImport, APointDrawnTwiceInAPieceOfOneSizeGivesThePieceOfTheCleanDrawing)
{
    // A file of one size in millimetres, one of its vertices drawn twice a hundredth of a millimetre or so apart, the
    // copy before or after it. Where the copy is no mark's, the point stays where the file marks it.
    const auto import = [&](const std::vector<Points>& strokes, bool withValidationCurves) {
        return importBytes("style.dxf",
                           file(frontIn("M", 40, false, strokes, 10, withValidationCurves), text("Sample Size: M")),
                           {.format = GetParam(), .options = {.unit = ImportOptions::Unit::Millimeter}});
    };
    for (const bool withValidationCurves : {false, true}) {
        const std::vector<Points> clean = frontStrokes(40, false);
        const auto expected = import(clean, withValidationCurves);
        ASSERT_THAT(namesOf(*expected.document), ElementsAre("FRONT_M"));
        const Shape cleanShape = asDrawn(*expected.document->pieces().front(), 0);
        for (unsigned seed = 1; seed <= 12; ++seed) {
            std::mt19937 random(seed);
            std::vector<Points> drawn = clean;
            const std::size_t strokeIndex = std::uniform_int_distribution<std::size_t>(0, drawn.size() - 1)(random);
            Points& stroke = drawn[strokeIndex];
            const std::size_t at = std::uniform_int_distribution<std::size_t>(0, stroke.size() - 1)(random);
            // In file units, a tenth of a centimetre each.
            const double apart = std::uniform_real_distribution(0.001, 0.02)(random) / 10;
            const double angle = std::uniform_real_distribution(0.0, 2 * std::numbers::pi)(random);
            const bool before = std::bernoulli_distribution(0.5)(random);
            const Point2D copy = stroke[at] + apart * Point2D(std::cos(angle), std::sin(angle));
            stroke.insert(stroke.begin() + static_cast<std::ptrdiff_t>(before ? at : at + 1), copy);
            const std::string where = "seed " + std::to_string(seed) + ", vertex " + std::to_string(at) +
                                      " of stroke " + std::to_string(strokeIndex) + (before ? ", copy before" : "") +
                                      (withValidationCurves ? ", with validation curves" : "");

            const auto result = import(drawn, withValidationCurves);
            EXPECT_EQ(result.messages, expected.messages) << where;
            ASSERT_THAT(namesOf(*result.document), ElementsAre("FRONT_M")) << where;
            const Shape shape = asDrawn(*result.document->pieces().front(), 0);
            // A plain vertex and its copy are alike, so either may stay.
            EXPECT_THAT(verticesOf(*shape.outline()),
                        testing::Pointwise(testing::Truly([&](const auto& pair) {
                                               return std::get<0>(pair).equals(std::get<1>(pair), apart + 1e-6);
                                           }),
                                           verticesOf(*cleanShape.outline())))
                << where;
            EXPECT_THAT(notchesOf(shape), AreAt(notchesOf(cleanShape))) << where;
        }
    }
}

TEST_P(ApparelImport, ABlockOfNoKnownSizeArrivesAloneWhileTheOthersMerge)
{
    const QByteArray square = polyline(1, rectangle(14, 14));
    const std::pair<const char*, QByteArray> cases[] = {
        {"without a size", square},
        {"with its size on an inner layer", text("SIZE: L", {}, 8) + square},
        {"with a second colon", text("SIZE: L: 2") + square},
    };
    for (const auto& [how, odd] : cases) {
        const auto result = importSizes(sized("P", "S", 10) + block("P3", odd) + sized("P", "M", 12));

        EXPECT_THAT(result.messages,
                    ElementsAre("Now Importing, Please Wait...",
                                "The size of these blocks is missing or not among the file's sizes, so each arrives "
                                "alone and ungraded: P3",
                                "Import Done"))
            << how;
        ASSERT_THAT(namesOf(*result.document), UnorderedElementsAre("P_M", "P3")) << how;
        const Piece& merged = *result.document->pieces().at(namesOf(*result.document).indexOf("P_M"));
        EXPECT_THAT(verticesOf(*asDrawn(merged, 0).outline()), AreAt(rectangle(10, 60))) << how;
        EXPECT_THAT(verticesOf(*asDrawn(merged, merged.contents().baseIndex()).outline()), AreAt(rectangle(12, 60)));
    }
}

/// How far a path and a drawn polyline lie apart at most, each measured from the other.
double apartFromDrawing(const Path& path, const Points& drawn)
{
    const auto toDrawn = [&](Point2D p) {
        double nearest = std::numeric_limits<double>::infinity();
        for (std::size_t i = 0; i + 1 < drawn.size(); ++i) {
            const Point2D a = drawn[i], b = drawn[i + 1], ab = b - a;
            const double squared = ab.dot(ab);
            const double t = squared > 0.0 ? std::clamp((p - a).dot(ab) / squared, 0.0, 1.0) : 0.0;
            nearest = std::min(nearest, p.distance(a + t * ab));
        }
        return nearest;
    };
    const Chain chain = path.chain();
    double farthest = 0.0;
    for (const Point2D& vertex : drawn)
        farthest = std::max(farthest, chain.distanceFrom(vertex));
    for (int k = 0; k <= 200; ++k)
        farthest = std::max(farthest, toDrawn(chain.pointAt(chain.length() * k / 200)));
    return farthest;
}

TEST_P(ApparelImport, AnInnerLineThatSizesDrawWithOtherPointsKeepsEachSizesDrawing)
{
    // A seam from the hem up the piece. Some sizes draw it with points that others lack: a corner in one size, a
    // point above the seam's end that the line comes back from, as exporters draw a seam drawn on past its end, a
    // corner that only the sample draws, corners of each size's own. The sizes' lines may run either way.
    struct Drawing {
        const char* what;
        std::function<Points(std::size_t size, double x, double top, std::mt19937& random)> seam;
    };
    const Drawing drawings[] = {
        {"a corner in one size",
         [](std::size_t size, double x, double top, std::mt19937& random) {
             Points seam{{x, 10}, {x, top}};
             if (size == 2)
                 seam.insert(seam.begin() + 1, {x + 1.0 + 0.1 * (random() % 5), 30});
             return seam;
         }},
        {"back from past its end in all sizes but the sample",
         [](std::size_t size, double x, double top, std::mt19937& random) {
             if (size == 1)
                 return Points{{x, 10}, {x, top}, {x, top}};
             const double past = top + 0.5 + static_cast<double>(size) * (0.3 + 0.1 * (random() % 3));
             return Points{{x, 10}, {x, past}, {x, top}};
         }},
        {"a corner only the sample draws",
         [](std::size_t size, double x, double top, std::mt19937& random) {
             Points seam{{x, 10}, {x, top}};
             if (size == 1)
                 seam.insert(seam.begin() + 1, {x - 1.0 - 0.1 * (random() % 5), 25});
             return seam;
         }},
        {"corners of each size's own",
         [](std::size_t size, double x, double top, std::mt19937& random) {
             Points seam{{x, 10}};
             for (std::size_t k = 0; k < size % 3 + 1; ++k)
                 seam.push_back({x + (k % 2 ? -1.0 : 1.0) * (0.5 + 0.1 * (random() % 4)),
                                 10 + (top - 10) * static_cast<double>(k + 1) / static_cast<double>(size % 3 + 2)});
             seam.push_back({x, top});
             return seam;
         }},
    };
    const std::vector<std::pair<QByteArray, double>> sizes{{"S", -2}, {"M", 0}, {"L", 3}, {"XL", 6}};
    for (const Drawing& drawing : drawings)
        for (const unsigned seed : {1u, 2u, 3u}) {
            std::mt19937 random(seed);
            std::vector<Points> seams;
            QByteArray blocks;
            for (std::size_t size = 0; size < sizes.size(); ++size) {
                const double w = 40 + sizes[size].second;
                Points seam = drawing.seam(size, w / 4, 50 + sizes[size].second / 2, random);
                seams.push_back(seam);
                const Point2D origin(100.0 * static_cast<double>(size), 0);
                if (random() % 2)
                    std::ranges::reverse(seam);
                for (Point2D& point : seam)
                    point += origin;
                Points outline = rectangle(w, 60);
                for (Point2D& vertex : outline)
                    vertex += origin;
                blocks += block("FRONT_" + sizes[size].first, text("SIZE: " + sizes[size].first) +
                                                                  polyline(1, outline) + polyline(8, seam) +
                                                                  line(5, origin, origin + Point2D(5, 0)));
            }
            const std::string where = std::string(drawing.what) + ", seed " + std::to_string(seed);
            const auto result = importSizes(blocks);
            EXPECT_THAT(result.messages, ElementsAre("Now Importing, Please Wait...", "Import Done")) << where;
            ASSERT_THAT(namesOf(*result.document), ElementsAre("FRONT_M")) << where;
            const Piece& piece = *result.document->pieces().front();
            for (std::size_t size = 0; size < sizes.size(); ++size) {
                const Shape shape = asDrawn(piece, size);
                ASSERT_EQ(shape.pathsOf(Path::Role::Internal).size(), 1u) << where << ", size " << size;
                EXPECT_LT(apartFromDrawing(*shape.pathsOf(Path::Role::Internal).front(), seams[size]), 1e-6)
                    << where << ", size " << sizes[size].first.toStdString();
            }
        }
}

TEST_P(ApparelImport, UnitsThatTheFileNamesOtherwiseAreToldButTheChosenOneHolds)
{
    const QByteArray front = block("FRONT", polyline(1, rectangle(40, 60)) + text("remark", {20, 30}, 15));
    const std::pair<QByteArray, QStringList> cases[] = {
        {"Units: ENGLISH",
         {"\"style.dxf\": the file gives its lengths in english units, but they are read in the chosen unit, "
          "Centimeter"}},
        {"UNITS: METRIC", {}},
        {"Units: furlongs", {}},
    };
    for (const auto& [units, told] : cases) {
        const auto result = importDxf(GetParam(), file(front, text(units)));
        EXPECT_EQ(result.messages, (QStringList{"Now Importing, Please Wait...", "Import Done"} + told));
        EXPECT_NEAR(result.document->pieces().at(0)->boundingRect().width(), 40, 1e-9) << units.constData();
        const auto& texts = result.document->pieces().at(0)->base().texts;
        ASSERT_EQ(texts.size(), 1u) << units.constData();
        EXPECT_NEAR(texts.front().height, 0.25, 1e-9) << units.constData();
    }
}

TEST_P(ApparelImport, WithoutAChosenUnitTheFileIsReadInTheUnitsItDeclares)
{
    const QByteArray front = block("FRONT", polyline(1, rectangle(40, 60)));
    for (const auto& [units, width] :
         {std::pair{"UNITS: METRIC", 4.0}, {"Units: ENGLISH", 40 * 2.5396825396825}, {"", 40 * 2.5396825396825}}) {
        for (const bool sewLines : {false, true}) {
            const auto result = importBytes("style.dxf", file(front, text(units)),
                                            {.format = GetParam(), .options = {.sewLines = sewLines}});
            // A file that names no unit says which it was read in.
            QStringList told{"Now Importing, Please Wait...", "Import Done"};
            if (*units == '\0')
                told << "\"style.dxf\": the file names no unit, so its lengths were read in Inch";
            EXPECT_EQ(result.messages, told) << units;
            EXPECT_NEAR(result.document->pieces().at(0)->boundingRect().width(), width, 1e-6) << units;
        }
    }
}

TEST_P(ApparelImport, WithoutARuleFileOrASampleSizeEveryBlockIsAPiece)
{
    const auto result = importDxf(
        GetParam(), file(sized("FRONT", "S", 38) + block("LABEL", text("no outline")) + sized("FRONT", "M", 40),
                         text("GRADE RULE TABLE: LOST")));

    EXPECT_THAT(result.messages, Contains("No grade rule table found. Please select the file."));
    EXPECT_THAT(namesOf(*result.document), ElementsAre("FRONT_S", "FRONT_M"));
}

TEST_P(ApparelImport, SortsLinesByLayer)
{
    const Points sewLine{{1, 1}, {39, 1}, {39, 59}, {1, 59}, {1, 1}};
    const QByteArray pocket = polyline(11, {{10, 10}, {20, 10}, {20, 20}}, 1);
    const QByteArray ignored = polyline(8, rectangle(40, 60)) + polyline(5, sewLine) + polyline(7, sewLine) +
                               polyline(100, sewLine) + line(100, {5, 5}, {6, 6}) + line(84, {5, 5}, {6, 6}) +
                               line(8, {5, 5}, {5, 5}) + polyline(8, {{5, 5}});
    const Shape shape = importBlock(GetParam(), polyline(1, rectangle(40, 60)) + polyline(14, sewLine) + pocket +
                                                    line(8, {30, 30}, {30, 40}) + ignored);

    EXPECT_THAT(verticesOf(*shape.outline()), AreAt(rectangle(40, 60)));
    ASSERT_EQ(shape.pathsOf(Path::Role::SewLine).size(), 1u);
    EXPECT_NEAR(shape.pathsOf(Path::Role::SewLine).front()->chain().length(), 2 * (38 + 58), 1e-9);
    const auto internal = shape.pathsOf(Path::Role::Internal);
    ASSERT_EQ(internal.size(), 2u);
    EXPECT_EQ(internal[0]->closed, !isTiip());
    EXPECT_THAT(verticesOf(*internal[1]), AreAt({{30, 30}, {30, 40}}));
}

TEST_P(ApparelImport, TheEndsOfEveryOpenSewLineJoinTheOutlineWhereverAClosedOneIsDrawn)
{
    const QByteArray hem = polyline(14, {{10, 0}, {10, 5}, {20, 5}, {20, 0}});
    const QByteArray side = polyline(14, {{40, 20}, {35, 20}, {35, 40}, {40, 40}});
    const QByteArray pocket = polyline(14, {{15, 20}, {25, 20}, {25, 30}, {15, 30}, {15, 20}});
    const Points attached{{0, 0}, {10, 0}, {20, 0}, {40, 0}, {40, 20}, {40, 40}, {40, 60}, {0, 60}};
    for (const QByteArray& sewLines : {hem + pocket + side, pocket + hem + side, hem + side + pocket}) {
        const Shape shape = importBlock(GetParam(), polyline(1, rectangle(40, 60)) + sewLines);
        EXPECT_THAT(verticesOf(*shape.outline()), AreAt(attached));
    }
}

TEST_P(ApparelImport, AClosedSewLineLeavesTheCutLineAsItIsAndComesInWhole)
{
    // The sew line runs a tenth of a millimetre inside the cut line, drawn in three strokes that the seed orders,
    // turns and starts anew.
    const double inset = 0.01;
    const Points cut{{0, 0}, {40, 0}, {40, 60}, {0, 60}};
    const Points seam{{inset, inset}, {40 - inset, inset}, {40 - inset, 60 - inset}, {inset, 60 - inset}};
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        std::mt19937 random(seed);
        const std::size_t start = random() % 4;
        std::vector<Points> strokes;
        for (const auto& [from, to] : {std::pair{0, 2}, {2, 3}, {3, 4}}) {
            Points stroke;
            for (int i = from; i <= to; ++i)
                stroke.push_back(seam[(start + i) % 4]);
            if (random() % 2)
                std::ranges::reverse(stroke);
            strokes.push_back(stroke);
        }
        std::ranges::shuffle(strokes, random);
        QByteArray entities = polyline(1, cut);
        for (const Points& stroke : strokes)
            entities += polyline(14, stroke);

        std::optional<Dxf::Points> without;
        for (const bool sewLines : {false, true}) {
            const auto result = importBytes(
                "style.dxf", file(block("FRONT", entities)),
                {.format = GetParam(), .options = {.unit = ImportOptions::Unit::Centimeter, .sewLines = sewLines}});
            const Shape shape = asDrawn(*result.document->pieces().at(0), 0);
            const Dxf::Points outline = verticesOf(*shape.outline());
            if (!without) {
                without = outline;
                EXPECT_THAT(outline, AreAt(cut)) << seed;
                continue;
            }
            EXPECT_THAT(outline, AreAt(*without)) << seed;
            const auto seams = shape.pathsOf(Path::Role::SewLine);
            ASSERT_EQ(seams.size(), 1u) << seed;
            EXPECT_TRUE(seams.front()->closed ||
                        seams.front()->vertices.front().position.equals(seams.front()->vertices.back().position, 1e-9))
                << seed;
            EXPECT_NEAR(seams.front()->chain().length(), 2 * (40 + 60) - 8 * inset, 1e-6) << seed;
        }
    }
}

TEST(AamaSewLines, AnOpenSewLineThatEndsOnACurvedEdgeLeavesTheCutLineAsItIs)
{
    // The top edge is an arch through curve points; an open sew line ends on it between two of them, or on one of them,
    // as seams that stop at a pocket mouth do. The cut line is the same with and without sew lines.
    Points cut{{0, 0}, {40, 0}};
    for (int i = 0; i <= 8; ++i)
        cut.emplace_back(40 - 5 * i, 60 + 0.06 * (5 * i) * (40 - 5 * i) / 4);
    QByteArray curvePoints;
    for (std::size_t i = 3; i + 1 < cut.size(); ++i)
        curvePoints += point(3, cut[i]);
    for (const double along : {0.5, 0.0, 0.3}) {
        const Point2D end = cut[5] + along * (cut[6] - cut[5]);
        const QByteArray entities =
            polyline(1, cut) + curvePoints + polyline(14, {end, end + Point2D(0, -10), end + Point2D(8, -10)});
        std::optional<Chain> without;
        for (const bool sewLines : {false, true}) {
            const auto result = importBytes(
                "style.dxf", file(block("FRONT", entities)),
                {.format = "DXF-AAMA", .options = {.unit = ImportOptions::Unit::Centimeter, .sewLines = sewLines}});
            const Chain outline = asDrawn(*result.document->pieces().at(0), 0).outline()->chain();
            if (!without) {
                without = outline;
                continue;
            }
            double worst = 0;
            for (double d = 0; d < outline.length(); d += 0.2)
                worst = std::max({worst, without->distanceFrom(outline.pointAt(d)),
                                  outline.distanceFrom(without->pointAt(d * without->length() / outline.length()))});
            EXPECT_LT(worst, 1e-6) << along;
        }
    }
}

TEST_P(ApparelImport, AnInternalLineThatRepeatsTheOutlineIsLeftOutWithAWarning)
{
    const Points outline = rectangle(40, 60);
    const auto result = importDxf(
        GetParam(),
        file(block("FRONT", polyline(1, outline) + polyline(8, {{10, 10}, {20, 20}}) + polyline(8, outline))));

    EXPECT_THAT(result.messages, ElementsAre("Now Importing, Please Wait...",
                                             "These internal lines repeat the outline and are left out:\nFRONT: "
                                             "internal line 2",
                                             "Import Done"));
    EXPECT_EQ(result.document->pieces().at(0)->base().pathsOf(Path::Role::Internal).size(), 1u);
}

TEST_P(ApparelImport, AnInternalLineThatRepeatsPartOfTheOutlineKeepsThePartThatLeavesIt)
{
    // The cut line's hem in eleven points and the side up; a line drawn over the hem and on from its last point, and
    // one that leaves it half way and comes back.
    Points hem;
    for (int k = 0; k <= 10; ++k)
        hem.push_back({4.0 * k, 0});
    Points side = hem;
    side.push_back({40, 60});
    const struct {
        const char* what;
        Points line;
        Points kept;
    } cases[] = {
        {"leaves it by 1.2 cm at the end",
         [&] {
             Points p = hem;
             p.push_back({38.8, 1.2});
             return p;
         }(),
         {{40, 0}, {38.8, 1.2}}},
        {"leaves it half way and comes back",
         [&] {
             Points p = side;
             p[5] = {20, 2};
             return p;
         }(),
         {{16, 0}, {20, 2}, {24, 0}}},
    };
    for (const auto& [what, drawn, kept] : cases) {
        const auto result = importDxf(
            GetParam(),
            file(block("FRONT", polyline(1, side) + polyline(1, {{40, 60}, {0, 60}, {0, 0}}) + polyline(8, drawn))));
        EXPECT_THAT(result.messages,
                    ElementsAre("Now Importing, Please Wait...",
                                "These internal lines repeat the outline over part of their length, which is left "
                                "out:\nFRONT: internal line 1",
                                "Import Done"))
            << what;
        ASSERT_EQ(result.document->pieces().size(), 1u) << what;
        const Shape shape = asDrawn(*result.document->pieces().front(), 0);
        ASSERT_EQ(shape.pathsOf(Path::Role::Internal).size(), 1u) << what;
        EXPECT_THAT(verticesOf(*shape.pathsOf(Path::Role::Internal).front()), AreAt(kept)) << what;
    }
}

TEST_P(ApparelImport, KeepsEveryNotch)
{
    const QByteArray outline = polyline(1, {{0, 0}, {20, 0}, {40, 0}, {40, 60}, {0, 60}});
    const QByteArray notch = point(4, {20, 0.00005}) + number(50, 90);
    const QByteArray other = polyline(8, {{5, 5}, {9, 9}});
    const QByteArray lines =
        line(1, {0, 0}, {20, 0}) + line(1, {20, 0}, {40, 0}) + line(1, {40, 0}, {40, 60}) + line(1, {40, 60}, {0, 60});
    const std::pair<const char*, QByteArray> cases[] = {
        {"before its line", notch + outline},
        {"under other markers", outline + notch + point(2, {20, 0}) + point(3, {20, 0})},
        {"under late markers", outline + other + notch + point(3, {20, 0}) + point(2, {20, 0})},
        {"before a hole", outline + other + notch + point(13, {10, 10})},
        {"on an outline of lines", lines + notch},
        {"behind a validation curve", outline + polyline(84, {{0, 0}, {20, 0}, {40, 0}, {40, 60}, {0, 60}}) + notch},
        {"in a block with unread entities", outline + entity("SPLINE", 8) + entity("INSERT", 8) + notch},
    };
    for (const auto& [where, entities] : cases) {
        const Shape shape = importBlock(GetParam(), entities);
        ASSERT_THAT(notchesOf(shape), AreAt({{20, 0}})) << where;
        EXPECT_EQ(shape.outline()->vertices[1].notch->angle, 90) << where;
    }
}

TEST_P(ApparelImport, ANotchBetweenTwoVerticesIsCutWhereTheFileDrawsItInEverySize)
{
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        std::mt19937 random(seed);
        const double along = std::uniform_real_distribution(0.05, 0.95)(random);
        const double up = std::uniform_real_distribution(0.05, 0.95)(random);
        const bool validated = seed % 2 == 0;
        const auto front = [&](const QByteArray& size, double width) {
            const Points notches{{width * along, 0}, {width, 60 * up}};
            QByteArray entities = text("SIZE: " + size) + polyline(1, rectangle(width, 60));
            if (validated)
                entities += polyline(84, rectangle(width, 60));
            // A hair off the edge, as a file rounds them.
            entities += point(4, notches[0] + Point2D(0, 0.00001)) + point(4, notches[1] - Point2D(0.00001, 0));
            return std::pair{block("FRONT_" + size, entities + line(5, {}, {5, 0})), notches};
        };
        const auto [small, smallNotches] = front("S", 38);
        const auto [medium, mediumNotches] = front("M", 40);
        const auto [large, largeNotches] = front("L", 43);
        const auto result = importSizes(small + medium + large);

        EXPECT_THAT(result.messages, ElementsAre("Now Importing, Please Wait...", "Import Done")) << seed;
        ASSERT_THAT(namesOf(*result.document), ElementsAre("FRONT_M")) << seed;
        const Piece& piece = *result.document->pieces().front();
        for (const auto& [size, notches, width] :
             {std::tuple{0, smallNotches, 38.0}, {1, mediumNotches, 40.0}, {2, largeNotches, 43.0}}) {
            const Shape shape = asDrawn(piece, size);
            EXPECT_THAT(notchesOf(shape), AreAt(notches)) << seed << ", size " << size;
            EXPECT_NEAR(shape.outline()->chain().length(), 2 * (width + 60), 1e-6) << seed;
        }
    }
}

TEST_P(ApparelImport, ANotchOnTheSewLineIsKeptOnceWithOrWithoutSewLines)
{
    const Points sewLine{{1, 1}, {20, 1}, {39, 1}, {39, 59}, {1, 59}, {1, 1}};
    // The last sew-line notch has one on the cut line across from it, which the file gives after it.
    const QByteArray entities = polyline(1, rectangle(40, 60)) + polyline(14, sewLine) +
                                polyline(8, {{20, 1}, {20, 30}}) + point(4, {20, 1}) + point(4, {39, 30}) +
                                point(4, {1, 30}) + point(4, {0, 30.05});
    for (const bool sewLines : {false, true}) {
        const auto result = importBytes(
            "style.dxf", file(block("FRONT", entities)),
            {.format = GetParam(), .options = {.unit = ImportOptions::Unit::Centimeter, .sewLines = sewLines}});
        ASSERT_EQ(result.document->pieces().size(), 1u);
        const Shape shape = asDrawn(*result.document->pieces().front(), 0);
        const auto notchesOn = [&](Path::Role role) {
            Dxf::Points notches;
            for (const Path* path : shape.pathsOf(role))
                for (const Vertex& vertex : path->vertices)
                    if (vertex.notch)
                        notches.push_back(vertex.position);
            std::ranges::sort(notches, {}, &Point2D::x);
            return notches;
        };
        EXPECT_THAT(notchesOn(Path::Role::Outline),
                    AreAt(sewLines ? Points{{0, 30.05}} : Points{{0, 30.05}, {20, 0}, {40, 30}}))
            << sewLines;
        EXPECT_THAT(notchesOn(Path::Role::SewLine), AreAt(sewLines ? Points{{1, 30}, {20, 1}, {39, 30}} : Points{}));
        EXPECT_EQ(notchesOf(shape).size(), sewLines ? 4u : 3u) << sewLines;
    }
}

TEST_P(ApparelImport, FitsCurvesThroughCurvePointsAndFollowsValidationCurves)
{
    const Points arch{{0, 0}, {40, 0}, {40, 50}, {30, 57.5}, {20, 60}, {10, 57.5}, {0, 50}};
    const QByteArray marked = polyline(1, arch) + point(3, arch[3]) + point(3, arch[4]) + point(3, arch[5]);
    const QByteArray validated = polyline(1, {arch[0], arch[1], arch[2], arch[6]}) + polyline(84, arch);

    for (const QByteArray& entities : {marked, validated}) {
        const Chain outline = importBlock(GetParam(), entities).outline()->chain();
        for (const Point2D& vertex : arch)
            EXPECT_LT(outline.distanceFrom(vertex), 0.05);
        // The arch is the parabola y = 60 - (x - 20)^2 / 40; straight strokes would miss this point by 0.5.
        EXPECT_LT(outline.distanceFrom({35, 54.375}), 0.1);
    }
}

/// One size of a front whose top is an arch over u from 0 to 1, as exporters write it: the design line's curve point
/// and the rule numbers are marked in the sample size only, and each size spends its own number of points on the
/// validation curve of the arch. With the block comes the shape itself, to measure the import against from both sides.
std::pair<QByteArray, Points> archedFront(const QByteArray& name, double grow,
                                          const std::function<Point2D(double)>& arch, int archPoints, Point2D at,
                                          bool isSample)
{
    Points design{{0, 0}, {40 * grow, 0}, arch(0), arch(0.5), arch(1)};
    Points curve{design[0], design[1]};
    for (int i = 0; i < archPoints; ++i)
        curve.push_back(arch(double(i) / (archPoints - 1)));
    Points drawn{design[0], design[1]};
    for (int i = 0; i <= 400; ++i)
        drawn.push_back(arch(i / 400.0));
    drawn.push_back(design[0]);
    for (Points* points : {&design, &curve})
        for (Point2D& vertex : *points)
            vertex += at;
    QByteArray entities =
        text("SIZE: " + name) + polyline(1, design) + polyline(84, curve) + line(5, at, at + Point2D(5, 0));
    if (isSample)
        entities += point(3, design[3]) + text("# 1", design[0]) + text("# 2", design[2]);
    return {block("FRONT_" + name, entities), drawn};
}

TEST(GradedSizes, ASeamThatTheSampleDrawsStraightDoesNotBowWhereAnotherSizeKinksIt)
{
    // The sample size marks two curve points on a straight seam; the large size draws the seam with a kink.
    for (const unsigned seed : {1u, 2u, 3u, 4u}) {
        std::mt19937 random(seed);
        const double lean = std::uniform_real_distribution(0.8, 3.0)(random) * (seed % 2 ? 1 : -1);
        const Points medium{{0, 0}, {0, 18}, {0, 26.5}, {0, 27.5}, {48, 27.5}, {48, 0}};
        const Points large{{-6, 0}, {-6, 18}, {-6 + lean, 37.5}, {-6 + lean, 38.5}, {53, 38.5}, {53, 0}};
        for (const char* format : {"DXF-AAMA", "DXF-ASTM"}) {
            const auto result = importDxf(
                format, file(block("FRONT_M", text("SIZE: M") + polyline(1, medium) + point(3, medium[1]) +
                                                  point(3, medium[2]) + line(5, {48, 0}, {50, 0})) +
                                 block("FRONT_L", text("SIZE: L") + polyline(1, large) + line(5, {53, 0}, {55, 0})),
                             text("Sample Size: M")));
            ASSERT_THAT(namesOf(*result.document), ElementsAre("FRONT_M")) << format;
            const Piece& piece = *result.document->pieces().front();
            for (const auto& [size, drawn] : {std::pair{0, medium}, {1, large}}) {
                Shape shape = piece.contents().shape(size);
                const Rectangle bounds = shape.outline()->chain().bounds();
                shape.transform(
                    Transform2D::translation(Point2D(drawn[4].x, drawn[4].y) - Point2D(bounds.xMax, bounds.yMax)));
                Points closed = drawn;
                closed.push_back(drawn.front());
                const Chain own = Chain::through(closed);
                double farthest = 0.0;
                for (const Point2D& place : shape.outline()->chain().flattened(0.0005))
                    farthest = std::max(farthest, own.distanceFrom(place));
                EXPECT_LT(farthest, 0.005) << format << ", seed " << seed << ", size " << size;
            }
        }
    }
}

TEST(AstmSizes, EverySizeFollowsItsOwnValidationCurve)
{
    const auto size = [](const QByteArray& name, double grow, int archPoints, Point2D at, bool isSample) {
        const auto arch = [grow](double u) {
            return Point2D(40 * grow * (1 - u), 50 * grow + 5 * grow * (1 - (2 * u - 1) * (2 * u - 1)));
        };
        return archedFront(name, grow, arch, archPoints, at, isSample);
    };
    const auto [small, smallDrawn] = size("S", 0.9, 7, {}, false);
    const auto [medium, mediumDrawn] = size("M", 1.0, 9, {50, 0}, true);
    const auto [large, largeDrawn] = size("L", 1.15, 13, {100, 20}, false);
    const auto result = importDxf("DXF-ASTM", file(small + medium + large, text("Sample Size: M")));

    EXPECT_THAT(result.messages, ElementsAre("Now Importing, Please Wait...", "Import Done"));
    ASSERT_THAT(namesOf(*result.document), ElementsAre("FRONT_M"));
    const Piece& piece = *result.document->pieces().front();
    for (const auto& [index, drawn] : {std::pair{0, smallDrawn}, {1, mediumDrawn}, {2, largeDrawn}}) {
        const Chain outline = asDrawn(piece, index).outline()->chain();
        const Chain shape = Chain::through(drawn);
        for (const Point2D& vertex : drawn)
            EXPECT_LT(outline.distanceFrom(vertex), 0.01) << "size " << index << " at " << vertex.x << ", " << vertex.y;
        for (const Point2D& place : outline.flattened(0.0005))
            EXPECT_LT(shape.distanceFrom(place), 0.01) << "size " << index << " at " << place.x << ", " << place.y;
    }
}

TEST(GradedSizes, AStepBetweenCurvePointsBendsInEverySizeWhereOneSizeSpacesItsPointsUnevenly)
{
    // A neckline of eight curve points, as an exporter wrote it. The large size spaces its middle points otherwise,
    // so that they show no curve there of their own.
    const Points neck{{49.5463, 47.4091}, {49.611, 46.018},   {50.5592, 43.7355}, {52.673, 42.0855},
                      {56.596, 41.0423},  {62.0857, 40.9286}, {66.7957, 41.5041}, {72.0679, 42.5839}};
    const auto front = [&](const QByteArray& size, double grow, bool uneven) {
        Points curve;
        for (const Point2D& point : neck)
            curve.push_back(Point2D(40, 40) + grow * (point - Point2D(40, 40)));
        if (uneven)
            curve[4] = curve[3] + 0.3 * (curve[4] - curve[3]);
        Points outline = curve;
        outline.push_back({72.0679 * grow, 0});
        outline.push_back({40, 0});
        QByteArray entities = text("SIZE: " + size) + polyline(1, outline) + line(5, {40, 0}, {45, 0});
        if (size == "M")
            for (std::size_t i = 1; i + 1 < curve.size(); ++i)
                entities += point(3, curve[i]);
        return std::pair{block("FRONT_" + size, entities), curve};
    };
    const auto [medium, mediumCurve] = front("M", 1.0, false);
    const auto [large, largeCurve] = front("L", 1.04, true);
    const auto result = importDxf("DXF-AAMA", file(medium + large, text("Sample Size: M")));
    ASSERT_THAT(namesOf(*result.document), ElementsAre("FRONT_M"));
    const Piece& piece = *result.document->pieces().front();
    // Between its fourth and fifth points the neckline bows 1.5 mm from the straight step in the sample size.
    const Point2D between = 0.5 * (mediumCurve[3] + mediumCurve[4]);
    Shape shape = piece.contents().shape(0);
    const Rectangle bounds = shape.outline()->chain().bounds();
    shape.transform(Transform2D::translation(Point2D(40, 0) - Point2D(bounds.xMin, bounds.yMin)));
    EXPECT_GT(shape.outline()->chain().distanceFrom(between), 0.05);
    // The large size passes through its own points and bends its step as the sample size does.
    Shape inLarge = piece.contents().shape(1);
    const Rectangle largeBounds = inLarge.outline()->chain().bounds();
    inLarge.transform(Transform2D::translation(Point2D(40, 0) - Point2D(largeBounds.xMin, largeBounds.yMin)));
    for (const Point2D& point : largeCurve)
        EXPECT_LT(inLarge.outline()->chain().distanceFrom(point), 0.001);
    EXPECT_LT(inLarge.outline()->chain().distanceFrom(0.5 * (largeCurve[3] + largeCurve[4])), 0.2);
}

TEST(GradedSizes, ALongStepBetweenCurvePointsBowsAsItsNeighboursShowInEverySize)
{
    // An arc of a circle whose points lie 3 degrees apart but for one step of 24, as exporters space their points
    // where a curve runs gently. Its neighbours turn the same way as it, so it bows towards the circle in every size,
    // where a straight step would miss the circle by 8.8 mm in the sample size.
    for (const unsigned seed : {1u, 2u, 3u}) {
        std::mt19937 random(seed);
        const double from = std::uniform_real_distribution(0.0, 30.0)(random);
        std::vector<double> angles;
        for (double a = 0; a <= 60; a += a >= 12 && a < 36 ? 24 : 3)
            angles.push_back(from + a);
        const auto front = [&](const QByteArray& size, double radius, Point2D at) {
            Points outline{at};
            for (const double a : angles)
                outline.push_back(
                    at + radius * Point2D(std::cos(a * std::numbers::pi / 180), std::sin(a * std::numbers::pi / 180)));
            QByteArray entities = text("SIZE: " + size) + polyline(1, outline) + line(5, at, at + Point2D(5, 0));
            if (size == "M")
                for (std::size_t i = 2; i + 1 < outline.size(); ++i)
                    entities += point(3, outline[i]);
            return block("FRONT_" + size, entities);
        };
        const std::vector<std::pair<QByteArray, double>> sizes{{"S", 38}, {"M", 40}, {"L", 43}};
        QByteArray blocks;
        for (std::size_t i = 0; i < sizes.size(); ++i)
            blocks += front(sizes[i].first, sizes[i].second, Point2D(100.0 * static_cast<double>(i), 0));
        const auto result = importDxf("DXF-AAMA", file(blocks, text("Sample Size: M")));
        ASSERT_THAT(namesOf(*result.document), ElementsAre("FRONT_M")) << seed;
        const Piece& piece = *result.document->pieces().front();
        for (std::size_t index = 0; index < sizes.size(); ++index) {
            const double radius = sizes[index].second;
            // The arc keeps between 0 and 90 degrees, so the centre is the lower left corner of every size.
            Shape shape = piece.contents().shape(index);
            const Rectangle bounds = shape.outline()->chain().bounds();
            shape.transform(Transform2D::translation({-bounds.xMin, -bounds.yMin}));
            const Chain outline = shape.outline()->chain();
            const double middle = (from + 24) * std::numbers::pi / 180;
            const double chordMiss = radius * (1 - std::cos(12 * std::numbers::pi / 180));
            const Point2D onArc = radius * Point2D(std::cos(middle), std::sin(middle));
            EXPECT_LT(outline.distanceFrom(onArc), 0.5 * chordMiss) << "seed " << seed << ", size " << index;
        }
    }
}

/// The place at `t` of the exporter's curve over the step from `seam[step]` to the next point, as the validation curves
/// of its other files run between their design points: in the step's own frame a cubic that leaves each end at half
/// the seam's turn there, and along the step at a corner or a plain point (`breaksAtStart`, `breaksAtEnd`).
Point2D exportersCurve(const std::vector<Point2D>& seam, std::size_t step, bool breaksAtStart, bool breaksAtEnd,
                       double t)
{
    const auto halfTurnAt = [&](std::size_t i) {
        const Point2D in = seam[i] - seam[i - 1], out = seam[i + 1] - seam[i];
        return 0.5 * std::atan2(in.x * out.y - in.y * out.x, in.x * out.x + in.y * out.y);
    };
    const double leaves = breaksAtStart ? 0.0 : std::tan(-halfTurnAt(step));
    const double meets = breaksAtEnd ? 0.0 : std::tan(halfTurnAt(step + 1));
    const Point2D chord = seam[step + 1] - seam[step];
    const double height = leaves * t * (1 - t) * (1 - t) - meets * t * t * (1 - t);
    return seam[step] + t * chord + height * Point2D(-chord.y, chord.x);
}

/// The sizes of a front drawn through a seam, with the scale of each.
const std::vector<std::pair<QByteArray, double>> kSeamSizes{{"S", 0.95}, {"M", 1.0}, {"L", 1.06}};

/// A front in sizes S, M and L, size i drawn from its lower left corner through `seams[i]`, on through `pasts[i]` where
/// given, and down to two corners 20 cm below, the other way round where `reversed`; the sample size M marks each inner
/// point k of its seam with `marks(k, place)`. Returns the one piece it imports as, or null.
std::shared_ptr<const Piece> importSeams(const std::vector<std::vector<Point2D>>& seams,
                                         const std::vector<std::optional<Point2D>>& pasts, bool reversed,
                                         const std::function<QByteArray(std::size_t, Point2D)>& marks)
{
    QByteArray blocks;
    for (std::size_t i = 0; i < kSeamSizes.size(); ++i) {
        const QByteArray& size = kSeamSizes[i].first;
        const Point2D at(100.0 * static_cast<double>(i), 0);
        Points outline;
        for (const Point2D p : seams[i])
            outline.push_back(at + p);
        if (pasts[i])
            outline.push_back(at + *pasts[i]);
        outline.push_back(at + Point2D(outline.back().x - at.x, -20));
        outline.push_back(at + Point2D(0, -20));
        if (reversed)
            std::ranges::reverse(outline);
        QByteArray entities = text("SIZE: " + size) + polyline(1, outline) + line(5, at, at + Point2D(5, 0));
        if (size == "M")
            for (std::size_t k = 1; k + 1 < seams[i].size(); ++k)
                entities += marks(k, at + seams[i][k]);
        blocks += block("FRONT_" + size, entities);
    }
    const auto result = importDxf("DXF-AAMA", file(blocks, text("Sample Size: M")));
    EXPECT_THAT(namesOf(*result.document), ElementsAre("FRONT_M"));
    return result.document->pieces().size() == 1 ? result.document->pieces().front() : nullptr;
}

/// The same front with each size drawn scaled from its lower left corner through `seam`, and on through `past`.
std::shared_ptr<const Piece> importSeam(const std::vector<Point2D>& seam, std::optional<Point2D> past, bool reversed,
                                        const std::function<QByteArray(std::size_t, Point2D)>& marks)
{
    std::vector<std::vector<Point2D>> seams;
    std::vector<std::optional<Point2D>> pasts;
    for (const double scale : kSeamSizes | std::views::values) {
        std::vector<Point2D>& scaled = seams.emplace_back();
        for (const Point2D p : seam)
            scaled.push_back(scale * p);
        pasts.push_back(past ? std::optional(scale * *past) : std::nullopt);
    }
    return importSeams(seams, pasts, reversed, marks);
}

/// The shape of a size of a front that `importSeam` drew, moved so that the corner below the start of the seam lies
/// 20 cm below the origin, as it was drawn.
Shape seamShape(const Piece& piece, std::size_t size)
{
    Shape shape = piece.contents().shape(size);
    const Rectangle bounds = shape.outline()->chain().bounds();
    shape.transform(Transform2D::translation({-bounds.xMin, -20 - bounds.yMin}));
    return shape;
}

/// How far the outline of each size S, M and L lies at worst from the exporter's curve through a seam, drawn scaled by
/// 0.95, 1 and 1.06 from the lower left corner of a front through `seam`, on through `past` where given, and down to
/// two corners 20 cm below. The curve leaves a corner along its step, and the seam's last point, a plain point, along
/// its step also where the line goes on past it.
std::vector<double> missesOfDrawnSeam(const std::vector<Point2D>& seam, std::optional<Point2D> past)
{
    const auto piece = importSeam(seam, past, false, [](std::size_t, Point2D at) { return point(3, at); });
    if (!piece)
        return {};
    std::vector<double> misses;
    for (std::size_t index = 0; index < kSeamSizes.size(); ++index) {
        const double scale = kSeamSizes[index].second;
        const Chain outline = seamShape(*piece, index).outline()->chain();
        const std::size_t last = seam.size() - 1;
        double worst = 0;
        for (std::size_t step = 0; step < last; ++step)
            for (double t = 0.05; t < 1; t += 0.05)
                worst = std::max(
                    worst, outline.distanceFrom(scale * exportersCurve(seam, step, step == 0, step + 1 == last, t)));
        misses.push_back(worst);
    }
    return misses;
}

TEST(GradedSizes, ALongStepIntoACornerLeavesTheCornerAlongIt)
{
    // A seam leaves a corner with a long step, runs through a few curve points spaced unevenly and ends at a corner
    // after another long step. The exporter's curve leaves each corner along its step and meets the inner point at
    // half the seam's turn there, whatever the lengths of the steps, where a curve through the turns at both ends of
    // the step would leave it by 0.6 to 1.1 mm. In every size the outline keeps within 0.3 mm of the exporter's curve.
    // Where the line goes on past the seam's last point almost as it comes, that point is no corner but a plain point,
    // which the exporter's curve leaves along its step all the same, breaking its direction there: the curve through
    // the point beyond would miss it by 0.55 to 0.65 mm.
    // The line goes on from the seam's last point turning 15 degrees further the way the seam bends.
    const auto onPast = [](const std::vector<Point2D>& seam) {
        const Point2D step = seam.back() - seam[seam.size() - 2];
        const double turn = 15 * std::numbers::pi / 180;
        return seam.back() + 0.5 * Point2D(step.x * std::cos(turn) - step.y * std::sin(turn),
                                           step.x * std::sin(turn) + step.y * std::cos(turn));
    };
    for (const auto& [seed, cornerAtEnd] : {std::pair{1u, true}, {2u, true}, {3u, true}, {4u, false}, {5u, false}}) {
        std::mt19937 random(seed);
        std::uniform_real_distribution<double> wobble(-0.15, 0.15);
        const double bend = std::uniform_real_distribution(0.8, 1.2)(random);
        std::vector<Point2D> seam{{0, 0}};
        for (const double x : {4.0, 4.6, 5.4, 6.0, 7.0, 11.0})
            seam.emplace_back(x, bend * (0.02 * (x - 4) * (x - 4) - 0.2 * (x - 4)) + wobble(random) * 0.1);
        const std::vector<double> misses =
            missesOfDrawnSeam(seam, cornerAtEnd ? std::nullopt : std::optional(onPast(seam)));
        for (std::size_t index = 0; index < misses.size(); ++index)
            EXPECT_LT(misses[index], 0.03) << "seed " << seed << ", size " << index << ": " << misses[index];
    }
}

/// A seam of six 4 cm steps that rises steeply and bends to the right, 3 degrees at each inner point but `turnAtMiddle`
/// at the third.
std::vector<Point2D> bendingSeam(double turnAtMiddle)
{
    std::vector<Point2D> seam{{0, 0}};
    double heading = 80.0;
    for (const double turn : {3.0, 3.0, turnAtMiddle, 3.0, 3.0}) {
        seam.push_back(seam.back() + Point2D(4, 0).rotated(heading));
        heading -= turn;
    }
    seam.push_back(seam.back() + Point2D(4, 0).rotated(heading));
    return seam;
}

TEST(GradedSizes, APlainPointAmongCurvePointsKeepsTheSmallCornerThatTheSeamHasThere)
{
    // A seam bends through curve points on both sides of a point that the file marks as no curve point, and turns a
    // few degrees there. The exporter's curve leaves that point along each of its steps, so the outline keeps the small
    // corner in every size, in either direction of the line, within the 2 degrees that the curves beside it take to
    // settle onto their steps; a curve through it as through a curve point keeps a third of the corner at most.
    for (const unsigned seed : {1u, 2u, 3u, 4u}) {
        std::mt19937 random(seed);
        const double corner = std::uniform_real_distribution(4.0, 8.0)(random);
        const std::vector<Point2D> seam = bendingSeam(corner);
        const std::size_t plain = 3;
        const auto piece = importSeam(seam, std::nullopt, seed % 2 == 0, [&](std::size_t k, Point2D at) {
            return k != plain ? point(3, at) : QByteArray();
        });
        ASSERT_TRUE(piece) << seed;
        for (std::size_t index = 0; index < kSeamSizes.size(); ++index) {
            // The lower left corner of every size lies 20 cm below the start of the seam.
            const Chain outline = seamShape(*piece, index).outline()->chain();
            const Point2D at = kSeamSizes[index].second * seam[plain];
            std::optional<Point2D> in, out;
            for (const Bezier& edge : outline.edges) {
                if (edge.end.distance(at) < 1e-6)
                    in = edge.tangentAt(1);
                if (edge.start.distance(at) < 1e-6)
                    out = edge.tangentAt(0);
            }
            ASSERT_TRUE(in && out) << "seed " << seed << ", size " << index;
            const double turn = std::acos(std::clamp(in->dot(*out), -1.0, 1.0)) * 180 / std::numbers::pi;
            EXPECT_NEAR(turn, corner, 2.0) << "seed " << seed << ", size " << index;
        }
    }
}

TEST(GradedSizes, TheOutlineFollowsTheExportersCurveWhereItWritesAPointTwiceOrNotchesACorner)
{
    // A seam of curve points 12 cm apart as an exporter writes it, in two forms that its validation curves show it
    // draws as follows. It writes one curve point twice, a few hundredths of a millimetre apart in the sample size and
    // up to half a millimetre in the others: the step between the two shows no direction, and the curve goes on through
    // both towards the vertex beyond; a curve through the pair that leaves along that step bows the wrong way by a
    // millimetre or more. It notches a corner where the line goes on turning a few degrees: the curve leaves the corner
    // along each step, where a curve through it would bow by half a millimetre. In every size, drawn either way round,
    // the outline keeps within 0.3 mm of the exporter's curve.
    enum class Form { PointWrittenTwice, NotchedCorner };
    for (const Form form : {Form::PointWrittenTwice, Form::NotchedCorner})
        for (const unsigned seed : {1u, 2u, 3u, 4u}) {
            std::mt19937 random(seed);
            const bool reversed = seed % 2 == 0;
            std::vector<Point2D> drawn = bendingSeam(std::uniform_real_distribution(3.0, 6.0)(random));
            for (Point2D& p : drawn)
                p = 3.0 * p;
            const std::size_t at = 3;
            std::uniform_real_distribution<double> apart(0.01, 0.05);
            const std::vector<double> pairApart{apart(random), std::uniform_real_distribution(0.0003, 0.003)(random),
                                                apart(random)};
            std::vector<std::vector<Point2D>> seams;
            // For each size the parts of its seam between which the exporter's curve breaks.
            std::vector<std::vector<std::vector<Point2D>>> parts;
            for (std::size_t index = 0; index < kSeamSizes.size(); ++index) {
                std::vector<Point2D> seam;
                for (const Point2D p : drawn)
                    seam.push_back(kSeamSizes[index].second * p);
                if (form == Form::NotchedCorner) {
                    parts.push_back({{seam.begin(), seam.begin() + at + 1}, {seam.begin() + at, seam.end()}});
                } else {
                    parts.push_back({seam});
                    const Point2D along = (seam[at + 1] - seam[at]) / seam[at + 1].distance(seam[at]);
                    seam.insert(seam.begin() + at + 1, seam[at] + pairApart[index] * along);
                }
                seams.push_back(seam);
            }
            const auto piece = importSeams(
                seams, {std::nullopt, std::nullopt, std::nullopt}, reversed, [&](std::size_t k, Point2D place) {
                    return form == Form::NotchedCorner && k == at ? point(2, place) + point(4, place) : point(3, place);
                });
            ASSERT_TRUE(piece) << seed;
            for (std::size_t index = 0; index < kSeamSizes.size(); ++index) {
                const Chain outline = seamShape(*piece, index).outline()->chain();
                double worst = 0;
                for (const std::vector<Point2D>& part : parts[index])
                    for (std::size_t step = 0; step + 1 < part.size(); ++step)
                        for (double t = 0.05; t < 1; t += 0.05)
                            worst = std::max(worst, outline.distanceFrom(exportersCurve(part, step, step == 0,
                                                                                        step + 2 == part.size(), t)));
                EXPECT_LT(worst, 0.03) << static_cast<int>(form) << ", seed " << seed << ", size " << index;
            }
        }
}

TEST(AamaMarkers, AVertexMarkedAsCornerAndAsCurvePointIsACurvePointWhicheverMarkerComesFirst)
{
    // A seam bends through curve points, and turns a few degrees at the one where an inner line ends on it. Exporters
    // mark the line's end a corner after the line; here the corner's marker comes before the line, beside the seam's
    // curve points, before or after them, and after the seam or before it. The exporter's own curve passes through
    // such a vertex without a corner, so every size comes in as where the corner is the line's alone; taken for a
    // corner of the seam, the seam keeps the few degrees of its turn there.
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        std::mt19937 random(seed);
        const double bend = std::uniform_real_distribution(4.0, 8.0)(random);
        const bool cornerFirst = seed % 2 == 0;
        const bool beforeSeam = (seed - 1) / 2 % 2 == 1;
        const bool reversed = seed > 4;
        const std::vector<Point2D> seam = bendingSeam(bend);
        const std::size_t both = 3;
        const auto import = [&](bool asFiled) {
            QByteArray blocks;
            for (const auto& [size, scale, at] :
                 {std::tuple{"S", 0.95, Point2D(0, 0)}, {"M", 1.0, Point2D(100, 0)}, {"L", 1.06, Point2D(200, 0)}}) {
                Points outline;
                for (const Point2D p : seam)
                    outline.push_back(at + scale * p);
                outline.push_back(at + Point2D(outline.back().x - at.x, -20));
                outline.push_back(at + Point2D(0, -20));
                if (reversed)
                    std::ranges::reverse(outline);
                const Point2D vertex = at + scale * seam[both];
                const QByteArray inner = line(8, vertex, vertex + Point2D(-3, -10));
                QByteArray curvePoints;
                for (std::size_t k = 1; k + 1 < seam.size(); ++k)
                    curvePoints += point(3, at + seam[k]);
                const QByteArray corner = point(2, vertex);
                QByteArray entities = text("SIZE: " + QByteArray(size)) + line(5, at, at + Point2D(5, 0));
                if (std::string_view(size) != "M")
                    entities += polyline(1, outline) + inner;
                else if (!asFiled)
                    entities += polyline(1, outline) + curvePoints + inner + corner;
                else if (const QByteArray markers = cornerFirst ? corner + curvePoints : curvePoints + corner;
                         beforeSeam)
                    entities += markers + polyline(1, outline) + inner;
                else
                    entities += polyline(1, outline) + markers + inner;
                blocks += block("FRONT_" + QByteArray(size), entities);
            }
            return importDxf("DXF-AAMA", file(blocks, text("Sample Size: M")));
        };
        const auto filed = import(true);
        const auto curveOnly = import(false);
        ASSERT_EQ(filed.document->pieces().size(), 1U) << seed;
        ASSERT_EQ(curveOnly.document->pieces().size(), 1U) << seed;
        const Piece& got = *filed.document->pieces().front();
        const Piece& expected = *curveOnly.document->pieces().front();
        for (std::size_t index = 0; index < 3; ++index) {
            const Chain a = got.contents().shape(index).outline()->chain();
            const Chain b = expected.contents().shape(index).outline()->chain();
            double farthest = 0.0;
            for (const Point2D& place : a.flattened(0.0005))
                farthest = std::max(farthest, b.distanceFrom(place));
            for (const Point2D& place : b.flattened(0.0005))
                farthest = std::max(farthest, a.distanceFrom(place));
            EXPECT_LT(farthest, 1e-4) << "seed " << seed << ", size " << index;
        }
    }
}

/// A seam from a corner at the origin through `points`, stretched and wobbled by three seeds, keeps within `bound` of
/// the exporter's curve in every size.
void expectSeamFromACornerKeepsToItsCurve(std::initializer_list<Point2D> points, double bound)
{
    for (const unsigned seed : {1u, 2u, 3u}) {
        std::mt19937 random(seed);
        std::uniform_real_distribution<double> wobble(-0.05, 0.05);
        const double stretch = std::uniform_real_distribution(0.9, 1.1)(random);
        std::vector<Point2D> seam{{0, 0}};
        for (const Point2D p : points)
            seam.push_back(stretch * p + Point2D(wobble(random), wobble(random)));
        const std::vector<double> misses = missesOfDrawnSeam(seam, std::nullopt);
        for (std::size_t index = 0; index < misses.size(); ++index)
            EXPECT_LT(misses[index], bound) << "seed " << seed << ", size " << index << ": " << misses[index];
    }
}

TEST(GradedSizes, ACurveFromACornerTurnsAtItsFirstJointAsTheSeamDoesThere)
{
    // A seam leaves a corner with a step of 4 cm and runs on through a few points 5 to 8 cm apart, turning 12 degrees
    // at the end of its second step. Fitted alone, the first three points take a quadratic through them that cannot
    // see that turn, where the next step goes on; the exporter's curve does, and bows farther over the long step. In
    // every size the outline keeps within 0.45 mm of the exporter's curve, which that quadratic misses by 0.7 to 0.9
    // mm.
    expectSeamFromACornerKeepsToItsCurve(
        {{4.248, -0.403}, {11.975, -0.887}, {17.188, -0.131}, {22.54, 2.424}, {25.537, 5.318}}, 0.045);
}

TEST(GradedSizes, ALongStepBesideAShortOneFollowsTheSpline)
{
    // A seam leaves a corner with a step of 4.5 cm, then takes one of 10.7 and runs on through steps of 7 to 4.5 cm.
    // The long step is much longer than the short one before it but alike the one after, so the exporter's curve runs
    // over it as over its neighbours and bows 1.6 mm; the arc through the turns at its ends, which sees only the
    // nearly straight step before it, bows half as much and misses that curve by about 1 mm. In every size the
    // outline keeps within 0.6 mm of the exporter's curve.
    expectSeamFromACornerKeepsToItsCurve(
        {{4.524, -0.428}, {15.232, -1.094}, {22.419, -0.05}, {28.098, 3.068}, {31.171, 6.391}}, 0.06);
}

TEST(GradedSizes, ALongStepFromACornerBeforeShortOnesLeavesTheCornerAlongIt)
{
    // A seam leaves a corner with a step of 2 cm and bends on through steps of 0.4 to 1 cm, turning 3 to 13 degrees at
    // each. The exporter's curve leaves the corner along the long step; a quadratic over the first few points, which
    // keeps within 0.1 mm of them, leaves the corner at the angle of the bend beyond and misses that curve over the
    // long step. In every size the outline keeps within 0.2 mm of the exporter's curve, which that quadratic misses by
    // 0.35 to 0.6 mm.
    const std::vector<Point2D> points{{2.053, -0.180}, {2.748, -0.130}, {3.422, 0.004}, {4.142, 0.280},
                                      {4.491, 0.517},  {5.207, 1.134},  {5.950, 1.837}};
    for (const unsigned seed : {1u, 2u, 3u, 4u}) {
        std::mt19937 random(seed);
        const double stretch = std::uniform_real_distribution(0.8, 1.25)(random);
        const double lift = std::uniform_real_distribution(0.8, 1.25)(random);
        std::vector<Point2D> seam{{0, 0}};
        for (const Point2D p : points)
            seam.emplace_back(stretch * p.x, lift * stretch * p.y);
        const std::vector<double> misses = missesOfDrawnSeam(seam, std::nullopt);
        for (std::size_t index = 0; index < misses.size(); ++index)
            EXPECT_LT(misses[index], 0.02) << "seed " << seed << ", size " << index << ": " << misses[index];
    }
}

TEST(GradedSizes, ALongStepIntoANotchWhereTheSeamGoesOnBowsAsTheExportersCurve)
{
    // A seam leaves a corner with a short step, runs on straight over a long one, and bends through a notch on it into
    // a further curve. The exporter's curve meets the notch halving the seam's turn there and bows over the long step
    // before it; a quadratic through the notch and the two points before it keeps to them but bows about half as far,
    // 0.45 to 0.6 mm off that curve. In every size, whichever way the line is drawn, the outline keeps within 0.25 mm
    // of the exporter's curve.
    const std::vector<Point2D> points{{0, 0},          {0.9129, 0.1243}, {8.8316, 1.2015}, {17.9005, 2.8001},
                                      {25.473, 5.107}, {36.3269, 8.9767}};
    const std::size_t notch = 3;
    for (const unsigned seed : {1u, 2u, 3u, 4u}) {
        std::mt19937 random(seed);
        const double stretch = std::uniform_real_distribution(0.9, 1.1)(random);
        std::vector<Point2D> seam;
        for (const Point2D p : points)
            seam.push_back(stretch * p);
        const auto piece = importSeam(seam, std::nullopt, seed % 2 == 0, [&](std::size_t k, Point2D at) {
            return (k == notch ? point(4, at) : QByteArray()) + point(3, at);
        });
        ASSERT_TRUE(piece) << seed;
        for (std::size_t index = 0; index < kSeamSizes.size(); ++index) {
            const double scale = kSeamSizes[index].second;
            const Shape shape = seamShape(*piece, index);
            const Chain outline = shape.outline()->chain();
            EXPECT_TRUE(std::ranges::any_of(notchesOf(shape),
                                            [&](Point2D p) { return p.distance(scale * seam[notch]) < 1e-6; }))
                << "seed " << seed << ", size " << index;
            // The exporter's curve over the step: in the step's frame, the cubic whose slopes at the ends halve the
            // seam's turns there.
            const Point2D a = scale * seam[notch - 1], b = scale * seam[notch];
            const Point2D chord = b - a, normal(-chord.y, chord.x);
            const auto angleOf = [](Point2D from, Point2D to) { return std::atan2(from.cross(to), from.dot(to)); };
            const double a0 = -0.5 * angleOf(seam[notch - 1] - seam[notch - 2], chord);
            const double a1 = 0.5 * angleOf(chord, seam[notch + 1] - seam[notch]);
            double worst = 0.0;
            for (double u = 0.05; u < 1; u += 0.05) {
                const double off = std::tan(a0) * u * (1 - u) * (1 - u) - std::tan(a1) * u * u * (1 - u);
                worst = std::max(worst, outline.distanceFrom(a + u * chord + off * normal));
            }
            EXPECT_LT(worst, 0.025) << "seed " << seed << ", size " << index << ": " << worst;
        }
    }
}

TEST(GradedSizes, TheUnitChosenChangesOnlyTheScale)
{
    // A graded file in millimetres with curves that each size draws with its own points, read in every unit, whether
    // it says so or declares no unit at all.
    const auto size = [](const QByteArray& name, double grow, int archPoints, Point2D at, bool isSample) {
        const auto arch = [grow](double u) {
            return Point2D(400 * grow * (1 - u), 500 * grow + 50 * grow * (1 - (2 * u - 1) * (2 * u - 1)));
        };
        return archedFront(name, grow, arch, archPoints, at, isSample).first;
    };
    const QByteArray blocks =
        size("S", 0.9, 7, {}, false) + size("M", 1.0, 9, {500, 0}, true) + size("L", 1.15, 13, {1000, 200}, false);
    for (const auto& [format, declared] :
         {std::pair{"DXF-AAMA", true}, {"DXF-ASTM", true}, {"DXF-AAMA", false}, {"DXF-ASTM", false}}) {
        const std::string what = std::string(format) + (declared ? "" : ", no unit declared");
        std::optional<std::vector<Dxf::Points>> inMillimetres;
        for (const auto& [unit, perMillimetre] : {std::pair{ImportOptions::Unit::Millimeter, 0.1},
                                                  {ImportOptions::Unit::Centimeter, 1.0},
                                                  {ImportOptions::Unit::Inch, 2.5396825396825}}) {
            const auto result = importBytes(
                "style.dxf", file(blocks, text("Sample Size: M") + (declared ? text("UNITS: METRIC") : QByteArray())),
                {.format = format, .options = {.unit = unit}});
            ASSERT_EQ(result.document->pieces().size(), 1u) << what;
            const Piece& piece = *result.document->pieces().front();
            std::vector<Dxf::Points> sizes;
            for (std::size_t index = 0; index < 3; ++index) {
                Dxf::Points places;
                for (const Point2D& place : asDrawn(piece, index).outline()->chain().flattened(0.002 * perMillimetre))
                    places.push_back(place / perMillimetre * 0.1);
                sizes.push_back(places);
            }
            if (!inMillimetres) {
                inMillimetres = sizes;
                continue;
            }
            for (std::size_t index = 0; index < 3; ++index) {
                ASSERT_EQ(sizes[index].size(), (*inMillimetres)[index].size()) << what << ", size " << index;
                for (std::size_t i = 0; i < sizes[index].size(); ++i)
                    EXPECT_TRUE(sizes[index][i].equals((*inMillimetres)[index][i], 1e-6)) << what << ", size " << index;
            }
        }
    }
}

TEST(AstmSizes, AGradedSizeThatBowsOtherwiseFollowsItsOwnPoints)
{
    // The sample size draws a round arch with few points; the large size draws its arch leaning to one side, with
    // many. Each half of either arch is one quadratic curve, so every size can follow its own points exactly.
    const auto size = [](const QByteArray& name, double grow, Point2D lean, int archPoints, Point2D at, bool isSample) {
        const Point2D start(40 * grow, 50 * grow), end(0, 50 * grow), control = Point2D(20 * grow, 60 * grow) + lean;
        const auto arch = [=](double u) { return (1 - u) * (1 - u) * start + 2 * u * (1 - u) * control + u * u * end; };
        return archedFront(name, grow, arch, archPoints, at, isSample);
    };
    const auto [medium, mediumDrawn] = size("M", 1.0, {}, 5, {}, true);
    const auto [large, largeDrawn] = size("L", 1.1, {-14, 4}, 13, {60, 10}, false);
    const auto result = importDxf("DXF-ASTM", file(medium + large, text("Sample Size: M")));

    EXPECT_THAT(result.messages, ElementsAre("Now Importing, Please Wait...", "Import Done"));
    ASSERT_THAT(namesOf(*result.document), ElementsAre("FRONT_M"));
    const Piece& piece = *result.document->pieces().front();
    ASSERT_EQ(piece.contents().baseIndex(), 0u);
    for (const auto& [index, drawn] : {std::pair{0, mediumDrawn}, {1, largeDrawn}}) {
        const Chain outline = asDrawn(piece, index).outline()->chain();
        const Chain shape = Chain::through(drawn);
        double farthest = 0.0;
        for (const Point2D& vertex : drawn)
            farthest = std::max(farthest, outline.distanceFrom(vertex));
        for (const Point2D& place : outline.flattened(0.0005))
            farthest = std::max(farthest, shape.distanceFrom(place));
        EXPECT_LT(farthest, 0.005) << "size " << index;
    }
}

TEST_P(ApparelImport, TurnsAPieceByItsGrainLineExceptInAstm)
{
    const Shape shape = importBlock(GetParam(), line(6, {0, 0}, {0, 60}) + polyline(1, rectangle(40, 60)) +
                                                    line(7, {20, 10}, {20, 50}));

    EXPECT_NEAR(shape.outline()->chain().bounds().width(), GetParam() == std::string("DXF-ASTM") ? 40 : 60, 1e-9);
    ASSERT_EQ(shape.pathsOf(Path::Role::Mirror).size(), 1u);
    EXPECT_TRUE(shape.pathsOf(Path::Role::Internal).empty());
}

TEST_P(ApparelImport, AFailedImportSaysWhyAndLeavesTheDocumentAlone)
{
    const QByteArray twoSizes = sized("FRONT", "S", 38) + sized("FRONT", "M", 40);
    const struct {
        QByteArray text;
        double scale;
        QStringList messages;
    } cases[] = {
        {"not a drawing\n",
         1,
         {"Error Parsing DXF File", "\"style.dxf\", line 1: a group code line holds no number (\"not a drawing\")"}},
        {file(block("LABEL", text("SIZE: M"))),
         1,
         {"Could not import, because the file contains no valid piece.", "Error Processing DXF File"}},
        {file(twoSizes),
         0,
         {"Error Processing DXF File", "The scale \"0%\" makes every length 0: give a scale above 0%."}},
    };
    for (const auto& [text, scale, messages] : cases) {
        const auto result = importBytes("style.dxf", text, {.format = GetParam(), .options = {.scale = scale}});
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.messages.mid(1, messages.size()), messages);
        EXPECT_TRUE(result.document->pieces().empty());
        EXPECT_EQ(result.document->gradingNest(), GradingNest::standard());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

} // namespace
} // namespace OrvelSystem::Testing
