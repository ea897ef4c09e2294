// The records that the DXF import shares with the other importers, under its own name, and the apparel layers.
#pragma once

#include "Building/Entities.h"
#include "Building/Polyline.h"

namespace OrvelSystem::DXF {

using namespace Building;

namespace Layer {
enum : int {
    Boundary = 1,
    TurnPoint = 2,
    CurvePoint = 3,
    Notch = 4,
    GradeReference = 5,
    MirrorLine = 6,
    GrainLine = 7,
    InternalLine = 8,
    InternalCutout = 11,
    DrillHole = 13,
    SewLine = 14,
    Remark = 15,
    FirstShapedNotch = 80,
    LastShapedNotch = 83,
    BoundaryValidation = 84,
    InternalLineValidation = 85,
    InternalCutoutValidation = 86,
    SewLineValidation = 87,
    Ignored = 100,
};
} // namespace Layer

constexpr bool isValidationLayer(int layer)
{
    return layer >= Layer::BoundaryValidation && layer <= Layer::SewLineValidation;
}

} // namespace OrvelSystem::DXF
