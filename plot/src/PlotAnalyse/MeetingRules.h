// Where the drawing leaves a choice, what is drawn there may settle it: which two strokes the outline runs along
// where three or more end at one place, which two lines on a piece go on as one where three end together, and whether
// an end within reach of another stroke meets it or passes it by. What the place shows is worked out once, as one
// record, and a table of rules, the strongest first, reads it: the first rule that finds anything settles the place.
#pragma once

#include "Chemin2D/PointChemin.h"
#include "Chemin2D/PointCheminVoisin.h"
#include "Source/Point.h"

#include <array>
#include <cstddef>
#include <optional>
#include <unordered_set>
#include <vector>

namespace OrvelSystem::Import {

/// Whether a link leaves its node from one end of its stroke.
bool leavesAnEnd(const PointCheminVoisin& link);

/// The active links that leave a node from an end of their stroke, less the lines set aside.
std::vector<PointCheminVoisin*> endsAt(PointChemin* node, const std::unordered_set<const PointCheminVoisin*>& setAside);

/// What one way out of a meeting shows, along its stretch as far as the next place where strokes meet otherwise than
/// only crossing.
struct WayOut {
    PointCheminVoisin* link = nullptr;
    /// The link that reaches the far place.
    PointCheminVoisin* last = nullptr;
    /// The points of its stretch, from the meeting on.
    std::vector<Point> stretch;
    /// The direction in which it leaves the meeting, in radians.
    double departure = 0.0;
    /// From one end of the stretch to the other.
    double chord = 0.0;
    /// It keeps to its chord: ruled, or a plotter's rounding of a ruled line.
    bool straight = false;
    /// It turns gently many times one way, as a curve drawn in short steps does.
    bool curve = false;
    /// Its stroke ends at the far place too, rather than passing through it.
    bool strokeEndsThere = false;
    /// How many strokes end at the far place, this one with them.
    std::size_t endsAtFarPlace = 0;
    /// Another stroke passes through the far place part way along: this one was drawn to that stroke.
    bool meetsAStrokePartWay = false;
};

/// What is drawn at a place where three or more strokes end.
struct Meeting {
    PointChemin* node = nullptr;
    /// The direction across the edge that a notch tick standing there shows, when one stands there.
    std::optional<Point2D> across;
    /// The ways out, in the order of the node's links.
    std::vector<WayOut> ways;
};

/// The evidence gathered at a place from the ends of its strokes.
Meeting meetingAt(PointChemin* node, const std::vector<PointCheminVoisin*>& ends);

/// What can show the outline at a meeting, the strongest first.
enum class Evidence {
    Tick,                ///< A notch tick stands square to one pair of ways alone.
    SeamDrawnOn,         ///< A seam line drawn on past the corner runs along the outline's stroke.
    ChordsLeftOut,       ///< The straight lines ruled across a curve are left out.
    LinesToEdgesLeftOut, ///< The strokes drawn to another stroke part way along are left out.
    StraightestWayOn,    ///< One pair goes on clearly straighter than any other.
};

/// The pair of ways that the outline runs along, and what showed it.
struct Settlement {
    Evidence evidence;
    PointCheminVoisin* in;
    PointCheminVoisin* out;
};

/// What the strongest rule that finds a pair at the meeting shows; nothing where no rule does.
std::optional<Settlement> settle(const Meeting& meeting);

// Where three lines on a piece end at one place, one of them may have been drawn on through it, cut there by the
// line that ends on it: those two go on as one line.

/// What one of three lines that end at one place on a piece shows.
struct LineEnd {
    /// The direction in which it leaves the place, in radians.
    double departure = 0.0;
    /// The line it belongs to, the same for every copy of a line drawn twice over: copies never go on into each other.
    std::size_t line = 0;
    /// Whether its far end lies on each of the three lines (by their rank at the place): it was drawn to that line.
    std::array<bool, 3> farEndOn{};
};

/// The three line ends at a place, in the order of their ranks.
using LineMeeting = std::array<LineEnd, 3>;

/// What can show which two lines at a place go on as one, the strongest first.
enum class LineEvidence {
    GoesOnStraight, ///< One pair alone goes on straight through the place: a line that the third ends on.
    RunsOnPast,     ///< Two lines leave along each other, and the one drawn on past the other's far end goes on
                    ///< straight from the third.
};

/// The ranks of the two lines at a place that go on as one, and what showed them.
struct LineSettlement {
    LineEvidence evidence;
    std::size_t first;
    std::size_t second;
};

/// What the strongest rule that finds a pair of lines at the place shows; nothing where no rule does.
std::optional<LineSettlement> settle(const LineMeeting& meeting);

// Where the end of a stroke comes within reach of an edge of another, it meets the stroke there or passes it by.

/// What an end within reach of an edge of another stroke shows.
struct EndNearEdge {
    /// It reaches the stroke part way along, not at one of the stroke's ends.
    bool partWay = false;
    /// It meets the end of another stroke, or a point plotted on a stroke that passes: it is a joint.
    bool atJoint = false;
    /// It reaches the edge at one of the edge's plotted points.
    bool onVertex = false;
    /// The last step of its own stroke lies on the edge: its stroke runs along the other.
    bool runsAlong = false;
    /// One of the ends that meet it leaves the edge, turning away as an outline does at a corner.
    bool partnerTurnsAway = false;
    /// Its last step runs alongside the edge.
    bool alongside = false;
};

/// What can show whether an end meets a stroke, the strongest first.
enum class EdgeEvidence {
    EndsMeet,      ///< It reaches the stroke at one of the stroke's ends.
    SeamDrawnOn,   ///< A seam drawn on along the stroke to a corner, where the outline turns away, meets it.
    JointPassesBy, ///< Any other joint touches a line passing by without meeting it.
    EndsBeside,    ///< A stroke that runs alongside another, as the two sides of a sharp tip do, ends beside it.
    StandsOn,      ///< An end that stops alone, as a notch tick or a line drawn to the cut line does, stands on it.
};

/// Whether an end meets a stroke, and what showed it.
struct EdgeSettlement {
    EdgeEvidence evidence;
    bool meets;
};

/// What the strongest rule that applies to the end shows; the weakest applies to every end.
EdgeSettlement settle(const EndNearEdge& end);

} // namespace OrvelSystem::Import
