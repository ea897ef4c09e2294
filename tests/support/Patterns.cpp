/*
 * Builds graded pieces from base positions and steps per size, and reads their geometry back in a
 * chosen size. The builders fill a PieceContents, where the paths and marks hold the base size and
 * the offsets of the other sizes are kept by point id, and make a new Piece of it. A further line
 * is therefore added to a copy of the contents, and the given piece stays as it was. The measuring
 * functions return chains and points by value.
 */
#include "support/Patterns.h"

#include <algorithm>

namespace OrvelSystem::Testing {
namespace {

// Stores one offset for each size in the nest's order, the base included. In the standard nest a
// step of (1, 2) gives (-2, -4), (-1, -2), (0, 0), (1, 2), (2, 4).
void grade(PieceContents& contents, Id point, Point2D step)
{
    std::vector<Point2D> offsets;
    for (const SizeNumber size : contents.nest.sizeNumberList())
        offsets.push_back(step * stepOf(size));
    contents.setOffsets(point, offsets);
}

Path& addPath(PieceContents& contents, Path::Role role, const std::vector<GradedPoint>& points)
{
    // An outline is closed; a path of another role stays open.
    Path path{role, role == Path::Role::Outline};
    for (const GradedPoint& point : points) {
        path.vertices.push_back({point.position});
        // The offsets hang on the id of the vertex, so it must exist before it can be graded.
        grade(contents, path.vertices.back().id, point.step);
    }
    return contents.base.paths.emplace_back(path);
}

MATCHER_P2(liesWithin, tolerance, expected, "")
{
    return arg.distance(expected) <= tolerance;
}

} // namespace

int stepOf(SizeNumber size)
{
    return size.value - GradingNest::standard().mediumSize().value;
}

std::shared_ptr<Piece> gradedRectangle(double width, double height, Point2D corner)
{
    // Steps in x go to the right side and steps in y to the top: 40 by 60 in M becomes 42 by 64 in
    // XL.
    return gradedPolygon({{corner},
                          {corner.translated(width, 0), {1, 0}},
                          {corner.translated(width, height), {1, 2}},
                          {corner.translated(0, height), {0, 2}}});
}

std::shared_ptr<Piece> gradedPolygon(const std::vector<GradedPoint>& corners)
{
    PieceContents contents;
    contents.nest = GradingNest::standard();
    addPath(contents, Path::Role::Outline, corners);
    return std::make_shared<Piece>(contents);
}

std::shared_ptr<Piece> gradedBodice(Point2D corner)
{
    PieceContents contents = gradedPolygon({{{0, 0}},
                                            {{30, 0}, {1, 0}},
                                            {{30, 35}, {1, 0.5}},
                                            {{23, 43}, {0.6, 0.7}},
                                            {{24, 56}, {0.5, 1}},
                                            {{8, 60}, {0.2, 1}},
                                            {{0, 52}, {0, 0.8}}})
                                 ->contents();
    std::vector<Vertex>& vertices = contents.base.outline()->vertices;
    // The control shapes the edge that leaves this vertex, and is graded under the edge's id, not
    // the vertex's.
    const auto bend = [&](Vertex& from, GradedPoint control) {
        from.control = control.position;
        grade(contents, from.edge, control.step);
    };
    bend(vertices[2], {{24, 36}, {0.6, 0.7}});
    bend(vertices[3], {{22, 50}, {0.6, 0.7}});
    bend(vertices[5], {{7, 52}, {0.2, 0.8}});
    vertices[3].category = OrvelPoint::Category::OnCurve;
    vertices[2].notch = Notch();
    grade(contents, contents.base.marks.emplace_back(Mark{{12, 30}, Mark::Role::Hole}).id, {0.4, 0.5});

    contents.name = "FRONT";
    // Moved last, so that the coordinates above can count from the start of the hem.
    contents.transform(Transform2D::translation(corner));
    return std::make_shared<Piece>(contents);
}

std::shared_ptr<Piece> withInternalLine(const std::shared_ptr<Piece>& piece, const std::vector<GradedPoint>& points)
{
    return withLine(piece, Path::Role::Internal, points);
}

std::shared_ptr<Piece> withLine(const std::shared_ptr<Piece>& piece, Path::Role role,
                                const std::vector<GradedPoint>& points)
{
    PieceContents contents = piece->contents();
    addPath(contents, role, points);
    return std::make_shared<Piece>(contents);
}

Chain outline(const std::shared_ptr<Piece>& piece, SizeNumber size)
{
    const Shape shape = piece->shape(size);
    // A piece without an outline gives an empty chain, not a failure.
    return shape.outline() ? shape.outline()->chain() : Chain();
}

std::vector<Chain> internalLines(const std::shared_ptr<Piece>& piece, SizeNumber size)
{
    const Shape shape = piece->shape(size);
    std::vector<Chain> lines;
    std::ranges::transform(shape.pathsOf(Path::Role::Internal), std::back_inserter(lines), &Path::chain);
    return lines;
}

std::vector<Point2D> outlinePoints(const std::shared_ptr<Piece>& piece, SizeNumber size)
{
    std::vector<Point2D> points;
    if (const Shape shape = piece->shape(size); shape.outline())
        std::ranges::transform(shape.outline()->vertices, std::back_inserter(points), &Vertex::position);
    return points;
}

Id pointAt(const std::shared_ptr<Piece>& piece, Point2D position, double tolerance)
{
    Id found;
    piece->base().forEachPoint([&](Id id, Point2D point) {
        // The control point of a curve comes under its edge's id and is passed over. The first
        // match wins, even if a later point lies nearer.
        if (!found && point.distance(position) <= tolerance && !piece->base().edge(id))
            found = id;
    });
    return found;
}

double deviation(const Chain& a, const Chain& b)
{
    double furthest = 0.0;
    // Measured both ways, as one is not enough: if b is the first half of a 10 cm line a, its
    // points all lie on a, but the far end of a is 5 cm from b.
    for (const auto& [from, to] : {std::pair(&a, &b), std::pair(&b, &a)}) {
        for (const Point2D point : from->flattened())
            furthest = std::max(furthest, to->distanceFrom(point));
    }
    return furthest;
}

testing::Matcher<Point2D> isAt(Point2D expected, double tolerance)
{
    return liesWithin(tolerance, expected);
}

} // namespace OrvelSystem::Testing
