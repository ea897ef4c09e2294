#include "host/Report.h"

#include "garmentry/model/Document.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace OrvelSystem {
namespace {

QJsonArray toJson(Point2D point)
{
    return {point.x, point.y};
}

QJsonArray toJson(const Path& path)
{
    std::vector<Point2D> points = path.chain().flattened();
    if (points.empty() && !path.vertices.empty())
        points.push_back(path.vertices.front().position);
    // An outline closes by itself; any other line shows that it is closed by ending where it starts.
    if (path.role == Path::Role::Outline && path.closed && points.size() > 1)
        points.pop_back();

    QJsonArray array;
    for (const Point2D point : points)
        array.append(toJson(point));
    return array;
}

QJsonArray pathsToJson(const Shape& shape, Path::Role role)
{
    QJsonArray array;
    for (const Path* path : shape.pathsOf(role))
        array.append(toJson(*path));
    return array;
}

QJsonArray marksToJson(const Shape& shape, Mark::Role role)
{
    QJsonArray array;
    for (const Mark& mark : shape.marks) {
        if (mark.role == role)
            array.append(toJson(mark.position));
    }
    return array;
}

QJsonArray notchesToJson(const Shape& shape)
{
    QJsonArray array;
    for (const Path& path : shape.paths) {
        for (const Vertex& vertex : path.vertices) {
            if (vertex.notch)
                array.append(toJson(vertex.position));
        }
    }
    return array;
}

QString sizeName(const PieceContents& piece, std::size_t size)
{
    return piece.nest.sizeList().value(static_cast<qsizetype>(size)).name;
}

QJsonObject sizeToJson(const PieceContents& piece, std::size_t size)
{
    const Shape shape = piece.shape(size);
    return {{"name", sizeName(piece, size)},
            {"outlines", pathsToJson(shape, Path::Role::Outline)},
            {"sewLines", pathsToJson(shape, Path::Role::SewLine)},
            {"internalLines", pathsToJson(shape, Path::Role::Internal)},
            {"notches", notchesToJson(shape)},
            {"holes", marksToJson(shape, Mark::Role::Hole)},
            {"points", marksToJson(shape, Mark::Role::Point)}};
}

QJsonObject toJson(const PieceContents& piece)
{
    QJsonArray texts;
    for (const PieceText& text : piece.base.texts)
        texts.append(text.text);
    QJsonArray sizes;
    for (std::size_t size = 0; size < piece.sizeCount(); ++size)
        sizes.append(sizeToJson(piece, size));

    QJsonObject object{
        {"name", piece.name}, {"base", sizeName(piece, piece.baseIndex())}, {"texts", texts}, {"sizes", sizes}};
    if (const auto mirrors = piece.base.pathsOf(Path::Role::Mirror); !mirrors.empty())
        object["mirror"] = toJson(*mirrors.front());
    return object;
}

} // namespace

QStringList pieceSummaries(const Document& document)
{
    QStringList lines;
    for (const auto& piece : document.pieces()) {
        const Rectangle bounds = piece->base().bounds();
        const std::size_t sizes = piece->contents().sizeCount();
        lines << QString("%1: %2 x %3 cm, %4")
                     .arg(piece->name().isEmpty() ? "(unnamed)" : piece->name(),
                          QString::number(bounds.width(), 'f', 2), QString::number(bounds.height(), 'f', 2),
                          sizes == 1 ? "1 size" : QString("%1 sizes").arg(sizes));
    }
    return lines;
}

QByteArray jsonReport(bool ok, const QStringList& messages, const Document& document)
{
    QJsonArray pieces;
    for (const auto& piece : document.pieces())
        pieces.append(toJson(piece->contents()));
    const QJsonObject report{{"ok", ok}, {"messages", QJsonArray::fromStringList(messages)}, {"pieces", pieces}};
    return QJsonDocument(report).toJson(QJsonDocument::Compact) + '\n';
}

} // namespace OrvelSystem
