#include "Reading/Grammar.h"

#include "Reading/ParseState.h"
#include "Reading/Processor.h"
#include "Reading/Scanner.h"

#include <algorithm>
#include <array>
#include <vector>

namespace OrvelSystem::DXF {

namespace {

constexpr int kEntityCode = 0;
constexpr int kTextCode = 1;
constexpr int kVariableCode = 9;
constexpr int kCommentCode = 999;

// --- Values ---
// A reader starts behind the code line. It stores its value as soon as it has one, so a number
// that is followed by other characters sets its field although the reader fails: the TIIP layer
// "1,5" relies on that.

using ValueReader = bool (*)(Scanner&, ParseState&);

template <std::string ParseState::*field>
bool readString(Scanner& in, ParseState& state)
{
    state.*field = in.restOfLine();
    return in.lineEnd();
}

template <double ParseState::*field>
bool readReal(Scanner& in, ParseState& state)
{
    in.skipBlanks();
    const auto value = in.real();
    state.*field = value.value_or(state.*field);
    return value && in.paddedLineEnd();
}

bool readLayer(Scanner& in, ParseState& state)
{
    const auto value = in.integer();
    state.layer = value.value_or(state.layer);
    return value && in.paddedLineEnd();
}

bool readFlags(Scanner& in, ParseState& state)
{
    in.skipBlanks();
    const auto value = in.integer();
    state.flags = value.value_or(state.flags);
    return value && in.paddedLineEnd();
}

bool skipLine(Scanner& in, ParseState&)
{
    return in.line().has_value();
}

bool skipPaddedInteger(Scanner& in, ParseState&)
{
    return in.codeLine().has_value();
}

bool skipInteger(Scanner& in, ParseState&)
{
    in.skipBlanks();
    return in.integer() && in.lineEnd();
}

bool readText(Scanner& in, ParseState& state)
{
    state.text = in.textBlock();
    return in.lineEnd();
}

// Some French files break an annotation over lines that start with this marker.
constexpr std::string_view kWrapMarker = "A DETENDRE";

bool readWrappedTextZip(Scanner& in, ParseState& state)
{
    return in.keywordLine(kWrapMarker) && readString<&ParseState::text>(in, state) && in.keywordLine("SUR ZIP");
}

bool readWrappedText(Scanner& in, ParseState& state)
{
    // Before a code line the marker is the whole text.
    return in.keywordLine(kWrapMarker) && !in.codeLine() && readString<&ParseState::text>(in, state);
}

struct Attribute {
    int code;
    ValueReader read;
};

constexpr Attribute kText{kTextCode, readText};
constexpr Attribute kWrappedText{kTextCode, readWrappedText};
constexpr Attribute kWrappedTextZip{kTextCode, readWrappedTextZip};
constexpr Attribute kName{2, readString<&ParseState::name>};
constexpr Attribute kStyle{7, readString<&ParseState::style>};
constexpr Attribute kLayer{8, readLayer};
constexpr Attribute kLayerName{8, readString<&ParseState::name>};
constexpr Attribute kVariable{kVariableCode, readString<&ParseState::name>};
constexpr Attribute kX{10, readReal<&ParseState::x>};
constexpr Attribute kX2{11, readReal<&ParseState::x2>};
constexpr Attribute kY{20, readReal<&ParseState::y>};
constexpr Attribute kY2{21, readReal<&ParseState::y2>};
constexpr Attribute kZ{30, readReal<&ParseState::z>};
constexpr Attribute kZ2{31, readReal<&ParseState::z2>};
constexpr Attribute kThickness{39, readReal<&ParseState::thickness>};
constexpr Attribute kSize{40, readReal<&ParseState::size>};
constexpr Attribute kScaleY{42, readReal<&ParseState::scaleY>};
constexpr Attribute kAngle{50, readReal<&ParseState::angle>};
constexpr Attribute kAngle2{51, readReal<&ParseState::angle2>};
constexpr Attribute kVerticesFollow{66, skipInteger};
constexpr Attribute kFlags{70, readFlags};
constexpr Attribute kTextMirroring{71, skipPaddedInteger};
constexpr Attribute kTextAlignment{72, skipPaddedInteger};
constexpr Attribute kTextBaseline{73, skipInteger};
constexpr Attribute kSubclass{100, readString<&ParseState::name>};
constexpr Attribute kCommentAsName{kCommentCode, readString<&ParseState::name>};
constexpr Attribute kComment{kCommentCode, skipLine};

// --- Entities ---

struct Entity {
    std::string_view name;
    void (Processor::*event)(const ParseState&);
    /// Of several attributes with one code, the first that fits takes the value.
    std::vector<Attribute> attributes;
};

const Entity kSection{"SECTION", &Processor::onBeginSection, {kName, kVariable, kFlags, kComment}};
const Entity kSectionEnd{"ENDSEC", &Processor::onEndSection, {}};
const Entity kBlock{"BLOCK", &Processor::onBeginBlock, {kName, kLayer, kX, kY, kFlags}};
const Entity kBlockEnd{"ENDBLK", &Processor::onEndBlock, {}};
const Entity kPolyline{
    "POLYLINE", &Processor::onBeginPolyline, {kCommentAsName, kLayer, kLayerName, kVerticesFollow, kFlags}};
const Entity kVertex{
    "VERTEX", &Processor::onNewVertex, {kCommentAsName, kLayer, kLayerName, kX, kY, kZ, kSize, kAngle}};
const Entity kPolylineEnd{"SEQEND", &Processor::onEndPolyline, {kLayer, kLayerName}};
const Entity kUnlisted{"", &Processor::onNewEntity, {}};

/// The entities that stand alone, in a block or outside one.
const std::array<Entity, 8> kSingleEntities{{
    {"POINT", &Processor::onNewPoint, {kLayer, kX, kY, kZ, kThickness, kSize, kAngle}},
    {"TEXT",
     &Processor::onNewText,
     {kWrappedTextZip, kWrappedText, kText, kLayer, kLayerName, kX, kY, kZ, kX2, kY2, kZ2, kSize, kAngle, kAngle2,
      kTextMirroring, kTextAlignment, kTextBaseline, kSubclass, kStyle}},
    {"MTEXT", &Processor::onNewText, {kWrappedTextZip, kWrappedText, kText, kLayer, kX, kY, kSize, kAngle}},
    {"LINE", &Processor::onNewLine, {kCommentAsName, kLayer, kX, kX2, kY, kY2}},
    {"CIRCLE", &Processor::onNewCircle, {kLayer, kX, kY, kSize}},
    {"ARC", &Processor::onNewArc, {kLayer, kX, kY, kZ, kSize, kAngle, kAngle2}},
    {"ATTDEF", &Processor::onNewATTDEF, {kLayer, kX, kX2, kY, kY2, kText}},
    {"INSERT", &Processor::onNewInsert, {kName, kLayer, kX, kY, kZ, kScaleY, kAngle}},
}};

/// One pass over one text.
class Reader
{
public:
    Reader(std::string_view text, Processor& processor) : m_in(text), m_processor(processor) {}

