// Sorts the lines and polylines of a block by their layers into the outline, sew lines and internal lines of a piece.
#pragma once

#include "DxfPiece.h"

namespace OrvelSystem::DXF {

struct LineRules {
    /// The piece is turned so that its grain line runs along x. Otherwise grain lines are ignored.
    bool followsGrainLine;
    /// A sew line or internal line that is flagged as closed gets its closing stroke.
    bool closesPolylines;
};

void dealLine(const Line& line, const LineRules& rules, DxfPiece& piece);
void dealPolyline(Polyline polyline, const LineRules& rules, DxfPiece& piece);

} // namespace OrvelSystem::DXF
