/*
 * Makes pieces straight from drawn entities and turns the file's bytes into text. addDrawnPiece
 * creates a piece, has a callback fill it through an editor, and adds it to the document
 * afterwards; the draw functions suit such a callback.
 */
#include "DrawnPieces.h"

#include "garmentry/model/Document.h"
#include "garmentry/model/OrvelContour.h"
#include "garmentry/model/OrvelPoint.h"
#include "garmentry/model/Piece.h"
#include "garmentry/model/PieceEditor.h"
#include "mainstay/OrvelApplication.h"

#include <QStringDecoder>
#include <QTextCodec>

#include <memory>

namespace OrvelSystem::DXF {

namespace {

std::shared_ptr<OrvelPoint> keyPointAt(const Point& vertex)
{
    return std::make_shared<OrvelPoint>(vertex.x, vertex.y);
}

} // namespace

void addDrawnPiece(Document& document, const std::string& name, const std::function<void(PieceEditor&)>& draw)
{
    const auto piece = document.createPiece(QString::fromLocal8Bit(QByteArrayView(name)));
    // The editor is held for this statement alone, so the callback must not keep the reference it
    // gets.
    draw(*Piece::startEdition(piece));
    document.addPiece(piece, true);
}

void draw(PieceEditor& editor, const Polyline& polyline)
{
    if (polyline.vertices.size() < 2)
        return;
    const auto contour = std::make_shared<OrvelContour>();
    for (const Point& vertex : polyline.vertices)
        contour->addPoint(keyPointAt(vertex));
    editor.addContour(contour);
}

void draw(PieceEditor& editor, const Line& line)
{
    editor.addInternalSegment(keyPointAt(line.start), keyPointAt(line.end), false);
}

void drawLines(PieceEditor& editor, const Block& block)
{
    for (const Polyline& polyline : block.polylines)
        draw(editor, polyline);
    for (const Line& line : block.lines)
        draw(editor, line);
}

QString decoded(std::string_view bytes, const QTextCodec* fallback)
{
    // Bytes of the older encodings beyond ASCII seldom make valid UTF-8 by chance.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder works only when its result is turned into a QString, so the type must be spelled
    // out here: with auto, hasError() would be asked before any byte was read. Being stateless, it
    // also counts a sequence cut off at the end as an error. The single byte E9 thus goes to the
    // fallback, while plain ASCII stays here.
    QString text = utf8.decode(QByteArrayView(bytes));
    return utf8.hasError() ? fallback->toUnicode(QByteArrayView(bytes).toByteArray()) : text;
}

QString decoded(std::string_view bytes)
{
    return decoded(bytes, OrvelApplication::instance()->codecForCompat());
}

OrvelText toOrvelText(const Text& text)
{
    return toOrvelText(text, text.text);
}

// Only the first text is replaced; position, height, angle and the second text still come from the
// entity.
OrvelText toOrvelText(const Text& text, std::string_view wording)
{
    return OrvelText(text.x, text.y, text.height, text.angle, decoded(wording), decoded(text.text2));
}

} // namespace OrvelSystem::DXF
