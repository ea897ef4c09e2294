// Brings the free ends of a piece's sew lines onto its outline, so that the two meet at vertices.
#pragma once

#include "Building/Polyline.h"
#include "Building/SewLineOverlaps.h"

#include <cstddef>
#include <limits>
#include <utility>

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

/// An end nearer than this lies on the outline. `factor` is the length of one unit of the file.
double nearDistance(double factor);
/// An end this far from the outline is left alone.
double farDistance(double factor);
/// A sew line whose ends all but meet has no free end. So has one without vertices.
bool hasFreeEnds(const Polyline& sewLine);

double distancePoint2Line(const Point& p, const Point& a, const Point& b);
/// The foot of the perpendicular from p on the line ab.
Point droopPointInLine(const Point& a, const Point& b, const Point& p);

/// Makes curves end at the vertex if the end lies on it, and tells whether it does.
bool markIfMet(Point& vertex, const Point& end);
/// Whether p is nearer to each end of the segment ab than they are to each other.
bool liesOver(const Point& p, const Point& a, const Point& b);

/// Finds the nearest segment of each end. Curves of the outline are made to end at a vertex that an end lies on.
void linePoints(PolylineMap& outline, SewLineEnd& start, SewLineEnd& end);

/// A search like linePoints, for an importer that has its own.
using EndLocator = void (*)(PolylineMap& outline, SewLineEnd& start, SewLineEnd& end);

/// The two ends of a sew line, which must have vertices, with their places on the outline.
std::pair<SewLineEnd, SewLineEnd> locateEnds(PolylineMap& outline, const Polyline& sewLine,
                                             EndLocator locate = linePoints);

/// Moves the end to its foot on its segment, unless that is less than a millimetre away. True when it moved.
bool projectEnd(const PolylineMap& outline, SewLineEnd& end);

/// Makes the given ends vertices of their segments; two on one segment are ordered along it.
void insertEnds(PolylineMap& outline, const SewLineEnd* start, const SewLineEnd* end);

/// For a piece's only sew line: ends a little off the outline are extended to it.
void oneSewPointToBorderPoint(PolylineMap& outline, PolylineMap& sewLines, double factor);

/// For several sew lines: only ends that lie on the outline are taken, and a closed line ends the work.
void multiSewPointToBorderPoint(PolylineMap& outline, const PolylineMap& sewLines, double factor,
                                EndLocator locate = linePoints);

/// On a half piece a lone closed sew line is opened again, since it does not run along the fold.
void openAtMirrorLine(PolylineMap& sewLines);

/// Makes the outline one closed line, joins and trims the sew lines, and attaches their ends.
void sewPointToBorderPoint(PolylineMap& outline, PolylineMap& sewLines, double factor, bool hasMirrorLine,
                           const TrimRules& trimming);

} // namespace OrvelSystem::Building
