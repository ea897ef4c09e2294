// Where three or more strokes end at one place, the strokes alone leave open which two of them the outline runs along.
// What is drawn there may settle it. What each way out of the place shows is worked out once, as one record, and one
// table of rules, the strongest first, reads the records: the first rule that finds one pair settles the place.
#pragma once

#include "Chemin2D/PointChemin.h"
#include "Chemin2D/PointCheminVoisin.h"
#include "Source/Point.h"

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

} // namespace OrvelSystem::Import
