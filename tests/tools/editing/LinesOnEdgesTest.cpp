/*
 * Moves and splits outline edges with the editing tools on pieces built in code, and checks that
 * what is drawn to an edge follows it. The builders give a graded rectangle or bodice a fold and,
 * but for the short fold, inner lines that end on an edge. The first test wants the outline moved
 * and the lines still on it in each size; the second splits the hem beside a line's end, where the
 * line has to stay put. Both end by undoing the edit.
 */
#include "EditingTest.h"

#include <functional>

namespace OrvelSystem::Testing {
namespace {

/// A fold and the lines that end on an edge go wherever the edge goes.
class LinesOnEdges : public EditingTest
{
protected:
    /// A back cut on the fold along its left side, with a waist line from the fold, a pocket line from the top and a
    /// pleat line from the hem. Its seam runs 1 in from the other sides, and along the fold.
    static std::shared_ptr<Piece> panel()
    {
        // A vertex is written as its base position and its grading, which goes with its place on
        // the piece to keep line ends on their edges: (0, 60) at the top has {0, 2}, (0, 30)
        // halfway up has {0, 1}.
        auto piece = withLine(gradedRectangle(40, 60), Path::Role::Mirror, {{{0, 0}}, {{0, 60}, {0, 2}}});
        piece = withLine(piece, Path::Role::SewLine,
                         {{{39, 59}, {1, 2}}, {{0, 59}, {0, 2}}, {{0, 1}, {0, 0}}, {{39, 1}, {1, 0}}});
        piece = withInternalLine(piece, {{{0, 30}, {0, 1}}, {{20, 30}, {0.5, 1}}});
        piece = withInternalLine(piece, {{{30, 60}, {0.75, 2}}, {{30, 45}, {0.75, 1.5}}});
        // The end on the hem has no upward grading and so stays on the hem; the upper end lies
        // free in the cloth, where its grading needn't be exact.
        return withInternalLine(piece, {{{20, 0}, {0.5, 0}}, {{20, 10}, {0.5, 0.3}}});
    }

    /// The same back, whose fold stops short of its corners, as the fold of a cut line can.
    static std::shared_ptr<Piece> panelWithShortFold()
    {
        // 1.9 is 57 / 60 of the 2 by which the top is graded, so the gap at the upper corner grows
        // in proportion.
        return withLine(gradedRectangle(40, 60), Path::Role::Mirror, {{{0, 3}}, {{0, 57}, {0, 1.9}}});
    }

    /// A front cut on the fold along its centre front, with a bust line from it.
    static std::shared_ptr<Piece> front()
    {
        const auto piece = withLine(gradedBodice(), Path::Role::Mirror, {{{0, 0}}, {{0, 52}, {0, 0.8}}});
        return withInternalLine(piece, {{{0, 30}, {0, 0.5}}, {{15, 30}, {0.5, 0.5}}});
    }

