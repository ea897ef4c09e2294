#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string_view>

namespace OrvelSystem::DXF {

/// A reading position in a DXF text. Every operation consumes what it matches and stays put when
/// it fails; to try a sequence of them, work on a copy.
class Scanner
{
public:
    explicit Scanner(std::string_view text) : m_rest(text) {}

    std::string_view rest() const { return m_rest; }

    // These few run for every line of a file, so they are written where the compiler can fold them into their callers.
    void skipBlanks()
    {
        std::size_t count = 0;
        while (count < m_rest.size() && (m_rest[count] == ' ' || m_rest[count] == '\t'))
            ++count;
        m_rest.remove_prefix(count);
    }
    bool literal(std::string_view characters)
    {
        if (!m_rest.starts_with(characters))
            return false;
        m_rest.remove_prefix(characters.size());
        return true;
    }
    /// CR LF, a lone CR or a lone LF.
    bool lineEnd()
    {
        if (m_rest.empty() || (m_rest.front() != '\r' && m_rest.front() != '\n'))
            return false;
        m_rest.remove_prefix(m_rest.starts_with("\r\n") ? 2 : 1);
        return true;
    }
    /// Any blanks, then a line end.
    bool paddedLineEnd()
    {
        Scanner ahead = *this;
        ahead.skipBlanks();
        if (!ahead.lineEnd())
            return false;
        *this = ahead;
        return true;
    }
    /// Everything up to a line end, which stays unread.
    std::string_view restOfLine()
    {
        return take(static_cast<std::size_t>(std::ranges::find_if(m_rest, isLineBreak) - m_rest.begin()));
    }
    /// A whole line without its line end; a last line that lacks one does not count.
    std::optional<std::string_view> line()
    {
        Scanner ahead = *this;
        const std::string_view content = ahead.restOfLine();
        if (!ahead.lineEnd())
            return std::nullopt;
        *this = ahead;
        return content;
    }
    /// Everything up to the line end before the next code line, which starts with a blank or a digit.
    std::string_view textBlock();
    /// A line that is exactly the keyword.
    bool keywordLine(std::string_view keyword);

    /// Numbers are read without the user's locale. One that is out of range does not match.
    std::optional<int> integer();
    std::optional<double> real();

    struct GroupCode {
        int number = 0;
        /// Written without a sign or leading zeros. Only such a code has its usual meaning.
        bool isPlain = false;
    };
    /// A line that holds one integer, with any blanks around it.
    std::optional<GroupCode> codeLine();
    /// A line that holds just this plain code.
    bool codeLine(int number);

private:
    /// A real number in a form that the quick reading of plain decimals leaves to the full conversion. Apart, so that
    /// the quick reading, which nearly every coordinate takes, does not pay for this one's setting up.
    [[gnu::noinline]] std::optional<double> convertedReal();

    static constexpr bool isLineBreak(char c) { return c == '\r' || c == '\n'; }

    std::string_view take(std::size_t count)
    {
        const std::string_view taken = m_rest.substr(0, count);
        m_rest.remove_prefix(count);
        return taken;
    }

    std::string_view m_rest;
};

} // namespace OrvelSystem::DXF
