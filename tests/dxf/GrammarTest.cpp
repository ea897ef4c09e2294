/*
 * Feeds short DXF texts to Grammar and checks what comes back: the order of the callbacks a
 * Processor receives, the ParseState handed over with them, and how much of the text counts as
 * well formed. Recorder plays the Processor and turns the callbacks into a string, so an expected
 * order can be written as "[{L}]". Many texts are spelled with '|' and expanded by lines(), which
 * lets the same case run under several line-end styles. stateOf() wraps one entity in a section
 * for the tests that look at fields rather than order.
 */
#include "Reading/Grammar.h"
#include "Reading/ParseState.h"
#include "Reading/Processor.h"

#include <QByteArray>
#include <QByteArrayList>

#include <gmock/gmock.h>

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace OrvelSystem::DXF {
namespace {

using testing::ElementsAre;
using testing::Pair;

/// Spells the events: [] a section, {} a block, () a polyline, and a letter for each other entity.
class Recorder : public Processor
{
public:
    std::string events;
    // Copies, so they can be examined after parse() has returned. note() extends both members
    // together, which keeps states[i] the state delivered with events[i].
    std::vector<ParseState> states;

    QWidget* optionsPanel() override { return nullptr; }
    bool buildDocument(Document&) override { return true; }
    void onNewATTDEF(const ParseState& state) override { note('D', state); }
    void onNewVertex(const ParseState& state) override { note('v', state); }
    void onNewPoint(const ParseState& state) override { note('P', state); }
    void onNewText(const ParseState& state) override { note('T', state); }
    void onNewLine(const ParseState& state) override { note('L', state); }
    void onNewCircle(const ParseState& state) override { note('C', state); }
    void onNewArc(const ParseState& state) override { note('A', state); }
    void onNewEntity(const ParseState& state) override { note('?', state); }
    void onBeginPolyline(const ParseState& state) override { note('(', state); }
    void onEndPolyline(const ParseState& state) override { note(')', state); }
    void onBeginBlock(const ParseState& state) override { note('{', state); }
    void onEndBlock(const ParseState& state) override { note('}', state); }
    void onNewInsert(const ParseState& state) override { note('I', state); }
    void onBeginSection(const ParseState& state) override { note('[', state); }
    void onEndSection(const ParseState& state) override { note(']', state); }

private:
    void note(char event, const ParseState& state)
    {
        events += event;
        states.push_back(state);
    }
};

/// A text written with '|' for its line ends.
std::string lines(const std::string& text, const char* lineEnd = "\n")
{
    return QByteArray::fromStdString(text).replace('|', lineEnd).toStdString();
}

// Takes the entity without its last line end, which is added here. State 0 belongs to the start of
// the section, so the entity sits at index 1; for a POLYLINE that is the state given to
// onBeginPolyline. at() throws if the entity was not delivered.
ParseState stateOf(const std::string& entity, const char* lineEnd = "\n")
{
    Recorder recorder;
    const std::string text = lines("0|SECTION|0|" + entity + "|0|ENDSEC|", lineEnd);
    EXPECT_EQ(Grammar(&recorder).parse(text), text.size()) << entity;
    return recorder.states.at(1);
}

TEST(Grammar, DeliversEveryEntityOnceAndEndsWhatTheFileLeavesOpen)
{
    // A VERTEX or SEQEND outside a polyline arrives as '?', as after LWPOLYLINE, which opens none.
    // An entity that is no vertex closes an open polyline, and a new BLOCK closes first the
    // polyline, then the block before it. Names count only in capitals and in their place: "line",
    // or a SECTION inside a section, is one more '?'.
    const std::pair<std::string, std::string> cases[] = {
        {"POINT TEXT MTEXT LINE CIRCLE ARC ATTDEF INSERT SPLINE", "[PTTLCADI?]"},
        {"BLOCK POLYLINE VERTEX VERTEX SEQEND LINE ENDBLK LINE", "[{(vv)L}L]"},
        {"BLOCK LINE INSERT LWPOLYLINE VERTEX SEQEND POINT ENDBLK", "[{LI???P}]"},
        {"POLYLINE VERTEX VERTEX LINE", "[(vv)L]"},
        {"BLOCK POLYLINE VERTEX BLOCK POLYLINE", "[{(v)}{()}]"},
        {"line ENDBLK ENDSECTION SECTION EOF", "[?????]"},
    };
    for (const auto& [names, events] : cases) {
        std::string text;
        // The group 5 after each name, ENDSEC included, shows that extra groups do not disturb the
        // sequence.
        for (const QByteArray& name : QByteArray::fromStdString("SECTION " + names + " ENDSEC").split(' '))
            text += "  0\n" + name.toStdString() + "\n  5\nA1\n";
        Recorder recorder;
        EXPECT_EQ(Grammar(&recorder).parse(text), text.size()) << names;
        EXPECT_EQ(recorder.events, events) << names;
    }
}

// Sections named ENTITIES and BLOCKS are strict about entity names, while the unnamed section of
// the test above passes any name on as '?'. What is left out is reported by line, and the text
// still counts as read to its end.
TEST(Grammar, NamesWhatStandsWhereAnEntityOrABlockMustAndLeavesOutOnlyThat)
{
    // Sections, each of its name and the entities it holds; each entity has a layer line.
    const auto sections = [](std::initializer_list<std::pair<const char*, const char*>> each) {
        std::string text;
        for (const auto& [name, entities] : each) {
            text += "  0\nSECTION\n  2\n" + std::string(name) + "\n";
            for (const QByteArray& entity : QByteArray(entities).split(' '))
                text += "  0\n" + entity.toStdString() + "\n  8\n1\n" + (entity == "CLASS" ? "  1\nOWN\n" : "");
            text += "  0\nENDSEC\n";
        }
        return text;
    };
    const struct {
        std::string text, events;
        std::vector<std::size_t> unknown, blocks;
    } cases[] = {
        {sections({{"ENTITIES", "LINE P?INT LINE"}}), "[LL]", {10}, {}},
        {sections({{"ENTITIES", "POLYLINX VERTEX VERTEX SEQEND LINE"}}), "[L]", {6}, {}},
        {sections({{"ENTITIES", "LWPOLYLINE SPLINE VERTEX"}}), "[??]", {14}, {}},
        {sections({{"BLOCKS", "BLOCK LINE ENDBLK XLOCK LINE POINT ENDBLK BLOCK LINE ENDBLK"}}), "[{L}{L}]", {}, {18}},
        {sections({{"BLOCKS", "BLOCK LINE P?INT POINT ENDBLK"}}), "[{LP}]", {14}, {}},
        // A class names an entity of the file's own; the other sections hold names of every kind.
        {sections({{"CLASSES", "CLASS"}, {"ENTITIES", "OWN"}}), "[?][?]", {}, {}},
        {sections({{"TABLES", "TABLE LAYER ENDTAB"}, {"OBJECTS", "DICTIONARY"}}), "[???][?]", {}, {}},
    };
    for (const auto& [text, events, unknown, blocks] : cases) {
        Recorder recorder;
        Grammar::Findings findings;
        EXPECT_EQ(Grammar(&recorder).parse(text, &findings), text.size()) << text;
        EXPECT_EQ(recorder.events, events) << text;
        // Reduces the findings to their line numbers; the written text they also carry is not
        // compared here.
        const auto linesOf = [](const std::vector<Grammar::NoNumber>& found) {
            std::vector<std::size_t> numbers;
            for (const auto& [line, written] : found)
                numbers.push_back(line);
            return numbers;
        };
        EXPECT_EQ(linesOf(findings.unknownEntities), unknown) << text;
        EXPECT_EQ(linesOf(findings.damagedBlocks), blocks) << text;
    }
}

TEST(Grammar, TellsHowMuchOfTheTextIsWellFormed)
{
    const std::string section = "  0|SECTION|  2|ENTITIES|  0|ENDSEC|";
    // The result covers whole sections, so a section that breaks off counts as unread from its
    // start, although its entities were already delivered. In "[][{(v)}" the open polyline and
    // block still get their end callbacks, but the section gets no ']'. A single blank line after
    // a section is accepted, while after EOF and its line end it is left over. 99999999999 does
    // not fit a 32-bit int and is not taken as a code.
    const struct {
        std::string read, unread, events;
    } cases[] = {
        {section + "  0|EOF|", "", "[]"},
        {section + "0|EOF", "", "[]"},
        {section + "|", "", "[]"},
        {section + "0|EOF|", "|", "[]"},
        {section + "0|EOF", " |", "[]"},
        {"999|by hand|9|$V|1|two|lines|" + section + "999|again|" + section, "", "[][]"},
        {section, "0|SECTION|0|BLOCK|0|POLYLINE|0|VERTEX|10|1.", "[][{(v)}"},
        {section, "0|SECTION|0|LINE|free text|0|ENDSEC|", "[][L"},
        {section, "0|SECTION|0|LINE|99999999999|x|0|ENDSEC|", "[][L"},
    };
    for (const char* lineEnd : {"\n", "\r\n", "\r"}) {
        for (const auto& [read, unread, events] : cases) {
            Recorder recorder;
            // The expected length is measured after the line ends are expanded, as "\r\n" makes
            // the same case longer.
            EXPECT_EQ(Grammar(&recorder).parse(lines(read + unread, lineEnd)), lines(read, lineEnd).size())
                << read << unread;
            EXPECT_EQ(recorder.events, events) << read << unread;
        }
    }

    // No result at all, as opposed to a short one, when not even one section could be read. A
    // leading blank line, a byte order mark, two comments in a row before the section or a
    // lower-case name prevent it, and so does an ENDSEC without its line end, which EOF can do
    // without.
    for (const std::string& text : {std::string(), "|" + section, "\xEF\xBB\xBF" + section, "999|a|999|b|" + section,
                                    std::string("0|section|0|ENDSEC|"), std::string("0|SECTION|0|ENDSEC")}) {
        Recorder recorder;
        EXPECT_EQ(Grammar(&recorder).parse(lines(text)), std::nullopt) << text;
    }
}

TEST(Grammar, FillsTheFieldsThatAnEntityKnowsAndKeepsTheOtherCodes)
{
    // For a repeated coordinate the last value wins (10 gives 9, then 1.5), for a repeated other
    // code the first (5 keeps "A"). A LINE does not know 30 and 50, so z stays 0, the angle stays
    // at 720, and both groups land in otherCodes. The code 010 is not read as the coordinate 10
    // but is filed under that number.
    const ParseState line = stateOf("LINE|8|5|10|9|10| 1.5 |20|-2|11|+.5|21|3e2|30|7|50|90|5|A|5|B|-1|x|010|4");
    EXPECT_EQ(line.layer, 5);
    EXPECT_THAT((std::vector{line.x, line.y, line.x2, line.y2, line.z, line.angle}),
                ElementsAre(1.5, -2, 0.5, 300, 0, 720));
    EXPECT_THAT(line.otherCodes,
                ElementsAre(Pair(-1, "x"), Pair(5, "A"), Pair(10, "4"), Pair(30, "7"), Pair(50, "90")));

    // A POINT does take 30, 39 and 50. Its layer must be written without blanks: " 4" is kept as
    // text under code 8.
    const ParseState point = stateOf("POINT|8| 4|30|-4|39|3|50|90");
    EXPECT_THAT((std::vector{point.z, point.thickness, point.angle}), ElementsAre(-4, 3, 90));
    EXPECT_THAT(point.otherCodes, ElementsAre(Pair(8, " 4")));

    // With a comma in group 8, the part before it gives the layer and the whole value becomes the
    // name.
    const ParseState polyline = stateOf("POLYLINE|8|1,5|66|1|70|   1");
    EXPECT_EQ(polyline.layer, 1);
    EXPECT_EQ(polyline.name, "1,5");
    EXPECT_EQ(polyline.flags, 1);
    EXPECT_EQ(stateOf("LINE|999|1,2|8|1").name, "1,2");

    Recorder recorder;
    // The state of a section start already holds the name from group 2, and a comment after it
    // does not replace that name.
    Grammar(&recorder).parse(lines("0|SECTION|2|ENTITIES|999|a comment|0|ENDSEC|"));
    EXPECT_EQ(recorder.states.at(0).name, "ENTITIES");
}

TEST(Grammar, ReadsACodeRightAlignedInItsColumnsAsTheSameCode)
{
    // Exporters pad codes to three columns; a sign, a leading zero or a longer code keeps its meaning there too.
    const std::string plain = "LINE|8|5|10|9|20|-2|11|4|-1|x|010|4|1071|7|+5|y";
    const std::string padded = "LINE|  8|5| 10|9| 20|-2|11 |4| -1|x|010|4|1071|7| +5|y";
    for (const char* lineEnd : {"\n", "\r\n", "\r"}) {
        const ParseState expected = stateOf(plain, lineEnd);
        // Padding may also follow the code, as in "11 ". Comparing with the unpadded reading shows
        // that 010 and +5 remain other codes in both.
        const ParseState read = stateOf(padded, lineEnd);
        EXPECT_EQ(read.layer, 5) << lineEnd;
        EXPECT_THAT((std::vector{read.x, read.y, read.x2}), ElementsAre(9, -2, 4));
        EXPECT_EQ(read.otherCodes, expected.otherCodes);
        EXPECT_THAT(read.otherCodes, ElementsAre(Pair(-1, "x"), Pair(5, "y"), Pair(10, "4"), Pair(1071, "7")));
    }
}

TEST(Grammar, TakesOnlyWholeFiniteNumbersAndLeavesOutAnEntityWhoseCoordinateIsNone)
{
    // 1e-999 is too small for a double and is taken as 0, while 1e999 is too large and counts as
    // no number.
    enum Outcome { Taken, LeftOut };
    const struct {
        std::string written;
        double x;
        Outcome outcome;
    } cases[] = {{"5.", 5, Taken},      {"1e-999", 0, Taken},     {"1.5mm", 0, LeftOut}, {"1,5", 0, LeftOut},
                 {"2 8", 0, LeftOut},   {"28.0\x01", 0, LeftOut}, {"0x1p4", 0, LeftOut}, {"1.#QNAN", 0, LeftOut},
                 {"1e999", 0, LeftOut}, {"nan", 0, LeftOut},      {"-inf", 0, LeftOut},  {"1e", 0, LeftOut},
                 {".", 0, LeftOut},     {"", 0, LeftOut}};
    for (const auto& [written, x, outcome] : cases) {
        Recorder recorder;
        const std::string text = lines("0|SECTION|0|POINT|10|9|10|" + written + "|0|ENDSEC|");
        Grammar::Findings findings;
        EXPECT_EQ(Grammar(&recorder).parse(text, &findings), text.size()) << written;
        if (outcome == LeftOut) {
            EXPECT_EQ(recorder.events, "[]") << written;
            EXPECT_THAT(findings.noNumbers, ElementsAre(testing::FieldsAre(8u, written)));
            continue;
        }
        EXPECT_TRUE(findings.noNumbers.empty()) << written;
        EXPECT_EQ(recorder.states.at(1).x, x) << written;
        EXPECT_EQ(recorder.states.at(1).otherCodes.empty(), outcome == Taken) << written;
    }
}

TEST(Grammar, ReadsEveryDecimalToTheNearestDouble)
{
    // Coordinates as exporters write them: any number of decimals, signs, leading zeros, digits enough to need
    // rounding. Each must come out as the general conversion rounds it.
    std::mt19937 random(7);
    std::vector<std::string> written;
    for (int i = 0; i < 20000; ++i) {
        std::string number = std::to_string(random() % 100000000000ull);
        // Counted from the right: for "1234", 2 gives "12.34", 0 gives "1234." and 4 leaves the
        // point out.
        const std::size_t point = random() % (number.size() + 1);
        if (point < number.size())
            number.insert(number.size() - point, ".");
        number.insert(0, std::string(random() % 3, '0'));
        // Zeros go in before the sign, so that the sign ends up in front.
        number.insert(0, std::array<const char*, 3>{"", "-", "+"}[random() % 3]);
        // A quarter of the numbers get up to thirty further digits, far more than a double can
        // hold.
        if (random() % 4 == 0)
            number += std::to_string(random()) + std::to_string(random()) + std::to_string(random());
        written.push_back(number);
    }
    std::string entities;
    for (const std::string& number : written)
        entities += "0|POINT|10|" + number + "|";
    Recorder recorder;
    ASSERT_TRUE(Grammar(&recorder).parse(lines("0|SECTION|" + entities + "0|ENDSEC|")));
    ASSERT_EQ(recorder.states.size(), written.size() + 2);
    for (std::size_t i = 0; i < written.size(); ++i) {
        // std::from_chars accepts a minus but no leading plus.
        const std::string_view number = std::string_view(written[i]).substr(written[i].starts_with('+') ? 1 : 0);
        double expected = 0.0;
        std::from_chars(number.data(), number.data() + number.size(), expected);
        // Comparing bits allows no tolerance and tells -0.0 from 0.0. The index is shifted by one
        // for the section start.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(recorder.states[i + 1].x), std::bit_cast<std::uint64_t>(expected))
            << written[i];
    }
}

TEST(Grammar, ReadsTextsThatRunOverSeveralLines)
{
    // A line that is no group code continues the text, and "-folded" shows that a minus alone does
    // not make one. After exactly "A DETENDRE", a TEXT takes the next line instead, even a "2"
    // that could pass for a code; an ATTDEF keeps both lines.
    const std::pair<std::string, std::string> cases[] = {
        {"TEXT|1| 12 cm ", " 12 cm "},
        {"TEXT|1|", ""},
        {"MTEXT|1|cut|two|-folded", "cut|two|-folded"},
        {"TEXT|1|A DETENDRE|2 CM", "2 CM"},
        {"TEXT|1|A DETENDRE|2|SUR ZIP", "2"},
        {"TEXT|1|A DETENDRE", "A DETENDRE"},
        {"ATTDEF|1|A DETENDRE|ICI", "A DETENDRE|ICI"},
    };
    for (const char* lineEnd : {"\n", "\r\n"}) {
        for (const auto& [entity, text] : cases) {
            // The closing group 10 proves that reading falls back into step after the text. The
            // leading blank in " 10" is part of the case, since codes may be padded.
            const ParseState state = stateOf(entity + "| 10|3", lineEnd);
            EXPECT_EQ(state.text, lines(text, lineEnd));
            EXPECT_EQ(state.x, 3) << entity;
        }
    }
}

} // namespace
} // namespace OrvelSystem::DXF
