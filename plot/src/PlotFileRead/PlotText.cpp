/*
 * Cuts, reads and counts characters; takeWhile and textFrom return views into the caller's text,
 * which must outlive them.
 */
#include "PlotFileRead/PlotText.h"

#include <algorithm>
#include <charconv>

namespace OrvelSystem::Import {

std::string_view takeWhile(std::string_view& text, bool (*accepts)(char))
{
    const std::string_view taken(text.begin(), std::ranges::find_if_not(text, accepts));
    text.remove_prefix(taken.size());
    return taken;
}

std::string_view textFrom(std::string_view text, std::size_t position)
{
    return text.substr(std::min(position, text.size()));
}

double toNumber(std::string_view text)
{
    double value = 0;
    const char* const end = text.data() + text.size();
    // The whole text must be used up: "12a" gives 0, not 12. An empty text or a value out of range
    // gives 0 too, as from_chars then leaves the value alone.
    return std::from_chars(text.data(), end, value).ptr == end ? value : 0;
}

int LIB_Frequence_Dun_Char_Dans_CStr(const char* text, char c)
{
    return text ? static_cast<int>(std::ranges::count(std::string_view(text), c)) : 0;
}

int LIB_CStr_Remplace_Char_Par_Sous_String(std::string& text, char c, std::string_view replacement)
{
    if (text.empty())
        return 0;
    const std::size_t start = text.find_first_not_of(c);
    if (start == std::string::npos) {
        text += replacement;
        return 1;
    }
    std::string result;
    int runs = 0;
    // With '-' replaced by "+", "--a--b" becomes "a+b" and the result is 1. The character at start
    // is not c, so text[index - 1] stays within the text.
    for (std::size_t index = start; index < text.size(); ++index) {
        if (text[index] != c) {
            result += text[index];
        } else if (text[index - 1] != c) {
            result += replacement;
            ++runs;
        }
    }
    text = std::move(result);
    return runs;
}

} // namespace OrvelSystem::Import
