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
    child<QListWidget>(*importer->optionsPanel(), "listSet").setCurrentRow(2);

    QBuffer file;
    file.setData("# A front\r\n\r\n" + kCenter +
                 "FRAME: Chest width:0 40:24.5\t40: front\r\nsegment: \xC3\x89paule : 8 62 : 20 58");
    file.open(QIODevice::ReadOnly);
    ASSERT_TRUE(importer->importDocument(document, &file, {}));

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

    for (const char* faulty :
         {"N1*X0Y0*", "line: A : 0 0 : 1 1", "segment: FRONT : 0 0 : 1 1", "segment: : 0 0 : 1 1",
          "segment: A : 0 0 : 1,5 1", "segment: A : 0 0 : nan 1", "segment: A : 1 1 : 1 1",
          "frame: A : 0 0 : 1 1 : Back", "center: A : 0 0 : 1 1 : bent", "center: A : 0 0 : 1 1 : half : more"}) {
        const ImportResult result = importBytes("frames.txt", kCenter + faulty, {.format = "Frame"});
        EXPECT_THAT(result.messages.mid(1),
                    testing::ElementsAre("Line 2 is no new center, frame or segment.", "Error Processing File"))
            << faulty;
        EXPECT_TRUE(result.document->frameSets().empty());
    }
}

} // namespace
} // namespace OrvelSystem::Import
