// The ASTM dialect. It has several kinds of notches, gives a line's true shape in a validation curve, and may draw its
// pieces loose in the ENTITIES section, each opened by its "Piece Name" text.
#pragma once

#include "Apparel/ApparelProcessor.h"

namespace OrvelSystem::DXF {

class ASTMProcessor : public ApparelProcessor
{
public:
    ASTMProcessor();

    /// An attribute "Link: 4" ties a notch of layer 4 to the lines of the attribute's own layer.
    void onNewATTDEF(const ParseState& state) override;
    void onNewVertex(const ParseState& state) override;
    void onNewPoint(const ParseState& state) override;
    void onNewText(const ParseState& state) override;
    void onEndSection(const ParseState& state) override;

private:
    void prepareSections() override;
    void dealText(const Text& text, DxfPiece& piece) const override;

    void beginLoosePiece(const ParseState& nameText);
};

} // namespace OrvelSystem::DXF