    std::size_t unread() const { return m_in.rest().size(); }
    /// The least that was left unread where a section could not go on.
    std::size_t leastUnreadAtFailure() const { return m_leastUnreadAtFailure; }

    bool file()
    {
        if (!oneOrMore(&Reader::preamble) && !oneOrMore(&Reader::section))
            return false;
        oneOrMore(&Reader::endOfFile);
        m_in.lineEnd();
        return true;
    }

private:
    /// Repeats a rule, and goes back to where the attempt that failed began.
    bool oneOrMore(bool (Reader::*rule)())
    {
        for (bool matched = false;; matched = true) {
            const Scanner start = m_in;
            if (!(this->*rule)()) {
                m_in = start;
                return matched;
            }
        }
    }

    bool endOfFile() { return m_in.codeLine(kEntityCode) && m_in.literal("EOF"); }

    bool preamble()
    {
        if (!m_in.codeLine(kCommentCode) || !m_in.line())
            return false;
        oneOrMore(&Reader::preambleVariable);
        oneOrMore(&Reader::preambleText);
        return oneOrMore(&Reader::section);
    }

    bool preambleVariable() { return m_in.codeLine(kVariableCode) && m_in.line(); }

    bool preambleText()
    {
        return m_in.codeLine(kTextCode) && (value(kWrappedTextZip) || value(kWrappedText) || value(kText));
    }

