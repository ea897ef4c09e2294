// Text in a file's own bytes. Only ASCII letters and white space are known here, whatever the user's locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace OrvelSystem::Building {

inline constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";

std::string upperCase(std::string_view text);

/// The text without the given characters at its start.
std::string_view withoutLeading(std::string_view text, std::string_view characters);

/// The text without white space at its end.
std::string_view withoutTrailingSpace(std::string_view text);

/// The text without white space at either end.
std::string_view trimmed(std::string_view text);

/// An annotation of the form "key: value". The key stands as written but for the blanks before the colon, which
/// exporters put there as well as after it; the value is trimmed.
struct KeyAndValue {
    std::string_view key;
    std::string_view value;
};

/// Nothing unless the text holds exactly one colon.
std::optional<KeyAndValue> splitAtColon(std::string_view text);

} // namespace OrvelSystem::Building
