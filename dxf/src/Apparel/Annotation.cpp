#include "Apparel/Annotation.h"

#include <algorithm>

namespace OrvelSystem::DXF {

Annotation::Annotation(std::string_view text)
    : key(text.substr(0, text.find(':'))), colons(std::ranges::count(text, ':'))
{
    if (colons > 0) {
        text.remove_prefix(key.size() + 1);
        rest = trimmed(text);
        value = trimmed(text.substr(0, text.find(':')));
    }
}

bool Annotation::hasKey(std::string_view expected) const
{
    return upperCase(withoutTrailingSpace(key)) == expected;
}

void keepSizeText(const Annotation& annotation, std::vector<std::string>& sizeTexts)
{
    sizeTexts.emplace_back(annotation.rest);
}

bool isAnnotationLayer(int layer)
{
    return layer == Layer::Boundary || layer == Layer::TurnPoint || layer == Layer::CurvePoint;
}

} // namespace OrvelSystem::DXF
