/*
 * Sets up the AAMA dialect and sorts its points and texts as they are read. A point that is not
 * kept as an internal one is handled by its layer: notches are stored for later, while turn and
 * curve points mark the latest stroke and so must come after it. Texts are tried as rule stamps
 * before the base class gets them.
 */
#include "AAMA/AAMAProcessor.h"

#include "AAMA/CurvePointInsertion.h"
#include "Apparel/Annotation.h"
#include "Apparel/Markers.h"
#include "DrawnPieces.h"
#include "Tolerances.h"

#include <QByteArrayView>

namespace OrvelSystem::DXF {

namespace {

constexpr Dialect kAama{
    .settingsKey = "aama_import_options",
    .translationContext = "AAMAProcessor",
    .tolerance = kMarkerReach,
    .lines = {.followsGrainLine = true, .closesPolylines = true},
    .spreadsRules = true,
    .marksValidationCurves = true,
};

/// Here "#12" is a stamp as well as "# 12".
std::optional<int> ruleOf(std::string_view text)
{
    // A text such as "#12" gets past this line and yields 12 below, whereas "#A" fails the
    // conversion and is no rule.
    if (const auto rule = stampedRule(text); rule || !text.starts_with('#'))
        return rule;
    bool isNumber = false;
    const int rule = QByteArrayView(text.substr(1)).toInt(&isNumber);
    return isNumber ? std::optional(rule) : std::nullopt;
}

} // namespace

AAMAProcessor::AAMAProcessor() : ApparelProcessor(kAama) {}

void AAMAProcessor::onNewPoint(const ParseState& state)
{
    if (keepInternalPoint(state))
        return;
    if (state.layer == Layer::Notch) {
        // Cut at the end of the block, when every line that it may lie on is known.
        keepMarker(state, PointType::Notch);
    } else if (state.layer == Layer::TurnPoint) {
        markLatestStroke(state, PointType::Turn);
    } else if (state.layer == Layer::CurvePoint) {
        markLatestStroke(state, PointType::Curve);
    }
}

void AAMAProcessor::onNewText(const ParseState& state)
{
    // A remark is the piece's text as it stands, never a stamp.
    if (state.layer == Layer::Remark || !stamp(state, ruleOf(state.text)))
        ApparelProcessor::onNewText(state);
}

void AAMAProcessor::dealText(const Text& text, DxfPiece& piece) const
{
    const Annotation annotation(text.text);
    // Sizes are tested first, because "SIZE: M" has one colon and would otherwise land among the
    // info texts. An annotation with no colon, or with several, is plain piece text.
    if (isAnnotationLayer(text.layer) && annotation.colons > 0 && annotation.hasKey("SIZE"))
        keepSizeText(annotation, piece.sizeTexts);
    else if (!isAnnotationLayer(text.layer) || annotation.colons != 1)
        piece.pieceTexts << toOrvelText(text);
    else
        piece.infoTexts << toOrvelText(text);
}

void AAMAProcessor::finishPieces(std::vector<DxfPiece>& pieces) const
{
    for (DxfPiece& piece : pieces)
        insertPointToCurve(piece.internalLines);
}

} // namespace OrvelSystem::DXF
