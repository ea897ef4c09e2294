// One pattern piece on its way from a block of the file to the document.
#pragma once

#include "Building/SizeDrawings.h"
#include "Model.h"
#include "garmentry/model/OrvelText.h"

#include <QList>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace OrvelSystem::DXF {

struct DxfPiece {
    Line mirrorLine;
    /// The sizes of a piece are stacked on the start of this line.
    Line referenceLine;
    PolylineMap outline;
    PolylineMap sewLines;
    PolylineMap internalLines;
    /// Where the sizes were drawn apart and merged into this piece, the lines that each size draws itself, which its
    /// curves follow.
    Building::SizeDrawings drawings;
    QList<OrvelText> infoTexts;
    QList<OrvelText> pieceTexts;
    /// Punch holes, and other points of the piece that lie on no line.
    std::vector<Point> internalPoints;
    /// The vertices as the file drew them, to be shown beside the fitted curves.
    std::vector<Point> importPoints;
    /// The inner lines left out because they repeat the cut line, counted from 1 among the block's inner lines.
    std::vector<std::size_t> droppedLines;
    /// The inner lines that repeat the cut line over part of their length and are kept where they leave it, counted
    /// alike.
    std::vector<std::size_t> trimmedLines;
    /// In radians.
    double rotation = 0.0;
    int symmetry = 0;
    /// What the block's size texts say, in the file's bytes. A block of one clear size has one, or several alike.
    std::vector<std::string> sizeTexts;
    /// Both names are in the file's bytes. The size is empty where the block names no clear one.
    std::string sizeName;
    std::string pieceName;
    /// What names the piece alike in each of its sizes: its "Piece Name" text, or else its block's name up to the
    /// last underscore, before which exporters put the piece's name and after which its size. Empty when neither.
    std::string pieceLabel;

    bool hasMirrorLine() const { return mirrorLine.number != kNoNumber; }
    bool hasReferenceLine() const { return referenceLine.number != kNoNumber; }
};

/// The three kinds of lines of a piece, for what is done to all alike.
inline constexpr std::array kLineKinds{&DxfPiece::outline, &DxfPiece::sewLines, &DxfPiece::internalLines};

/// A vertex that every size draws, unlike one that only a validation curve has or one put into the line for a notch
/// between two vertices.
bool isDesignVertex(const Point& vertex);

/// Whether every copy of a piece draws the same lines, kind by kind in the file's order, each with as many vertices
/// that every size draws: then vertex k of a line is vertex k in every size, and the sizes pair as the file gives
/// them. False for fewer than two copies.
bool drawnAlike(const std::vector<DxfPiece>& copies);

/// Appends every vertex of each piece's lines to its import points.
void setPieceTemPoint(std::vector<DxfPiece>& pieces);

/// Marks the curve points in all lines of the piece.
void changePieceLineType(DxfPiece& piece);

/// Moves the piece by minus `shift`, all but its reference line and its import points.
void translate(DxfPiece& piece, Point2D shift);

/// True when a line of the map has as many vertices as this one and begins with the same two.
bool isOverLine(const Polyline& line, const PolylineMap& lines);

/// The stretch of a line from the first step that leaves the lines of the map to the last one, or nothing where every
/// step of it runs along them.
std::optional<Polyline> partLeaving(const Polyline& line, const PolylineMap& lines);

} // namespace OrvelSystem::DXF
