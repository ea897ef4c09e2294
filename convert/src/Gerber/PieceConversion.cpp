/*
 * Grades each line's dots in the piece's own sizes and in file units, and only then moves the
 * result to the sizes of the nest and to centimetres. Dots with a rule get their deltas from it,
 * turned to their axis if they name one; the others take theirs from graded neighbours. The
 * finished polylines are filed in the record by the kind of their line.
 */
#include "Gerber/PieceConversion.h"

#include "Gerber/CurveRuns.h"
#include "Gerber/LineJoining.h"
#include "GradeInterpolation.h"

#include <algorithm>
#include <iterator>

namespace OrvelSystem::Converter {
namespace {

/// The movement of a rule from the piece's base size to each of its sizes; none for a rule that it lacks.
Deltas ggtpiece_get_grading_delta(const ggtpiece_piece& piece, int ruleId)
{
    Deltas deltas(piece.sizes.size());
    const auto rule = piece.rules.find(ruleId);
    // A base size outside the list would let the two walks below start beyond the deltas.
    if (rule == piece.rules.end() || !piece.hasBaseSize())
        return deltas;
    const auto stepAfter = [&](std::size_t size) { return rule->second[piece.intervals[size]]; };
    // The base size stays put, and the steps add up away from it. With base size 1 of three,
    // intervals 0 and 1 and the rule (10, 0), (20, 0), size 0 gets (-10, 0) and size 2 gets (20,
    // 0).
    for (std::size_t size = piece.base_size; size > 0; --size)
        deltas[size - 1] = deltas[size] - stepAfter(size - 1);
    for (std::size_t size = piece.base_size + 1; size < deltas.size(); ++size)
        deltas[size] = deltas[size - 1] + stepAfter(size - 1);
    return deltas;
}

/// Turns the deltas so that their x runs along the first stroke of the internal line numbered `axis`.
void ggtpiece_rotate_grading_vector(Deltas& deltas, const ggtpiece_piece& piece, int axis)
{
    if (axis == 0)
        return;
    // The outline stands first and cannot serve as an axis, so the search begins behind it. The
    // piece must have at least that one line.
    const auto line = std::ranges::find(piece.lines.begin() + 1, piece.lines.end(), axis, &tag_ggtpiece_line::number);
    if (line == piece.lines.end() || line->dots.size() < 2 || line->dots[0].position == line->dots[1].position)
        return;
    // The y and x of the unit vector are the sine and cosine of the stroke's angle: along a stroke
    // in the direction of y, (10, 0) becomes (0, 10).
    const Point2D direction = (line->dots[1].position - line->dots[0].position).normalized();
    for (Point2D& delta : deltas) {
        delta.rotate(direction.y, direction.x);
        delta = truncated(delta);
    }
}

/// The deltas of each dot in the piece's own sizes.
std::vector<Deltas> gradeDots(const ggtpiece_piece& piece, const std::vector<tag_ggtpiece_dot>& dots)
{
    std::vector<Deltas> deltas(dots.size());
    const auto isGraded = [&dots](std::size_t i) { return !dots[i].ungraded; };
    // Graded dots get a pass of their own, since an ungraded one may depend on a graded dot that
    // comes after it.
    for (std::size_t i = 0; i < dots.size(); ++i) {
        if (isGraded(i)) {
            deltas[i] = ggtpiece_get_grading_delta(piece, dots[i].rule);
            ggtpiece_rotate_grading_vector(deltas[i], piece, dots[i].axis);
        }
    }
    forEachUngraded(dots.size(), isGraded, [&](std::size_t i, std::size_t before, std::size_t after) {
        // A closed line repeats its first dot. Where that is its only graded one, the whole line moves with it.
        const bool oneAnchor = dots[before].position == dots[after].position && deltas[before] == deltas[after];
        deltas[i] = oneAnchor ? deltas[after]
                              : ORVELGrade_Interpoliert(dots[before].position, deltas[before], dots[after].position,
                                                        deltas[after], dots[i].position);
    });
    return deltas;
}

Polyline convert2Polyline(const ggtpiece_piece& piece, const tag_ggtpiece_line& line, NestSizes nest)
{
    const std::vector<Deltas> deltas = gradeDots(piece, line.dots);
    Polyline polyline;
    polyline.number = line.number;
    polyline.vertices.reserve(line.dots.size());
    for (std::size_t i = 0; i < line.dots.size(); ++i) {
        Point& vertex = polyline.vertices.emplace_back(ggtpiece_get_cm(line.dots[i].position));
        vertex.type = line.dots[i].type;
        vertex.sizeOffsets.resize(nest.count);
        for (int size = 0; size < nest.count; ++size) {
            // Lines up the two base sizes. In a nest of five with base 2, a piece of three sizes
            // with base 1 fills nest sizes 1 to 3; sizes 0 and 4 give -1 and 3, which it lacks,
            // and keep their initial offset.
            const int ownSize = size - nest.base + piece.base_size;
            if (ownSize >= 0 && ownSize < std::ssize(deltas[i]))
                vertex.sizeOffsets[size] = ggtpiece_get_cm(deltas[i][ownSize]);
        }
    }
    return polyline;
}

/// A mirror line that starts where the outline does is turned round.
void setMirrorLine(converterpiece& record, const std::vector<Point>& vertices, const tag_ggtpiece_line& outline)
{
    if (vertices.size() < 2)
        return;
    record.mirrorLine = {{}, vertices.front(), vertices.back(), 1};
    // Both points went through the same conversion, so equal file units compare equal here.
    if (!outline.dots.empty() && ggtpiece_get_cm(outline.dots.front().position) == vertices.front())
        std::swap(record.mirrorLine.start, record.mirrorLine.end);
}

} // namespace

converterpiece convertPiece(const ggtpiece_piece& piece, NestSizes nest)
{
    converterpiece record;
    record.name = piece.name;
    record.addInfo("PIECE NAME:" + piece.name);
    record.addInfo("DESCRIPTION:" + piece.description);
    record.addInfo("CATEGORY:" + piece.category);

    for (const tag_ggtpiece_line& line : piece.lines) {
        const GerberLineKind kind = line.kind();
        // Joining looks at a line's first and last vertex, so a line without dots must not get
        // that far.
        if (kind == GerberLineKind::Grain || line.dots.empty())
            continue;
        Polyline polyline = convert2Polyline(piece, line, nest);
        insertCurvePoint(polyline, piece.use_bspline);
        // Each dot of a hole line becomes a hole by itself. A sew line without a number ends up
        // among the internal lines, as does any other letter.
        if (kind == GerberLineKind::Outline)
            add2PolylineMap(record.outlines, std::move(polyline));
        else if (kind == GerberLineKind::Holes)
            std::ranges::move(polyline.vertices, std::back_inserter(record.holes));
        else if (kind == GerberLineKind::Mirror)
            setMirrorLine(record, polyline.vertices, piece.lines.front());
        else if (kind == GerberLineKind::Sew && line.number != kGerberUnnumbered)
            connectTo(record.sewLines, std::move(polyline));
        else
            add2Interline(record, std::move(polyline));
    }
    return record;
}

} // namespace OrvelSystem::Converter
