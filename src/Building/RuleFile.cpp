/*
 * Reads the text in one forward pass: each kind of line is tried in turn at the current position,
 * and the position is put back when one does not fit. The items share m_rest, the unread tail of
 * m_text, and write what they find straight into the caller's RuleFile. A bad number does not stop
 * the reading; the first one is noted, so a caller has to look at noNumber as well as at the
 * result.
 */
#include "Building/RuleFile.h"

#include "Building/FileText.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>

namespace OrvelSystem::Building {

namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kLineBreaks = "\r\n";
constexpr std::string_view kDigits = "0123456789";
/// What may follow a number: a blank, the comma between x and y, or the end of its line.
constexpr std::string_view kEndsNumber = " \t,\r\n";
constexpr std::string_view kEndsWord = " \t\r\n";

/// Reads greedily and never gives back what a repetition took; only a whole item that fails is tried again as another.
class Parser
{
public:
    Parser(std::string_view text, KeywordCase keywords, RuleFile& file)
        : m_text(text), m_rest(text), m_keywords(keywords), m_file(file)
    {}

    bool parse()
    {
        // The order matters at its end: otherLine() fits whatever has a line end and would swallow
        // the headings if it came earlier. An item that succeeds has taken at least one character,
        // so the loop ends.
        while (attempt(&Parser::unitsLine) || attempt(&Parser::nameLine) || attempt(&Parser::sizeListLine) ||
               attempt(&Parser::sampleSizeLine) || attempt(&Parser::sizeCountLine) || attempt(&Parser::ruleBlock) ||
               attempt(&Parser::otherLine)) {
        }
        // Needed for a closing END without a line break, which otherLine() takes as plain text and
        // then finds no line end after. A last line "abc" without a break stays unread and makes
        // the result false.
        lineEnd();
        if (!m_rest.empty())
            m_file.stopLine = lineHere();
        return m_rest.empty();
    }

private:
    bool attempt(bool (Parser::*item)())
    {
        const std::string_view start = m_rest;
        if ((this->*item)())
            return true;
        // Only the position goes back, not what the item wrote to m_file. Items with a single
        // value therefore store it after the line end has matched.
        m_rest = start;
        return false;
    }

    bool unitsLine() { return keyword("UNITS:") && storeAtLineEnd(takeUntil(kLineBreaks), m_file.units); }

    bool nameLine()
    {
        if (!keyword("GRADE RULE TABLE:"))
            return false;
        skip(kBlanks);
        return storeAtLineEnd(takeUntil(kLineBreaks), m_file.name);
    }

    bool sizeListLine()
    {
        if (!keyword("SIZE LIST:"))
            return false;
        skip(kBlanks);
        // A second list adds to the sizes of the first.
        for (std::string_view size = word(); !size.empty(); size = word())
            m_file.sizes.emplace_back(size);
        return lineEnd();
    }

    bool sampleSizeLine()
    {
        if (!keyword("SAMPLE SIZE:"))
            return false;
        skip(kBlanks);
        const std::string_view size = word();
        return !size.empty() && storeAtLineEnd(size, m_file.sampleSize);
    }

    bool sizeCountLine()
    {
        if (!keyword("NUMBER OF SIZES:"))
            return false;
        skip(kBlanks);
        const std::optional<long long> count = number<long long>();
        skip(kBlanks);
        if (!count || !lineEnd())
            return false;
        m_file.declaredSizeCount = count;
        return true;
    }

    bool ruleBlock()
    {
        // Taken before the separators are read, since these can run on into later lines.
        const std::size_t line = lineHere();
        if (!keyword("RULE:"))
            return false;
        separator();
        if (!keyword("DELTA"))
            return false;
        separator();
        const std::optional<int> rule = number<int>();
        if (!rule)
            return false;
        m_deltas.clear();
        while (attempt(&Parser::deltaPair)) {
        }
        // The deltas end at the next heading, or at a value that is none, such as "nan" or "-inf".
        const std::string_view rest = m_rest;
        // Only a look ahead: m_rest is put back afterwards, so that the main loop meets the next
        // heading at its own line.
        separator();
        const std::string_view next = m_rest.substr(0, m_rest.find_first_of(kEndsNumber));
        // Without its sign, "-inf" is compared as "INF".
        const std::string bare = upperCase(next.substr(next.starts_with('-') || next.starts_with('+') ? 1 : 0));
        if (!m_file.noNumber && (bare.starts_with("NAN") || bare.starts_with("INF")))
            m_file.noNumber.emplace(lineHere(), std::string(m_rest.substr(0, m_rest.find_first_of(kEndsWord))));
        m_rest = rest;
        // The first block of a rule number wins. A later one is read but dropped, and its line is
        // not noted.
        if (m_file.rules.try_emplace(*rule, m_deltas).second)
            m_file.ruleLines.emplace(*rule, line);
        return true;
    }

