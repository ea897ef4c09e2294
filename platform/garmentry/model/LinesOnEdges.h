// The lines that lie on a piece's outline in one size: a fold along its edge, a line drawn in from an edge. An edit of
// the outline takes them along, so that a fold never stays behind inside the cloth.
#pragma once

#include "garmentry/model/PieceContents.h"
#include "garmentry/model/Shape.h"

#include <optional>
#include <utility>
#include <vector>

namespace OrvelSystem {

/// A fold or a line is on its edge where it strays from the outline by no more than rounding.
inline constexpr double kOnEdge = 1e-6;
/// A vertex that lies this near to the outline, in centimetres, was drawn to it: files and typed measures round.
inline constexpr double kDrawnToEdge = 1e-3;

class LinesOnEdges
{
public:
    /// Finds the vertices of folds, seams and internal lines, and the holes and import points, that lie on an outline
    /// of the shape, and of the base size: in one size a line may touch the outline by chance.
    LinesOnEdges(const Shape& shape, const Shape& base);

    /// Puts each of those vertices that the edit left where it was at the same place of its edge, wherever the edit
    /// took the edge: on the same corner, or the same share of the way along; one that lies where the edge still runs
    /// stays. An edge of a fold or a seam that lay along an edge that is now curved takes its curve.
    void follow(Shape& edited) const;

private:
    struct Lodging {
        Id vertex;
        Point2D position;
        /// The outline's vertex that it lies on, if any, and where that was.
        Id corner;
        Point2D cornerWas;
        /// Otherwise the edge, from its nearer end, and how far along it lies as a share of its length and as a length.
        /// An edge that an edit splits, as a pleat or a dart does, keeps the length from that end.
        Run edge;
        Bezier edgeWas;
        double share = 0.0;
        double distance = 0.0;
        Point2D place;
    };
    /// An edge of a line that ran along one edge of the outline, between these shares of its length.
    struct Stretch {
        Run fold;
        Run outline;
        double from = 0.0;
        double to = 1.0;
    };

    Point2D placeNow(const Shape& edited, const Lodging& lodging) const;

    std::vector<Lodging> m_lodgings;
    std::vector<Stretch> m_stretches;
};

/// How far the line strays from the shape's outlines at most; infinite when either is missing. Besides a few places
/// along each of its edges, it is measured across from each vertex of the outlines, so that a notch or a dart cut into
/// an edge that it runs along is never missed between them.
double strayingFromOutline(const Shape& shape, Id line);

/// The folds of a piece that lie on its outline, and in which sizes. Cloth is folded along a straight line: an edit
/// that bends or cuts into an edge that a fold runs along would leave the fold as a chord across the cloth.
class FoldsOnEdges
{
public:
    explicit FoldsOnEdges(const PieceContents& piece);

    /// Whether each fold that lies on its edge in some size does so in every size.
    bool inEverySize() const;
    /// Whether, in that size of the edited piece, a fold that lay on its edge there lies off it now.
    bool pulledOffIn(const PieceContents& edited, std::size_t size) const;
    /// The first such size, in the order of the nest.
    std::optional<std::size_t> pulledOff(const PieceContents& edited) const;

private:
    std::size_t m_sizeCount = 0;
    std::vector<std::pair<Id, std::vector<std::size_t>>> m_folds;
};

} // namespace OrvelSystem
