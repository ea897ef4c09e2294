// Imports DXF text through the real library, and measures the pieces where the file drew them.
#pragma once

#include "garmentry/geometry/Transform2D.h"
#include "garmentry/model/Piece.h"
#include "support/DxfText.h"
#include "support/Import.h"

#include <QStringList>

#include <gmock/gmock.h>

#include <utility>
#include <vector>

namespace OrvelSystem::Testing {

/// In centimetres and with sew lines.
inline ImportResult importDxf(const QString& format, const QByteArray& text, std::vector<TestFile> beside = {})
{
    return importBytes("style.dxf", text,
                       {.format = format,
                        .options = {.unit = ImportOptions::Unit::Centimeter, .sewLines = true},
                        .beside = std::move(beside)});
}

/// The layout is undone for a piece whose base outline was drawn with its lower left corner at the origin.
inline Shape asDrawn(const Piece& piece, std::size_t size)
{
    const Rectangle bounds = piece.base().outline()->chain().bounds();
    Shape shape = piece.contents().shape(size);
    shape.transform(Transform2D::translation({-bounds.xMin, -bounds.yMin}));
    return shape;
}

/// The one piece that a block of these entities gives.
inline Shape importBlock(const QString& format, const QByteArray& entities)
{
    const auto pieces = importDxf(format, Dxf::file(Dxf::block("FRONT", entities))).document->pieces();
    if (pieces.size() != 1)
        throw std::runtime_error(std::to_string(pieces.size()) + " pieces");
    return asDrawn(*pieces.front(), pieces.front()->contents().baseIndex());
}

inline Dxf::Points verticesOf(const Path& path)
{
    Dxf::Points points;
    for (const Vertex& vertex : path.vertices)
        points.push_back(vertex.position);
    return points;
}

inline Dxf::Points notchesOf(const Shape& shape)
{
    Dxf::Points points;
    for (const Path& path : shape.paths)
        for (const Vertex& vertex : path.vertices)
            if (vertex.notch)
                points.push_back(vertex.position);
    return points;
}

inline Dxf::Points marksOf(const Shape& shape, Mark::Role role)
{
    Dxf::Points points;
    for (const Mark& mark : shape.marks)
        if (mark.role == role)
            points.push_back(mark.position);
    return points;
}

inline QStringList namesOf(const Document& document)
{
    QStringList names;
    for (const auto& piece : document.pieces())
        names << piece->name();
    return names;
}

MATCHER(IsSamePlace, "")
{
    return std::get<0>(arg).equals(std::get<1>(arg), 1e-5);
}

inline auto AreAt(const Dxf::Points& expected)
{
    return testing::Pointwise(IsSamePlace(), expected);
}

} // namespace OrvelSystem::Testing
