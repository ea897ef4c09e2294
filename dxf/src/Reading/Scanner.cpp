#include "Reading/Scanner.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <limits>

namespace OrvelSystem::DXF {

namespace {

constexpr auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
constexpr auto isDigit = [](char c) { return c >= '0' && c <= '9'; };

std::string_view withoutSign(std::string_view text)
{
    return text.substr(text.starts_with('+') || text.starts_with('-') ? 1 : 0);
}

/// A number written as plain digits with at most one point and no exponent, such as "-12.3456", in few enough digits
/// that both the digits and the power of ten are exact doubles: one division then rounds exactly as the full conversion
/// does, at a fraction of its cost. Most coordinates in a pattern file are written so. Nothing where the text is
/// written otherwise; the full conversion decides those.
struct PlainDecimal {
    double number;
    std::size_t length;
};

std::optional<PlainDecimal> plainDecimal(std::string_view text)
{
    constexpr int kExactDigits = 15;
    // Static, so that the table is not laid out again for each of the file's numbers.
    static constexpr std::array<double, kExactDigits + 1> kPowersOfTen{1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    std::size_t at = text.starts_with('+') || text.starts_with('-') ? 1 : 0;
    std::uint64_t digits = 0;
    int digitCount = 0, fractionCount = 0;
    // The digits beyond the exact ones may wrap the unsigned sum around: such a number goes to the full conversion.
    const auto readDigits = [&] {
        const std::size_t start = at;
        for (; at < text.size() && isDigit(text[at]); ++at)
            digits = digits * 10 + static_cast<std::uint64_t>(text[at] - '0');
        digitCount += static_cast<int>(at - start);
        return at - start;
    };
    if (readDigits() == 0)
        return std::nullopt;
    if (at < text.size() && text[at] == '.') {
        ++at;
        fractionCount = static_cast<int>(readDigits());
        if (fractionCount == 0)
            return std::nullopt;
    }
    if (digitCount > kExactDigits || (at < text.size() && (text[at] == 'e' || text[at] == 'E')))
        return std::nullopt;
    const double magnitude = static_cast<double>(digits) / kPowersOfTen[static_cast<std::size_t>(fractionCount)];
    return PlainDecimal{text.starts_with('-') ? -magnitude : magnitude, at};
}

/// The integer that begins at `at`, with an optional sign; `at` ends behind it. Group codes and flags come by the
/// hundred thousand, so they are read here rather than through the general conversion, and inline, in the sweep over
/// each code line; the bound is an int's, on either side.
inline std::optional<int> integerAt(std::string_view text, std::size_t& at)
{
    const bool isNegative = at < text.size() && text[at] == '-';
    if (isNegative || (at < text.size() && text[at] == '+'))
        ++at;
    if (at == text.size() || !isDigit(text[at]))
        return std::nullopt;
    const std::int64_t bound = std::int64_t{std::numeric_limits<int>::max()} + (isNegative ? 1 : 0);
    std::int64_t magnitude = 0;
    for (; at < text.size() && isDigit(text[at]); ++at) {
        magnitude = magnitude * 10 + (text[at] - '0');
        if (magnitude > bound)
            return std::nullopt;
    }
    return static_cast<int>(isNegative ? -magnitude : magnitude);
}

/// std::from_chars takes a minus sign but no plus sign.
template <typename Number>
std::from_chars_result convert(std::string_view text, Number& number)
{
    return std::from_chars(text.data() + (text.starts_with('+') ? 1 : 0), text.data() + text.size(), number);
}

} // namespace

namespace {

/// The names that follow the code line which begins an entity or a section.
bool beginsEntity(std::string_view line)
{
    static constexpr std::string_view kNames[] = {"SECTION", "ENDSEC", "EOF",    "BLOCK", "ENDBLK", "POLYLINE",
                                                  "VERTEX",  "SEQEND", "POINT",  "TEXT",  "MTEXT",  "LINE",
                                                  "CIRCLE",  "ARC",    "ATTDEF", "INSERT"};
    return std::ranges::find(kNames, line) != std::end(kNames);
}

} // namespace

std::string_view Scanner::textBlock()
{
    for (Scanner ahead = *this;;) {
        ahead.restOfLine();
        const std::size_t length = m_rest.size() - ahead.m_rest.size();
        if (!ahead.lineEnd())
            return take(length);
        if (!ahead.m_rest.empty() && (isBlank(ahead.m_rest.front()) || isDigit(ahead.m_rest.front())))
            return take(length);
        // A line that goes on a text does not stand before the name of an entity: that line is the entity's code
        // line, damaged, and the text ends before it.
        Scanner next = ahead;
        next.restOfLine();
        if (next.lineEnd()) {
            Scanner name = next;
            if (beginsEntity(name.restOfLine()) && name.lineEnd())
                return take(length);
        }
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
    std::size_t end = 0;
    const std::optional<int> number = integerAt(m_rest, end);
    if (number)
        m_rest.remove_prefix(end);
    return number;
}

std::optional<double> Scanner::real()
{
    // This also keeps out "inf" and "nan".
    const std::string_view digits = withoutSign(m_rest);
    if (digits.empty() || !(isDigit(digits.front()) || digits.front() == '.'))
        return std::nullopt;
    if (const auto plain = plainDecimal(m_rest)) {
        take(plain->length);
        return plain->number;
    }
    return convertedReal();
}

std::optional<double> Scanner::convertedReal()
{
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
    // Every other line of a file is one, so it is read in one sweep rather than step by step on copies.
    const auto blanksFrom = [&](std::size_t at) {
        while (at < m_rest.size() && isBlank(m_rest[at]))
            ++at;
        return at;
    };
    const std::size_t start = blanksFrom(0);
    std::size_t end = start;
    const std::optional<int> number = integerAt(m_rest, end);
    if (!number)
        return std::nullopt;
    std::size_t at = blanksFrom(end);
    if (at == m_rest.size() || !isLineBreak(m_rest[at]))
        return std::nullopt;
    at += m_rest.substr(at).starts_with("\r\n") ? 2 : 1;
    const bool isPlain = isDigit(m_rest[start]) && (m_rest[start] != '0' || end - start == 1);
    m_rest.remove_prefix(at);
    return GroupCode{*number, isPlain};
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