    bool section()
    {
        if (!accept(kSection))
            return false;
        while (!accept(kSectionEnd)) {
            if (!block() && !drawingEntity()) {
                m_leastUnreadAtFailure = std::min(m_leastUnreadAtFailure, unread());
                return false;
            }
        }
        return true;
    }

    bool block()
    {
        if (!accept(kBlock))
            return false;
        while (!isNext(kBlockEnd) && !isNext(kBlock) && !isNext(kSectionEnd) && drawingEntity()) {
        }
        close(kBlockEnd);
        return true;
    }

    /// False only where no entity begins.
    bool drawingEntity()
    {
        if (accept(kPolyline)) {
            while (accept(kVertex)) {
            }
            close(kPolylineEnd);
            return true;
        }
        Scanner ahead = m_in;
        const auto name = ahead.codeLine(kEntityCode) ? ahead.line() : std::nullopt;
        if (!name)
            return false;
        m_in = ahead;
        const auto listed = std::ranges::find(kSingleEntities, *name, &Entity::name);
        deliver(listed != kSingleEntities.end() ? *listed : kUnlisted);
        return true;
    }

    /// The processor hears of the end even where the file forgot it.
    void close(const Entity& end)
    {
        if (!accept(end))
            (m_processor.*end.event)(ParseState());
    }

    static bool head(Scanner& in, const Entity& entity)
    {
        return in.codeLine(kEntityCode) && in.keywordLine(entity.name);
    }

    bool isNext(const Entity& entity) const
    {
        Scanner ahead = m_in;
        return head(ahead, entity);
    }

    bool accept(const Entity& entity)
    {
        Scanner ahead = m_in;
        if (!head(ahead, entity))
            return false;
        m_in = ahead;
        deliver(entity);
        return true;
    }

    /// Reads the attributes behind an entity's head, and tells the processor.
    void deliver(const Entity& entity)
    {
        m_state = {};
        Scanner end = m_in;
        while (attribute(entity))
            end = m_in;
        m_in = end;
        (m_processor.*entity.event)(m_state);
    }

    bool attribute(const Entity& entity)
    {
        const auto code = m_in.codeLine();
        if (!code || (code->isPlain && code->number == kEntityCode))
            return false;
        for (const Attribute& known : entity.attributes) {
            if (code->isPlain && known.code == code->number && value(known))
                return true;
        }
        const auto line = m_in.line();
        if (line)
            m_state.otherCodes.try_emplace(code->number, *line);
        return line.has_value();
    }

    bool value(const Attribute& attribute)
    {
        Scanner ahead = m_in;
        if (!attribute.read(ahead, m_state))
            return false;
        m_in = ahead;
        return true;
    }

    Scanner m_in;
    Processor& m_processor;
    ParseState m_state;
    std::size_t m_leastUnreadAtFailure = m_in.rest().size();
};

} // namespace

std::optional<std::size_t> Grammar::parse(std::string_view text, std::size_t* stop) const
{
    Reader reader(text, *m_processor);
    const bool matched = reader.file();
    const std::size_t length = matched ? text.size() - reader.unread() : 0;
    if (stop)
        *stop = std::max(length, text.size() - reader.leastUnreadAtFailure());
    if (!matched)
        return std::nullopt;
    return length;
}

} // namespace OrvelSystem::DXF
