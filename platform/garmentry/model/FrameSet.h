// A named set of measuring lines laid over the pattern: center segments, the frames across them, and frame segments.
// They are stored and drawn, and move no geometry. Frames is the way to read and change them.
#pragma once

#include "garmentry/model/Id.h"
#include "mainstay/Point2D.h"

#include <QString>

#include <array>
#include <vector>

namespace OrvelSystem {

struct FrameElement {
    enum class Type { CenterSegment = 1, Segment = 2, Frame = 4 };
    enum Characteristic : int { NoCharacteristic = 0, Folded = 1, Opened = 2, Half = 3 };
    enum MoveFollowing : int { NothingChosen = 0, XAxis = 1, YAxis = 2, SegmentOrientation = 3, ContourLine = 4 };
    /// In place of a side ratio: each side takes its share of the measure.
    static constexpr double kProportionate = -1.0;

    /// An end follows the pattern point that it was picked on. Without one it stays where it was put.
    struct End {
        Point2D position;
        Id point = {};

        friend bool operator==(const End&, const End&) = default;
    };

    Type type = Type::Segment;
    QString name = {};
    std::array<End, 2> ends = {};

    /// Of a center segment.
    int characteristic = NoCharacteristic;

    // Of a frame.
    QString centerName = {};
    bool foldedForm = false;
    double sideRatio = kProportionate;
    bool onPerimeter = false;

    // Of a segment.
    int moveFollowing = NothingChosen;
    double influence = 0.0;

    /// How the element is addressed within its set.
    QString path() const { return type == Type::Frame ? centerName + ':' + name : name; }

    friend bool operator==(const FrameElement&, const FrameElement&) = default;
};

struct FrameSet {
    QString name;
    std::vector<FrameElement> elements = {};

    friend bool operator==(const FrameSet&, const FrameSet&) = default;
};

using FrameSets = std::vector<FrameSet>;

} // namespace OrvelSystem
