/*
 * Feeds small plots in three formats through the readers and the analysis, and checks the pieces
 * that come out. Strokes become a graph of nodes and links, rules settle which lines belong
 * together where they meet, and Place_Contenu turns the groups found into records. Most tests
 * compare those records as text, which the helpers below make independent of starting point and
 * direction. Others call the settling rules directly with made-up evidence, or look into the
 * groups between construction and placing.
 */
#include "PlotAnalyse/MeetingRules.h"
#include "PlotAnalyse/PlotAnalyse.h"
#include "PlotAnalyse/PlotAnalyseCadre.h"
#include "PlotFiles.h"
#include "support/Transcript.h"

#include <gmock/gmock.h>

#include <numbers>
#include <random>
#include <set>

namespace OrvelSystem::Import {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;
using Lines = std::vector<std::string>;

// Orders points by x, then y. This fixes the starting corner of a closed line and the leading end
// of an open one.
bool comesFirst(const Point& a, const Point& b)
{
    return std::tie(a.x, a.y) < std::tie(b.x, b.y);
}

/// Prints a line the same wherever it was started and whichever way it was drawn.
std::string canonical(const Polyline& line)
{
    std::vector<Point> points = line.vertices;
    if (!Building::isClosed(line)) {
        if (comesFirst(points.back(), points.front()))
            std::ranges::reverse(points);
        return print(points);
    }
    // The closing point repeats the first, so it has to go before the rotation, or it would end up
    // as a double in the middle. For 40,0 40,60 0,60 0,0 40,0 the last point is dropped, the rest
    // is rotated to begin at 0,0, and 0,0 is appended again.
    points.pop_back();
    // The courses are brought to counterclockwise, so the same outline drawn either way prints
    // alike.
    if (CourbePolyg(t_Tableau<Point>(points.begin(), points.end()), false).Est_Sens_Horaire())
        std::ranges::reverse(points);
    std::ranges::rotate(points, std::ranges::min_element(points, comesFirst));
    points.push_back(points.front());
    return print(points);
}

/// "outline / internal line / internal line", the internal lines sorted.
std::string describe(const DxfPieces& record)
{
    // A multiset keeps equal lines apart, so a line that is wrongly returned twice shows up twice
    // in the text.
    std::multiset<std::string> inner;
    for (const auto& [key, line] : record.internalLines)
        inner.insert(canonical(line));
    std::string text = record.outlines.empty() ? "none" : canonical(record.outlines.at(0));
    for (const std::string& line : inner)
        text += " / " + line;
    return text;
}

PlotAnalyse::e_Source sourceOf(const PlotFileContent& content)
{
    return content.kind == PlotFileContent::Kind::CutFile ? PlotAnalyse::Source_Cut_File
                                                          : PlotAnalyse::Source_Plot_File;
}

// Runs the steps in their order: build the graph, check it, then place the content. The analysis
// is given a pointer to the content, which must live until the records are returned; a temporary
// passed by a caller lasts that long.
std::vector<DxfPieces> recordsOf(const PlotFileContent& content)
{
    PlotAnalyse analysis(&content, sourceOf(content));
    analysis.Verifier_Integrite();
    return analysis.Place_Contenu();
}

// Keeps the order of the records. Tests that use ElementsAre on several pieces therefore check
// that order too, while the unordered matchers leave it open.
Lines pieces(const PlotFileContent& content)
{
    Lines lines;
    std::ranges::transform(recordsOf(content), std::back_inserter(lines), describe);
    return lines;
}

const std::string kRectangle = "0,0 40,0 40,60 0,60 0,0";
const QByteArray kPlottedRectangle = "PU0,0;PD40,0,40,60,0,60,0,0;";
// The four sides come out of order and do not follow on from one another: both the bottom and the
// top run to the right, and both upright sides run down. The outline can only come from joining
// ends.
const QByteArray kStdRectangle =
    stdStroke(0, 0, 40, 0) + stdStroke(0, 60, 40, 60) + stdStroke(40, 60, 40, 0) + stdStroke(0, 60, 0, 0);
const QByteArray kCutRectangle = "N1*X0Y0*M14*X40Y0*X40Y60*X0Y60*X0Y0*";

TEST(PlotAnalysis, FindsARectangleHoweverItIsPlotted)
{
    // The relative strokes of the third case add up to the same corners: 40,0, then 0,60 further,
    // 40 back and 60 down. In the fourth the end misses the start by 0.05, which is bridged, but
    // both points stay in the outline.
    const std::pair<QByteArray, std::string> cases[] = {
        {kPlottedRectangle, kRectangle},
        {"PU40,60;PD0,60;PU0,0;PD40,0;PU0,0;PD0,60;PU40,60;PD40,0;", kRectangle},
        {"PR;PD40,0,0,60,-40,0,0,-60;PA;", kRectangle},
        {"PD40,0,40,60,0,60,0,0.05;", "0,0 40,0 40,60 0,60 0,0.05 0,0"},
        // Ends that miss by less than the join tolerance are one point.
        {"PD40,0,40,60,0,60,0,0.000004;", kRectangle},
    };
    for (const auto& [strokes, outline] : cases) {
        SCOPED_TRACE(strokes.toStdString());
        // The same extras follow each rectangle: a stroke inside it, two texts and a label holding
        // just an asterisk. The asterisk comes out as a punch hole at the pen's place, 30,30, and
        // not as text.
        const PlotFileContent content =
            readHpgl("IN;" + strokes + "PU20,10;PD20,50;PU5,5;LBFRONT\x03LBSize M\x03PU30,30;LB*\x03");
        // Set up ahead of the analysis, so that it is there to take down the progress reported
        // from construction on.
        const Testing::Transcript transcript;
        PlotAnalyse analysis(&content, PlotAnalyse::Source_Plot_File);
        const auto records = analysis.Place_Contenu();

        ASSERT_EQ(records.size(), 1U);
        EXPECT_EQ(describe(records[0]), outline + " / 20,10 20,50");
        EXPECT_EQ(compareArea(records[0]), Rectangle(0, 40, 0, 60));
        EXPECT_EQ(analysis.Strings.First()->text, "Size M") << "the last read comes first";
        EXPECT_EQ(analysis.Groupes.First()->Strings.First()->text, "FRONT");
        EXPECT_EQ(print(analysis.Punch_Holes.First()->position), "30,30");
        EXPECT_THAT(transcript.progress, ElementsAre(10, 20, 30));
    }
}

TEST(PlotAnalysis, FindsItInStdAndCutFilesWithOrWithoutTheirEndMarks)
{
    EXPECT_THAT(pieces(readStd(kStdRectangle + stdFrameEnd())), ElementsAre(kRectangle));
    EXPECT_THAT(pieces(readStd(kStdRectangle)), ElementsAre(kRectangle));
    EXPECT_THAT(pieces(readCut(kCutRectangle + "M15*M0*")), ElementsAre(kRectangle));
    EXPECT_THAT(pieces(readCut(kCutRectangle)), ElementsAre(kRectangle));
}

// Each case adds its strokes to the plotted rectangle, so the rectangle is among the expected
// pieces. In the branching spur the stroke from 0,0 reaches 9,9 heading at 45 degrees, and the
// ways on lead at 0 and 90. Both bend by 45, neither is straighter, and three separate lines
// result.
TEST(PlotAnalysis, SortsStrokesIntoPiecesAndTheirLines)
{
    // Several cases stand on either side of a limit. Inside the rectangle a closed shape 5 wide
    // stays a mark, while one 5.1 wide becomes a piece; the 4 wide shape outside is a piece as
    // well. A gap of 0.08 leaves an outline open, whereas 0.05 is still bridged in the rectangle
    // test above.
    const struct {
        const char* what;
        QByteArray strokes;
        Lines expected;
    } cases[] = {
        {"a branching spur", "PU0,0;PD9,9,9,20;PU9,9;PD20,9;", {kRectangle + " / 0,0 9,9 / 9,9 20,9 / 9,9 9,20"}},
        {"a spur that leaves the piece", "PU0,0;PD-9,9;", {kRectangle + " / -9,9 0,0"}},
        {"lines that cross", "PU1,1;PD9,9;PU1,9;PD9,1;", {kRectangle + " / 1,1 9,9 / 1,9 9,1"}},
        // Cut where it crosses the edge, it meets the outline there and stays with the piece, in one stretch.
        {"a line across the edge", "PU30,9;PD50,9;", {kRectangle + " / 30,9 50,9"}},
        // Plotted twice, it is taken once; its foot on the edge is a point of the outline.
        {"a slit drawn there and back",
         "PU40,30;PD38,30;PU38,30;PD40,30;",
         {"0,0 40,0 40,30 40,60 0,60 0,0 / 38,30 40,30"}},
        // The leg divides the mark's outline in the graph, yet the mark comes back closed, as it was plotted.
        {"a mark with a leg", "PU5,5;PD10,5,10,10,5,5;PU5,5;PD5,9;", {kRectangle + " / 5,5 10,5 10,10 5,5 / 5,5 5,9"}},
        {"a shape too large for a mark", "PU5,5;PD10.1,5,10,9,5,5;", {"5,5 10.1,5 10,9 5,5", kRectangle}},
        {"a small piece", "PU50,0;PD54,0,54,4,50,0;PU53,1;PD53,2;", {kRectangle, "50,0 54,0 54,4 50,0 / 53,1 53,2"}},
        {"the piece plotted twice", kPlottedRectangle, {kRectangle}},
        {"a line there and back", "PU50,0;PD60,0,50,0;", {"none / 50,0 60,0", kRectangle}},
        {"a gap too wide", "PU50,0;PD60,0,60,9,50,0.08;", {kRectangle, "none / 50,0 60,0 60,9 50,0.08"}},
        {"pieces that touch at a corner",
         "PU40,60;PD80,60,80,90,40,60;PU70,65;PD75,65;PU1,1;PD2,2;",
         {kRectangle + " / 1,1 2,2", "40,60 80,60 80,90 40,60 / 70,65 75,65"}},
    };
    for (const auto& [what, strokes, expected] : cases)
        EXPECT_THAT(pieces(readHpgl(kPlottedRectangle + strokes)), testing::UnorderedElementsAreArray(expected))
            << what;
}

// The neck curve and the open body make the outline. The ruled line and the centre line must stay
// inside it as two lines, although the ruled one is divided where the centre line ends on it.
TEST(PlotAnalysis, ALineThatAnotherEndsOnGoesOnStraightWhateverTheTurnOfThePlot)
{
    // A neck's width ruled across it from corner to corner, and its centre line drawn up to the middle of it.
    std::vector<std::vector<Point>> strokes{{{10, 30}, {0, 30}, {0, 0}, {40, 0}, {40, 30}, {30, 30}},
                                            {{30, 30}},
                                            {{30, 30}, {20, 30}, {10, 30}},
                                            {{20, 22}, {20, 30}}};
    // The curve is half an ellipse, 10 to either side and 8 deep, with its middle at 20,30. Step
    // 10 gives an angle of 90 degrees and the point 20,22, which is where the centre line begins,
    // so the two share a node there.
    for (int step = 1; step < 20; ++step) {
        const double angle = std::numbers::pi * step / 20.0;
        strokes[1].emplace_back(20 + 10 * std::cos(angle), 30 - 8 * std::sin(angle));
    }
    strokes[1].emplace_back(10, 30);
    // Quarter turns move every direction to another quadrant. A rule that leaned on an axis, or on
    // where angles jump from one end of their range to the other, would answer differently at one
    // of them.
    for (const int turn : {0, 90, 180, 270}) {
        const auto turned = [turn](Point p) {
            p.moveTo(Point2D(p).rotated(turn));
            return p;
        };
        QByteArray file = "IN;";
        for (const std::vector<Point>& stroke : strokes) {
            for (std::size_t i = 0; i < stroke.size(); ++i) {
                const Point p = turned(stroke[i]);
                // The first point is reached with the pen up, the second opens the drawing command
                // and the others continue it. The centre line, unturned, is written as
                // "PU20.000000,22.000000;PD20.000000,30.000000;PU;".
                file += (i == 0   ? "PU"
                         : i == 1 ? ";PD"
                                  : ",") +
                        QByteArray::number(p.x, 'f', 6) + ',' + QByteArray::number(p.y, 'f', 6);
            }
            file += ";PU;";
        }
        const std::vector<DxfPieces> records = recordsOf(readHpgl(file));
        ASSERT_EQ(records.size(), 1U) << turn;
        std::multiset<std::string> inner;
        for (const auto& [key, line] : records[0].internalLines)
            inner.insert(canonical(line));
        std::multiset<std::string> expected;
        // Strokes 2 and 3 are the ruled line and the centre line. The ruled one is expected whole,
        // with its middle point in it, and not as two halves.
        for (const std::size_t stroke : {2U, 3U}) {
            Polyline line;
            std::ranges::transform(strokes[stroke], std::back_inserter(line.vertices), turned);
            expected.insert(canonical(line));
        }
        EXPECT_EQ(inner, expected) << "turned by " << turn;
    }
}

// Each case names a place where lines meet, the evidence expected to settle it, and the pieces
// that follow. No evidence means that none of the rules found a pair there; the outline must then
// still come out as stated.
TEST(PlotAnalysis, TheStrongestRuleThatFindsAPairAtAMeetingSettlesIt)
{
    // A square whose lower right corner is bevelled, the corner squared off outside it.
    const QByteArray bevelled = "PU0,0;PD7.5,0;PU7.5,0;PD8.75,0.75,10,2.5;PU10,2.5;PD10,10,0,10,0,0;"
                                "PU7.5,0;PD10,0;PU10,0;PD10,2.5;";
    // A neck scooped out of a front, from its right corner to its left.
    const std::string scoop = "30,30 29,28.7475 28,27.5275 27,26.3675 26,25.2975 25,24.3425 24,23.5275 23,22.8725 "
                              "22,22.3925 21,22.0975 20,22 19,22.0975 18,22.3925 17,22.8725 16,23.5275 15,24.3425 "
                              "14,25.2975 13,26.3675 12,27.5275 11,28.7475 10,30";
    const struct {
        const char* what;
        QByteArray strokes;
        Point place;
        std::optional<Evidence> evidence;
        Lines expected;
    } cases[] = {
        {"a notch on the bevel's end, though the square's sides go on straighter",
         bevelled + "PU10,2.5;PD9.43,2.6825;",
         {10, 2.5},
         Evidence::Tick,
         {"0,0 7.5,0 8.75,0.75 10,2.5 10,10 0,10 0,0 / 7.5,0 10,0 10,2.5"}},
        {"a hem band outside the hem, its side the seam drawn on past the corner",
         "PU10,10;PD10,0;PU10,0;PD2.5,0;PU2.5,0;PD2.5,10;PU2.5,10;PD10,10;PU10,0;PD0,0;PU0,0;PD0,10;PU0,10;PD10,10;",
         {10, 0},
         Evidence::SeamDrawnOn,
         {"2.5,0 10,0 10,10 2.5,10 2.5,0 / 10,0 2.5,0 0,0 0,10 2.5,10 10,10"}},
        {"a neck's width ruled across its curve",
         "PU10,30;PD0,30,0,0,40,0,40,30,30,30;PU30,30;PD" + QByteArray::fromStdString(scoop).replace(' ', ',') +
             ";PU30,30;PD20,30,10,30;PU20,22;PD20,30;",
         {30, 30},
         Evidence::ChordsLeftOut,
         {"0,0 40,0 40,30 " + scoop + " 0,30 0,0 / 10,30 20,30 30,30 / 20,22 20,30"}},
        {"lines from two corners to the middle of a side",
         "PU0,0;PD40,0,40,60;PU40,60;PD0,60,0,0;PU0,0;PD40,30;PU40,60;PD20,0;",
         {0, 0},
         Evidence::LinesToEdgesLeftOut,
         {"0,0 20,0 40,0 40,30 40,60 0,60 0,0 / 0,0 40,30 / 20,0 40,60"}},
        {"a band squared off the hem",
         "PU0,10;PD0,0,40,0,40,10;PU40,10;PD40,60,0,60,0,10;PU0,10;PD40,10;",
         {0, 10},
         Evidence::StraightestWayOn,
         {"0,0 40,0 40,10 40,60 0,60 0,10 0,0 / 0,10 40,10"}},
        {"the bevelled corner without a notch: nothing there settles it, and the outline is the outer route",
         bevelled,
         {10, 2.5},
         std::nullopt,
         {"0,0 7.5,0 10,0 10,2.5 10,10 0,10 0,0 / 7.5,0 8.75,0.75 10,2.5"}},
        {"three ways as alike as can be",
         "PU0,0;PD10,0;PU0,0;PD-5,8.66;PU0,0;PD-5,-8.66;",
         {0, 0},
         std::nullopt,
         {"none / -5,-8.66 0,0 / -5,8.66 0,0 / 0,0 10,0"}},
    };
    for (const auto& [what, strokes, place, evidence, expected] : cases) {
        const PlotFileContent content = readHpgl("IN;" + strokes);
        const PlotAnalyse analysis(&content, PlotAnalyse::Source_Plot_File);
        // The place is looked up within the proximity tolerance, since a node need not have
        // exactly the coordinates that the table gives.
        const auto node = std::ranges::find_if(analysis.Points_Chemin, [&](const PointChemin* each) {
            return each->equals(place, PlotAnalyse::Tolerance_Proximite);
        });
        ASSERT_NE(node, analysis.Points_Chemin.end()) << what;
        // Settles this one meeting by itself, with nothing placed yet. The pieces below come from
        // a second analysis of the same content, so the two checks do not influence each other.
        const std::optional<Settlement> settled = settle(meetingAt(*node, endsAt(*node, {})));
        EXPECT_EQ(settled ? std::optional(settled->evidence) : std::nullopt, evidence) << what;
        EXPECT_THAT(pieces(content), testing::UnorderedElementsAreArray(expected)) << what;
    }
}

// Checks the rules for inner lines twice: first on meetings made up by hand, then on strokes drawn
// into the rectangle, where the same situations have to arise from the geometry.
TEST(PlotAnalysis, TheStrongestRuleThatFindsTwoLinesGoingOnAsOneSettlesThem)
{
    constexpr double kRight = std::numbers::pi / 2;
    constexpr double kBack = std::numbers::pi;
    // The departure is the direction, in radians, in which a line leaves the meeting, so two lines
    // go on straight when theirs are half a turn apart. Departures of 0.1 and pi + 0.05 differ
    // from that by 0.05, about 3 degrees, and still count as straight. They need not be brought
    // into one range first.
    const auto end = [](double departure, std::size_t line, std::array<bool, 3> farEndOn = {}) {
        return LineEnd{departure, line, farEndOn};
    };
    const struct {
        const char* what;
        LineMeeting meeting;
        std::optional<LineSettlement> expected;
    } cases[] = {
        {"a centre line drawn up to a line ruled across",
         {end(0, 0), end(kBack, 1), end(kRight, 2)},
         LineSettlement{LineEvidence::GoesOnStraight, 0, 1}},
        {"a line bent by less than the turn of a straight one",
         {end(kRight, 0), end(0.1, 1), end(kBack + 0.05, 2)},
         LineSettlement{LineEvidence::GoesOnStraight, 1, 2}},
        {"a grain line drawn through the peak and again from it, the first running on past the second's end",
         {end(kRight, 0), end(-kRight, 1, {false, false, true}), end(-kRight, 2)},
         LineSettlement{LineEvidence::RunsOnPast, 0, 2}},
        {"the same, the second running on past the first's end",
         {end(kRight, 0), end(-kRight, 1), end(-kRight, 2, {false, true, false})},
         LineSettlement{LineEvidence::RunsOnPast, 0, 1}},
        {"two lines along each other, neither ending on the other",
         {end(kRight, 0), end(-kRight, 1), end(-kRight, 2)},
         std::nullopt},
        {"two lines along each other, each ending on the other",
         {end(kRight, 0), end(-kRight, 1, {false, false, true}), end(-kRight, 2, {false, true, false})},
         std::nullopt},
        {"a line drawn twice over goes on into neither copy of itself",
         {end(0, 0), end(kBack, 1), end(kBack, 1)},
         std::nullopt},
        {"three ways as alike as can be", {end(0, 0), end(2 * kBack / 3, 1), end(-2 * kBack / 3, 2)}, std::nullopt},
    };
    for (const auto& [what, meeting, expected] : cases) {
        const std::optional<LineSettlement> settled = settle(meeting);
        EXPECT_EQ(settled.has_value(), expected.has_value()) << what;
        if (settled && expected) {
            EXPECT_EQ(settled->evidence, expected->evidence) << what;
            // Compared as sets, because which of the two lines is called first carries no meaning.
            EXPECT_EQ(std::set({settled->first, settled->second}), std::set({expected->first, expected->second}))
                << what;
        }
    }

    // The same on a piece, whatever the order and direction of the strokes.
    const struct {
        // In the second drawing two strokes run down from 20,40, one to 20,30 and one to 20,10.
        // The shorter ends on the longer, so the stroke from above goes on into the longer and the
        // shorter stays a line of its own.
        const char* what;
        std::vector<std::vector<Point>> strokes;
        std::string expected;
    } drawings[] = {
        {"a centre line drawn up to a line ruled across",
         {{{10, 30}, {20, 30}}, {{30, 30}, {20, 30}}, {{20, 10}, {20, 30}}},
         kRectangle + " / 10,30 20,30 30,30 / 20,10 20,30"},
        {"a grain line drawn through a place and again from it",
         {{{20, 40}, {20, 45}}, {{20, 40}, {20, 30}}, {{20, 40}, {20, 10}}},
         kRectangle + " / 20,10 20,40 20,45 / 20,30 20,40"},
        {"two lines that part at a place, neither ending on the other",
         {{{20, 40}, {20, 45}}, {{20, 40}, {19, 10}}, {{20, 40}, {21, 10}}},
         kRectangle + " / 19,10 20,40 / 20,40 20,45 / 20,40 21,10"},
    };
    for (const auto& [what, strokes, expected] : drawings) {
        for (const bool reversed : {false, true}) {
            QByteArray file = kPlottedRectangle;
            for (std::size_t k = 0; k < strokes.size(); ++k) {
                // The reversed round takes the strokes from last to first and also swaps their
                // ends. Writing just the two ends is enough, as the strokes in this table have no
                // points between.
                const std::vector<Point>& stroke = strokes[reversed ? strokes.size() - 1 - k : k];
                const Point& from = reversed ? stroke.back() : stroke.front();
                const Point& to = reversed ? stroke.front() : stroke.back();
                file += "PU" + QByteArray::number(from.x) + ',' + QByteArray::number(from.y) + ";PD" +
                        QByteArray::number(to.x) + ',' + QByteArray::number(to.y) + ';';
            }
            EXPECT_THAT(pieces(readHpgl(file)), ElementsAre(expected)) << what << (reversed ? ", reversed" : "");
        }
    }
}

// The rules are tried from strongest to weakest, and the cases take evidence away step by step. An
// end that is not part way along the stroke meets it at once. A joint that runs along and whose
// partner turns away is a seam drawn on; without either of these it passes by. On a plotted point
// it no longer passes by, and then lying alongside decides between ending beside the stroke and
// standing on it.
TEST(PlotAnalysis, TheStrongestRuleThatAppliesSettlesWhetherAnEndMeetsAStroke)
{
    const struct {
        const char* what;
        EndNearEdge end;
        EdgeEvidence evidence;
        bool meets;
    } cases[] = {
        {"at the stroke's end, whatever else it shows",
         {.partWay = false, .atJoint = true, .alongside = true},
         EdgeEvidence::EndsMeet,
         true},
        {"a seam drawn on along the stroke to a corner",
         {.partWay = true, .atJoint = true, .runsAlong = true, .partnerTurnsAway = true, .alongside = true},
         EdgeEvidence::SeamDrawnOn,
         true},
        {"a seam along the stroke where the outline goes on straight",
         {.partWay = true, .atJoint = true, .runsAlong = true},
         EdgeEvidence::JointPassesBy,
         false},
        {"a corner beside a line passing by",
         {.partWay = true, .atJoint = true, .partnerTurnsAway = true},
         EdgeEvidence::JointPassesBy,
         false},
        {"a joint on a plotted point of the stroke, its last step alongside",
         {.partWay = true, .atJoint = true, .onVertex = true, .alongside = true},
         EdgeEvidence::EndsBeside,
         false},
        {"one side of a sharp tip beside the other",
         {.partWay = true, .alongside = true},
         EdgeEvidence::EndsBeside,
         false},
        {"a notch tick standing on the cut line", {.partWay = true}, EdgeEvidence::StandsOn, true},
        {"a joint on a plotted point of the stroke",
         {.partWay = true, .atJoint = true, .onVertex = true},
         EdgeEvidence::StandsOn,
         true},
    };
    for (const auto& [what, end, evidence, meets] : cases) {
        const EdgeSettlement settled = settle(end);
        EXPECT_EQ(settled.evidence, evidence) << what;
        EXPECT_EQ(settled.meets, meets) << what;
    }
}

// Ends 0.0005 apart become one point and ends 0.05 apart do not. That is a different matter from
// closing an outline, where a gap of 0.05 is bridged by a side of its own.
TEST(PlotAnalysis, JoinsEndsWithinTheJoinToleranceWhereverTheyLie)
{
    // The joint is one of the plotted ends.
    EXPECT_THAT(pieces(readHpgl("PD10,0,10,10;PU9.9995,10;PD0,10,0,0;")), ElementsAre("0,0 10,0 9.9995,10 0,10 0,0"));
    // One of the two plotted ends survives, here 10.0005, and not a mean such as 10.00025.
    EXPECT_THAT(pieces(readHpgl("PD10,0;PU10.0005,0;PD20,0;")), ElementsAre("none / 0,0 10.0005,0 20,0"));
    EXPECT_THAT(pieces(readHpgl("PD10,0;PU10.05,0;PD20,0;")),
                UnorderedElementsAre("none / 0,0 10,0", "none / 10.05,0 20,0"));
}

TEST(PlotAnalysis, JoinsStrokesAcrossContinuousFrames)
{
    // The second frame is laid 20 further along. Its stroke from 0,0 to 20,0 therefore lands on
    // 20,0 to 40,0, and the two halves meet at 20,0 and 20,60.
    const PlotFileContent content = readHpgl("IW20;PU20,0;PD0,0,0,60,20,60;PG;PU0,0;PD20,0,20,60,0,60;");
    EXPECT_EQ(PlotAnalyse(&content, PlotAnalyse::Source_Plot_File).Liaison_Frames, PlotAnalyse::FrameLink::Continuous);
    EXPECT_THAT(pieces(content), ElementsAre("0,0 20,0 40,0 40,60 20,60 0,60 0,0"));
}

TEST(PlotAnalysis, TakesAStrokeOnceWhereFramesOverlap)
{
    // Shifted by 20, the second frame's stroke from -11,9 to 10,9 covers 9,9 to 30,9, exactly the
    // stroke already drawn in the first frame.
    const PlotFileContent content = readHpgl("IW20;" + kPlottedRectangle + "PU9,9;PD30,9;PG;PU-11,9;PD10,9;");
    const PlotAnalyse analysis(&content, PlotAnalyse::Source_Plot_File);
    EXPECT_EQ(analysis.Liaison_Frames, PlotAnalyse::FrameLink::Overlapping);
    EXPECT_THAT(pieces(content), ElementsAre(kRectangle + " / 9,9 30,9"));
}

TEST(PlotAnalysis, LetteringGoesToThePieceThatHoldsIt)
{
    // The second lettering reaches from 39 to 41 across the edge at 40. Unlike a drawn line in
    // that position, it does not stay with the piece but gets a record without an outline.
    EXPECT_THAT(pieces(readStd(stdLettering(1, 1, 2, 2) + kStdRectangle + stdLettering(39, 1, 41, 1))),
                ElementsAre(kRectangle + " / 1,1 2,2", "none / 39,1 41,1"));
    // Each triangle's rectangle holds the other.
    const QByteArray triangles = stdStroke(0, 0, 80, 0) + stdStroke(80, 0, 0, 80) + stdStroke(0, 80, 0, 0) +
                                 stdStroke(80, 1, 80, 81) + stdStroke(80, 81, 1, 81) + stdStroke(1, 81, 80, 1);
    // The slanted sides have to decide here. At 10,10 the coordinates add up to 20, below the 80
    // of the first triangle's slant; at 70,60 they add up to 130, above the 81 of the second's.
    EXPECT_THAT(pieces(readStd(stdLettering(10, 10, 12, 12) + triangles + stdLettering(70, 60, 72, 62))),
                UnorderedElementsAre("0,0 80,0 0,80 0,0 / 10,10 12,12", "1,81 80,1 80,81 1,81 / 70,60 72,62"));
}

TEST(PlotAnalysis, KeepsThePiecesAndPenLinesOfACutFileApart)
{
    // The second piece touches the rectangle at 40,0 and the pen line lies inside it, yet neither
    // is merged with it. The pen stroke at 5,5 goes nowhere and leaves no line.
    const PlotFileContent content =
        readCut(kCutRectangle + "A*X5Y5*E*D1*X5Y5*D2*X1Y1*D1*X2Y2*D2*N2*X40Y0*B*X43Y0*X40Y3*X40Y0*");
    EXPECT_THAT(pieces(content), ElementsAre("40,0 43,0 40,3 40,0", kRectangle, "none / 1,1 2,2"));
    const auto records = recordsOf(content);
    EXPECT_EQ(records[0].outlines.at(0).number, 2);
    EXPECT_EQ(records[2].internalLines.at(0).number, 1);
    EXPECT_EQ(PlotAnalyse(&content, PlotAnalyse::Source_Cut_File).Groupes.Get_Dernier()->Notches.Get_Nb_Elements(), 1);
}

TEST(PlotAnalysis, ALoopOfNoSizeGivesNoRecord)
{
    PlotFileContent content = readHpgl("");
    content.Add(std::make_unique<PlotFileFrame>(0, 100));
    // Both points of the path coincide, so there is neither an outline nor a line to report, and
    // an empty record would be wrong.
    content.frames.First()->Add(std::make_unique<PlotPath>(t_NIntListe<Point>{{1, 1}, {1, 1}}));
    EXPECT_THAT(pieces(content), IsEmpty());
}

TEST(PlotAnalysis, CountsBeyondSixteenBits)
{
    // 33000 lies above 32767, the largest signed 16-bit number. The base has 33001 points, 0,9 is
    // one more, and the repeated start makes 33003, which is kSteps + 3; the points along the
    // straight base are not thinned out.
    constexpr int kSteps = 33000;
    QByteArray strokes = stdStroke(kSteps, 0, 0, 9) + stdStroke(0, 9, 0, 0);
    QByteArray oneStroke = "B*";
    for (int x = 1; x <= kSteps; ++x) {
        strokes += stdStroke(x - 1, 0, x, 0);
        oneStroke += "X" + QByteArray::number(x) + "Y0*";
    }
    for (const auto& records : {recordsOf(readStd(strokes)), recordsOf(readCut(oneStroke + "X0Y9*X0Y0*"))}) {
        ASSERT_EQ(records.size(), 1U);
        EXPECT_EQ(records[0].outlines.at(0).vertices.size(), kSteps + 3U);
    }
}

// The fixed seed makes a failing file come up again on the next run.
TEST(PlotAnalysis, SurvivesCutOffAndRandomFilesAndForgetsThem)
{
    std::mt19937 chance(1);
    const auto pick = [&chance](const QByteArrayList& words) { return words[chance() % words.size()]; };
    // Every input goes through all three readers, whatever format it was meant for. A failed
    // ASSERT leaves just this lambda, so the loops around it carry on with the next file.
    const auto analyseAsEveryFormat = [](const QByteArray& file) {
        for (const auto& content : {readHpgl(file), readStd(file), readCut(file)}) {
            for (const DxfPieces& record : recordsOf(content))
                ASSERT_FALSE(record.outlines.empty() && record.internalLines.empty()) << file.toStdString();
        }
    };

    for (const QByteArray& file : {kPlottedRectangle + "LBa\x03", kStdRectangle, kCutRectangle + "D1*X1Y1*M31*a*"}) {
        // Cuts the file at every length, from nothing up to the whole.
        for (int length = 0; length <= file.size(); ++length)
            analyseAsEveryFormat(file.left(length));
    }
    for (int round = 0; round < 300; ++round) {
        QByteArray noise;
        QByteArray tangle; // Few places, so that strokes meet in every possible way.
        // Of these distances, 0 and 0.0005 fall within the join tolerance and 0.05 does not, so
        // the tangle holds ends that merge next to ends that barely miss.
        const QByteArrayList places{"0", "0.0005", "0.05", "2", "9"};
        for (int step = 0; step < 40; ++step) {
            noise += pick({"PD", "LB", "SC", "IW", ",", ";", "-7", "*", "X1Y", "B", "M31", "D1", "\x0F\x0E"});
            noise += static_cast<char>(chance());
            tangle += pick({"PU", "PD", "PD", "PD"}) + pick(places) + "," + pick(places) + ";";
        }
        analyseAsEveryFormat(noise);
        analyseAsEveryFormat(tangle);
    }
    // A plain plot read after all that noise must give its usual result, which shows that nothing
    // is carried over from one analysis to the next.
    EXPECT_THAT(pieces(readHpgl(kPlottedRectangle)), ElementsAre(kRectangle));
}

TEST(PlotAnalysis, RefusesAStrokeTooLongToMeasure)
{
    // The readers refuse such a point, so the stroke is laid into the content by hand.
    EXPECT_TRUE(readHpgl("PD1,1," + QByteArray(200, '9') + ",0;").frames.Est_Vide());
    t_NIntListe<Point> ends;
    ends.Ajouter_Fin(Point(1, 1));
    // 1e200 fits into a double but its square does not, so a length worked out from squares would
    // be infinite.
    ends.Ajouter_Fin(Point(1e200, 0));
    auto frame = std::make_unique<PlotFileFrame>(0, 0);
    frame->Add(std::make_unique<PlotPath>(ends));
    PlotFileContent content(PlotFileContent::Kind::HPGL);
    content.Add(std::move(frame));
    EXPECT_THROW(recordsOf(content), AssertionError);
}

// The comparison asks whether two outlines run along the same links in opposite directions. It is
// not reflexive, so code that relies on a thing being equal to itself, such as a search for an
// element, cannot be used with it.
TEST(PlotAnalysis, AnOutlineEqualsItsReverseButNotItself)
{
    const PlotFileContent content = readStd(kStdRectangle);
    const PlotAnalyse analysis(&content, PlotAnalyse::Source_Plot_File);
    const GabaritAnalyse& outline = *analysis.Groupes.First()->Gabarits.First();
    GabaritAnalyse reverse;
    // Prepending the inverse of each link turns both the links and their order round.
    for (const PointCheminVoisin* link : outline)
        reverse.Ajouter_Debut(link->Avoir_Inverse());
    reverse.Ajouter_Fin(reverse.Retirer());
    reverse.Calc_Rect_Englobant();
    EXPECT_TRUE(outline == reverse);
    EXPECT_FALSE(outline == outline);
}

TEST(PlotAnalysis, OnlyNodesWithALooseLineBecomeReferenceMarks)
{
    const PlotFileContent content = readStd(kStdRectangle + stdStroke(40, 0, 30, 9));
    const PlotAnalyse analysis(&content, PlotAnalyse::Source_Plot_File);
    GroupeAnalyse& group = *analysis.Groupes.First();
    // A list keeps its elements in place as it grows. The group is handed the address of each
    // corner, which a growing vector would make invalid.
    std::list<Point> corners;
    for (const PointCheminVoisin* link : *group.Gabarits.First())
        group.Ajouter_Repere_Au_Besoin(link->node(), &corners.emplace_back(*link->node()));

    // The marks of all four corners gather in this one list. The extra stroke starts at 40,0, so a
    // single mark is expected from the whole round.
    t_NIntListe<Point*> marks;
    for (const Point& corner : corners)
        group.Get_Reperes(&corner, &marks);
    ASSERT_EQ(marks.Get_Nb_Elements(), 1);
    EXPECT_EQ(print(*marks.First()), "40,0");
}

TEST(PlotAnalysis, ADetailIsAbsorbedWhenItsHolderIsPlaced)
{
    const PlotFileContent content = readCut(kCutRectangle + "A*X1Y1*B*X2Y2*");
    PlotAnalyse analysis(&content, PlotAnalyse::Source_Cut_File);
    std::unique_ptr<GroupeAnalyse> line;
    analysis.Groupes.Pop_Dernier(line);
    // The group is moved by hand from the ordinary groups to the small ones, which sets up the
    // state that the integrating step works on. That step has to come before placing.
    analysis.Petits_Groupes.Ajouter_Fin(std::move(line));
    analysis.Integrer_Petit_Groupe();
    analysis.Place_Contenu();
    EXPECT_TRUE(analysis.Petits_Groupes.Est_Vide());
    // The same object is reached two ways: Groupes_Integres holds it by smart pointer, and its
    // holder lists it among the details.
    EXPECT_EQ(analysis.Groupes_Integres.First().get(), analysis.Groupes.First()->Details.First());
}

TEST(PlotAnalysis, LocatesStrokesOnThePlotsBorder)
{
    const PlotFileContent content = readHpgl("PU40,60;PD40,0;PU0,60;PD9,9;");
    // The first stroke runs along the right edge. The second merely starts at a corner and leads
    // inwards, so it is not on the border.
    const auto onBorder = PlotAnalyse(&content, PlotAnalyse::Source_Plot_File).Isole_Chemin_Du_Cadre();
    ASSERT_EQ(onBorder.Get_Nb_Elements(), 1);
    const CourbePolyg border(t_Tableau<Point>{{0, 0}, {40, 0}, {40, 60}, {0, 60}}, false);
    const auto stretch = PlotAnalyseCadre::Nouveau_Path_Cadre(onBorder.First(), border);
    // The border is 200 long and its right side covers lengths 40 to 100, which gives 0.2 and 0.5.
    // The stroke was plotted downwards, yet the smaller parameter comes first.
    EXPECT_DOUBLE_EQ(stretch.t0, 0.2);
    EXPECT_DOUBLE_EQ(stretch.t1, 0.5);
}

} // namespace
} // namespace OrvelSystem::Import
