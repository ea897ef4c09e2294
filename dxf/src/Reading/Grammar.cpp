#include "Reading/Grammar.h"

#include "Reading/ParseState.h"
#include "Reading/Processor.h"
#include "Reading/Scanner.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace OrvelSystem::DXF {

namespace {

constexpr int kEntityCode = 0;
constexpr int kTextCode = 1;
constexpr int kVariableCode = 9;
constexpr int kCommentCode = 999;

// --- Values ---
// A reader starts behind the code line. A layer number is stored as soon as there is one, so a number
// followed by other characters sets the layer although the reader fails: the TIIP layer "1,5" relies on
// that. A real number is the whole line or no number at all.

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
    // A file that breaks off behind a number still holds the whole number.
    if (!value || !(in.paddedLineEnd() || in.rest().empty()))
        return false;
    state.*field = *value;
    return true;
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

/// What a real number measures, and so how far it may reach.
enum class Measure { None, Length, Plain };

struct Attribute {
    int code;
    ValueReader read;
    Measure measure = Measure::None;
    /// Where a real number lands once it is read.
    double ParseState::*number = nullptr;
};

template <double ParseState::*field>
constexpr Attribute realAttribute(int code, Measure measure)
{
    return {code, readReal<field>, measure, field};
}

constexpr Attribute kText{kTextCode, readText};
constexpr Attribute kWrappedText{kTextCode, readWrappedText};
constexpr Attribute kWrappedTextZip{kTextCode, readWrappedTextZip};
constexpr Attribute kName{2, readString<&ParseState::name>};
constexpr Attribute kStyle{7, readString<&ParseState::style>};
constexpr Attribute kLayer{8, readLayer};
constexpr Attribute kLayerName{8, readString<&ParseState::name>};
constexpr Attribute kVariable{kVariableCode, readString<&ParseState::name>};
constexpr Attribute kX = realAttribute<&ParseState::x>(10, Measure::Length);
constexpr Attribute kX2 = realAttribute<&ParseState::x2>(11, Measure::Length);
constexpr Attribute kY = realAttribute<&ParseState::y>(20, Measure::Length);
constexpr Attribute kY2 = realAttribute<&ParseState::y2>(21, Measure::Length);
constexpr Attribute kZ = realAttribute<&ParseState::z>(30, Measure::Length);
constexpr Attribute kZ2 = realAttribute<&ParseState::z2>(31, Measure::Length);
constexpr Attribute kThickness = realAttribute<&ParseState::thickness>(39, Measure::Length);
constexpr Attribute kSize = realAttribute<&ParseState::size>(40, Measure::Length);
constexpr Attribute kScaleY = realAttribute<&ParseState::scaleY>(42, Measure::Plain);
constexpr Attribute kAngle = realAttribute<&ParseState::angle>(50, Measure::Plain);
constexpr Attribute kAngle2 = realAttribute<&ParseState::angle2>(51, Measure::Plain);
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
    /// Nothing else depends on it, so it can be left out where one of its coordinates is no number.
    bool standsAlone = true;
};

const Entity kSection{"SECTION", &Processor::onBeginSection, {kName, kVariable, kFlags, kComment}, false};
const Entity kSectionEnd{"ENDSEC", &Processor::onEndSection, {}, false};
const Entity kBlock{"BLOCK", &Processor::onBeginBlock, {kName, kLayer, kX, kY, kFlags}, false};
const Entity kBlockEnd{"ENDBLK", &Processor::onEndBlock, {}, false};
const Entity kPolyline{
    "POLYLINE", &Processor::onBeginPolyline, {kCommentAsName, kLayer, kLayerName, kVerticesFollow, kFlags}, false};
const Entity kVertex{
    "VERTEX", &Processor::onNewVertex, {kCommentAsName, kLayer, kLayerName, kX, kY, kZ, kSize, kAngle}};
const Entity kPolylineEnd{"SEQEND", &Processor::onEndPolyline, {kLayer, kLayerName}, false};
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

