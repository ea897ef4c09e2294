/*
 * Feeds short frame files to the "Frame" importer and checks the resulting sets, ends and
 * messages. The first test works on an importer directly, since it needs a document that already
 * has sets and a choice on the options page. The second sends its bytes through importBytes and
 * covers new documents, faulty lines and files without elements.
 */
#include "support/DialogAnswers.h"
#include "support/Import.h"
#include "support/Printers.h"

#include <QBuffer>
#include <QListWidget>

#include <gmock/gmock.h>

namespace OrvelSystem::Import {
namespace {

using namespace Testing;
using Type = FrameElement::Type;

const QByteArray kCenter = "center: Front : 0 0 : 0 60 : Folded\n";

TEST(FrameImport, LandsInTheSetChosenOnTheOptionsPage)
{
    Document document;
    document.setFrameSets({{"Body"}, {"Sleeve"}, {"Lining"}});
    const auto importer = plugins().createImporter("Frame");
    ASSERT_TRUE(importer->canImport(document));
    // Row 2 is "Lining", neither the first set nor the one chosen by default, so elements landing
    // there prove that the choice was followed.
    child<QListWidget>(*importer->optionsPanel(), "listSet").setCurrentRow(2);

    QBuffer file;
    // Mixes what the reader has to accept: a comment, an empty line, both kinds of line end, a
    // keyword in capitals, a tab, colons without spaces, UTF-8 and a last line without an end.
    file.setData("# A front\r\n\r\n" + kCenter +
                 "FRAME: Chest width:0 40:24.5\t40: front\r\nsegment: \xC3\x89paule : 8 62 : 20 58");
    file.open(QIODevice::ReadOnly);
    ASSERT_TRUE(importer->importDocument(document, &file, {}));

    // The frame line says "front", yet its centerName is "Front": the center is found whatever the
    // case, and its own spelling is kept.
    const FrameSet lining{
        "Lining",
        {{.type = Type::CenterSegment,
          .name = "Front",
          .ends = {{{{0, 0}}, {{0, 60}}}},
          .characteristic = FrameElement::Folded},
         {.type = Type::Frame, .name = "Chest width", .ends = {{{{0, 40}}, {{24.5, 40}}}}, .centerName = "Front"},
         {.type = Type::Segment, .name = QString::fromUtf8("Épaule"), .ends = {{{{8, 62}}, {{20, 58}}}}}}};
    EXPECT_EQ(document.frameSets(), (FrameSets{{"Body"}, {"Sleeve"}, lining}));
}

TEST(FrameImport, GivesADocumentItsFirstSetUnlessALineIsFaulty)
{
    EXPECT_EQ(importBytes("frames.txt", kCenter, {.format = "Frame"}).document->frameSets().at(0).name, "Set 1");
    EXPECT_FALSE(importBytes("frames.txt", "# nothing\n", {.format = "Frame"}).ok);

    // Each faulty line with the reason expected for it. The first has no colon and is refused for
    // its missing place, not its kind; "FRONT" clashes with "Front" because names ignore case.
    const std::pair<const char*, const char*> faults[] = {
        {"N1*X0Y0*", "\"\" is no place: two numbers with a decimal point"},
        {"line: A : 0 0 : 1 1", "\"line\" is no kind of element"},
        {"segment: FRONT : 0 0 : 1 1", "the set has an element named \"FRONT\" already"},
        {"segment: : 0 0 : 1 1", "it has no name"},
        {"segment: A : 0 0 : 1,5 1", "\"1,5 1\" is no place: two numbers with a decimal point"},
        {"segment: A : 0 0 : nan 1", "\"nan 1\" is no place: two numbers with a decimal point"},
        {"segment: A : 0 0 : 1e308 1", "\"1e308 1\" lies farther than any pattern, beyond 1000000 cm"},
        {"segment: A : 1 1 : 1 1", "its two ends are one place"},
        {"frame: A : 0 0 : 1 1 : Back", "no center segment before it is named \"Back\""},
        {"center: A : 0 0 : 1 1 : bent", "a center is folded, opened or half, not \"bent\""},
        {"center: A : 0 0 : 1 1 : half : more", "it has more than 5 fields"},
        {"segment: A : 0 0 : 1 1 : x", "a segment takes no fifth field"},
    };
    for (const auto& [faulty, why] : faults) {
        const ImportResult result = importBytes("frames.txt", kCenter + faulty, {.format = "Frame"});
        // The first message is skipped unchecked; the two after it must match exactly.
        EXPECT_THAT(result.messages.mid(1),
                    testing::ElementsAre(QString("Line 2 is no new center, frame or segment: %1.").arg(why),
                                         "Error Processing File"))
            << faulty;
        EXPECT_TRUE(result.document->frameSets().empty());
    }
    // Lines may end in a carriage return alone; a file of comments, or of nothing, holds no element.
    EXPECT_TRUE(importBytes("frames.txt", QByteArray(kCenter).replace('\n', '\r'), {.format = "Frame"}).ok);
    for (const QByteArray empty : {"# nothing\n", "", "\r\r\n"})
        EXPECT_THAT(importBytes("frames.txt", empty, {.format = "Frame"}).messages,
                    testing::Contains("The file holds no center, frame or segment."));
}

} // namespace
} // namespace OrvelSystem::Import
