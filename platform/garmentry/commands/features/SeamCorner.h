// How the cut line turns a corner of the sewing line, or how an allowance ends at one.
#pragma once

#include "garmentry/info/ShapeInfo.h"
#include "garmentry/model/PieceContents.h"

#include <QList>

#include <optional>
#include <tuple>

namespace OrvelSystem {

/// One or more corners, as their viewer shows them.
struct SeamCornerInfo : ShapeInfoHelper<204> {
    struct CornerType {
        enum Type {
            None = 0, ///< Leaves each corner as it is.
            Standard = 1,
            HemSide1 = 2,
            HemSide2 = 3,
            SquareSide1 = 4,
            SquareSide2 = 5,
            SquareBoth = 6,
            CutOnNotches = 7,
            CutAtDistance = 8, ///< From the corner of the sewing line.
            CutOnBias = 9,     ///< From the tip of the cut line, along each side.
            EndPerpendicular = 21,
            EndExtension = 22,
            EndHem = 23,
        };
    };

    /// One for each corner.
    QList<CornerType::Type> types;
    /// Each corner's place, and the directions in which its sides 1 and 2 leave it.
    QList<std::tuple<Point2D, Point2D, Point2D>> corners;
    /// Of cut corners; negative where there is none.
    double distance = -1.0;
    bool endCorner = false;
};

using CornerType = SeamCornerInfo::CornerType;

struct CornerFinish {
    CornerType::Type type = CornerType::Standard;
    double distance = 0.0;

    bool isEnd() const { return type >= CornerType::EndPerpendicular; }
    bool takesDistance() const { return type == CornerType::CutAtDistance || type == CornerType::CutOnBias; }
    /// The same shape, for a corner whose sides are numbered the other way round.
    CornerFinish swapped() const;

    friend bool operator==(const CornerFinish&, const CornerFinish&) = default;
};

/// Kept only for a corner whose finish has been chosen.
class SeamCorner : public Feature
{
public:
    CornerFinish finish;
    /// Leads into the corner, so that the sides keep their numbers when the path is reversed.
    Run side1;

    Id vertex() const { return anchors.front(); }
    std::shared_ptr<Feature> clone() const override { return std::make_shared<SeamCorner>(*this); }
};

/// A corner as it is now, whether or not its finish has been chosen.
struct CornerState {
    CornerFinish finish;
    /// Whether side 1 is the one along which the path arrives.
    bool side1Arrives = true;
    Point2D position;
    /// The directions in which the sides leave the corner.
    Point2D tangent1;
    Point2D tangent2;
};

/// Nothing unless two allowances meet at an outward corner there, or one ends at any corner.
std::optional<CornerState> seamCornerAt(const PieceContents& piece, Id vertex);

/// Leaves the type as it is for None, and the distance for a negative one. False where the finish does not suit the
/// place.
bool finishCorner(PieceContents& piece, Id vertex, CornerFinish finish);

} // namespace OrvelSystem