/// The names of the entities that a drawing may hold, whether this reader makes anything of them or not. A name
/// that is none of these, nor one that the file's own classes define, is a damaged one where an entity must stand.
/// A vertex is not among them: it stands only inside a polyline.
constexpr std::array<std::string_view, 63> kDrawingEntityNames{{
    "3DFACE",
    "3DLINE",
    "3DSOLID",
    "ACAD_PROXY_ENTITY",
    "ACAD_TABLE",
    "ARC",
    "ARCALIGNEDTEXT",
    "ATTDEF",
    "ATTRIB",
    "BODY",
    "CAMERA",
    "CIRCLE",
    "DGNUNDERLAY",
    "DIMENSION",
    "DWFUNDERLAY",
    "ELLIPSE",
    "EXTRUDEDSURFACE",
    "GEOPOSITIONMARKER",
    "HATCH",
    "HELIX",
    "IMAGE",
    "INSERT",
    "LEADER",
    "LIGHT",
    "LINE",
    "LOFTEDSURFACE",
    "LWPOLYLINE",
    "MESH",
    "MLEADER",
    "MLINE",
    "MPOLYGON",
    "MTEXT",
    "MULTILEADER",
    "NURBSURFACE",
    "OLE2FRAME",
    "OLEFRAME",
    "PDFUNDERLAY",
    "PLANESURFACE",
    "POINT",
    "POINTCLOUD",
    "POINTCLOUDEX",
    "POLYLINE",
    "RAY",
    "REGION",
    "REVOLVEDSURFACE",
    "RTEXT",
    "SECTIONOBJECT",
    "SEQEND",
    "SHAPE",
    "SOLID",
    "SPLINE",
    "SUN",
    "SURFACE",
    "SWEPTSURFACE",
    "TEXT",
    "TOLERANCE",
    "TRACE",
    "UNDERLAY",
    "VIEWPORT",
    "WIPEOUT",
    "XLINE",
    "ARC_DIMENSION",
    "LARGE_RADIAL_DIMENSION",
}};

/// The sections whose entities are drawn, where every name must be one of a drawing entity.
constexpr std::string_view kBlocksSection = "BLOCKS";
constexpr std::string_view kEntitiesSection = "ENTITIES";
/// The section whose classes name the further entities that a file may hold.
constexpr std::string_view kClassesSection = "CLASSES";

/// One pass over one text.
class Reader
{
public:
    /// Where the reading found something wrong, by the offset of the value line.
    struct Places {
        std::vector<std::size_t> leftOut, far, damaged, unknownEntities, damagedBlocks;
        bool ended = false;
    };

    Reader(std::string_view text, Processor& processor, const Grammar::Reach& reach, Places& places)
        : m_text(text), m_in(text), m_processor(processor), m_reach(reach), m_places(places)
    {}

    std::size_t unread() const { return m_in.rest().size(); }
    /// The least that was left unread where a section could not go on.
    std::size_t leastUnreadAtFailure() const { return m_leastUnreadAtFailure; }

