// What the AAMA, ASTM and TIIP dialects have in common.
#include "DxfImport.h"

#include <QApplication>

namespace OrvelSystem::Testing {
namespace {

using namespace Dxf;
using testing::Contains;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

constexpr const char* kGradingLost = "Some piece could not import grading.";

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

    EXPECT_THAT(result.messages, ElementsAre("Now Importing, Please Wait...", kGradingLost, "Import Done"));
    EXPECT_THAT(namesOf(*result.document), UnorderedElementsAre("FRONT_M", "BACK_S", "BACK_M", "CUFF_S", "CUFF_L"));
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
        {file(twoSizes + block("SIZELESS", polyline(1, rectangle(5, 5))), text("SAMPLE SIZE: M")),
         1,
         {"Unexpected error while importing."}},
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
