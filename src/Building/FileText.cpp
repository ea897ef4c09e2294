/*
 * Trims, splits and upper-cases text byte by byte; apart from upperCase(), the results are views
 * into the caller's text, which must outlive them.
 */
#include "Building/FileText.h"

#include <algorithm>

namespace OrvelSystem::Building {

std::string upperCase(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

std::string_view withoutLeading(std::string_view text, std::string_view characters)
{
    // Text made up of nothing else gives npos, and substr() throws for a start beyond the end,
    // hence the clamp to size().
    return text.substr(std::min(text.find_first_not_of(characters), text.size()));
}

std::string_view withoutTrailingSpace(std::string_view text)
{
    // For blank text npos + 1 wraps to 0, which gives an empty view.
    return text.substr(0, text.find_last_not_of(kWhiteSpace) + 1);
}

std::string_view trimmed(std::string_view text)
{
    return withoutTrailingSpace(withoutLeading(text, kWhiteSpace));
}

std::optional<KeyAndValue> splitAtColon(std::string_view text)
{
    // "12:30:00" has two colons and so is no annotation.
    if (std::ranges::count(text, ':') != 1)
        return std::nullopt;
    const std::size_t colon = text.find(':');
    return KeyAndValue{withoutTrailingSpace(text.substr(0, colon)), trimmed(text.substr(colon + 1))};
}

} // namespace OrvelSystem::Building
