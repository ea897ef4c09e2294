#include "PlotAnalyse/MeetingRules.h"

#include "PlotAnalyse/GroupFaces.h"
#include "PlotAnalyse/OutlineMarks.h"
#include "PlotAnalyse/PlotAnalyse.h"
#include "PlotAnalyse/Thresholds.h"
#include "Source/Segment.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <tuple>
#include <utility>

namespace OrvelSystem::Import {

namespace {

using Link = PointCheminVoisin;
using Pair = std::optional<std::pair<Link*, Link*>>;

/// The direction in which a stretch leaves its first point, in radians.
double departureOf(const std::vector<Point>& points)
{
    for (const Point& point : points) {
        if (!point.equals(points.front()))
            return std::atan2(point.y - points.front().y, point.x - points.front().x);
    }
    return 0.0;
}

/// A notch is cut square to the cut line, and its tick stands on the edge there. The direction across the edge that a
/// tick standing at the node shows, when one stands there.
std::optional<Point2D> acrossAt(const PointChemin* node)
{
    for (const Link& link : node->Voisins) {
        if (link.Actif)
            continue;
        const PointChemin* tip = link.farNode();
        if (tip != node && !std::ranges::all_of(tip->Voisins, [&](const Link& way) { return way.farNode() == node; }))
            continue;
        if (const std::optional<Tick> tick = tickOf(stretchOf(link), true);
            tick && tick->foot.equals(*node, PlotAnalyse::Tolerance_Proximite))
            return (tick->tip - tick->foot).normalized();
    }
    return std::nullopt;
}

/// A curve bends one way between its inflexions, so its gentle turns count in each sense apart: a straight line ruled
/// through points that wander from side to side, as a knee line across a leg may, is no curve.
bool isCurve(const std::vector<Point>& stretch)
{
    int left = 0;
    int right = 0;
    for (std::size_t i = 1; i + 1 < stretch.size(); ++i) {
        const Point2D in = stretch[i] - stretch[i - 1];
        const Point2D out = stretch[i + 1] - stretch[i];
        const double lengths = in.module() * out.module();
        const double turn = in.cross(out);
        if (lengths > 0.0 && in.dot(out) >= kGentleTurn.cosine * lengths && std::abs(turn) > kNoTurn.sine * lengths)
            ++(turn > 0.0 ? left : right);
    }
    return std::max(left, right) >= kTurnsOfACurve;
}

bool isStraight(const std::vector<Point>& stretch)
{
    return stretch.size() < 2 || std::ranges::all_of(stretch, [&](const Point& point) {
               return Geometry::squaredDistanceToSegment(point, stretch.front(), stretch.back()) <=
                      kStraightWithin * kStraightWithin;
           });
}

/// How many more links the way takes to lead to the node, if it does within `kLinksRoundAChord`; a line crossing it on
/// the way makes no link more.
std::optional<int> linksTo(const WayOut& way, const PointChemin* target)
{
    std::vector<PointChemin*> reached{way.last->farNode()};
    std::vector<int> depth{0};
    for (std::size_t next = 0; next < reached.size(); ++next) {
        if (reached[next] == target)
            return depth[next];
        if (depth[next] == kLinksRoundAChord)
            continue;
        for (Link& link : reached[next]->Voisins) {
            if (!link.Actif)
                continue;
            PointChemin* far = wayThroughCrossings(&link).back()->farNode();
            if (far != way.link->node() && std::ranges::find(reached, far) == reached.end()) {
                reached.push_back(far);
                depth.push_back(depth[next] + 1);
            }
        }
    }
    return std::nullopt;
}

/// The pair of ways through the place that a tick standing there is square to, when there is exactly one.
Pair pairSquareToTick(const Meeting& meeting)
{
    if (!meeting.across)
        return std::nullopt;
    const Point2D across = *meeting.across;
    // How far from square to the tick a way through the place runs: at a corner a notch may stand square to
    // either edge or halve the corner, so the least of the three counts.
    const auto direction = [](const WayOut& way) { return Point2D(std::cos(way.departure), std::sin(way.departure)); };
    const auto offSquare = [&](const WayOut& in, const WayOut& out) {
        const Point2D from = direction(in);
        const Point2D to = direction(out);
        const Point2D along = to - from;
        const double halving = along.module() > 0.0 ? std::abs(across.dot(along.normalized())) : 1.0;
        return std::min({halving, std::abs(across.dot(from)), std::abs(across.dot(to))});
    };
    const std::vector<WayOut>& ways = meeting.ways;
    std::vector<std::tuple<double, Link*, Link*>> pairs;
    for (std::size_t i = 0; i < ways.size(); ++i) {
        for (std::size_t j = i + 1; j < ways.size(); ++j)
            pairs.emplace_back(offSquare(ways[i], ways[j]), ways[i].link, ways[j].link);
    }
    std::ranges::sort(pairs, {}, [](const auto& pair) { return std::get<0>(pair); });
    if (std::get<0>(pairs[0]) > kSquareToOutline.sine || std::get<0>(pairs[1]) <= kSquareToOutline.sine)
        return std::nullopt;
    return std::pair(std::get<1>(pairs[0]), std::get<2>(pairs[0]));
}

/// Whether `longer` runs on past the far end of `shorter`, lying on it all the way there, and `shorter` ends at a
/// corner where one other stroke goes on from its end: a seam line drawn on past the corner of the outline.
bool runsOnPast(const WayOut& longer, const WayOut& shorter)
{
    const PointChemin* corner = shorter.last->farNode();
    if (!shorter.strokeEndsThere || shorter.endsAtFarPlace != 2)
        return false;
    const std::vector<Point>& line = longer.stretch;
    if (line.size() < 2 || !std::ranges::all_of(shorter.stretch, [&](const Point& p) {
            return distanceToLine(p, line) <= kAlongTheStroke;
        }))
        return false;
    // Drawn through the corner, or on past it by eye.
    return longer.last->farNode() == corner ? !longer.strokeEndsThere : line.back().distance(*corner) > kAlongTheStroke;
}

/// Of three ways through a place, the pair that a seam line drawn on past a corner shows, when exactly one does.
Pair pairAlongExtension(const Meeting& meeting)
{
    const std::vector<WayOut>& ways = meeting.ways;
    if (ways.size() != 3)
        return std::nullopt;
    Pair found;
    for (std::size_t line = 0; line < 3; ++line) {
        for (std::size_t stroke = 0; stroke < 3; ++stroke) {
            if (stroke == line || !runsOnPast(ways[line], ways[stroke]))
                continue;
            if (found)
                return std::nullopt;
            found = std::pair(ways[3 - line - stroke].link, ways[stroke].link);
        }
    }
    return found;
}

/// Of the ways through a place, the pair that leaves out the straight lines ruled across a curve: a pattern maker
/// draws a cut line that curves, and rules construction lines, such as a neck's width or the square of a rounded
/// corner, from point to point of it. Each line left out is the straight way that leads round to where the curve goes,
/// or, where the curve passes the place, the longest straight way, until two ways are left.
Pair pairLeavingChords(const Meeting& meeting)
{
    std::vector<const WayOut*> ways;
    for (const WayOut& way : meeting.ways)
        ways.push_back(&way);
    while (ways.size() > 2) {
        std::vector<std::size_t> ruled;
        std::vector<std::size_t> curves;
        for (std::size_t k = 0; k < ways.size(); ++k)
            (ways[k]->curve ? curves : ruled).push_back(k);
        if (curves.empty() || curves.size() > 2 || ruled.empty())
            return std::nullopt;
        // The ruled ways that come round soonest to where the curve goes.
        std::vector<std::size_t> leading;
        int soonest = std::numeric_limits<int>::max();
        for (const std::size_t k : ruled) {
            std::optional<int> links;
            for (const std::size_t curve : curves) {
                const std::optional<int> round = linksTo(*ways[k], ways[curve]->last->farNode());
                if (round && (!links || *round < *links))
                    links = round;
            }
            if (links && *links < soonest)
                leading.clear();
            if (links && *links <= soonest) {
                soonest = *links;
                leading.push_back(k);
            }
        }
        // A chord closes off the curve: it comes round to where the curve goes, or the curve passes the place without
        // a corner. A straight stretch of the outline beside a line ruled across the piece does neither.
        const auto curvePasses = [&] {
            return curves.size() == 2 &&
                   -std::cos(ways[curves[0]]->departure - ways[curves[1]]->departure) >= kGentleTurn.cosine;
        };
        if (leading.empty() && !curvePasses())
            return std::nullopt;
        std::vector<std::size_t> choice = leading.size() == 1 ? leading : ruled;
        std::erase_if(choice, [&](std::size_t k) { return !ways[k]->straight; });
        if (choice.empty())
            return std::nullopt;
        const std::size_t chord = *std::ranges::max_element(choice, {}, [&](std::size_t k) { return ways[k]->chord; });
        ways.erase(ways.begin() + static_cast<std::ptrdiff_t>(chord));
    }
    return std::pair(ways[0]->link, ways[1]->link);
}

/// Of the ways through a place, the two left where those are set aside whose strokes end, at their other end, part
/// way along a stroke that passes there: a line on a piece is drawn to the outline, while an outline's strokes meet
/// end to end.
Pair pairLeavingLinesToEdges(const Meeting& meeting)
{
    std::vector<Link*> left;
    for (const WayOut& way : meeting.ways) {
        if (!(way.strokeEndsThere && way.meetsAStrokePartWay))
            left.push_back(way.link);
    }
    if (left.size() != 2)
        return std::nullopt;
    return std::pair(left[0], left[1]);
}

/// Of the ways through a place, the pair along which the outline goes on straightest, when it goes on clearly
/// straighter than along any other: a line branches off a cut line, as a band squared off a hem does.
Pair pairGoingStraightOn(const Meeting& meeting)
{
    const std::vector<WayOut>& ways = meeting.ways;
    std::vector<std::tuple<double, Link*, Link*>> pairs;
    for (std::size_t i = 0; i < ways.size(); ++i) {
        for (std::size_t j = i + 1; j < ways.size(); ++j) {
            // 1 where the second way goes on straight from the first, -1 where it turns back along it.
            pairs.emplace_back(-std::cos(ways[i].departure - ways[j].departure), ways[i].link, ways[j].link);
        }
    }
    std::ranges::sort(pairs, std::greater(), [](const auto& pair) { return std::get<0>(pair); });
    if (pairs.size() < 2 || std::get<0>(pairs[0]) - std::get<0>(pairs[1]) < kClearlyStraighter)
        return std::nullopt;
    return std::pair(std::get<1>(pairs[0]), std::get<2>(pairs[0]));
}

/// A rule: what it shows, and what it finds in a record, when it finds anything.
template <typename Record, typename Shows, typename Finding>
struct Rule {
    Shows evidence;
    std::optional<Finding> (*find)(const Record&);
};

/// What the first of the rules, the strongest first, that finds anything in the record shows, and what it finds.
template <typename Record, typename Shows, typename Finding, std::size_t N>
std::optional<std::pair<Shows, Finding>> strongest(const std::array<Rule<Record, Shows, Finding>, N>& rules,
                                                   const Record& record)
{
    for (const auto& rule : rules) {
        if (std::optional<Finding> found = rule.find(record))
            return std::pair(rule.evidence, *found);
    }
    return std::nullopt;
}

using MeetingRule = Rule<Meeting, Evidence, std::pair<Link*, Link*>>;

/// The rules at a meeting of strokes, the strongest first.
constexpr std::array kRules{
    MeetingRule{Evidence::Tick, &pairSquareToTick},
    MeetingRule{Evidence::SeamDrawnOn, &pairAlongExtension},
    MeetingRule{Evidence::ChordsLeftOut, &pairLeavingChords},
    MeetingRule{Evidence::LinesToEdgesLeftOut, &pairLeavingLinesToEdges},
    MeetingRule{Evidence::StraightestWayOn, &pairGoingStraightOn},
};

using LinePair = std::optional<std::pair<std::size_t, std::size_t>>;

/// The pairs of lines at a place that go on straight through it; copies of one line never do.
std::vector<std::pair<std::size_t, std::size_t>> pairsGoingOnStraight(const LineMeeting& meeting)
{
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    for (std::size_t a = 0; a < meeting.size(); ++a) {
        for (std::size_t b = a + 1; b < meeting.size(); ++b) {
            if (meeting[a].line != meeting[b].line &&
                -std::cos(meeting[a].departure - meeting[b].departure) >= kGoesOnStraight.cosine)
                pairs.emplace_back(a, b);
        }
    }
    return pairs;
}

/// The pair that alone goes on straight: where a line ends on one that passes, the one that passes goes on.
LinePair pairGoingOnStraightAlone(const LineMeeting& meeting)
{
    const auto pairs = pairsGoingOnStraight(meeting);
    return pairs.size() == 1 ? LinePair(pairs.front()) : std::nullopt;
}

/// Where two lines leave the place along each other, one ending on the other further on, both go on straight from the
/// third: the line drawn through the place is the one that runs on past the other's far end.
LinePair pairRunningOnPast(const LineMeeting& meeting)
{
    const auto pairs = pairsGoingOnStraight(meeting);
    if (pairs.size() != 2)
        return std::nullopt;
    // Of three ends, two pairs share one.
    const auto [a, b] = pairs[0];
    const std::size_t common = a == pairs[1].first || a == pairs[1].second ? a : b;
    const std::size_t x = a == common ? b : a;
    const std::size_t y = pairs[1].first == common ? pairs[1].second : pairs[1].first;
    if (meeting[x].farEndOn[y] == meeting[y].farEndOn[x])
        return std::nullopt;
    return std::pair(common, meeting[x].farEndOn[y] ? y : x);
}

using LineRule = Rule<LineMeeting, LineEvidence, std::pair<std::size_t, std::size_t>>;

/// The rules for lines on a piece, the strongest first.
constexpr std::array kLineRules{
    LineRule{LineEvidence::GoesOnStraight, &pairGoingOnStraightAlone},
    LineRule{LineEvidence::RunsOnPast, &pairRunningOnPast},
};

/// Whether an end meets a stroke, or nothing where a weaker rule must say.
using Meets = std::optional<bool>;

Meets endsMeet(const EndNearEdge& end)
{
    return end.partWay ? Meets() : true;
}

/// A joint touches a line passing by without meeting it, unless its stroke runs along the line to a corner.
Meets seamDrawnOn(const EndNearEdge& end)
{
    return end.atJoint && !end.onVertex && end.runsAlong && end.partnerTurnsAway ? Meets(true) : Meets();
}

Meets jointPassesBy(const EndNearEdge& end)
{
    return end.atJoint && !end.onVertex ? Meets(false) : Meets();
}

Meets endsBeside(const EndNearEdge& end)
{
    return end.alongside ? Meets(false) : Meets();
}

Meets standsOn(const EndNearEdge&)
{
    return true;
}

using EdgeRule = Rule<EndNearEdge, EdgeEvidence, bool>;

/// The rules for an end near an edge, the strongest first; the last finds for every end.
constexpr std::array kEdgeRules{
    EdgeRule{EdgeEvidence::EndsMeet, &endsMeet},           EdgeRule{EdgeEvidence::SeamDrawnOn, &seamDrawnOn},
    EdgeRule{EdgeEvidence::JointPassesBy, &jointPassesBy}, EdgeRule{EdgeEvidence::EndsBeside, &endsBeside},
    EdgeRule{EdgeEvidence::StandsOn, &standsOn},
};

} // namespace

bool leavesAnEnd(const PointCheminVoisin& link)
{
    return link.Depart->Parametre == 0.0 || link.Depart->Parametre == 1.0;
}

std::vector<PointCheminVoisin*> endsAt(PointChemin* node, const std::unordered_set<const PointCheminVoisin*>& setAside)
{
    std::vector<Link*> ends;
    for (Link& link : node->Voisins) {
        if (link.Actif && leavesAnEnd(link) && !setAside.contains(&link))
            ends.push_back(&link);
    }
    return ends;
}

Meeting meetingAt(PointChemin* node, const std::vector<PointCheminVoisin*>& ends)
{
    Meeting meeting{node, acrossAt(node), {}};
    meeting.ways.reserve(ends.size());
    for (Link* link : ends) {
        WayOut& way = meeting.ways.emplace_back();
        way.link = link;
        for (Link* step : wayThroughCrossings(link)) {
            std::vector<Point> stretch = stretchOf(*step);
            if (!way.stretch.empty() && !stretch.empty() && stretch.front().equals(way.stretch.back()))
                way.stretch.pop_back();
            way.stretch.insert(way.stretch.end(), stretch.begin(), stretch.end());
            way.last = step;
        }
        way.departure = departureOf(way.stretch);
        way.chord = way.stretch.empty() ? 0.0 : way.stretch.front().distance(way.stretch.back());
        way.straight = isStraight(way.stretch);
        way.curve = isCurve(way.stretch);
        way.strokeEndsThere = leavesAnEnd(*way.last->Avoir_Inverse());
        way.endsAtFarPlace = endsAt(way.last->farNode(), {}).size();
        way.meetsAStrokePartWay = std::ranges::any_of(
            way.last->farNode()->Voisins, [](const Link& other) { return other.Actif && !leavesAnEnd(other); });
    }
    return meeting;
}

std::optional<Settlement> settle(const Meeting& meeting)
{
    if (meeting.ways.size() < 3)
        return std::nullopt;
    if (const auto found = strongest(kRules, meeting))
        return Settlement{found->first, found->second.first, found->second.second};
    return std::nullopt;
}

std::optional<LineSettlement> settle(const LineMeeting& meeting)
{
    if (const auto found = strongest(kLineRules, meeting))
        return LineSettlement{found->first, found->second.first, found->second.second};
    return std::nullopt;
}

EdgeSettlement settle(const EndNearEdge& end)
{
    // The weakest rule finds for every end.
    const auto found = strongest(kEdgeRules, end);
    return {found->first, found->second};
}

} // namespace OrvelSystem::Import
