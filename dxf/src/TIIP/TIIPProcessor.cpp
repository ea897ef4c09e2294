/*
 * Builds the open block's polylines, lines and points from a TIIP file's entities. For polylines,
 * vertices and lines the handlers read the codes first, since these decide the layer and whether
 * points are kept as internal points too. Point entities go by their layer alone. A text is tried
 * as a rule stamp before it is handled as text, and dealText sorts texts into the piece's lists.
 */
#include "TIIP/TIIPProcessor.h"

#include "Apparel/Annotation.h"
#include "Apparel/Markers.h"
#include "DrawnPieces.h"
#include "TIIP/TIIPCodes.h"
#include "Tolerances.h"

#include <utility>

namespace OrvelSystem::DXF {

namespace {

constexpr Dialect kTiip{
    .settingsKey = "tiip_import_options",
    .translationContext = "TIIPProcessor",
    .tolerance = kMarkerReach,
    .lines = {.followsGrainLine = true, .closesPolylines = false},
    .spreadsRules = false,
    .marksValidationCurves = true,
};

constexpr short kCurvePointCode = 2;
constexpr short kFirstInternalPointCode = 9;
constexpr short kLastInternalPointCode = 11;

// Vertices pass their second code here, lines their first.
bool isInternalPointCode(short code)
{
    return code >= kFirstInternalPointCode && code <= kLastInternalPointCode;
}

constexpr int kCodesGroup = 2;

/// The codes stand in group code 2; some exporters put them in a comment or in place of the layer instead.
/// Without a first code the others mean nothing.
TIIPCodes codesOf(const ParseState& state)
{
    const auto inGroup = state.otherCodes.find(kCodesGroup);
    const TIIPCodes codes = parseTIIPCode(inGroup != state.otherCodes.end() ? inGroup->second : state.name);
    return codes[0] >= 1 ? codes : TIIPCodes{};
}

int layerOf(const ParseState& state, const TIIPCodes& codes)
{
    // The entity's own layer counts only without a first code: an unknown one such as 12 gives
    // layer 0.
    return codes[0] != 0 ? TiipLayer(codes) : state.layer;
}

} // namespace

TIIPProcessor::TIIPProcessor() : ApparelProcessor(kTiip) {}

void TIIPProcessor::onBeginPolyline(const ParseState& state)
{
    if (openBlock())
        beginPolyline(layerOf(state, codesOf(state)), state.flags);
}

void TIIPProcessor::onNewVertex(const ParseState& state)
{
    if (!openPolyline())
        return;
    const TIIPCodes codes = codesOf(state);
    Point vertex = toVertex(state);
    if (codes[1] == kCurvePointCode) {
        vertex = toPoint(state);
        vertex.type = PointType::Curve;
    }
    // Set after the curve case, which replaces the whole vertex and would lose the layer.
    vertex.layer = layerOf(state, codes);
    // The vertex is copied here before the move below, so an internal point stays a vertex of its
    // polyline as well.
    if (isInternalPointCode(codes[1]))
        openBlock()->extraPoints.push_back(vertex);
    addDistinctVertex(std::move(vertex));
}

void TIIPProcessor::onNewLine(const ParseState& state)
{
    if (!openBlock())
        return;
    const TIIPCodes codes = codesOf(state);
    Line line = toLine(state);
    line.layer = layerOf(state, codes);

    auto& internalPoints = openBlock()->extraPoints;
    if (isInternalPointCode(codes[0]))
        internalPoints.insert(internalPoints.end(), {line.start, line.end});
    // A line without length is kept as a point, not as a line.
    if (coincide(line.start, line.end))
        internalPoints.push_back(line.start);
    else
        addLine(std::move(line));
}

void TIIPProcessor::onNewPoint(const ParseState& state)
{
    if (state.layer == Layer::CurvePoint)
        keepMarker(state, PointType::Curve);
    else if (state.layer == Layer::Notch)
        keepMarker(state, PointType::Notch);
}

void TIIPProcessor::onNewText(const ParseState& state)
{
    if (!stamp(state, stampedRule(state.text)))
        ApparelProcessor::onNewText(state);
}

void TIIPProcessor::dealText(const Text& text, DxfPiece& piece) const
{
    if (!isAnnotationLayer(text.layer)) {
        piece.pieceTexts << toOrvelText(text);
        return;
    }
    const Annotation annotation(text.text);
    // Sizes are tested first because their text may hold several colons; other annotations need
    // exactly one, or they are dropped. With the key PIECE, "PIECE: A" becomes "PIECE NAME: A".
    if (annotation.colons > 0 && annotation.hasKey("SIZE"))
        keepSizeText(annotation, piece.sizeTexts);
    else if (annotation.colons != 1)
        return;
    else if (annotation.hasKey("COMMENT"))
        piece.pieceTexts << toOrvelText(text, annotation.value);
    else if (annotation.hasKey("PIECE"))
        piece.infoTexts << toOrvelText(text, "PIECE NAME" + text.text.substr(annotation.key.size()));
    else
        piece.infoTexts << toOrvelText(text);
}

} // namespace OrvelSystem::DXF
