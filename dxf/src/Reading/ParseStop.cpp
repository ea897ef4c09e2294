/*
 * Turns the offset at which a reading broke off into a line number and a translated sentence for
 * the user. Tests that need only the text and the offset come first, then the two lines at the
 * offset are read again with a Scanner as group code and value. The first test that matches
 * decides the message, so later tests rely on what earlier ones ruled out. Nothing is kept between
 * calls.
 */
#include "Reading/ParseStop.h"

#include "Reading/Scanner.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>

namespace OrvelSystem::DXF {
namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("DXFImporter", text);
}

/// Every name that the grammar takes after a code 0 line, as it must be written.
constexpr std::array<std::string_view, 17> kKeywords{
    "SECTION", "ENDSEC", "EOF",  "BLOCK",  "ENDBLK", "POLYLINE", "VERTEX", "SEQEND", "POINT",
    "TEXT",    "MTEXT",  "LINE", "CIRCLE", "ARC",    "ATTDEF",   "INSERT", "HEADER",
};

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isKeyword(std::string_view text)
{
    return std::ranges::find(kKeywords, text) != kKeywords.end();
}

std::string_view trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string upper(std::string_view text)
{
    std::string result(text);
    // Only a to z change, whatever the locale; other bytes stay as they are.
    std::ranges::transform(result, result.begin(), [](char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; });
    return result;
}

QString quoted(std::string_view text)
{
    constexpr qsizetype kLongest = 40;
    // Latin-1 maps each byte to one character, so bytes in any encoding can be shown and the limit
    // below counts bytes of the file.
    QString line = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    if (line.size() > kLongest)
        line = line.left(kLongest) + "...";
    return " (\"" + line + "\")";
}

/// The number of the line at `offset`: one more than the line ends before it.
int lineNumberAt(std::string_view text, std::size_t offset)
{
    int line = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
            ++line;
    }
    return line;
}

/// What is wrong with a name line after a code 0 line, or nothing when it reads as it should.
QString badKeyword(std::string_view name)
{
    const std::string_view bare = trimmed(name);
    // Blanks are tested before case, so "line " is reported for its blank. As the two differ, the
    // name is not empty and back() may be called.
    if (bare != name && isKeyword(upper(bare))) {
        if (name.back() == ' ' || name.back() == '\t')
            return tr("a keyword line ends in a blank") + quoted(name);
        return tr("a keyword line starts with a blank") + quoted(name);
    }
    if (!isKeyword(name) && isKeyword(upper(name)))
        return tr("a keyword is written in small letters") + quoted(name);
    return {};
}

} // namespace

ParseStop describeParseStop(std::string_view text, std::size_t offset)
{
    if (text.empty())
        return {0, tr("the file is empty")};
    // Has to precede the group code test, which would report the mark as a code that is no number.
    if (offset == 0 && text.starts_with(kByteOrderMark))
        return {1, tr("the file starts with a byte-order mark, which a DXF text may not have")};
    if (offset >= text.size())
        return {lineNumberAt(text, text.size()), tr("the file ends before its section is closed by ENDSEC")};

    const int line = lineNumberAt(text, offset);
    if (std::string_view before = text.substr(0, offset); !before.empty()) {
        while (!before.empty() && (before.back() == '\n' || before.back() == '\r'))
            before.remove_suffix(1);
        if (before.ends_with("EOF"))
            return {line, tr("more text follows the end of the file")};
    }
    Scanner in(text.substr(offset));
    // The copy moves on while `in` stays at the offset, so that an unfinished line can still be
    // quoted whole.
    Scanner codeLine = in;
    const std::optional<std::string_view> code = codeLine.line();
    if (!code)
        return {line, tr("the file ends in the middle of a line") + quoted(in.rest())};
    if (trimmed(*code).empty())
        return {line, tr("an empty line stands where a group code belongs")};
    // Reads the same line a second time, now as a number; one outside an int's range fails here
    // too.
    Scanner number = in;
    const auto groupCode = number.codeLine();
    if (!groupCode)
        return {line, tr("a group code line holds no number") + quoted(*code)};

    const std::optional<std::string_view> value = codeLine.line();
    // A code written "00" is not plain and falls through to the tests below. The name stands one
    // line under its code, hence line + 1.
    if (groupCode->isPlain && groupCode->number == 0 && value) {
        if (QString keyword = badKeyword(*value); !keyword.isEmpty())
            return {line + 1, keyword};
        if (offset == 0 && trimmed(*value) != "SECTION")
            return {line + 1, tr("the file does not start with a section") + quoted(*value)};
        return {line + 1, tr("the entity cannot stand here") + quoted(*value)};
    }
    if (offset == 0)
        return {line, tr("the file does not start with a section") + quoted(*code)};
    if (!value) {
        const bool atEnd = codeLine.rest().find_first_of("\r\n") == std::string_view::npos;
        return {line + 1,
                atEnd ? tr("the file ends in the middle of an entity") : tr("a group code has no value line")};
    }
    // Reached past the start with a readable code, other than a plain 0, that has its value line.
    return {line, tr("the file cannot be read on from here") + quoted(*code)};
}

} // namespace OrvelSystem::DXF
