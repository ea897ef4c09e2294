/*
 * Swaps the vertices of each coarsely curved polyline, in place, for the run of points that a
 * spline resampling returns. Triples of consecutive vertices are tested for a bend, and two bends
 * select the line. The new points are graded while the old vertices still stand, because their
 * size offsets are worked out from those.
 */
#include "AAMA/CurvePointInsertion.h"

#include "Building/VertexGrading.h"
#include "Source/BSpline.h"
#include "Source/InfoPoint.h"
#include "Tolerances.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace OrvelSystem::DXF {

namespace {

bool isCoarseBend(const Point& previous, const Point& vertex, const Point& next)
{
    // A lone curve point between two corners is no bend.
    if (!isCurvePoint(vertex) || !(isCurvePoint(previous) || isCurvePoint(next)))
        return false;
    if (coincide(previous, next) || coincide(previous, vertex) || coincide(vertex, next))
        return false;
    const double bend = std::abs(Geometry::InfoPoint(&vertex, &previous, &next).Angle_Virage);
    return bend > kLeastBend && bend < kMostBend;
}

bool isCoarseCurve(const Polyline& line)
{
    int bends = 0;
    // Neither end is ever the middle of a triple, so a line needs four vertices to reach two
    // bends.
    for (std::size_t i = 2; i < line.vertices.size(); ++i)
        bends += isCoarseBend(line.vertices[i - 2], line.vertices[i - 1], line.vertices[i]);
    return bends >= 2 && !isClosed(line);
}

/// `points` holds the given vertices, in order, with new points between them.
void gradeNewPoints(const std::vector<Point>& given, std::vector<Point>& points)
{
    auto point = points.begin();
    for (std::size_t i = 1; i < given.size(); ++i) {
        Point from = given[i - 1];
        Point to = given[i];
        // A vertex without offsets stays where it is.
        const std::size_t sizes = std::max(from.sizeOffsets.size(), to.sizeOffsets.size());
        from.sizeOffsets.resize(sizes);
        to.sizeOffsets.resize(sizes);
        // One iterator runs through all spans: it halts on the point at `to`, which the next round
        // skips as its `from`. Were `to` not among the points, this span would use up all that are
        // left.
        for (; point != points.end() && !coincide(*point, to); ++point)
            if (!coincide(*point, from))
                Calcule_Gradation_Intermediaire(from, to, *point);
    }
}

} // namespace

void insertPointToCurve(PolylineMap& lines)
{
    for (auto& [number, line] : lines) {
        if (!isCoarseCurve(line))
            continue;
        std::vector<Point> points = Geometry::BSpline::resample(line.vertices);
        gradeNewPoints(line.vertices, points);
        line.vertices = std::move(points);
    }
}

} // namespace OrvelSystem::DXF
