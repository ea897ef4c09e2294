// Brings the free ends of a piece's sew lines onto its outline, so that the two meet at vertices.
#pragma once

#include "Building/Polyline.h"
#include "Building/SewLineOverlaps.h"

#include <cstddef>
#include <limits>

namespace OrvelSystem::Building {

/// Where one end of a sew line lies with respect to the outline.
struct sewPTobordP {
    bool onVertex = false;
    /// The nearest segment: the key of its polyline and the position there of its second vertex (0: none found).
    int lineKey = kNoNumber;
    std::size_t nextIndex = 0;
    double distance = std::numeric_limits<double>::max();

    /// True when the end lies on no vertex, and nearer than `limit` to a segment.
    bool isWithin(double limit) const { return !onVertex && nextIndex > 0 && distance < limit; }
};

struct SewLineEnd {
    Point point;
    sewPTobordP hit;
};

double distancePoint2Line(const Point& p, const Point& a, const Point& b);
/// The foot of the perpendicular from p on the line ab.
Point droopPointInLine(const Point& a, const Point& b, const Point& p);

/// Makes a plain vertex that the end lies on a corner, and tells whether the end lies on it; a curve point or a notch
/// stays as it is, so that the cut line does not change.
bool markIfMet(Point& vertex, const Point& end);
/// Whether p is nearer to each end of the segment ab than they are to each other.
bool liesOver(const Point& p, const Point& a, const Point& b);

/// Finds the nearest segment of each end, and marks a vertex that an end lies on as `markIfMet` does.
void linePoints(PolylineMap& outline, SewLineEnd& start, SewLineEnd& end);

/// A search like linePoints, for an importer that has its own.
using EndLocator = void (*)(PolylineMap& outline, SewLineEnd& start, SewLineEnd& end);

/// Where the importers differ for a piece's only sew line.
struct AttachRules {
    EndLocator locate = linePoints;
    /// When the start lies on the outline, an end a little off it goes in as it is, without the test for crossings.
    bool trustEndWithStart = false;
};

/// For a piece's only sew line: ends a little off the outline are extended to it. `factor` is the length of one unit
/// of the file, with which the reach grows. Returns how many of the ends lie on the outline afterwards.
int oneSewPointToBorderPoint(PolylineMap& outline, Polyline& sewLine, double factor, const AttachRules& rules = {});

/// For several sew lines: the ends of each open one that lie on the outline are taken.
void multiSewPointToBorderPoint(PolylineMap& outline, const PolylineMap& sewLines, double factor,
                                EndLocator locate = linePoints);

/// On a half piece a lone closed sew line is opened again, since it does not run along the fold.
void openAtMirrorLine(PolylineMap& sewLines);

/// Makes the outline one closed line, joins and trims the sew lines, and attaches their ends.
void sewPointToBorderPoint(PolylineMap& outline, PolylineMap& sewLines, double factor, bool hasMirrorLine,
                           const TrimRules& trimming);

} // namespace OrvelSystem::Building
