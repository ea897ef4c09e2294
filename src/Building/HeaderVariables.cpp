/*
 * Finds "NAME: value" texts in the ENTITIES sections, where extractVariable() tries
 * parseVariable() on one text after another until the first match, and turns unit words into
 * centimetre factors.
 */
#include "Building/HeaderVariables.h"

#include "Building/FileText.h"
#include "Building/ImportUnit.h"

#include <algorithm>
#include <string_view>

namespace OrvelSystem::Building {

bool isSpaceOrColon(char c)
{
    return c == ' ' || c == ':' || c == '\t';
}

bool parseVariable(const std::string& text, const std::string& name, std::string& value)
{
    std::string_view rest = withoutLeading(text, kWhiteSpace);
    // substr() stops at the end of the text, so a text shorter than the name just compares
    // unequal.
    if (upperCase(rest.substr(0, name.size())) != name)
        return false;
    rest.remove_prefix(name.size());
    // With the name "UNITS", " units : Metric" gives "Metric"; the value keeps its case and any
    // blanks at its end.
    value.assign(std::ranges::find_if_not(rest, isSpaceOrColon), rest.end());
    return true;
}

bool extractVariable(const std::string& name, std::list<Section>& sections, std::string& value)
{
    for (Section& section : sections) {
        if (section.name != "ENTITIES")
            continue;
        const auto found = std::ranges::find_if(
            section.texts, [&](const Text& text) { return parseVariable(text.text, name, value); });
        if (found != section.texts.end()) {
            // The search ends with this erase, so the iterators it invalidates are not used again.
            section.texts.erase(found);
            return true;
        }
    }
    return false;
}

bool parseUnitFactor(const std::string& unit, double& factor)
{
    const std::string word = upperCase(unit);
    // The factor is scaled, not replaced: 2.0 with "metric" becomes 0.2.
    if (word == "METRIC")
        factor *= centimetersPer(ImportUnit::Millimeter);
    else if (word == "ENGLISH" || word == "IMPERIAL")
        factor *= kCentimetersPerInch;
    else
        return false;
    return true;
}

} // namespace OrvelSystem::Building
