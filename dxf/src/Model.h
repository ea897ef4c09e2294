// The records that the DXF import shares with the other importers, under its own name, and the apparel layers.
#pragma once

#include "Building/Entities.h"
#include "Building/Polyline.h"

namespace OrvelSystem::DXF {

using namespace Building;

namespace Layer {
enum : int {
    Boundary = 1,
    InternalLine = 8,
    InternalCutout = 11,
    SewLine = 14,
    BoundaryValidation = 84,
    InternalLineValidation = 85,
    InternalCutoutValidation = 86,
    SewLineValidation = 87,
};
} // namespace Layer

} // namespace OrvelSystem::DXF
