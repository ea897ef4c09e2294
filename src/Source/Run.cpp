/*
 * Measures and searches a run through its pointers. Lookups by position share findPointAt, and so
 * one test of equality; the nearest and the crossing segment are found by walking consecutive
 * pairs.
 */
#include "Source/Run.h"

#include "Source/Errors.h"
#include "Source/Geometries2D.h"

#include <limits>
#include <stdexcept>

namespace OrvelSystem::Geometry {
namespace {

auto findPointAt(PointRun run, Point2D p)
{
    return std::find_if(run.begin(), run.end(), [&p](const Point* point) { return isSamePos(*point, p); });
}

} // namespace

double Longueur_Du_Chemin(PointRun run)
{
    if (run.empty())
        throw std::out_of_range("an empty run has no length");
    double length = 0.0;
    for (std::size_t i = 1; i < run.size(); ++i)
        length += Distance(*run[i - 1], *run[i]);
    return length;
}

int AvoirIndex(PointRun run, Point2D p)
{
    // A failed search yields the size, which is cut to the last index; an empty run gives -1.
    return std::min(static_cast<int>(findPointAt(run, p) - run.begin()), lastIndex(run));
}

bool findSamePointFromList(PointRun run, Point2D p)
{
    return findPointAt(run, p) != run.end();
}

int Indice_Vecteur_Debut(Point2D p, PointRun run)
{
    ORVEL_REQUIRE(run.size() >= 2);
    int nearest = 0;
    double best = std::numeric_limits<double>::max();
    for (int i = 0; i < lastIndex(run); ++i) {
        const double squaredDistance = squaredDistanceToSegment(p, *run[i], *run[i + 1]);
        // The strict comparison keeps the first of equally near segments.
        if (squaredDistance < best) {
            best = squaredDistance;
            nearest = i;
        }
    }
    // On a tie between the two ends the later index wins.
    return Distance(p, *run[nearest]) < Distance(p, *run[nearest + 1]) ? nearest : nearest + 1;
}

bool Intersection_Composante(PointRun run, Point2D a, Point2D b, Point& hit)
{
    const Segment chord(a, b);
    Segment edge;
    for (int i = 1; i < lastIndex(run); ++i) {
        // One edge serves the whole loop: moveTo changes the positions and copies no offsets.
        edge.A.moveTo(*run[i]);
        edge.B.moveTo(*run[i + 1]);
        if (Intersecte_En_Un_Point(edge, chord, hit))
            return true;
    }
    return false;
}

} // namespace OrvelSystem::Geometry
