// Measures converted pieces. They are laid out wherever there is room, so places are taken from the first vertex of
// the outline in the base size.
#pragma once

#include "garmentry/model/Document.h"
#include "garmentry/model/Piece.h"
#include "support/Import.h"

#include <QStringList>

#include <stdexcept>
#include <vector>

namespace OrvelSystem::Testing {

class Converted
{
public:
    /// The `nth` piece of that name.
    Converted(const ImportResult& result, const QString& name, int nth = 0)
    {
        for (const auto& piece : result.document->pieces()) {
            if (piece->name() == name && nth-- == 0)
                m_piece = piece;
        }
        if (!m_piece)
            throw std::runtime_error("no piece " + name.toStdString() + ": " + result.messages.join('|').toStdString());
    }

    const Shape& base() const { return m_piece->base(); }
    const Path& outline() const { return *base().outline(); }
    Point2D origin() const { return outline().vertices.front().position; }
    Shape inSize(std::size_t size) const { return m_piece->contents().shape(size); }

    /// Of the outline's vertex at a place; throws when there is none.
    const Vertex& vertexAt(Point2D place) const
    {
        for (const Vertex& vertex : outline().vertices) {
            if (vertex.position.equals(origin() + place, 1e-3))
                return vertex;
        }
        throw std::runtime_error("no vertex there");
    }
    std::vector<Point2D> offsetsAt(Point2D place) const { return offsetsOf(vertexAt(place).id); }
    std::vector<Point2D> offsetsOf(Id point) const { return m_piece->contents().offsetsOf(point); }

    /// The vertices of each line that has the role.
    std::vector<std::vector<Point2D>> lines(Path::Role role) const
    {
        std::vector<std::vector<Point2D>> all;
        for (const Path* path : base().pathsOf(role)) {
            auto& places = all.emplace_back();
            for (const Vertex& vertex : path->vertices)
                places.push_back(vertex.position - origin());
        }
        return all;
    }

    std::vector<Point2D> marks() const
    {
        std::vector<Point2D> places;
        for (const Mark& mark : base().marks)
            places.push_back(mark.position - origin());
        return places;
    }

    QStringList texts() const
    {
        QStringList all;
        for (const PieceText& text : base().texts)
            all.append(text.text);
        return all;
    }

    QStringList sizeNames() const
    {
        QStringList names;
        for (const GradingSize& size : m_piece->gradingNest().sizeList())
            names.append(size.name);
        return names;
    }

private:
    std::shared_ptr<Piece> m_piece;
};

/// Offsets along x only.
inline std::vector<Point2D> alongX(std::initializer_list<double> values)
{
    std::vector<Point2D> offsets;
    for (const double x : values)
        offsets.emplace_back(x, 0);
    return offsets;
}

} // namespace OrvelSystem::Testing