    bool deltaPair()
    {
        separator();
        const std::optional<double> x = number<double>();
        separator();
        const std::optional<double> y = x ? number<double>() : std::nullopt;
        if (y)
            m_deltas.emplace_back(*x, *y);
        // An x without a y fails as a whole, and attempt() goes back to before the x: "1 2 3"
        // gives the pair (1, 2) and leaves the 3.
        return y.has_value();
    }

    bool otherLine()
    {
        takeUntil(kLineBreaks);
        return lineEnd();
    }

    bool storeAtLineEnd(std::string_view value, std::string& field)
    {
        if (!lineEnd())
            return false;
        field = value;
        return true;
    }

    bool keyword(std::string_view upper)
    {
        skip(kBlanks);
        // Near the end of the text this is shorter than the keyword and cannot equal it, so the
        // removal below stays within the text.
        const std::string_view written = m_rest.substr(0, upper.size());
        if (written != upper && (m_keywords == KeywordCase::UpperOnly || upperCase(written) != upper))
            return false;
        m_rest.remove_prefix(upper.size());
        return true;
    }

    template <typename Number>
    std::optional<Number> number()
    {
        // The standard conversion refuses a plus sign, and would take "inf" and "nan" for numbers.
        const bool hasSign = m_rest.starts_with('+') || m_rest.starts_with('-');
        const std::string_view digits = m_rest.substr(hasSign ? 1 : 0);
        if (digits.empty() || (digits.front() != '.' && kDigits.find(digits.front()) == std::string_view::npos))
            return std::nullopt;
        const char* first = m_rest.starts_with('+') ? digits.data() : m_rest.data();
        Number value{};
        // For "+28.5,3" the conversion starts at the 2 and stops at the comma, which leaves ",3"
        // unread. A value out of range, such as "1e999", comes back as an error.
        const auto [last, error] = std::from_chars(first, m_rest.data() + m_rest.size(), value);
        // A number is the whole word, up to the END of the table: "1.#QNAN", "1,5x" or "28.0" and a stray byte are
        // none.
        const std::string_view after = m_rest.substr(static_cast<std::size_t>(last - m_rest.data()));
        const bool ends =
            after.empty() || kEndsNumber.find(after.front()) != std::string_view::npos || after.starts_with("END");
        if (error != std::errc() || !ends) {
            if (!m_file.noNumber)
                m_file.noNumber.emplace(lineHere(), std::string(m_rest.substr(0, m_rest.find_first_of(kEndsWord))));
            return std::nullopt;
        }
        m_rest = after;
        return value;
    }

    /// A word, with the blanks after it.
    std::string_view word()
    {
        const std::string_view taken = takeUntil(kWhiteSpace);
        skip(kBlanks);
        return taken;
    }

    void separator()
    {
        // Crosses line ends, so the two numbers of a pair may stand on different lines. A "\r\n"
        // takes two rounds, and an END is passed over too.
        do
            skip(", \t");
        while (lineEnd());
    }

    // Takes one mark per call. The "\n" of a "\r\n" is left over and then read as an empty line.
    bool lineEnd() { return literal("\r") || literal("\n") || literal("END"); }

    bool literal(std::string_view text)
    {
        const bool found = m_rest.starts_with(text);
        if (found)
            m_rest.remove_prefix(text.size());
        return found;
    }

    void skip(std::string_view characters) { m_rest = withoutLeading(m_rest, characters); }

    std::string_view takeUntil(std::string_view characters)
    {
        const std::string_view taken = m_rest.substr(0, m_rest.find_first_of(characters));
        m_rest.remove_prefix(taken.size());
        return taken;
    }

    std::size_t lineHere() const
    {
        // Works because m_rest is a tail of m_text: the difference of their sizes is what has been
        // read.
        const std::string_view read = m_text.substr(0, m_text.size() - m_rest.size());
        return 1 + static_cast<std::size_t>(std::ranges::count(read, '\n'));
    }

    std::string_view m_text;
    std::string_view m_rest;
    KeywordCase m_keywords;
    RuleFile& m_file;
    std::vector<Point2D> m_deltas;
};

} // namespace

bool parseRuleFile(std::string_view text, KeywordCase keywords, RuleFile& file)
{
    // The text ends at its first zero byte, if it has one; the result then speaks only for the
    // part before it.
    return Parser(text.substr(0, text.find('\0')), keywords, file).parse();
}

} // namespace OrvelSystem::Building
