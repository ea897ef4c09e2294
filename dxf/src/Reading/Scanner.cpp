#include "Reading/Scanner.h"

#include <algorithm>
#include <charconv>

namespace OrvelSystem::DXF {

namespace {

constexpr auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
constexpr auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
constexpr auto isLineBreak = [](char c) { return c == '\r' || c == '\n'; };

std::string_view withoutSign(std::string_view text)
{
    return text.substr(text.starts_with('+') || text.starts_with('-') ? 1 : 0);
}

/// std::from_chars takes a minus sign but no plus sign.
template <typename Number>
std::from_chars_result convert(std::string_view text, Number& number)
{
    return std::from_chars(text.data() + (text.starts_with('+') ? 1 : 0), text.data() + text.size(), number);
}

} // namespace

std::string_view Scanner::take(std::size_t count)
{
    const std::string_view taken = m_rest.substr(0, count);
    m_rest.remove_prefix(count);
    return taken;
}

void Scanner::skipBlanks()
{
    take(std::ranges::find_if_not(m_rest, isBlank) - m_rest.begin());
}

bool Scanner::literal(std::string_view characters)
{
    if (!m_rest.starts_with(characters))
        return false;
    take(characters.size());
    return true;
}

bool Scanner::lineEnd()
{
    return literal("\n") || literal("\r\n") || literal("\r");
}

bool Scanner::paddedLineEnd()
{
    Scanner ahead = *this;
    ahead.skipBlanks();
    if (!ahead.lineEnd())
        return false;
    *this = ahead;
    return true;
}

std::string_view Scanner::restOfLine()
{
    return take(std::ranges::find_if(m_rest, isLineBreak) - m_rest.begin());
}

std::optional<std::string_view> Scanner::line()
{
    Scanner ahead = *this;
    const std::string_view content = ahead.restOfLine();
    if (!ahead.lineEnd())
        return std::nullopt;
    *this = ahead;
    return content;
}

std::string_view Scanner::textBlock()
{
    for (Scanner ahead = *this;;) {
        ahead.restOfLine();
        const std::size_t length = m_rest.size() - ahead.m_rest.size();
        if (!ahead.lineEnd())
            return take(length);
        if (!ahead.m_rest.empty() && (isBlank(ahead.m_rest.front()) || isDigit(ahead.m_rest.front())))
            return take(length);
    }
}

bool Scanner::keywordLine(std::string_view keyword)
{
    Scanner ahead = *this;
    if (!ahead.literal(keyword) || !ahead.lineEnd())
        return false;
    *this = ahead;
    return true;
}

std::optional<int> Scanner::integer()
{
    const std::string_view digits = withoutSign(m_rest);
    if (digits.empty() || !isDigit(digits.front()))
        return std::nullopt;
    int number = 0;
    const auto [end, error] = convert(m_rest, number);
    if (error != std::errc())
        return std::nullopt;
    take(end - m_rest.data());
    return number;
}

std::optional<double> Scanner::real()
{
    // This also keeps out "inf" and "nan".
    const std::string_view digits = withoutSign(m_rest);
    if (digits.empty() || !(isDigit(digits.front()) || digits.front() == '.'))
        return std::nullopt;
    double number = 0.0;
    const auto [end, error] = convert(m_rest, number);
    const std::string_view written(m_rest.data(), end);
    // A value too small for a double is simply zero.
    const bool isTiny = error == std::errc::result_out_of_range && written.find('-', 1) != std::string_view::npos;
    if (error != std::errc() && !isTiny)
        return std::nullopt;
    const std::string_view after = m_rest.substr(written.size());
    const bool lacksExponent =
        (after.starts_with('e') || after.starts_with('E')) && written.find_first_of("eE") == std::string_view::npos;
    if (lacksExponent)
        return std::nullopt;
    m_rest = after;
    return number;
}

std::optional<Scanner::GroupCode> Scanner::codeLine()
{
    Scanner ahead = *this;
    ahead.skipBlanks();
    const std::string_view start = ahead.m_rest;
    const std::optional<int> number = ahead.integer();
    const std::size_t length = start.size() - ahead.m_rest.size();
    if (!number || !ahead.paddedLineEnd())
        return std::nullopt;
    *this = ahead;
    return GroupCode{*number, isDigit(start.front()) && (start.front() != '0' || length == 1)};
}

bool Scanner::codeLine(int number)
{
    Scanner ahead = *this;
    const std::optional<GroupCode> code = ahead.codeLine();
    if (!code || !code->isPlain || code->number != number)
        return false;
    *this = ahead;
    return true;
}

} // namespace OrvelSystem::DXF
