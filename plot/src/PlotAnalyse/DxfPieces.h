#pragma once

#include "Building/Polyline.h"
#include "SharedGeometry.h"
#include "garmentry/model/OrvelText.h"
#include "mainstay/Rectangle.h"

#include <QList>

#include <list>
#include <string>

namespace OrvelSystem::Import {

using Building::Polyline;
using Building::PolylineMap;

/// The record of one piece found in a plot or cut file, in centimetres. The analysis fills in its lines and the piece
/// building its texts and holes; a plot has no mirror line, sew lines, information texts or name.
struct DxfPieces {
    static constexpr int kNoMirror = -1;

    // Spare room that the record has always had; nothing sets or reads it.
    int spareInt1 = 0;
    int spareInt2 = 0;
    bool spareFlag = false;
    /// Unused: a plot has no mirror line, and its ends carry no angle.
    Point mirrorStart = kUnusedEnd;
    Point mirrorEnd = kUnusedEnd;
    int mirrorKind = kNoMirror;
    /// At most one line, under key 0. It ends on its first vertex when it is closed.
    PolylineMap outlines;
    PolylineMap sewLines;
    /// The analysis numbers them from 0, in the order in which it places them.
    PolylineMap internalLines;
    QList<OrvelText> pieceInfos;
    QList<OrvelText> pieceTexts;
    std::list<Point> sparePoints;
    std::list<Point> punchHoles;
    /// Dots that a pen drew on the piece.
    std::list<Point> penDots;
    /// The size of this copy, where a piece was plotted once for each size.
    std::string sizeName;
    std::string spareName;
    std::string pieceName;

private:
    static inline const Point kUnusedEnd = [] {
        Point end;
        end.angle = 0.0;
        return end;
    }();
};

/// The rectangle around the `bounds` of the record's outlines and internal lines; all zeros when it has none.
Rectangle compareArea(const DxfPieces& record);

} // namespace OrvelSystem::Import
