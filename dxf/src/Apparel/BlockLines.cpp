#include "Apparel/BlockLines.h"

#include "PointsDrawnTwice.h"
#include "ValidationCurves.h"
#include "mainstay/Utility.h"

#include <cmath>
#include <utility>

namespace OrvelSystem::DXF {

namespace {

/// Other flags beside this one make a polyline something else than a plain closed line.
constexpr int kClosedFlags = 1;

PolylineMap& linesOfLayer(int layer, DxfPiece& piece)
{
    switch (layer) {
    case Layer::Boundary:
    case Layer::BoundaryValidation:
        return piece.outline;
    case Layer::SewLine:
    case Layer::SewLineValidation:
        return piece.sewLines;
    default:
        return piece.internalLines;
    }
}

void addAsPolyline(const Line& line, DxfPiece& piece)
{
    Polyline polyline;
    polyline.number = line.number;
    polyline.vertices = {line.start, line.end};
    addToPolylineMap(std::move(polyline), linesOfLayer(line.layer, piece));
}

/// The first grain line that asks for a turn gives it; further ones are drawn.
void dealGrainLine(const Line& line, DxfPiece& piece)
{
    if (std::abs(piece.rotation) <= kEpsilon)
        piece.rotation = std::atan2(line.end.y - line.start.y, line.end.x - line.start.x);
    else
        addAsPolyline(line, piece);
}

} // namespace

void dealLine(const Line& line, const LineRules& rules, DxfPiece& piece)
{
    switch (line.layer) {
    case Layer::GradeReference:
        piece.referenceLine = line;
        break;
    case Layer::MirrorLine:
        piece.mirrorLine = line;
        break;
    case Layer::GrainLine:
        if (rules.followsGrainLine)
            dealGrainLine(line, piece);
        break;
    default:
        if (line.layer != Layer::Ignored && !isValidationLayer(line.layer))
            addAsPolyline(line, piece);
    }
}

void dealPolyline(Polyline polyline, const LineRules& rules, DxfPiece& piece)
{
    const int layer = polyline.layer;
    if (polyline.vertices.size() < 2 || layer == Layer::GradeReference || layer == Layer::GrainLine ||
        layer == Layer::Ignored)
        return;
    if (layer == Layer::InternalLine && isOverLine(polyline, piece.outline)) {
        // Only what repeats the cut line is left out: where the line leaves it, it is a line of the piece.
        const std::size_t rank = piece.internalLines.size() + piece.droppedLines.size() + 1;
        std::optional<Polyline> leaving = partLeaving(polyline, piece.outline);
        if (!leaving) {
            piece.droppedLines.push_back(rank);
            return;
        }
        piece.trimmedLines.push_back(rank);
        polyline = std::move(*leaving);
    }

    PolylineMap& lines = linesOfLayer(layer, piece);
    const bool isOutline = &lines == &piece.outline;
    // An outline closed by its flag is the same line as one that repeats its first vertex, in every dialect: only
    // so does its last step, back to the start, pair with the same step of the other sizes.
    if ((isOutline || rules.closesPolylines) && polyline.flags == kClosedFlags && !isClosed(polyline))
        polyline.vertices.push_back(polyline.vertices.front());

    if (isValidationLayer(layer))
        optimizeCurve(polyline, lines, drawnTwiceDistance(sizeOf(piece.outline)));
    else
        addToPolylineMap(std::move(polyline), lines);
}

} // namespace OrvelSystem::DXF
