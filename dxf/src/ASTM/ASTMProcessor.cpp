/*
 * Sorts ASTM entities into the open block as they are read, and interprets the block's texts
 * later, when pieces are extracted. Notches wait as markers until the block ends, unless an
 * attribute links them to a layer first; curve points mark the latest stroke at once where they
 * can. Loose pieces have no block of their own in the file, so a name text or the end of the
 * section closes the one before.
 */
#include "ASTM/ASTMProcessor.h"

#include "Apparel/Annotation.h"
#include "Apparel/Markers.h"
#include "DrawnPieces.h"
#include "Tolerances.h"
#include "ValidationCurves.h"
#include "garmentry/model/PieceEditor.h"
#include "mainstay/Utility.h"

#include <QByteArrayView>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace OrvelSystem::DXF {

namespace {

constexpr Dialect kAstm{
    .settingsKey = "astm_import_options",
    .translationContext = "ASTMProcessor",
    .tolerance = kAstmMarkerReach,
    .lines = {.followsGrainLine = false, .closesPolylines = true},
    .spreadsRules = true,
    .marksValidationCurves = false,
};

/// The text that exporters put on a line that is not to be mirrored.
constexpr std::string_view kNotMirrored = "NM";

bool isNotch(int layer)
{
    return layer == Layer::Notch || (layer >= Layer::FirstShapedNotch && layer <= Layer::LastShapedNotch);
}

/// Makes notches of the vertices at a place on the lines of one layer. True when there were any.
bool dealNotch(Block& block, Point place, int layer)
{
    place.type = PointType::Notch;
    bool found = false;
    // The search goes on after a hit, so that every line of the layer that meets the place takes
    // the notch.
    const auto markLayer = [&](auto& lines) {
        for (auto& line : lines)
            found |= line.layer == layer && applyMarker(line, place, kAstm.tolerance);
    };
    markLayer(block.polylines);
    markLayer(block.lines);
    return found;
}

/// How closely a validation curve has to meet its design line, in the units that the file declares.
double getTolerance(const std::list<Section>& sections)
{
    // The dialect's reach stands when no text declares a known unit; of several declarations the
    // last one counts.
    double tolerance = kAstm.tolerance;
    for (const Section& section : sections) {
        for (const Text& text : section.texts) {
            Annotation annotation(text.text);
            // hasKey lets leading blanks count, so without this " UNITS: METRIC" would be passed
            // over.
            annotation.key = trimmed(annotation.key);
            if (annotation.colons != 1 || !annotation.hasKey("UNITS"))
                continue;
            if (annotation.value == "METRIC")
                tolerance = kAstmMetricMarkerReach;
            else if (annotation.value == "ENGLISH" || annotation.value == "IMPERIAL")
                tolerance = kAstmInchMarkerReach;
        }
    }
    return tolerance;
}

double rotationOf(std::string_view degrees)
{
    // Text that is no number gives 0, but an overflow such as "1e999" gives infinity, which must
    // not reach the piece's rotation.
    const double angle = toRadians(QByteArrayView(degrees).toDouble());
    return std::isfinite(angle) ? angle : 0.0;
}

} // namespace

ASTMProcessor::ASTMProcessor() : ApparelProcessor(kAstm) {}

void ASTMProcessor::onNewVertex(const ParseState& state)
{
    addDistinctVertex(toVertex(state));
}

void ASTMProcessor::onNewPoint(const ParseState& state)
{
    if (keepInternalPoint(state))
        return;
    const Polyline* latest = latestPolyline();
    if (isNotch(state.layer)) {
        keepMarker(state, PointType::Notch);
    } else if (state.layer == Layer::CurvePoint) {
        // After a validation curve the marker waits for onEndBlock, which tries the other
        // polylines, those of the cut line first.
        if (latest && isValidLine(*latest))
            keepMarker(state, PointType::Curve);
        else
            markLatestStroke(state, PointType::Curve);
    }
}

