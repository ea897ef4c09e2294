/*
 * Makes gestures that cannot or need not change the piece and compares the hint line, word for
 * word, with the reason expected. Each table holds a gesture's name, the code that makes it and
 * the hint; its loop builds a fresh piece, runs the gesture, reads the hint, checks that nothing
 * changed and stops the tool. When an edit fails in some sizes only, the hint names one of them,
 * so the measures are chosen to fail in a known size. The circle at the end needs no table of
 * gestures, as one click is tried at two places.
 */
#include "support/Patterns.h"
#include "support/ToolTest.h"

#include <algorithm>
#include <functional>

namespace OrvelSystem::Testing {
namespace {

/// A dialog that is confirmed and yet changes nothing says why in the hint line.
class Refusals : public ToolTest
{
};

// Covers answers that are confirmed but impossible, either in every size or only in the smallest.
// The numbers lie just beyond what the size named can take.
TEST_F(Refusals, AConfirmedDialogThatChangesNothingSaysWhyAndInWhichSize)
{
    // The hem is 38 cm long in XS and 42 cm in XL, the sides 56 cm and 64 cm, so a place 57 cm up a side is off XS.
    const struct {
        const char* gesture;
        // Runs on a document that holds one new rectangle, 40 by 60 in the base size M, and starts
        // its own tool.
        std::function<void()> make;
        QString says;
    } cases[] = {
        {"a dart wider than its edge",
         [this] {
             // 45 is more than the hem has even in XL, 42, so no size is named.
             use("dart").answer({{"editWidth", "45"}}).click({18, 0}).click({22, 0}).click({20, 30});
         },
         "No dart: it would be wider than the stretch of edge beside it"},
        {"a dart wider than its edge in the smaller sizes",
         [this] {
             // 39.5 fits the 40 of M but not the 38 of XS. S, with 39, fails as well, yet it is
             // the smallest size that is named.
             use("dart").answer({{"editWidth", "39.5"}}).click({18, 0}).click({22, 0}).click({20, 30});
         },
         "No dart: in size XS it would be wider than the stretch of edge beside it"},
        {"a dart longer than the piece",
         [this] {
             // Longer than the piece is high in any size: XL reaches 64.
             use("dart").answer({{"editLength", "70"}}).click({18, 0}).click({22, 0}).click({20, 30});
         },
         "No dart: it would reach out of the piece"},
        {"a dart across another",
         [this] {
             // This dart is really made, and only the next one is refused. From the hem at 10
             // towards (28, 20), that one would run through the first, which stands between 18 and
             // 22.
             use("dart").answer().click({18, 0}).click({22, 0}).click({20, 30});
             use("dart").click({8, 0}).click({12, 0}).click({28, 20});
         },
         "No dart: it would cross another dart or pleat"},
        {"a segment with kept ends shorter than they lie apart",
         [this] {
             // The hem is straight, so its length of 40 is also the distance between its ends, and
             // 39 cannot span it.
             use("slength").answer({{"editNewLength", "39"}, {"checkNoMoveExtreme", true}}).click({20, 0});
         },
         "No change: the segment cannot be shorter than its kept ends lie apart (40 cm)"},
        {"a segment of no length",
         [this] {
             // The length is typed for M, so M itself is left with nothing and is the size named.
             use("slength").answer({{"editNewLength", "0"}}).click({20, 0});
         },
         "No change: in size M nothing would be left of the segment"},
        {"a segment of no length in the smallest size",
         [this] {
             // 1.5 takes 38.5 off the hem of M, and every size loses as much: S keeps 39 - 38.5 =
             // 0.5, but XS has only 38 to give.
             use("slength").answer({{"editNewLength", "1.5"}}).click({20, 0});
         },
         "No change: in size XS nothing would be left of the segment"},
        {"shirring to almost nothing",
         [this] {
             // Down to 1 means 39 less, which is more than the 38 of XS.
             use("shirring").answer({{"editValue", "1"}}).click({20, 0});
         },
         "No shirring: in size XS the side cannot be taken in that far"},
        {"a typed point on a point",
         [this] {
             // 40 to the left of (40, 60) is the corner (0, 60).
             use("point").answer({{"editOffsetX", "-40"}}).click({40, 60}, Qt::Key_Alt);
         },
         "No point added: there is a point there already"},
        {"a typed point that would pass the end of its edge in the smallest size",
         [this] {
             // The offset counts from the clicked corner (0, 0) up the left side, which ends at 56
             // in XS but at 58 in S.
             use("point").answer({{"editOffsetY", "57"}}).click({0, 0}, Qt::Key_Alt);
         },
         "No point added: in size XS it would fall on the end of its edge"},
        {"a typed line whose end would pass the end of its edge in the smallest size",
         [this] {
             // At 90 degrees the line runs up the same left side, so its far end meets the same
             // limit in XS.
             use("line").answer({{"editLength", "57"}, {"editAngle", "90"}}).click({0, 0}, Qt::Key_Alt);
         },
         "No segment drawn: in size XS its end would fall on the end of its edge"},
        {"intersection points on a line that misses the piece",
         [this] {
             selectPiece(document()->pieces().front());
             use("ipoint").answer({{"radioHorizontal", true}, {"editDistance", "100"}}).click({0, 0}, Qt::Key_Alt);
         },
         "No points added: the line does not cross the piece"},
    };
    for (const auto& [gesture, make, says] : cases) {
        SCOPED_TRACE(gesture);
        // Every case starts from an empty document, so darts and seams made by an earlier one
        // cannot get in the way.
        emptyDocument();
        add(gradedRectangle());
        make();
        EXPECT_EQ(said.shownHelp, says);
        expectNoChange();
        // Some gestures are left half done, and without this their clicks could run on into the
        // next case.
        user().tool().stop();
    }
}

// Here the answer or click is possible, but the result would equal what is there, or there is
// nothing to work on. The hint has to tell these two apart.
TEST_F(Refusals, AnAnswerOrAClickThatChangesNothingSaysWhy)
{
    // The hem and the right side are graded alike, 1 to the right from size to size; (0, 0) and (0, 60) stay.
    const auto panel = [] { return gradedPolygon({{{0, 0}}, {{40, 0}, {1, 0}}, {{40, 60}, {1, 0}}, {{0, 60}}}); };
    const struct {
        const char* gesture;
        std::function<void()> make;
        QString says;
    } cases[] = {
        {"a standard seam corner made standard",
         [this] {
             // Both sides that meet at (40, 0) get a seam first, so that there is a seam corner to
             // finish; only the last gesture is refused.
             use("seam").answer({{"editValue1", "1"}}).click({20, 0});
             use("seam").answer({{"editValue1", "1"}}).click({40, 30});
             use("scorner").answer({{"checkStandard", true}}).click({40, 0});
         },
         "Nothing changed: the corner is finished that way already"},
        {"grading pasted onto a point that is graded alike",
         [this] {
             // Both points move by (1, 0) from size to size, so the copy changes nothing.
             use("grcopy").answer().click({40, 0}).click({40, 60});
         },
         "Nothing changed: the point has that grading already"},
        {"grading pasted from a point that stays onto another that stays",
         [this] {
             // Two points without grading count as graded alike, and the hint is the same as for
             // two equal gradings.
             use("grcopy").answer().click({0, 0}).click({0, 60});
         },
         "Nothing changed: the point has that grading already"},
        {"grading turned about a point that stays",
         [this] {
             use("grrotate").click({0, 60}).click({0, 60});
         },
         "Nothing to turn: it has no grading"},
        {"grading turned by a typed angle about a point that stays",
         [this] {
             // No answer is lined up: the hint is expected from the click alone.
             use("grrotate").click({0, 0}, Qt::Key_Alt);
         },
         "Nothing to turn: it has no grading"},
        {"grading of a straight segment smoothed",
         [this] {
             // The hem has no points between its corners whose grading could be evened out.
             use("grsmooth").click({20, 0});
         },
         "Nothing to smooth: the segment is straight, with no points between its ends"},
    };
    for (const auto& [gesture, make, says] : cases) {
        SCOPED_TRACE(gesture);
        emptyDocument();
        add(panel());
        make();
        EXPECT_EQ(said.shownHelp, says);
        expectNoChange();
        user().tool().stop();
    }
}

// Uses a piece that is sound in the smaller sizes and crossed in L and XL, and expects each edit
// to blame the outline of a size, not the gesture.
TEST_F(Refusals, AnEditThatASizeDrawnCrossedStopsNamesThatSize)
{
    // The grading carries the upper corners past each other, as an exporter can draw the largest sizes: L and XL cross
    // themselves, the lower corners and the base size are sound.
    // It is drawn either way round.
    const auto crossed = [](bool clockwise) {
        // In L the upper corners lie at x = 5 and 35, right before left, and in XL at -30 and 70.
        // The sides then cross at x = 20, at a height of 34.3 in L and 17.1 in XL.
        std::vector<GradedPoint> corners{{{0, 0}}, {{40, 0}}, {{40, 60}, {-35, 0}}, {{0, 60}, {35, 0}}};
        // Each corner carries its grading along, so reversing changes the direction of the outline
        // but not its shape in any size.
        if (clockwise)
            std::ranges::reverse(corners);
        const auto piece = gradedPolygon(corners);
        // The first inner line ends at 14, below the crossing in both sizes. The second goes up to
        // 30 at x = 25, where the right side of L is already at 25.7.
        return withInternalLine(withInternalLine(piece, {{{20, 5}}, {{20, 14}}}), {{{25, 5}}, {{25, 30}}});
    };
    const struct {
        const char* gesture;
        std::function<void()> make;
        QString says;
    } cases[] = {
        {"the three clicks of a dart",
         [this] {
             // The tip at 30 lies below the crossing of L, at 34.3, but above that of XL, at 17.1,
             // which is the size named.
             use("dart").click({18, 0}).click({22, 0}).click({20, 30});
         },
         "No dart: in size XL its outline crosses itself"},
        {"a dart on an inner line",
         [this] {
             // The click picks the inner line at x = 25, the one that sticks out of the sound part
             // of L, so L is named here and not XL.
             use("dart").answer().click({25, 15});
         },
         "No dart: in size L its outline crosses itself"},
        {"a pleat",
         [this] {
             use("pleat").answer().click({0, 8}).click({40, 8}).click({20, 10});
         },
         "No pleat: in size XL its outline crosses itself"},
        {"a mirror",
         [this] {
             use("miror").click({0, 30});
         },
         "No mirror: in size L its outline crosses itself"},
        {"a mirror with its cut",
         [this] {
             // Alt asks for the mirror with its cut, which has to be refused just as the plain one
             // is.
             use("miror").click({0, 30}, Qt::Key_Alt);
         },
         "No mirror: in size L its outline crosses itself"},
        {"shirring",
         [this] {
             use("shirring").answer({{"editAdd", "3"}}).click({30, 0});
         },
         "No shirring: in size L its outline crosses itself"},
    };
    // Each gesture is tried on both directions, and a failure names both the gesture and the
    // direction.
    for (const bool clockwise : {false, true}) {
        for (const auto& [gesture, make, says] : cases) {
            SCOPED_TRACE(gesture);
            SCOPED_TRACE(clockwise ? "clockwise" : "counter-clockwise");
            emptyDocument();
            add(crossed(clockwise));
            // An older message from elsewhere is put in the hint line after the piece is added and
            // before the gesture, so the refusal has to replace it.
            said.shownHelp = "Import Done";
            make();
            EXPECT_EQ(said.shownHelp, says);
            expectNoChange();
            user().tool().stop();
        }
    }
}

// The dialogs are answered with values that amount to no change, or the gesture finds nothing to
// act on.
TEST_F(Refusals, AnsweredDialogsThatLeaveThePieceAsItWasSayWhy)
{
    // A back cut on the fold along its left side: the fold's ends grade straight up, and (0, 0) stays.
    const auto folded = [] {
        return withLine(gradedRectangle(40, 60), Path::Role::Mirror, {{{0, 0}}, {{0, 60}, {0, 2}}});
    };
    // gradedRectangle is called with different numbers of arguments, so its bare name would not
    // convert to a function that takes none; the lambda settles that.
    const auto rectangle = [] { return gradedRectangle(); };
    const struct {
        const char* gesture;
        // Makes a new piece for each case, since a piece changed or kept from an earlier one would
        // spoil the comparison.
        std::function<std::shared_ptr<Piece>()> piece;
        std::function<void()> make;
        QString says;
    } cases[] = {
        {"grading mirrored about the line that it runs along", folded,
         [this] {
             // The grading (0, 2) points straight up, and mirrored about an upright axis it is (0,
             // 2) again.
             use("grsymmetry").answer({{"editAngle", "90"}}).click({0, 60}, Qt::Key_Alt);
         },
         "Nothing changed: the grading is the same mirrored about that axis"},
        {"grading aligned with the line that it runs along", folded,
         [this] {
             // The drag sets an upward direction, which is the one the grading (0, 2) has already.
             use("gralign").drag({0, 60}, {0, 70});
         },
         "Nothing changed: the grading lies along that direction already"},
        {"grading mirrored at a fold end that stays", folded,
         [this] {
             // The lower end of the fold stays in every size, so there is no grading to mirror,
             // whatever axis the drag gives.
             use("grsymmetry").drag({0, 0}, {10, 0});
         },
         "Nothing to mirror: it has no grading"},
        {"grading aligned at a fold end that stays", folded,
         [this] {
             use("gralign").drag({0, 0}, {10, 0});
         },
         "Nothing to align: it has no grading"},
        {"a segment lengthened by nothing", rectangle,
         [this] {
             // Adding nothing to the 40 of the hem and, further down, confirming the graded
             // lengths untouched lead to the same hint.
             use("slength").answer({{"editAddMesure", "0"}}).click({20, 0});
         },
         "No change: the segment has that length already"},
        {"a segment turned by no opening", rectangle,
         [this] {
             use("sangle").answer({{"editOpening", "0"}}).click({20, 0});
         },
         "No change: the segment keeps its angle"},
        {"shirring that adds nothing", rectangle,
         [this] {
             use("shirring").answer({{"editAdd", "0"}}).click({20, 0});
         },
         "No shirring: the edge would keep its length"},
        {"graded segment lengths left as they are", rectangle,
         [this] {
             // The answer fills in nothing, so every size keeps the length that the dialog
             // offered.
             use("slength").answer().click({20, 0}, Qt::Key_Alt);
         },
         "No change: the segment has that length already"},
        {"a turn by a typed angle with nothing selected", rectangle,
         [this] {
             // The new piece has not been selected, and the click with Alt does not select it
             // either.
             use("rotate").answer({{"editAngle", "30"}}).click({20, 0}, Qt::Key_Alt);
         },
         "Nothing to turn: nothing is selected"},
        {"a mirror about a typed axis with nothing selected", rectangle,
         [this] {
             use("symmetry").answer({{"editAngle", "30"}}).click({20, 0}, Qt::Key_Alt);
         },
         "Nothing to mirror: nothing is selected"},
        {"a text left empty", rectangle,
         [this] {
             use("text").answer({{"editText", ""}}).click({20, 30});
         },
         "No text added: the text is empty"},
        {"a text placed beside every piece", rectangle,
         [this] {
             // The piece reaches only to (40, 60) in the base size, far from this click.
             use("text").answer({{"editText", "FRONT"}}).click({200, 200});
         },
         "No text added: it lies on no piece"},
        {"a segment divided into one part", rectangle,
         [this] {
             // Dividing into n parts takes n - 1 new points, so one part takes none.
             use("divide").answer({{"editCount", "1"}}).click({20, 0});
         },
         "No points added: a segment in one part needs none"},
    };
    for (const auto& [gesture, piece, make, says] : cases) {
        SCOPED_TRACE(gesture);
        emptyDocument();
        add(piece());
        // Two cases expect the same words about the segment's length, so a hint left over from
        // before must not be able to pass.
        said.shownHelp.clear();
        make();
        EXPECT_EQ(said.shownHelp, says);
        expectNoChange();
        user().tool().stop();
    }
}

TEST_F(Refusals, AMirrorOnACircleSaysWhy)
{
    // checkPieces turns the circle into a piece, without which there would be no outline to
    // mirror. It serves all rounds below, as none of them changes it.
    use("circle").answer({{"editDiameter", "10"}, {"checkPieces", true}}).click({0, 0}, Qt::Key_Alt);
    // The circle's points lie every 45 degrees from (5, 0).
    const struct {
        Point2D at;
        QString says;
    } cases[] = {
        {{3.5355, 3.5355}, "No mirror: click on the side that the fold runs along, not on a point"},
        {{4.6194, 1.9134}, "No mirror: the side is not straight"},
    };
    for (const auto& [at, says] : cases) {
        // With Alt the mirror would also be cut, and the reason for refusing must be the same.
        for (const Qt::Key key : {Qt::Key_A, Qt::Key_Alt}) {
            SCOPED_TRACE(key);
            // Both keys expect the same words, so the hint from the round before is wiped first.
            said.shownHelp.clear();
            use("miror").click(at, key);
            EXPECT_EQ(said.shownHelp, says);
            expectNoChange();
            user().tool().stop();
        }
    }
}

} // namespace
} // namespace OrvelSystem::Testing
