/*
 * Splits a text of comma-separated numbers into a fixed list of codes and maps the first of them
 * to a layer.
 */
#include "TIIP/TIIPCodes.h"

#include "Model.h"
#include "Reading/Scanner.h"

namespace OrvelSystem::DXF {

TIIPCodes parseTIIPCode(std::string_view text)
{
    // Fields that the text lacks stay 0, so "5,9" gives 5, 9, 0, 0. A field with no number also
    // gives 0 and keeps its place, and a fifth field is never read.
    TIIPCodes codes{};
    for (short& code : codes) {
        Scanner field(text);
        field.skipBlanks();
        code = static_cast<short>(field.integer().value_or(0));
        const std::size_t comma = text.find(',');
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
    return codes;
}

int TiipLayer(const TIIPCodes& codes)
{
    switch (codes[0]) {
    case 1:
        return Layer::Boundary;
    case 2:
        return Layer::SewLine;
    case 3:
        return Layer::GrainLine;
    case 4:
        return Layer::MirrorLine;
    case 6:
        return Layer::InternalCutout;
    case 7:
        return Layer::GradeReference;
    case 5:
    case 8:
    case 9:
    case 10:
    case 11:
        // Lines on this layer are internal lines that are kept even where they lie over the outline.
        return Layer::CurvePoint;
    default:
        return 0;
    }
}

} // namespace OrvelSystem::DXF