void ASTMProcessor::onNewATTDEF(const ParseState& state)
{
    const Annotation link(state.text);
    if (!openBlock() || link.colons == 0 || trimmed(link.key) != "Link")
        return;
    const int notchLayer = QByteArrayView(link.value).toInt();
    const Point place(state.x2, state.y2);

    auto& markers = openBlock()->points;
    // Searched from the back, so that of several notches at one place the latest is linked.
    const auto linked = std::find_if(markers.rbegin(), markers.rend(), [&](const Point& marker) {
        return marker.layer == notchLayer && coincide(marker, place);
    });
    // The marker goes only once a line has taken the notch; otherwise onEndBlock still has it to
    // place. A reverse iterator's base lies one past its element: for the marker at index 2,
    // `linked.base()` is at 3 and the base of the next one at 2, which is what erase needs.
    if (linked != markers.rend() && dealNotch(*openBlock(), place, state.layer))
        markers.erase(std::next(linked).base());
}

void ASTMProcessor::onNewText(const ParseState& state)
{
    if (state.text == kNotMirrored)
        return;
    // A remark is the piece's text as it stands, never a stamp.
    if (state.layer == Layer::Remark) {
        ApparelProcessor::onNewText(state);
        return;
    }
    // The piece is opened before its name text is passed on below, so that the text comes to the
    // new piece and not to the previous one.
    if (openSection() && openSection()->name == kEntitiesSection && trimmed(Annotation(state.text).key) == "Piece Name")
        beginLoosePiece(state);
    // A text that reads as a rule is used up here, even when no block is open to be stamped.
    if (!stamp(state, stampedRule(state.text)))
        ApparelProcessor::onNewText(state);
}

// The name has to be empty because extractPiece lets a block's name replace the one that dealText
// reads from the text.
void ASTMProcessor::beginLoosePiece(const ParseState& nameText)
{
    // Ending the previous piece first places its markers on its own lines.
    onEndBlock(nameText);
    onBeginBlock(nameText);
    // What a TEXT has for a name is its subclass or its layer; the piece is named by the wording.
    openBlock()->name.clear();
}

void ASTMProcessor::onEndSection(const ParseState& state)
{
    // No further name text follows the last loose piece, so it is ended here, while its section is
    // still open.
    onEndBlock(state);
    ApparelProcessor::onEndSection(state);
}

void ASTMProcessor::prepareSections()
{
    // This runs before extractPieces scales the geometry, so the tolerance and the coordinates are
    // both in the file's units.
    qualityValidationCurve(sections(), getTolerance(sections()));
}

// The piece name is cut after the first colon only: in "Piece Name: A:B" the key has 10
// characters, so the text from index 11 on, trimmed, gives "A:B".
void ASTMProcessor::dealText(const Text& text, DxfPiece& piece) const
{
    const Annotation annotation(text.text);
    if (!isAnnotationLayer(text.layer) || annotation.colons == 0) {
        piece.pieceTexts << toOrvelText(text);
    } else if (annotation.hasKey("SIZE")) {
        keepSizeText(annotation, piece.sizeTexts);
    } else if (annotation.hasKey("ROTATION")) {
        piece.rotation = rotationOf(annotation.value);
    } else if (annotation.hasKey("FLIP")) {
        if (annotation.value == "X")
            piece.symmetry = PieceEditor::AboutXAxis;
        else if (annotation.value == "Y")
            piece.symmetry = PieceEditor::AboutYAxis;
    } else if (!annotation.hasKey("TILT") && !annotation.hasKey(" FOLD")) {
        // A name may hold further colons.
        if (annotation.hasKey("PIECE NAME"))
            piece.pieceName = trimmed(std::string_view(text.text).substr(annotation.key.size() + 1));
        // The piece name is kept here as well, beside keys that no branch knows; TILT and " FOLD"
        // are dropped.
        piece.infoTexts << toOrvelText(text);
    }
}

} // namespace OrvelSystem::DXF
