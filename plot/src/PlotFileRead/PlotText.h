// Characters and numbers of plot and cut files. Nothing here depends on the user's locale.
#pragma once

#include <string>
#include <string_view>

namespace OrvelSystem::Import {

constexpr bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

constexpr bool isNumberCharacter(char c)
{
    return isDigit(c) || c == '-' || c == '.';
}

/// Whether the character is an ASCII letter.
constexpr bool LIB_Est_Une_Lettre(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

/// Takes the leading characters that `accepts` likes off the text, and returns them.
std::string_view takeWhile(std::string_view& text, bool (*accepts)(char));

/// The text from a position on; empty when it is shorter.
std::string_view textFrom(std::string_view text, std::size_t position);

/// The value of a decimal number; 0 when the text as a whole is none.
double toNumber(std::string_view text);

/// How often the character occurs in the text, which may be null.
int LIB_Frequence_Dun_Char_Dans_CStr(const char* text, char c);

/// Replaces each run of `c` by `replacement` and tells how many those were. A leading run is dropped instead.
int LIB_CStr_Remplace_Char_Par_Sous_String(std::string& text, char c, std::string_view replacement);

} // namespace OrvelSystem::Import
