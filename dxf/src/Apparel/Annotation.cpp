/*
 * Cuts texts at their colons and finds the units that a file declares. The parts of an annotation
 * are views into its text, while the size texts and the units word are copied out as strings and
 * so may outlive it.
 */
#include "Apparel/Annotation.h"

#include <algorithm>

namespace OrvelSystem::DXF {

// Without a colon, the whole text becomes the key, and value and rest stay empty.
Annotation::Annotation(std::string_view text)
    : key(text.substr(0, text.find(':'))), colons(std::ranges::count(text, ':'))
{
    // "SIZE: 10:12" gives the rest "10:12" but the value "10".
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

std::optional<std::string> declaredUnits(const std::list<Section>& sections)
{
    const auto unitOf = [](const std::vector<Text>& texts) -> std::optional<std::string> {
        for (const Text& text : texts) {
            const Annotation annotation(text.text);
            if (annotation.colons != 1 || upperCase(trimmed(annotation.key)) != "UNITS")
                continue;
            // A UNITS text with any other word does not end the search; a later one may still
            // declare the units.
            if (const std::string word = upperCase(annotation.value);
                word == "METRIC" || word == "ENGLISH" || word == "IMPERIAL")
                return word;
        }
        return std::nullopt;
    };
    // The first match decides, and a section's own texts come before those of its blocks.
    for (const Section& section : sections) {
        if (auto word = unitOf(section.texts))
            return word;
        // A plain import gathers what the ENTITIES section draws into a block of its own.
        for (const Block& block : section.blocks)
            if (auto word = block.entitiesBlock ? unitOf(block.texts) : std::nullopt)
                return word;
    }
    return std::nullopt;
}

bool isAnnotationLayer(int layer)
{
    return layer == Layer::Boundary || layer == Layer::TurnPoint || layer == Layer::CurvePoint;
}

} // namespace OrvelSystem::DXF
