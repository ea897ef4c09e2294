// Writes the text of small DXF files. Each function gives whole entities, to be joined with +.
#pragma once

#include "mainstay/Point2D.h"

#include <QByteArray>

#include <vector>

namespace OrvelSystem::Testing::Dxf {

using Points = std::vector<Point2D>;

// A code and its value each take a line. Codes are padded on the left to three places: 0 becomes
// two spaces and "0", while longer ones stay whole.
inline QByteArray group(int code, const QByteArray& value)
{
    return QByteArray::number(code).rightJustified(3) + '\n' + value + '\n';
}

// Twelve significant digits without trailing zeros, so whole numbers such as layers and flags can
// go through here too: 66 stays "66" and 0.25 stays "0.25".
inline QByteArray number(int code, double value)
{
    return group(code, QByteArray::number(value, 'g', 12));
}

/// A position under the code of its x, 10 or 11.
inline QByteArray place(Point2D position, int code = 10)
{
    return number(code, position.x) + number(code + 10, position.y);
}

inline QByteArray entity(const QByteArray& name, int layer)
{
    return group(0, name) + number(8, layer);
}

inline QByteArray point(int layer, Point2D position)
{
    return entity("POINT", layer) + place(position);
}

inline QByteArray line(int layer, Point2D start, Point2D end)
{
    // The end goes under 11 and 21, because 10 and 20 already hold the start.
    return entity("LINE", layer) + place(start) + place(end, 11);
}

inline QByteArray circle(Point2D centre, double radius)
{
    return entity("CIRCLE", 0) + place(centre) + number(40, radius);
}

inline QByteArray text(const QByteArray& wording, Point2D position = {}, int layer = 1)
{
    // The height is always 0.25; only wording, position and layer vary.
    return entity("TEXT", layer) + place(position) + number(40, 0.25) + group(1, wording);
}

inline QByteArray polyline(int layer, const Points& vertices, int flags = 0)
{
    // The 66 announces that vertices follow, and SEQEND ends them. Flag 1 closes the line, so the
    // first vertex need not be repeated.
    QByteArray result = entity("POLYLINE", layer) + number(66, 1) + number(70, flags);
    for (const Point2D& vertex : vertices)
        result += entity("VERTEX", layer) + place(vertex);
    return result + group(0, "SEQEND");
}

/// Counter-clockwise from the origin.
inline Points rectangle(double width, double height)
{
    return {{0, 0}, {width, 0}, {width, height}, {0, height}};
}

inline QByteArray block(const QByteArray& name, const QByteArray& entities)
{
    // The entities have to be complete ones, since ENDBLK follows them directly.
    return entity("BLOCK", 0) + group(2, name) + entities + group(0, "ENDBLK");
}

inline QByteArray section(const QByteArray& name, const QByteArray& content)
{
    return group(0, "SECTION") + group(2, name) + content + group(0, "ENDSEC");
}

inline QByteArray file(const QByteArray& blocks, const QByteArray& looseEntities = {})
{
    // All three sections are written even when empty, so without loose entities there is still an
    // ENTITIES section to read.
    return section("HEADER", {}) + section("BLOCKS", blocks) + section("ENTITIES", looseEntities) + group(0, "EOF");
}

} // namespace OrvelSystem::Testing::Dxf