    /// The edit moved an edge by that much in some size.
    static double outlineMoved(const Subject& subject)
    {
        // The largest deviation over the sizes counts, so an edit that shows in one graded size
        // alone is still noticed.
        double furthest = 0.0;
        for (const SizeNumber size : subject.original->gradingNest().sizeNumberList())
            furthest = std::max(furthest, deviation(outline(subject.original, size), outline(subject.piece, size)));
        return furthest;
    }
};

TEST_F(LinesOnEdges, FollowTheirEdgeInEverySizeThroughEveryToolThatMovesIt)
{
    const struct {
        const char* what;
        std::function<std::shared_ptr<Piece>()> piece;
        std::function<void()> edit;
    } cases[] = {
        {"segment angle", panel,
         [this] {
             use("sangle").answer({{"editAngle", "80"}}).click({0, 15});
         }},
        {"segment opening", panel,
         [this] {
             use("sangle").answer({{"editOpening", "-4"}}).click({0, 45});
         }},
        {"segment length", panel,
         [this] {
             use("slength").answer({{"editAddMesure", "4"}}).click({0, 20});
         }},
        {"segment length of the hem", panel,
         [this] {
             use("slength").answer({{"editAddMesure", "-6"}}).click({10, 0});
         }},
        {"curve", panel,
         [this] {
             use("curve").press({0, 45}).move({-1.5, 45}).move({-3, 45}).release({-3, 45});
         }},
        {"curve beneath a short fold", panelWithShortFold,
         [this] {
             // This fold ends at 3 and 57, inside the edge and not on its corners, so both ends
             // have to be brought to places part of the way along the bent edge.
             use("curve").press({0, 45}).move({-1.5, 45}).move({-3, 45}).release({-3, 45});
         }},
        {"turned edge beneath a short fold", panelWithShortFold,
         [this] {
             use("sangle").answer({{"editAngle", "80"}}).click({0, 15});
         }},
        {"dragged corner", panel,
         [this] {
             use("select").drag({0, 60}, {3, 63});
         }},
        {"dragged neck point", front,
         [this] {
             use("select").drag({0, 52}, {1, 54.5});
         }},
        {"shirring", panel,
         [this] {
             use("shirring").answer({{"editAdd", "20"}}).click({25, 0});
         }},
        {"dart", panel,
         [this] {
             use("dart").answer().click({10, 0}).click({14, 0}).click({12, 30});
         }},
        {"shirring of the top", panel,
         [this] {
             use("shirring").answer({{"editAdd", "10"}}).click({15, 60});
         }},
        {"dart in the top", panel,
         [this] {
             use("dart").answer().click({8, 60}).click({12, 60}).click({10, 45});
         }},
        {"dart beside the fold", panel,
         [this] {
             use("dart").answer().click({2, 0}).click({6, 0}).click({4, 20});
         }},
        {"regraded hem", panel,
         [this] {
             use("grparallel").answer({{"tableDistance[3,3]", "2"}}).click({25, 0});
         }},
        {"shirring of the shoulder", front,
         [this] {
             use("shirring").answer({{"editAdd", "8"}}).click({16, 58});
         }},
        {"dart in the hem of the front", front,
         [this] {
             use("dart").answer().click({10, 0}).click({14, 0}).click({12, 20});
         }},
        {"pleat", panel,
         [this] {
             use("pleat")
                 .answer({{"editWidthA", "4"}, {"editWidthB", "4"}})
                 .click({0, 40})
                 .click({40, 40})
                 .click({20, 50});
         }},
    };
    for (const auto& [what, piece, edit] : cases) {
        SCOPED_TRACE(what);
        emptyDocument();
        const Subject subject = this->subject(piece());
        edit();
        // Guards against a gesture that hit nothing: an unchanged piece would pass the next check,
        // as its lines lie on their edges from the start.
        EXPECT_GT(outlineMoved(subject), 0.2);
        EXPECT_LT(strayingFromEdges(subject), 1e-6);
        expectUndoRestoresDocument();
    }
}

TEST_F(LinesOnEdges, StayWhereTheirEdgeStillRunsAfterADartOrAPointSplitsIt)
{
    // The pleat line ends at (20, 0) on the hem. The first dart opens to its left, the second to
    // its right, and the point falls at (30, 0), so the end keeps its place on a remaining part of
    // the hem.
    const std::function<void()> splits[] = {
        [this] {
            use("dart").answer().click({10, 0}).click({14, 0}).click({12, 30});
        },
        [this] {
            use("dart").answer().click({26, 0}).click({30, 0}).click({28, 20});
        },
        [this] {
            use("point").click({30, 0});
        },
    };
    for (const auto& split : splits) {
        emptyDocument();
        const Subject subject = this->subject(panel());
        split();
        // Without an edit the points below would stay put by themselves, so the test stops unless
        // exactly one command was made.
        ASSERT_EQ(undoStack().count(), 1);
        for (const SizeNumber size : sizes()) {
            EXPECT_THAT(subject.now({20, 0}, size), isAt(subject.was({20, 0}, size)));
            EXPECT_THAT(subject.now({20, 10}, size), isAt(subject.was({20, 10}, size)));
        }
        expectUndoRestoresDocument();
    }
}

} // namespace
} // namespace OrvelSystem::Testing
