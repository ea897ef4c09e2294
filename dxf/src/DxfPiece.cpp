/*
 * Holds the steps that change a whole piece record in place and the tests that compare its lines.
 * Most of them loop over kLineKinds, so outline, sew lines and internal lines are treated alike.
 * isOverLine and partLeaving find where a line repeats others, both within the tolerance
 * kOnTheOutline.
 */
#include "DxfPiece.h"

#include "Building/CurvePoints.h"
#include "Source/CrbeLissage/Distances.h"
#include "Tolerances.h"

#include <algorithm>
#include <ranges>

namespace OrvelSystem::DXF {

namespace {

/// For each kind of line, how many vertices that every size draws each of the copy's lines has, in the file's order.
std::vector<std::vector<std::size_t>> structureOf(const DxfPiece& copy)
{
    // An outline of 40 design vertices, no sew lines and two internal lines of 2 give {{40}, {},
    // {2, 2}}. A kind without lines still gets its empty list, so the kinds stay in step between
    // copies.
    std::vector<std::vector<std::size_t>> structure;
    for (const auto kind : kLineKinds) {
        std::vector<std::size_t>& counts = structure.emplace_back();
        for (const Polyline& line : (copy.*kind) | std::views::values)
            counts.push_back(static_cast<std::size_t>(std::ranges::count_if(line.vertices, isDesignVertex)));
    }
    return structure;
}

} // namespace

bool isDesignVertex(const Point& vertex)
{
    return !vertex.fromValidationCurve && !vertex.betweenVertices;
}

// Compares counts alone, not positions, since those differ from size to size.
bool drawnAlike(const std::vector<DxfPiece>& copies)
{
    if (copies.size() < 2)
        return false;
    const std::vector<std::vector<std::size_t>> first = structureOf(copies.front());
    return std::ranges::all_of(copies, [&](const DxfPiece& copy) { return structureOf(copy) == first; });
}

// The vertices are copied, so later changes to the lines leave the import points as they were. A
// second call would append them again.
void setPieceTemPoint(std::vector<DxfPiece>& pieces)
{
    for (DxfPiece& piece : pieces)
        for (const auto kind : kLineKinds)
            for (const Polyline& line : piece.*kind | std::views::values)
                piece.importPoints.insert(piece.importPoints.end(), line.vertices.begin(), line.vertices.end());
}

void changePieceLineType(DxfPiece& piece)
{
    for (const auto kind : kLineKinds)
        changePointType(piece.*kind, kStraightStroke);
}

void translate(DxfPiece& piece, Point2D shift)
{
    // Fits vertices, points and texts alike, as it needs only x and y. Passing a point of the
    // piece as the shift brings that point to the origin: with (10, 5), a vertex at (12, 5) lands
    // on (2, 0).
    const auto move = [&](auto& item) {
        item.x -= shift.x;
        item.y -= shift.y;
    };
    move(piece.mirrorLine.start);
    move(piece.mirrorLine.end);
    for (const auto kind : kLineKinds)
        for (Polyline& line : piece.*kind | std::views::values)
            std::ranges::for_each(line.vertices, move);
    std::ranges::for_each(piece.internalPoints, move);
    std::ranges::for_each(piece.infoTexts, move);
    std::ranges::for_each(piece.pieceTexts, move);
}

bool isOverLine(const Polyline& line, const PolylineMap& lines)
{
    const std::vector<Point>& own = line.vertices;
    // Equal counts are tested first, so index 1 exists in the other line too.
    return own.size() >= 2 && std::ranges::any_of(lines | std::views::values, [&](const Polyline& other) {
               return other.vertices.size() == own.size() && isSamePos(other.vertices[0], own[0], kOnTheOutline) &&
                      isSamePos(other.vertices[1], own[1], kOnTheOutline);
           });
}

std::optional<Polyline> partLeaving(const Polyline& line, const PolylineMap& lines)
{
    const auto onLines = [&](Point2D p) {
        return std::ranges::any_of(lines | std::views::values, [&](const Polyline& other) {
            const std::vector<Point>& v = other.vertices;
            for (std::size_t i = 0; i + 1 < v.size(); ++i)
                if (Geometry::Distance_Vecteur_Segment(p, v[i], v[i + 1]) <= kOnTheOutline)
                    return true;
            // A line of one vertex has no segment, so the distance to that vertex counts. A line
            // without vertices is near nothing.
            return v.size() == 1 && Distance(p, v.front()) <= kOnTheOutline;
        });
    };
    // A step runs along the lines where both its ends and its middle lie on them.
    const std::vector<Point>& vertices = line.vertices;
    std::optional<std::size_t> first, last;
    for (std::size_t i = 0; i + 1 < vertices.size(); ++i)
        if (!onLines(vertices[i]) || !onLines(vertices[i + 1]) || !onLines((vertices[i] + vertices[i + 1]) / 2.0)) {
            // The first leaving step fixes the start and each later one moves the end. Where steps
            // 1 and 3 of a line leave, first is 1 and last is 4, so step 2 is kept as well
            // although it runs along the lines.
            if (!first)
                first = i;
            last = i + 1;
        }
    // Fewer than two vertices make no step, so such a line ends here too.
    if (!first)
        return std::nullopt;
    // Starts from a copy so that everything but the vertices carries over from the line.
    Polyline part = line;
    part.vertices.assign(vertices.begin() + static_cast<std::ptrdiff_t>(*first),
                         vertices.begin() + static_cast<std::ptrdiff_t>(*last) + 1);
    return part;
}

} // namespace OrvelSystem::DXF
