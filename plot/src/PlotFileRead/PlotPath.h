#pragma once

#include "CourbePolyg2D/CourbePolyg.h"

#include <concepts>

namespace OrvelSystem::Import {

/// The piece number of what belongs to no piece; only cut files number their pieces.
inline constexpr int kNoPiece = -1;

/// One stroke of the pen or the knife: the open polyline from where it came down to where it was lifted.
class PlotPath : public CourbePolyg
{
public:
    explicit PlotPath(t_Tableau<Point> points) : CourbePolyg(std::move(points), true) {}
    /// A list is taken only as itself, so that a braced list of points makes an array.
    template <typename List>
    requires std::same_as<List, t_NIntListe<Point>>
    explicit PlotPath(const List& points) : CourbePolyg(points, true) {}

    virtual int Piece() const { return kNoPiece; }

    /// The rectangle around the point at u1 and the vertices from there to u2. The point at u2 is left out: in an
    /// outline it starts the next stretch.
    FileRectangle Rect_Englobant(double u1, double u2) const;

    /// The direction, in radians, of the segment that leaves (Pos) or reaches (Neg) the point at u.
    double Angle_Carrefour_Pos(double u) const;
    double Angle_Carrefour_Neg(double u) const;

private:
    double angleOfSegment(int index) const;
};

/// A stroke of a cut file, which says what piece it belongs to.
class CutPath : public PlotPath
{
public:
    CutPath(t_Tableau<Point> points, short piece) : PlotPath(std::move(points)), m_piece(piece) {}
    template <typename List>
    requires std::same_as<List, t_NIntListe<Point>> CutPath(const List& points, short piece)
        : PlotPath(points), m_piece(piece)
    {}

    int Piece() const override { return m_piece; }

private:
    short m_piece;
};

} // namespace OrvelSystem::Import
