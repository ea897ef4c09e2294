// The TIIP dialect. Codes on its polylines, vertices and lines take the place of layers where they are given.
#pragma once

#include "Apparel/ApparelProcessor.h"

namespace OrvelSystem::DXF {

class TIIPProcessor : public ApparelProcessor
{
public:
    TIIPProcessor();

    void onBeginPolyline(const ParseState& state) override;
    void onNewVertex(const ParseState& state) override;
    void onNewLine(const ParseState& state) override;
    void onNewPoint(const ParseState& state) override;
    void onNewText(const ParseState& state) override;

private:
    void dealText(const Text& text, DxfPiece& piece) const override;
};

} // namespace OrvelSystem::DXF
