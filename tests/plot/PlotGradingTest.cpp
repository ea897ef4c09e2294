/*
 * Tests how pieces get their grading: finding a rule table for a drawing, spreading rule offsets
 * along a polyline, deriving offsets by comparing copies of one piece drawn in several sizes, and
 * grading the curves laid through a run of points. Expected offsets share one layout: an entry per
 * size of the table, in the table's order, with an empty place for the size the piece is drawn in.
 * The lookup tests queue their dialog answers first, so press, pick or cancel has to come before
 * the readRuleTable call that asks.
 */
#include "Grading/RuleGrading.h"
#include "Grading/StretchCurves.h"
#include "support/RuleFiles.h"
#include "support/TypedLines.h"

namespace OrvelSystem::Import {
namespace {

using namespace Testing;
using testing::IsEmpty;

using PlotRuleLookup = RuleFiles;

TEST_F(PlotRuleLookup, KnowsUpperCaseKeywordsOnlyAndGivesUpOnAFileThatCannotBeRead)
{
    press(QMessageBox::Ok, "No grade rule table found. Please select the file");
    // The lower-case line stands after a complete table. Were it taken as a keyword, the size list
    // checked below would hold X instead of M.
    pick(write("other.rul", rulesNamed("Shirts", "M") + "size list: X\n"));
    EXPECT_TRUE(readRuleTable(drawing, "Shirts", table, 1.0));
    EXPECT_THAT(table.getSizeList(), testing::ElementsAre("M"));

    // No answer is queued here, so this file has to be found without a dialog. The stray text
    // after a complete table makes the read fail.
    write("shirt.v2.rul", rulesNamed("Shirts", "M") + "cut off");
    EXPECT_FALSE(readRuleTable(drawing, "Shirts", table, 1.0));
    EXPECT_THAT(table.getSizeList(), testing::ElementsAre("M"));
}

TEST_F(PlotRuleLookup, LeavesTheTableAsItWasUnlessOneIsTaken)
{
    const auto unchanged = [&] { return table.sampleSize == "M" && table.sizeCount() == 3U; };
    table = threeSizeRules();
    EXPECT_FALSE(readRuleTable(drawing, "", table, 1.0));
    EXPECT_TRUE(unchanged());

    // The file shirt.v2.rul is written only for the last step, because this question and the next
    // one come up when no table is found.
    press(QMessageBox::Ignore, "No grade rule table found. Please select the file");
    EXPECT_FALSE(readRuleTable(drawing, "Shirts", table, 1.0));
    EXPECT_TRUE(unchanged());

    press(QMessageBox::Ok);
    dialogs.cancel();
    EXPECT_FALSE(readRuleTable(drawing, "Shirts", table, 1.0));
    EXPECT_TRUE(unchanged());

    // A table of another name, declined, is read and not taken.
    write("shirt.v2.rul", rulesNamed("Trousers", "L"));
    press(QMessageBox::Ignore, "The name of the grade rule table is different from the one specified in DXF file. "
                               "Import it anyway?");
    EXPECT_FALSE(readRuleTable(drawing, "Shirts", table, 1.0));
    EXPECT_TRUE(unchanged());
}

TEST(PlotGrading, WrapsRoundWheneverALineEndsOnACurvePoint)
{
    // The polyline ends on a curve point, so the stretch that starts at the ruled point (0, 8)
    // must run past the end of the list to the ruled point at index 0. Vertex 3 at y 4 lies
    // halfway between the two.
    std::vector<Polyline> all{line({ruled({0, 0}, 2), ruled({0, 8}, 3), curvePoint(0, 6), {0, 4}, curvePoint(0, 2)})};
    setPointGrand(threeSizeRules(), all);
    EXPECT_THAT(all[0].vertices[3].sizeOffsets, areNear({{0, -1}, {}, {0, 1}}));
}

DxfPieces copyIn(const char* size, double width)
{
    DxfPieces copy;
    copy.sizeName = size;
    copy.outlines = lines({closedRectangle(width, 10)});
    // The key is the width, so copies of different sizes hold the same line under different keys,
    // 20 in M and 24 in L. Matching lines by key would find no partner.
    copy.internalLines[static_cast<int>(width)] = line({{1, 1}, {width / 2, 1}});
    return copy;
}

TEST(PlotGrading, MeasuresOffsetsFromOneCopyForEachSize)
{
    // The small size, which no copy draws, grades on as the others do.
    DxfPieces target = copyIn("M", 20);
    // The right edge moves from 20 to 24 between M and L, hence 4 for L and -4 for S. The inner
    // line ends at half the width, 10 against 12, hence 2. The corner at the origin stays put and
    // gets no offsets.
    ASSERT_TRUE(SetPointOffset({copyIn("L", 24), target}, "M", threeSizeRules(), target));
    EXPECT_THAT(target.outlines[0].vertices[0].sizeOffsets, IsEmpty());
    EXPECT_THAT(target.outlines[0].vertices[1].sizeOffsets, areNear({{-4, 0}, {}, {4, 0}}));
    EXPECT_THAT(target.internalLines[20].vertices[1].sizeOffsets, areNear({{-2, 0}, {}, {2, 0}}));

    // A size between two drawn ones lies between them.
    target = copyIn("S", 16);
    ASSERT_TRUE(SetPointOffset({target, copyIn("L", 24)}, "S", threeSizeRules(), target));
    EXPECT_THAT(target.outlines[0].vertices[1].sizeOffsets, areNear({{}, {4, 0}, {8, 0}}));
}

TEST(PlotGrading, GradesTheTargetsOutlineWhateverItsKey)
{
    DxfPieces target = copyIn("M", 20);
    // The copies keep their outline under key 0 and the target has it under 7, so it has to be
    // matched as the outline and not by key.
    target.outlines = {{7, target.outlines.at(0)}};
    ASSERT_TRUE(SetPointOffset({copyIn("L", 24), copyIn("M", 20)}, "M", threeSizeRules(), target));
    ASSERT_EQ(target.outlines.size(), 1U);
    EXPECT_THAT(target.outlines.at(7).vertices[1].sizeOffsets, areNear({{-4, 0}, {}, {4, 0}}));

    DxfPieces withoutOutline = copyIn("M", 20);
    withoutOutline.outlines.clear();
    EXPECT_FALSE(SetPointOffset({copyIn("L", 24), copyIn("M", 20)}, "M", threeSizeRules(), withoutOutline));
    EXPECT_TRUE(withoutOutline.outlines.empty());
}

TEST(PlotGrading, LeavesThePieceAloneWhenTheCopiesDoNotMatch)
{
    const DxfPieces sample = copyIn("M", 20);
    DxfPieces lacksLine = copyIn("L", 24);
    // Copied before the inner lines are cleared below, so this one keeps its line and then loses a
    // single vertex of it.
    DxfPieces lacksVertex = lacksLine;
    lacksLine.internalLines.clear();
    lacksVertex.internalLines[24].vertices.pop_back();

    // In turn: no second size to measure against, a missing line, a missing vertex, a size the
    // table does not list, and no copy in the size asked for.
    const std::vector<DxfPieces> cases[] = {
        {sample},
        {sample, lacksLine},
        {sample, lacksVertex},
        {sample, copyIn("XL", 28)},
        {copyIn("S", 16), copyIn("L", 24)},
    };
    for (const auto& copies : cases) {
        DxfPieces target = sample;
        EXPECT_FALSE(SetPointOffset(copies, "M", threeSizeRules(), target));
        EXPECT_THAT(target.outlines[0].vertices[1].sizeOffsets, IsEmpty());
    }
}

TEST(StretchCurves, MeetAtEveryTenthPointAndAreGradedFromTheRunInEachSize)
{
    const RuleTable rules = threeSizeRules();
    std::vector<Point> points;
    for (int x = 0; x <= 10; ++x)
        points.push_back(graded(Point(x, 0), {{}, {}, {x * 0.5, 1}}));
    const std::vector<Point*> run = Building::runOf(points);
    Building::SizePoints sizes;
    setPoint(rules, run, sizes);
    const auto start = std::make_shared<OrvelPoint>(0, 0);
    const auto end = std::make_shared<OrvelPoint>(10, 0);

    const Building::CurveChain chain = createCurve(start, end, run, rules, true, sizes);
    // Eleven points at x 0 to 10 give two curves that join at the tenth point, x 9, whose offset
    // is 9 * 0.5 = 4.5. The controls are graded as the middles of their stretches: x 4.5 gives
    // 2.25 and x 9.5 gives 4.75.
    ASSERT_EQ(chain.curves.size(), 2U);
    EXPECT_TRUE(chain.curves[0]->p1() == start && chain.curves[0]->p2() == chain.points.at(0) &&
                chain.curves[1]->p1() == chain.points[0] && chain.curves[1]->p2() == end);
    EXPECT_THAT(chain.curves[0]->control()->offsets, areNear({{}, {}, {2.25, 1}}));
    EXPECT_THAT(chain.points[0]->offsets, areNear({{}, {}, {4.5, 1}}));
    EXPECT_THAT(chain.curves[1]->control()->offsets, areNear({{}, {}, {4.75, 1}}));

    EXPECT_THAT(createCurve(start, end, run, rules, false, sizes).points.at(0)->offsets, IsEmpty());
    // With a point missing from one size, the sizes no longer match the run, and the joint gets no
    // offsets although grading is asked for.
    sizes[3].pop_back();
    EXPECT_THAT(createCurve(start, end, run, rules, true, sizes).points.at(0)->offsets, IsEmpty());
}

} // namespace
} // namespace OrvelSystem::Import
