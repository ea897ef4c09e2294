/*
 * Checks how grading rules and sizes are read, by parseRules from the text of a rule table and by
 * initRuleTable from the texts of sections and blocks. Both fill a RuleTable, which finds offsets
 * by rule number and size and keeps a nest of sizes around the sample size. Other tests cover the
 * numbers given to new rules, header values that are removed from a section as they are read, and
 * the scaling of a section's objects.
 */
#include "Building/RuleTable.h"

#include "Building/HeaderVariables.h"
#include "support/Printers.h"
#include "support/Transcript.h"
#include "support/TypedLines.h"

#include <climits>

namespace OrvelSystem::Building {
namespace {

using namespace Testing;
using testing::ElementsAre;

std::vector<Text> texts(std::initializer_list<const char*> strings)
{
    std::vector<Text> all;
    for (const char* string : strings)
        all.emplace_back().text = string;
    return all;
}

TEST(RuleTable, ReadsHeaderAndRulesInAnyLetterCase)
{
    RuleTable table;
    // The two size lists add up to seven sizes. A pair may run over a line end, so rule 7 gets
    // (-1, 0.5), (2, 0.1) and (3, 4); the 5 has no partner, and the other four sizes get zero. The
    // second rule 7 does not replace the first.
    ASSERT_TRUE(parseRules(table,
                           "AUTHOR: us\r\n  Grade Rule Table:  Shirts \r\nunits:  english \r\nSIZE LIST: 6 8 10 12\r\n"
                           "size list: 14\t16 18 \r\nSample Size: 12 \t\r\n"
                           "RULE: DELTA 7\r\n -1,+.5  2.,1e-1\r\n3,\r\n4 5 rest\r\nRULE: DELTA 7 9,9\r\nEND",
                           2.0));

    EXPECT_EQ(table.name(), "Shirts ");
    EXPECT_EQ(table.sampleSize, "12");
    const double inch = 2 * 2.5396825396825;
    EXPECT_THAT(table.offsets(7),
                areNear({{-inch, inch / 2}, {2 * inch, inch / 10}, {3 * inch, 4 * inch}, {}, {}, {}, {}}, 1e-12));

    std::vector<SizeBreak> breaks;
    for (const GradingSize& size : table.gradingNest().sizeList())
        breaks.push_back(size.sizeBreak);
    // The sample size 12 is the fourth of seven and becomes medium. The breaks spread out from
    // there, with xsmall and xlarge for the outermost sizes.
    EXPECT_THAT(breaks, ElementsAre(SizeBreak::xsmall, SizeBreak::small, SizeBreak::small, SizeBreak::medium,
                                    SizeBreak::large, SizeBreak::large, SizeBreak::xlarge));
    EXPECT_EQ(table.gradingNest().getSize(table.gradingNest().mediumSize()).name, "12");
    EXPECT_EQ(table.gradingNest().name(), "Shirts ");
}

TEST(RuleTable, SucceedsOnlyWhenTheWholeTextIsRead)
{
    // A rule can be stored even though the call returns false, as with the trailing blank.
    // 4294967297 is 2^32 + 1 and would become rule 1 if cut to 32 bits. The text with a null byte
    // needs its length of 19, because the constructor would otherwise stop at that byte; the
    // parser stops there, so the rule behind it is not found.
    const struct {
        QByteArray text;
        bool complete;
        bool hasRule;
    } cases[] = {
        {"", true, false},
        {"RULE: DELTA 1 1,2", true, true},
        {"RULE: DELTA 1 1,2END", true, true},
        {"RULE: DELTA 2 1,2 rule:,delta,1 3,4\n", true, true},
        {"RULE: DELTA 1 1,2 ", false, true},
        {"RULE: DELTA 1 1,2\nUNITS: METRIC", false, true},
        {"RULE: DELTA 1 1,2\n  ", false, true},
        {"RULE: DELTA 4294967297 1,2\n", true, false},
        {QByteArray("text\n\0RULE: DELTA 1", 19), true, false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.text.toStdString());
        RuleTable table;
        EXPECT_EQ(parseRules(table, each.text), each.complete);
        EXPECT_EQ(table.ruleExist(1), each.hasRule);
    }
}

TEST(RuleTable, TakesOnlyFiniteNumbersAsDeltas)
{
    RuleTable table;
    // 1e999 is too large for a double. The rule ends at the first pair that is not finite, so 3,4
    // is used for neither size.
    ASSERT_TRUE(parseRules(table, "SIZE LIST: S M\nRULE: DELTA 1 1,2 nan,1\nRULE: DELTA 2 1e999,1 3,4\n"));
    EXPECT_THAT(table.offsets(1), areNear({{1, 2}, {}}));
    EXPECT_THAT(table.offsets(2), areNear({{}, {}}));
}

TEST(RuleTable, CanInsistOnUpperCaseKeywords)
{
    RuleTable table(KeywordCase::UpperOnly);
    // Clearing empties the table but must keep the choice of letter case, which the next line
    // relies on.
    table.clear();
    ASSERT_TRUE(parseRules(table, "Size List: A\nSIZE LIST: B\n"));
    EXPECT_THAT(table.getSizeList(), ElementsAre("B"));
}

TEST(RuleTable, TakesItsSizesFromTheTextsOfAFile)
{
    std::list<Section> sections(1);
    // Sizes are taken from the blocks in the order found. The repeated 8 T is listed once, and 1:2
    // with its second colon is left out. The sample size comes from the section's own texts, where
    // SIZE: 99 adds no size.
    sections.front().blocks.emplace_back().texts = texts({"Size: 8 T", "SIZE : 9", "SAMPLE SIZE: 8 T"});
    sections.front().blocks.emplace_back().texts = texts({"SIZE:10 T ", "SIZE: 8 T", "SIZE: 1:2", "SIZE: 12"});

    // "12 regular" is not a listed size, and the sample becomes the listed 12.
    for (const auto& [written, sample] : {std::pair{"Sample Size: 10 T", "10 T"}, {"MASTER SIZE:12 regular", "12"}}) {
        sections.front().texts = texts({written, "SIZE: 99"});
        RuleTable table;
        table.initRuleTable(sections, 1.0);
        // A blank before the colon is one that exporters write, and the key is read without it.
        EXPECT_THAT(table.getSizeList(), ElementsAre("8 T", "9", "10 T", "12"));
        EXPECT_EQ(table.sampleSize, sample);
        EXPECT_EQ(table.gradingNest().getSize(table.gradingNest().mediumSize()).name, sample);
    }
}

TEST(RuleTable, NumbersNewRulesAndForgetsEverythingWhenCleared)
{
    RuleTable table = threeSizeRules();
    const int rule = table.setOffset({{1, 2}, {}, {3, 4}});
    EXPECT_EQ(rule, 4);
    EXPECT_THAT(Places{table.offset(rule, SizeNumber(2))}, areNear({{3, 4}}));
    // Size 3 lies past the three sizes of the table and reads as a zero offset.
    EXPECT_EQ(table.offset(rule, SizeNumber(3)), Point2D());

    parseRules(table, "RULE: DELTA 40000\n");
    EXPECT_EQ(table.setOffset({}), 40001);
    // No int is higher than INT_MAX, so the next rule gets the lowest free number instead: 1 to 4
    // are taken, which gives 5.
    parseRules(table, "RULE: DELTA " + QByteArray::number(INT_MAX));
    EXPECT_EQ(table.setOffset({}), 5);

    table.clear();
    const Transcript transcript;
    EXPECT_EQ(table.offset(1, SizeNumber(0)), Point2D());
    EXPECT_THAT(transcript.log, ElementsAre("Rule 1 doesn't exist"));
    EXPECT_EQ(table.sampleSize, "");
    EXPECT_EQ(table.gradingNest().sizeCount(), 0);
}

TEST(HeaderVariables, AreTakenOneByOneFromTheEntitiesSection)
{
    // The section name has to be in upper case, but the key need not be. A text that was read is
    // removed, so repeated calls give "b ", then "c", then nothing. "UN" and "no UNITS" remain, as
    // a text has to begin with the whole key.
    std::list<Section> sections{{"Entities", texts({"UNITS: a"}), {}, {}},
                                {"ENTITIES", texts({"UN", "no UNITS", "  Units ::\tb ", "UNITS:c"}), {}, {}}};
    std::string value;
    EXPECT_TRUE(extractVariable("UNITS", sections, value) && value == "b ");
    EXPECT_TRUE(extractVariable("UNITS", sections, value) && value == "c");
    EXPECT_FALSE(extractVariable("UNITS", sections, value));
    EXPECT_EQ(sections.back().texts.size(), 2U);
}

TEST(Entities, ScalingChangesLengthsButNeitherAnglesNorHeaderTexts)
{
    // Positions start at (1, 2), and the height and radius at 3, so that one expected place, (2,
    // 4), and one length, 6, serve for the different kinds of object.
    const Text text{{}, 1, 2, 3, 90, "", ""};
    Section section{"BLOCKS", {text}, {}, {Insert{{}, "A", 1, 2}}};
    Block& block = section.blocks.emplace_back();
    block.texts = {text};
    block.polylines = {line({{1, 2}})};
    block.points = block.extraPoints = {{1, 2}};
    block.lines = {Line{{}, {1, 2}, {1, 2}, 0}};
    block.circles = {Circle{{}, 1, 2, 3}};

    scaleObjectsInSection(section, 2.0);

    const Places moved{block.polylines.front().vertices[0],
                       block.points[0],
                       block.extraPoints[0],
                       block.lines[0].start,
                       block.lines[0].end,
                       {block.texts[0].x, block.texts[0].y},
                       {block.circles[0].x, block.circles[0].y},
                       {section.inserts[0].x, section.inserts[0].y}};
    EXPECT_THAT(moved, testing::Each(Point2D(2, 4)));
    EXPECT_EQ(block.texts[0].height, 6);
    EXPECT_EQ(block.circles[0].radius, 6);
    EXPECT_EQ(block.texts[0].angle, 90);
    EXPECT_EQ(section.texts[0].x, 1);
}

} // namespace
} // namespace OrvelSystem::Building
