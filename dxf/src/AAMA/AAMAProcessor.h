// The AAMA dialect. Turn points, curve points and notches are POINTs that follow the polyline they belong to.
#pragma once

#include "Apparel/ApparelProcessor.h"

namespace OrvelSystem::DXF {

class AAMAProcessor : public ApparelProcessor
{
public:
    AAMAProcessor();

    void onNewPoint(const ParseState& state) override;
    void onNewText(const ParseState& state) override;

private:
    void dealText(const Text& text, DxfPiece& piece) const override;
    void finishPieces(std::vector<DxfPiece>& pieces) const override;
};

} // namespace OrvelSystem::DXF