    bool file()
    {
        if (!oneOrMore(&Reader::preamble) && !oneOrMore(&Reader::section))
            return false;
        m_places.ended = oneOrMore(&Reader::endOfFile);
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
        m_section = m_state.name;
        while (!accept(kSectionEnd)) {
            if (!block() && !damagedBlock() && !drawingEntity()) {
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

    /// Among the blocks only a block may begin. Another name there is a damaged "BLOCK", such as "XLOCK": it is noted,
    /// and the block that it begins is left out up to its end, so that its entities are not taken for loose ones.
    bool damagedBlock()
    {
        if (m_section != kBlocksSection)
            return false;
        const std::optional<Head> next = head();
        if (!next)
            return false;
        m_places.damagedBlocks.push_back(offsetOf(next->nameLine));
        const bool wasSilent = std::exchange(m_silent, true);
        m_in = next->attributes;
        deliver(kUnlisted);
        while (!isNext(kBlockEnd) && !isNext(kBlock) && !isNext(kSectionEnd) && drawingEntity()) {
        }
        accept(kBlockEnd);
        m_silent = wasSilent;
        return true;
    }

    /// Whether a name stands for an entity of a drawing where one must stand.
    bool isDrawingEntity(std::string_view name) const
    {
        if (m_section != kBlocksSection && m_section != kEntitiesSection)
            return true;
        return std::ranges::find(kDrawingEntityNames, name) != kDrawingEntityNames.end() ||
               m_classNames.contains(std::string(name));
    }

    /// A damaged name where an entity stands, such as "P?INT", is noted and its entity left out. The vertices and the
    /// end that follow it belong to it, in case it was a polyline.
    void damagedEntity(std::size_t at)
    {
        m_places.unknownEntities.push_back(at);
        const bool wasSilent = std::exchange(m_silent, true);
        deliver(kUnlisted);
        while (accept(kVertex) || accept(kPolylineEnd)) {
        }
        m_silent = wasSilent;
    }

    /// False only where no entity begins.
    bool drawingEntity()
    {
        if (accept(kPolyline)) {
            while (accept(kVertex) || damagedVertex()) {
            }
            close(kPolylineEnd);
            return true;
        }
        const std::optional<Head> next = head();
        if (!next)
            return false;
        m_in = next->attributes;
        const auto listed = std::ranges::find(kSingleEntities, next->name, &Entity::name);
        if (listed != kSingleEntities.end())
            deliver(*listed);
        else if (isDrawingEntity(next->name))
            deliver(kUnlisted, next->name);
        else
            damagedEntity(offsetOf(next->nameLine));
        return true;
    }

    /// A polyline holds only vertices and its end: another name there is a damaged one, such as "VER?EX". It is
    /// noted and passed over, so that the rest of the polyline stays whole.
    bool damagedVertex()
    {
        const std::optional<Head> next = head();
        if (!next)
            return false;
        const std::string_view name = next->name;
        const auto isKnown = [&](std::string_view known) { return name == known; };
        if (isKnown(kPolylineEnd.name) || isKnown(kPolyline.name) || isKnown(kBlock.name) || isKnown(kBlockEnd.name) ||
            isKnown(kSection.name) || isKnown(kSectionEnd.name) || isKnown("EOF") ||
            std::ranges::find(kSingleEntities, name, &Entity::name) != kSingleEntities.end())
            return false;
        m_places.damaged.push_back(offsetOf(next->nameLine));
        m_in = next->attributes;
        deliver(kUnlisted, name);
        return true;
    }

    /// The processor hears of the end even where the file forgot it.
    void close(const Entity& end)
    {
        if (!accept(end))
            (m_processor.*end.event)(ParseState());
    }

    /// The head of an entity: a plain code 0 line and the line that names it.
    struct Head {
        /// Where the name's line begins, and where the entity's attributes do.
        Scanner nameLine, attributes;
        std::string_view name;
    };

    /// The head that the reading position holds, if any. The rules try it one after another, so it is read once
    /// for each position however often it is asked for.
    const std::optional<Head>& head() const
    {
        if (m_headAt != m_in.rest().data()) {
            Scanner ahead = m_in;
            if (ahead.codeLine(kEntityCode))
                noteHead(m_in, ahead);
            else {
                m_headAt = m_in.rest().data();
                m_head.reset();
            }
        }
        return m_head;
    }

    /// Keeps the head whose code 0 line begins at `code` and has been read up to `nameLine`.
    void noteHead(const Scanner& code, Scanner nameLine) const
    {
        m_headAt = code.rest().data();
        m_head.reset();
        Scanner attributes = nameLine;
        if (const auto name = attributes.line())
            m_head = Head{nameLine, attributes, *name};
    }

    bool isNext(const Entity& entity) const
    {
        const std::optional<Head>& next = head();
        return next && next->name == entity.name;
    }

    bool accept(const Entity& entity)
    {
        if (!isNext(entity))
            return false;
        m_in = head()->attributes;
        deliver(entity);
        return true;
    }

    /// Reads the attributes behind an entity's head, and tells the processor.
    void deliver(const Entity& entity, std::string_view name = {})
    {
        m_state.reset();
        if (entity.name.empty())
            m_state.entity = name;
        m_noNumbers.clear();
        Scanner end = m_in;
        while (attribute(entity))
            end = m_in;
        m_in = end;
        if (m_section == kClassesSection && name == "CLASS")
            if (const auto defined = m_state.otherCodes.find(kTextCode); defined != m_state.otherCodes.end())
                m_classNames.insert(defined->second);
        if (m_silent)
            return;
        if (entity.standsAlone && !m_noNumbers.empty())
            m_places.leftOut.insert(m_places.leftOut.end(), m_noNumbers.begin(), m_noNumbers.end());
        else
            (m_processor.*entity.event)(m_state);
    }

    bool attribute(const Entity& entity)
    {
        const Scanner codeLine = m_in;
        const auto code = m_in.codeLine();
        if (!code)
            return false;
        // The next entity begins here: its head is kept, for the rules that look for it are sure to ask.
        if (code->isPlain && code->number == kEntityCode) {
            noteHead(codeLine, m_in);
            return false;
        }
        bool isReal = false;
        for (const Attribute& known : entity.attributes) {
            if (!code->isPlain || known.code != code->number)
                continue;
            const Scanner start = m_in;
            if (value(known)) {
                if (known.measure != Measure::None && reachesTooFar(m_state.*known.number, known.measure))
                    m_places.far.push_back(offsetOf(start));
                return true;
            }
            isReal = isReal || known.measure != Measure::None;
        }
        if (isReal)
            m_noNumbers.push_back(offsetOf(m_in));
        const auto line = m_in.line();
        if (line)
            m_state.otherCodes.try_emplace(code->number, *line);
        return line.has_value();
    }

    std::size_t offsetOf(const Scanner& at) const { return m_text.size() - at.rest().size(); }

    bool reachesTooFar(double number, Measure measure) const
    {
        return !(std::abs(number) <= (measure == Measure::Length ? m_reach.length : m_reach.plain));
    }

    bool value(const Attribute& attribute)
    {
        Scanner ahead = m_in;
        if (!attribute.read(ahead, m_state))
            return false;
        m_in = ahead;
        return true;
    }

    std::string_view m_text;
    Scanner m_in;
    Processor& m_processor;
    const Grammar::Reach& m_reach;
    ParseState m_state;
    /// Where the entity being read has a coordinate that is no number.
    std::vector<std::size_t> m_noNumbers;
    Places& m_places;
    /// The name of the section being read.
    std::string m_section;
    /// The entity names that the file's classes define.
    std::set<std::string, std::less<>> m_classNames;
    /// While set, what is read reaches no processor: it belongs to what a damaged name left out.
    bool m_silent = false;
    /// The head last read, and the position that it was read at.
    mutable std::optional<Head> m_head;
    mutable const char* m_headAt = nullptr;
    std::size_t m_leastUnreadAtFailure = m_in.rest().size();
};

/// The lines at these offsets, each once, in the order of the text.
std::vector<Grammar::NoNumber> linesAt(std::string_view text, std::vector<std::size_t> offsets)
{
    // A block that is read again at section level meets the same values twice.
    std::ranges::sort(offsets);
    offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
    std::vector<Grammar::NoNumber> lines;
    std::size_t line = 1, counted = 0;
    for (const std::size_t offset : offsets) {
        line += static_cast<std::size_t>(std::count(text.begin() + counted, text.begin() + offset, '\n'));
        counted = offset;
        Scanner value(text.substr(offset));
        value.skipBlanks();
        lines.push_back({line, std::string(value.restOfLine())});
    }
    return lines;
}

} // namespace

bool Grammar::namesEntityInLowerCase(std::string_view written)
{
    if (std::ranges::none_of(written, [](char c) { return std::islower(static_cast<unsigned char>(c)); }))
        return false;
    std::string upper(written);
    std::ranges::transform(upper, upper.begin(), [](char c) { return static_cast<char>(std::toupper(c)); });
    return upper == kPolyline.name || upper == kVertex.name ||
           std::ranges::find(kDrawingEntityNames, upper) != kDrawingEntityNames.end();
}

std::optional<std::size_t> Grammar::parse(std::string_view text, Findings* findings) const
{
    Reader::Places places;
    Reader reader(text, *m_processor, m_reach, places);
    const bool matched = reader.file();
    const std::size_t length = matched ? text.size() - reader.unread() : 0;
    if (findings) {
        findings->stop = std::max(length, text.size() - reader.leastUnreadAtFailure());
        findings->noNumbers = linesAt(text, std::move(places.leftOut));
        findings->tooFar = linesAt(text, std::move(places.far));
        findings->damagedNames = linesAt(text, std::move(places.damaged));
        findings->unknownEntities = linesAt(text, std::move(places.unknownEntities));
        findings->damagedBlocks = linesAt(text, std::move(places.damagedBlocks));
        findings->ended = places.ended;
    }
    if (!matched)
        return std::nullopt;
    return length;
}

} // namespace OrvelSystem::DXF
