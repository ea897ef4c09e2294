// Turns entities into parts of a piece just as they are drawn: no layers, no curve fitting, no grading.
#pragma once

#include "Model.h"
#include "garmentry/model/OrvelText.h"

#include <QString>

class QTextCodec;

#include <functional>
#include <string>
#include <string_view>

namespace OrvelSystem {
class Document;
class PieceEditor;
} // namespace OrvelSystem

namespace OrvelSystem::DXF {

/// Adds a piece with what `draw` puts into it. The name is in the system's 8-bit encoding.
void addDrawnPiece(Document& document, const std::string& name, const std::function<void(PieceEditor&)>& draw);

/// A contour through the vertices, unless there are fewer than two.
void draw(PieceEditor& editor, const Polyline& polyline);
/// An internal segment.
void draw(PieceEditor& editor, const Line& line);
/// The block's polylines, then its lines.
void drawLines(PieceEditor& editor, const Block& block);

/// A name or text of the file: UTF-8 where its bytes are valid UTF-8, as newer exporters write them, and otherwise in
/// the older encoding of the file, `fallback` or the compatibility codec.
QString decoded(std::string_view bytes, const QTextCodec* fallback);
QString decoded(std::string_view bytes);
OrvelText toOrvelText(const Text& text);
/// As above, with another wording.
OrvelText toOrvelText(const Text& text, std::string_view wording);

} // namespace OrvelSystem::DXF
