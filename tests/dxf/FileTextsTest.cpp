// How an apparel file's names, sections and rule table are read, and what a file that gives no piece is told.
#include "DxfImport.h"

#include <algorithm>
#include <string>

namespace OrvelSystem::Testing {
namespace {

using namespace Dxf;
using testing::Contains;
using testing::ElementsAre;

// Each test runs once per dialect, and GetParam() is the format name handed on to importDxf.
class FileTexts : public testing::TestWithParam<const char*>
{
};

// Skipping four characters drops "DXF-" and leaves "AAMA" or "ASTM", since a test name may not
// hold a hyphen.
INSTANTIATE_TEST_SUITE_P(Dialects, FileTexts, testing::Values("DXF-AAMA", "DXF-ASTM"),
                         [](const auto& dialect) { return std::string(dialect.param + 4); });

// The four corners carry rule numbers, 1 on the left and 2 on the right. The hem point at (20, 0)
// carries none, so its grading has to come from its neighbours.
const QByteArray kFront = polyline(1, {{0, 0}, {20, 0}, {40, 0}, {40, 60}, {0, 60}}) + text("# 1", {0, 0}) +
                          text("# 2", {40, 0}) + text("# 2", {40, 60}) + text("# 1", {0, 60});

// Deltas stand in the order of the size list and in millimetres: rule 1 moves nothing, rule 2
// moves S by -2 cm across and L by 3 cm across and 1 cm up. The sample size is written as given,
// even if the list lacks it.
QByteArray rulesWithSample(const QByteArray& sample)
{
    return "GRADE RULE TABLE: SHIRT\nUNITS: METRIC\nSAMPLE SIZE: " + sample +
           "\nSIZE LIST: S M L\nRULE: DELTA 1 0,0 0,0 0,0\nRULE: DELTA 2 -20,0 0,0 30,10\nEND\n";
}

TEST_P(FileTexts, NamesInUtf8AreReadAsUtf8AndOthersInTheOlderEncoding)
{
    const auto result = importDxf(GetParam(), file(block("FRONT\xc3\xa9", kFront) + block("BACK\x80", kFront)));
    // A lone byte 0x80 is not valid UTF-8, so it is read as the euro sign of Windows-1252, while
    // the other name in the same file still decodes as UTF-8.
    EXPECT_THAT(namesOf(*result.document), ElementsAre(QString::fromUtf8("FRONT\xc3\xa9"), QString("BACK€")));
}

TEST_P(FileTexts, SectionsAreReadInAnyLetterCase)
{
    // The rule table is named in the file's entities, whatever the case of that section's name.
    for (const QByteArray& entities : {QByteArray("ENTITIES"), QByteArray("entities"), QByteArray("Entities")}) {
        const QByteArray bytes = section("header", {}) + section("blocks", block("FRONT", text("SIZE: M") + kFront)) +
                                 section(entities, text("Grade Rule Table: SHIRT")) + group(0, "EOF");
        const auto result = importDxf(GetParam(), bytes, {{"style.rul", rulesWithSample("M")}});
        ASSERT_THAT(namesOf(*result.document), ElementsAre("FRONT")) << entities.toStdString();
        // The drawing itself names only size M, so three sizes show that the table was found and
        // read.
        EXPECT_EQ(result.document->gradingNest().sizeCount(), 3) << entities.toStdString();
        // Index 2 is L: the right corners move by (3, 1), and the hem point without a rule,
        // halfway between them, by half of that, from (20, 0) to (21.5, 0.5).
        EXPECT_THAT(verticesOf(*asDrawn(*result.document->pieces().front(), 2).outline()),
                    AreAt({{0, 0}, {21.5, 0.5}, {43, 1}, {43, 61}, {0, 60}}))
            << entities.toStdString();
    }
}

TEST_P(FileTexts, ARuleTableWhoseSampleSizeIsNotAmongItsSizesSaysSo)
{
    const auto result =
        importDxf(GetParam(), file(block("FRONT", text("SIZE: M") + kFront), text("Grade Rule Table: SHIRT")),
                  {{"style.rul", rulesWithSample("XXL")}});
    EXPECT_THAT(result.messages, Contains("\"style.rul\": its sample size \"XXL\" is not among its sizes, so its first "
                                          "size \"S\" is taken for it"));
    // The table is still used despite its unknown sample size.
    EXPECT_EQ(result.document->gradingNest().sizeCount(), 3);
}

TEST_P(FileTexts, AFileWithoutPiecesIsToldWhatItHoldsInstead)
{
    const QByteArray lightweight =
        group(0, "LWPOLYLINE") + group(8, "1") + group(90, "3") + place({0, 0}) + place({40, 0}) + place({40, 60});
    QByteArray rightAligned = entity("POLYLINE", 1) + number(66, 1);
    for (const Point2D vertex : rectangle(40, 60))
        rightAligned += group(0, "VERTEX") + group(8, "   1") + place(vertex);
    // The vertices were written with a padded layer name; this pads the polyline's own as well,
    // and the expected message then counts it on layer 0.
    rightAligned.replace("  8\n1\n", "  8\n   1\n");
    rightAligned += group(0, "SEQEND");
    const QByteArray lowerCase = group(0, "line") + group(8, "1") + place({0, 0}) + place({40, 0}, 11);
    const struct {
        QByteArray entities;
        const char* told;
    } cases[] = {
        {lightweight, "1 LWPOLYLINE, which are not read"},
        {rightAligned, "1 block whose POLYLINE and LINE entities lie 1 on layer 0, none on layer 1, the outline's"},
        {lowerCase, "\"line\" names no entity that a drawing holds, as entity names are read in upper case"},
    };
    for (const auto& [entities, told] : cases) {
        const auto result = importDxf(GetParam(), file(block("FRONT", text("SIZE: M") + entities)));
        EXPECT_FALSE(result.ok);
        // Each expected text is only part of a longer message, whereas the closing message below
        // must match whole.
        EXPECT_TRUE(std::ranges::any_of(result.messages, [&](const QString& said) { return said.contains(told); }))
            << told << "\n"
            << result.messages.join("\n").toStdString();
        EXPECT_THAT(result.messages, Contains("Could not import, because the file contains no valid piece.")) << told;
    }
}

} // namespace
} // namespace OrvelSystem::Testing
