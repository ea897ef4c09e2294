// The characteristics of darts and pleats. Lengths are in centimetres.
//
// The cloth that is folded away is the jug. It is pressed to its first side, which lies clockwise or counter-clockwise
// round the piece at a dart's mouth or at end A. Marks come in rows across the jug: first side, middle, second side.
#pragma once

#include "garmentry/info/ShapeInfo.h"

#include <QtGlobal>

class QDataStream;

namespace OrvelSystem {

struct ContourDartInfo {
    enum NotchOrPunchHole : quint32 {
        PunchPoint = 0x1,
        PunchFinishedFirst = 0x10,
        PunchFinishedMiddle = 0x20,
        PunchFinishedSecond = 0x40,
        PunchPleatFirst = 0x100,
        PunchPleatMiddle = 0x200,
        PunchPleatSecond = 0x400,
        NotchFirst = 0x1000,
        NotchMiddle = 0x2000,
        NotchSecond = 0x4000,
    };

    bool clockwise = false;
    double punchDistance = 1.0; ///< From the apex back to its hole, which the seam then hides.
    double punchDistanceFromSide = 0.3;
    double jugCut = 0.0; ///< The cloth left beside each leg when the jug is cut away; 0 leaves the jug whole.
    double width = 2.0;
    double length = 10.0;
    double finishedLength = 0.0; ///< From the mouth to where the stitching stops; 0 stitches to the apex.
    double pleatLength = 0.0;    ///< How far from the mouth the dart keeps its full width.
    quint32 marks = PunchPoint | NotchFirst | NotchSecond;

    friend bool operator==(const ContourDartInfo&, const ContourDartInfo&) = default;
};

/// Two darts back to back, A and B, each measured from the widest place.
struct InternalDartInfo {
    enum NotchOrPunchHole : quint32 {
        PunchPointA = 0x1,
        PunchFinishedFirstA = 0x10,
        PunchFinishedMiddleA = 0x20,
        PunchFinishedSecondA = 0x40,
        PunchPleatFirstA = 0x100,
        PunchPleatMiddleA = 0x200,
        PunchPleatSecondA = 0x400,
        PunchCenterFirst = 0x1000,
        PunchCenterMiddle = 0x2000,
        PunchCenterSecond = 0x4000,
        PunchPointB = 0x10000,
        PunchFinishedFirstB = 0x100000,
        PunchFinishedMiddleB = 0x200000,
        PunchFinishedSecondB = 0x400000,
        PunchPleatFirstB = 0x1000000,
        PunchPleatMiddleB = 0x2000000,
        PunchPleatSecondB = 0x4000000,
    };

    bool clockwise = false;
    double width = 2.0;
    double lengthA = 10.0;
    double lengthB = 10.0;
    double pleatLengthA = 0.0;
    double pleatLengthB = 0.0;
    double finishedLengthA = 0.0;
    double finishedLengthB = 0.0;
    double punchDistanceA = 1.0;
    double punchDistanceB = 1.0;
    double punchDistanceFromSide = 0.3;
    quint32 marks = PunchPointA | PunchPointB | PunchCenterFirst | PunchCenterSecond;

    friend bool operator==(const InternalDartInfo&, const InternalDartInfo&) = default;
};

struct PleatInfo {
    enum NotchOrPunchHole : quint32 {
        NotchFirstA = 0x1,
        NotchMiddleA = 0x2,
        NotchSecondA = 0x4,
        PunchFirstA = 0x10,
        PunchMiddleA = 0x20,
        PunchSecondA = 0x40,
        NotchFirstB = 0x100,
        NotchMiddleB = 0x200,
        NotchSecondB = 0x400,
        PunchFirstB = 0x1000,
        PunchMiddleB = 0x2000,
        PunchSecondB = 0x4000,
    };

    bool clockwise = false;
    double widthA = 4.0;
    double punchDistanceA = 5.0; ///< From end A to its row of holes.
    double widthB = 4.0;
    double punchDistanceB = 5.0;
    double punchDistanceFromSide = 0.3;
    double jugCut = 0.0; ///< The cloth left along each side when the jug is cut away from end A to its row of holes.
    quint32 marks = NotchFirstA | NotchSecondA | NotchFirstB | NotchSecondB;

    friend bool operator==(const PleatInfo&, const PleatInfo&) = default;
};

struct ContourDartInfoEx : ContourDartInfo, ShapeInfoHelper<140> {
    bool toBeClosed = false; ///< The user wants the characteristics removed, which leaves a plain V.
};

struct InternalDartInfoEx : InternalDartInfo, ShapeInfoHelper<149> {
};

struct PleatInfoEx : PleatInfo, ShapeInfoHelper<157> {
    bool toBeClosed = false; ///< The user wants the characteristics removed, which leaves two plain lines.
};

// The form in which the settings keep a default.
QDataStream& operator<<(QDataStream& stream, const ContourDartInfo& info);
QDataStream& operator>>(QDataStream& stream, ContourDartInfo& info);
QDataStream& operator<<(QDataStream& stream, const InternalDartInfo& info);
QDataStream& operator>>(QDataStream& stream, InternalDartInfo& info);
QDataStream& operator<<(QDataStream& stream, const PleatInfo& info);
QDataStream& operator>>(QDataStream& stream, PleatInfo& info);

} // namespace OrvelSystem
