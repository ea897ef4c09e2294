// Builds, turns and moves a piece before it joins a document. Each operation applies at once, and none can be undone:
// a piece that is in a document is changed by commands.
#pragma once

#include "garmentry/model/OrvelContour.h"
#include "garmentry/model/OrvelText.h"
#include "garmentry/model/Piece.h"

#include <QList>

#include <list>
#include <memory>

namespace OrvelSystem {

class PieceEditor
{
public:
    enum SymmetryType : int { NoSymmetry = 0, AboutXAxis = 1, AboutYAxis = 2, AboutBothAxes = 3 };

    explicit PieceEditor(std::shared_ptr<Piece> piece) : m_piece(std::move(piece)) {}

    /// Comes first: the offsets of what is added are read in this nest's order.
    void setGradingNest(const GradingNest& nest);

    /// An outline, which closes by itself.
    void addContour(const std::shared_ptr<OrvelContour>& outline);
    /// Raises the first flag if a sew line is closed and the second if one is open, and lowers neither.
    void addContourAndSewing(const std::shared_ptr<OrvelContour>& outline,
                             const std::list<std::shared_ptr<OrvelContour>>& sewLines, bool& anyClosed, bool& anyOpen);
    /// A line that ends where it starts is closed in any case.
    void addInternalSegment(const std::shared_ptr<OrvelContour>& line, bool closed);
    void addInternalSegment(const std::shared_ptr<OrvelPoint>& start, const std::shared_ptr<OrvelPoint>& end,
                            bool closed);
    void addInternalPoint(const std::shared_ptr<OrvelPoint>& point);
    void addPunchHole(const OrvelPoint& point);
    /// Shows where the file had a vertex of a line, or an inner point.
    void addTemPoint(const std::shared_ptr<OrvelPoint>& point, bool inner);
    /// Marks the fold; the piece is not unfolded.
    void addMinitor(const OrvelPoint& start, const OrvelPoint& end);
    void addPieceInfo(const QList<OrvelText>& texts);
    void addPieceText(const QList<OrvelText>& texts);

    /// Makes key points of the outlines' real corners.
    void changePointType();
    /// Flips the piece.
    void addSymmetry(SymmetryType type);
    /// Turns the piece by minus the angle, which lays a grain line of that angle along +x.
    void rotationGroupe(double radians);
    /// Moves the piece by the point's coordinates.
    void layoutPiece(const OrvelPoint& vector);
    void transform(const Transform2D& transform) { contents().transform(transform); }

private:
    PieceContents& contents() { return m_piece->contentsForWriting(); }
    const Path& addPath(const OrvelContour& contour, Path::Role role, bool closed);
    void addMark(const OrvelPoint& point, Mark::Role role);
    void addTexts(const QList<OrvelText>& texts, bool arePieceInfo);

    std::shared_ptr<Piece> m_piece;
};

} // namespace OrvelSystem
