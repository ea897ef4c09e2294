// Slash and spread: cutting a piece from its outline inwards, and moving what lies on one side of the cut.
//
//     cutLinesAlong(contents, slash);                       // sew lines and internal lines
//     const Run gap = slit(contents, stretch);              // the outline
//     const Side side(contents.base, {gap.to, stretch.to, stretch.via});
//     editInEverySize(contents, [&](Shape& shape, std::size_t) { side.move(shape, ...); return true; });
#pragma once

#include "garmentry/model/PieceContents.h"

#include <functional>
#include <optional>
#include <set>

namespace OrvelSystem {

/// Where a cut runs in one size.
using SlashLine = std::function<Chain(const Shape& shape)>;

/// The straight cut between two points of the piece.
SlashLine slashBetween(Id from, Id to);

/// Whether the line meets the other one anywhere but at its own ends.
bool crosses(const Chain& line, const Chain& other);
/// Whether the line stays within the outline, which only its ends may touch.
bool runsThroughCloth(const Shape& shape, const Chain& line);

/// Of the places where the two cross, the one nearest to where it is expected; that point itself if they never do.
Point2D crossingNearest(const Chain& chain, const Chain& line, Point2D expected);
/// The place of the path, which must have an edge, that is nearest to the point; a vertex if one is as good as there.
EdgePlace nearestPlace(const Path& path, Point2D point);
/// The vertex at a place of the base size. A new one lies as near to the wanted point of each size as its segment
/// allows.
Id insertPointNear(PieceContents& contents, EdgePlace place, const std::function<Point2D(const Shape&)>& wanted);

/// Doubles the vertex at which the stretch starts. Gives the gap, as yet of no length: from the old vertex to the new
/// one, which belongs with the stretch.
Run slit(PieceContents& contents, const Run& stretch);
/// The reverse, for a gap whose ends have been brought together. Only its first vertex stays.
void closeGap(PieceContents& contents, const Run& gap);

/// Gives the sew lines and internal lines a point where they cross the line, so that they bend there and nowhere else.
/// Gives the new points.
std::vector<Id> markCrossings(PieceContents& contents, const SlashLine& line);
/// The same for one path, of any kind.
std::vector<Id> markCrossings(PieceContents& contents, Id path, const SlashLine& line);
/// Slits them there too, so that each keeps its shape on both sides.
void cutLinesAlong(PieceContents& contents, const SlashLine& line);

/// The points on one side of a slash. They are chosen in the base size, and are the same in every other.
class Side
{
public:
    /// What lies between a stretch of the outline and the straight way back to its start, which may lead over a corner.
    /// A straight line that lies wholly in the cloth, such as a grain line, is never bent: it goes where its middle is.
    Side(const Shape& base, const Run& stretch, std::optional<Point2D> corner = std::nullopt);

    void move(Shape& shape, const Transform2D& transform) const;

private:
    std::set<Id> m_points;
};

} // namespace OrvelSystem
