#pragma once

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

    void skipBlanks();
    bool literal(std::string_view characters);
    /// CR LF, a lone CR or a lone LF.
    bool lineEnd();
    /// Any blanks, then a line end.
    bool paddedLineEnd();
    /// Everything up to a line end, which stays unread.
    std::string_view restOfLine();
    /// A whole line without its line end; a last line that lacks one does not count.
    std::optional<std::string_view> line();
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
    std::string_view take(std::size_t count);

    std::string_view m_rest;
};

} // namespace OrvelSystem::DXF
