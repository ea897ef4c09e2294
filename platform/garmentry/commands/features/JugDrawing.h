// Adds the lines, notches and punch holes of a dart or a pleat to the drawing of one size.
#pragma once

#include "garmentry/commands/features/Jug.h"
#include "garmentry/model/PieceContents.h"

#include <QtGlobal>

namespace OrvelSystem {

/// A row of marks is named by the bit of its first side. The next two bits are its middle and its second side.
class JugDrawing
{
public:
    /// What a dart, or a half of an internal one, is marked with on the way to its apex.
    struct Taper {
        double finishedLength;
        double punchDistance;
        quint32 pointBit;
        quint32 finishedRow;
        quint32 pleatRow;
    };

    JugDrawing(Id feature, quint32 marks, double holesFromSide, Decorations& decorations)
        : m_feature(feature), m_marks(marks), m_holesFromSide(holesFromSide), m_decorations(decorations)
    {}

    /// Has the notches and the cut that follow carried on across the piece's seam allowances.
    void reachCutLine(const PieceContents& piece, const Shape& shape);

    /// The two sides, and the fold between them.
    void addLines(const Jug& jug);
    /// Points to the side to which the jug is pressed.
    void addArrow(const Jug& jug, double depth);
    void addTaper(const Jug& jug, const Taper& taper);
    void addHoles(const Jug::Row& row, quint32 firstBit);
    /// The edge is the outline across the mouth, and is empty where the mouth has no width.
    void addNotches(const Jug& jug, const Chain& edge, quint32 firstBit);
    /// The line on which the jug is cut away, from the edge to at most that depth, leaving an allowance on both sides.
    void addCut(const Jug& jug, const Chain& edge, double allowance, double depth);

private:
    void addLine(Decorations::LineStyle style, Chain chain);
    void addHole(Point2D position);
    void addNotch(Point2D position, Point2D direction);

    /// Where a line that leaves the outline at the point comes out of the allowance.
    Point2D onCutLine(Point2D point, Point2D inwards) const;

    Id m_feature;
    quint32 m_marks;
    double m_holesFromSide;
    Decorations& m_decorations;
    Chain m_cutLine;
};

} // namespace OrvelSystem
