// One pattern piece as a reader hands it to the piece building: lines of graded points, in centimetres.
#pragma once

#include "Building/Polyline.h"
#include "garmentry/model/OrvelText.h"

#include <QList>
#include <QString>

#include <vector>

namespace OrvelSystem::Converter {

using Building::Line;
using Building::Polyline;
using Building::PolylineMap;
using Geometry::Point;
using Geometry::PointType;

/// No garment comes in more sizes. A file that says so is damaged, and would cost a fit per size for every curve.
inline constexpr std::size_t kMostSizes = 1000;
/// The most positions, each with its offset in every size, that one piece may hold: far above a real piece, and
/// low enough that no small file can make a reader take the machine's memory.
inline constexpr std::size_t kMostGradedPositions = 4'000'000;

struct converterpiece {
    bool hasMirrorLine() const { return mirrorLine.number > 0; }
    void addInfo(const QString& text);

    Line mirrorLine;
    PolylineMap outlines; ///< the first is the outer contour; without one there is no piece
    PolylineMap sewLines;
    PolylineMap internalLines;
    QList<OrvelText> pieceInfo;
    QList<OrvelText> pieceTexts;
    std::vector<Point> holes;
    double rotation = 0.0; ///< direction of the grain, in radians
    int symmetry = 0;      ///< a PieceEditor::SymmetryType; 0 is none
    QString name;
    /// Records of one shape other than -1 hold the same lines, and their curves are fitted once.
    int shape = -1;
};

/// Closer than this, in centimetres, two neighbouring points of a line are one point drawn twice: no pattern maker
/// sets two points of a line so near.
inline constexpr double kDrawnTwice = 0.05;

/// Of a point drawn twice the one that says more stays: a notch before a corner, a corner before a curve point. Where
/// both say as much, the point lies between them, so that it does not matter which of them the file drew first.
void joinDrawnTwice(Point& kept, const Point& other);

/// Whether at least one of the records will become a piece.
bool hasAnyOutline(const std::vector<converterpiece>& records);

/// Files the line under its number, or under the next lower key that is free.
void add2PolylineMap(PolylineMap& lines, Polyline line);

} // namespace OrvelSystem::Converter
