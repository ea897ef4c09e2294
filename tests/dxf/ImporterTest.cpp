// The library's entry, the course of an import and its options.
#include "DXFImporter.h"
#include "DXFImporterFactory.h"
#include "DxfImport.h"
#include "Reading/BasicProcessor.h"
#include "Reading/Grammar.h"
#include "support/DialogAnswers.h"
#include "support/Transcript.h"

#include <QApplication>
#include <QBuffer>
#include <QSettings>

namespace OrvelSystem::Testing {
namespace {

using namespace Dxf;
using testing::ElementsAre;

// A closed shape on layer 1 and an open line of three points on layer 14. The option tests rely on
// the second one, which becomes a piece's sew line only when that is asked for.
const QByteArray kFront = block("FRONT", polyline(1, rectangle(40, 60)) + polyline(14, {{0, 30}, {20, 35}, {40, 30}}));

// The text is taken by value because QBuffer works on a QByteArray it can modify, which has to
// outlive the device. The name passed last is the one that messages about the file quote.
bool importInto(Document& document, Importer& importer, QByteArray text)
{
    QBuffer device(&text);
    device.open(QIODevice::ReadOnly);
    return importer.importDocument(document, &device, "style.dxf");
}

TEST(DxfImporter, OffersFourFormats)
{
    DXFImporterFactory factory;
    EXPECT_THAT(factory.supportedFormats(), ElementsAre("DXF-AAMA", "DXF-ASTM", "DXF-TIIP", "DXF-Basic"));

    FileFormat format;
    ASSERT_TRUE(factory.describeFormat("DXF-AAMA", format));
    EXPECT_EQ(format.filter, "DXF AAMA File (*.dxf *.aam)\nDXF File (*.dxf)\nDXF AAMA File (*.aam)\n");
    EXPECT_EQ(format.number, 50);

    // Names are matched with their case. After a refused name the struct still holds the name
    // asked for and the AAMA key, so the return value is what tells a caller that the format is
    // unknown.
    EXPECT_FALSE(factory.describeFormat("dxf-astm", format));
    EXPECT_EQ(format.name, "dxf-astm");
    EXPECT_EQ(format.key, "dxf_aama");
    EXPECT_EQ(factory.createImporter("dxf-astm"), nullptr);
}

TEST(DxfImporter, ImportsWhatItCouldReadOfAFileThatBreaksOff)
{
    // The point on layer 4 gives BACK its single notch, which serves below to show that the last
    // block arrived with its contents.
    const QByteArray whole = file(kFront + block("BACK", polyline(1, rectangle(30, 70)) + point(4, {30, 0})));
    // A zero byte ends the text without complaint, whatever follows it. One extra line end is
    // already "more text". The third text is cut inside the last ENDBLK, so it stops at "EN"; the
    // line reported is the one where that remnant stands, counted as the line ends before it plus
    // one.
    const struct {
        QByteArray text;
        QStringList messages;
        InfoLevel level;
    } cases[] = {
        {whole + '\0' + "anything", {"Import Done"}, InfoLevel::Hint},
        {whole + '\n',
         {"Import Done Partially",
          QString("\"style.dxf\", line %1: more text follows the end of the file").arg(whole.count('\n') + 1)},
         InfoLevel::Warning},
        {whole.left(whole.lastIndexOf("DBLK")),
         {"Import Done Partially", QString("\"style.dxf\", line %1: the file ends in the middle of an entity")
                                       .arg(whole.left(whole.lastIndexOf("DBLK")).count('\n') + 1)},
         InfoLevel::Warning},
    };
    for (const auto& [text, messages, level] : cases) {
        // Has to exist before the import starts, since the first message expected is the one that
        // announces it.
        const Transcript transcript;
        const auto result = importDxf("DXF-ASTM", text);
        // A partial import still succeeds; the message and its level carry the difference.
        EXPECT_TRUE(result.ok);
        EXPECT_EQ(transcript.help, QStringList{"Now Importing, Please Wait..."} + messages);
        EXPECT_EQ(transcript.helpLevels.last(), level);
        ASSERT_THAT(namesOf(*result.document), ElementsAre("FRONT", "BACK"));
        // BACK is complete even when its own ENDBLK is the part cut off.
        EXPECT_EQ(notchesOf(result.document->pieces().back()->base()).size(), 1u);
    }
}

TEST(DxfImporter, LeavesOutAVertexWhoseCoordinateIsNoNumberAndSaysWhere)
{
    // What remains of the five vertices once the inward one at (20, 30) is gone. The vertex goes
    // as a whole, although only its y is damaged.
    const Points outline{{0, 0}, {40, 0}, {40, 60}, {0, 60}};
    // A word, two spellings that general number parsers often accept, and 1e400, which exceeds the
    // range of a double.
    for (const QByteArray noNumber : {"abc", "nan", "1e400", "-inf"}) {
        QByteArray text = file(block("FRONT", polyline(1, {{0, 0}, {40, 0}, {20, 30}, {40, 60}, {0, 60}})));
        const QByteArray inward = " 10\n20\n 20\n";
        // Finds the value 30 that follows x = 20, so the search passes over the other vertices.
        // Only its two characters are replaced, which leaves the line count unchanged.
        const qsizetype at = text.indexOf(inward + "30\n") + inward.size();
        text.replace(at, 2, noNumber);
        const int line = int(text.left(at).count('\n')) + 1;

        const Transcript transcript;
        const auto result = importDxf("DXF-AAMA", text);
        ASSERT_TRUE(result.ok) << noNumber.constData();
        EXPECT_THAT(transcript.help,
                    ElementsAre("Now Importing, Please Wait...", "Import Done Partially",
                                QString("\"style.dxf\", line %1: \"%2\" is no number, so what it places was left out")
                                    .arg(line)
                                    .arg(noNumber)));
        const Piece& piece = *result.document->pieces().at(0);
        EXPECT_THAT(verticesOf(*asDrawn(piece, piece.contents().baseIndex()).outline()), AreAt(outline));
    }
}

TEST(DxfImporter, ASecondImportStartsAfreshAndAFailedOneKeepsTheSizes)
{
    // One importer serves both imports, as anything left over from the first would show in the
    // second.
    const auto importer = plugins().createImporter("DXF-AAMA");
    const auto label = [](const QByteArray& size) { return block(size, text("SIZE: " + size)); };
    Document document;

    DialogAnswers answers;
    answers.answer();
    // The blocks S and M hold nothing but a size text, and the import fails. The document must
    // then still have the standard nest, not one made of the sizes that were read.
    EXPECT_FALSE(importInto(document, *importer, file(label("S") + label("M"), text("SAMPLE SIZE: M"))));
    EXPECT_EQ(document.gradingNest(), GradingNest::standard());

    EXPECT_TRUE(importInto(document, *importer, file(kFront)));
    // Neither S nor M turns up here, so the blocks of the failed import are gone from the
    // importer.
    EXPECT_THAT(namesOf(document), ElementsAre("FRONT"));
}

TEST(DxfImporter, TheBaseProcessorBuildsEveryBlockAsDrawn)
{
    DXFImporter importer(std::make_shared<DXF::BasicProcessor>());
    Document document;
    // The line after the blocks lies outside any block and yields no piece, while NOTES becomes a
    // piece with an empty shape because it has words only.
    ASSERT_TRUE(
        importInto(document, importer, file(kFront + block("NOTES", text("only words")), line(1, {0, 0}, {1, 1}))));

    ASSERT_THAT(namesOf(document), ElementsAre("FRONT", "NOTES"));
    // Both polylines become outlines, as this processor gives layer 14 no role of its own.
    EXPECT_EQ(document.pieces().front()->base().pathsOf(Path::Role::Outline).size(), 2u);
    EXPECT_EQ(document.pieces().back()->base(), Shape());
    EXPECT_EQ(importer.optionsPanel(), nullptr);
}

/// The base processor with what it collected in view.
class Collector : public DXF::BasicProcessor
{
public:
    using BasicProcessor::sections;
};

TEST(DxfImporter, TheBaseProcessorNumbersAndCleansWhatItCollects)
{
    // Spelled out group by group so that the last x is written with all its digits.
    // 100.00000000000001 reads as the double just above 100, so the outline misses its start by
    // the smallest possible step.
    const QByteArray nearlyClosing = entity("POLYLINE", 1) + entity("VERTEX", 1) + place({100, 100}) +
                                     entity("VERTEX", 1) + place({200, 100}) + entity("VERTEX", 1) + place({200, 200}) +
                                     entity("VERTEX", 1) + group(10, "100.00000000000001") + number(20, 100) +
                                     group(0, "SEQEND");
    const QByteArray blockContent = polyline(1, {{0, 0}, {0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 0}}) +
                                    polyline(1, {{5, 5}}) + line(8, {5, 5}, {5, 5}) + line(8, {0, 0}, {1, 1}) +
                                    nearlyClosing + polyline(1, {{0, 0}, {10, 0}, {10, 10}, {1e-14, 0}}) +
                                    line(8, {1, 1}, {0, 0}) + line(8, {0, 0}, {1, 1}) + line(7, {0, 0}, {1, 1}) +
                                    entity("CIRCLE", 7) + place({1, 1}) + number(40, 2) + text("inside");
    Collector collector;
    DXF::Grammar grammar(&collector);
    const QByteArray drawing = file(block("FRONT", blockContent),
                                    text("loose") + point(4, {1, 1}) + line(8, {0, 0}, {1, 1}) + circle({0, 0}, 1));
    // Parsing alone fills the collector through its callbacks; no document is built in this test.
    ASSERT_EQ(grammar.parse(drawing.toStdString()), static_cast<std::size_t>(drawing.size()));

    const auto& sections = collector.sections();
    ASSERT_EQ(sections.size(), 3u);
    // The second of the three sections is the one with the blocks.
    const DXF::Block& front = std::next(sections.begin())->blocks.front();
    std::vector<int> numbers;
    std::vector<std::size_t> counts;
    for (const DXF::Polyline& polyline : front.polylines) {
        numbers.push_back(polyline.number);
        counts.push_back(polyline.vertices.size());
    }
    // Polylines and lines share one counter. The polyline of one vertex and the line of no length
    // are both dropped and leave a single gap, number 1; the line from (0, 0) to (1, 1) then gets
    // 2 and the next two polylines 3 and 4.
    EXPECT_THAT(numbers, ElementsAre(0, 3, 4));
    // The first polyline was written with six vertices; the two that repeat their predecessor are
    // dropped.
    EXPECT_THAT(counts, ElementsAre(4u, 4u, 4u));
    // The end is pulled onto the start here, but 1e-14 beside 0 stays as it is in the check below.
    // The gap at 100 is the larger of the two, so closeness is judged by the size of the numbers
    // and not by a fixed distance.
    EXPECT_EQ(std::next(front.polylines.begin())->vertices.back().x, 100);
    EXPECT_EQ(front.polylines.back().vertices.back().x, 1e-14);
    // A line drawn again, either way round, is kept twice at most; on another layer it is a line of its own.
    std::vector<int> lineNumbers, layers;
    for (const DXF::Line& line : front.lines) {
        lineNumbers.push_back(line.number);
        layers.push_back(line.layer);
    }
    // The reversed line gets 5. The third copy on layer 8 is dropped without using up a number, so
    // the line on layer 7 follows with 6.
    EXPECT_THAT(lineNumbers, ElementsAre(2, 5, 6));
    EXPECT_THAT(layers, ElementsAre(8, 8, 7));
    ASSERT_EQ(front.circles.size(), 1u);
    // The circle was written on layer 7, yet is collected with layer 0, unlike the lines.
    EXPECT_EQ(front.circles.front().layer, 0);
    ASSERT_EQ(front.texts.size(), 1u);
    EXPECT_EQ(front.texts.front().text, "inside");

    const DXF::Section& entities = sections.back();
    EXPECT_EQ(entities.name, "ENTITIES");
    EXPECT_TRUE(entities.blocks.empty());
    ASSERT_EQ(entities.texts.size(), 1u);
    EXPECT_EQ(entities.texts.front().text, "loose");
}

TEST(DxfOptions, ThePanelsChoicesShapeTheImportAndAreRemembered)
{
    const auto importer = plugins().createImporter("DXF-TIIP");
    QWidget& panel = *importer->optionsPanel();
    panel.show();
    savePicture(panel, "dxf-options");

    Document plain;
    ASSERT_TRUE(importInto(plain, *importer, file(kFront)));
    // The default factor is 64 times the one expected further down: 32 for the change to 1/32 inch
    // and 2 for the scale of 50 percent.
    EXPECT_NEAR(plain.pieces().at(0)->boundingRect().width(), 40 * 2.5396825396825, 1e-9);
    EXPECT_EQ(plain.pieces().at(0)->base().paths.size(), 1u);
    EXPECT_TRUE(plain.pieces().at(0)->base().marks.empty());

    fill(panel,
         {{"selectUnit", "1/32 Inch"}, {"editScale", "50"}, {"checkSewing", true}, {"checkTempletePoint", true}});
    Document chosen;
    // The same importer again: choices made in its panel apply from the next import on.
    ASSERT_TRUE(importInto(chosen, *importer, file(kFront)));
    EXPECT_NEAR(chosen.pieces().at(0)->boundingRect().width(), 40 * 0.03968253968253906, 1e-9);
    EXPECT_EQ(chosen.pieces().at(0)->base().pathsOf(Path::Role::SewLine).size(), 1u);
    // Seven marks match the four corners of the rectangle and the three points on layer 14.
    EXPECT_EQ(marksOf(chosen.pieces().at(0)->base(), Mark::Role::ImportPoint).size(), 7u);
    // Stored in the order unit, scale, sewing, points. The unit is kept as a number and the scale
    // as a fraction, so 50 becomes 0.5.
    EXPECT_THAT(QSettings().value("tiip_import_options").toStringList(), ElementsAre("3", "0.5", "1", "1"));
}

TEST(DxfOptions, OnlySoundSettingsAreRestored)
{
    // Entries are judged one by one: a 7 counts as switched on, "much" falls back to scale 1 and
    // "no" to off. A list of the wrong length is dropped whole, even where its entries would be
    // valid.
    const std::pair<QStringList, QStringList> cases[] = {
        {{"2", "0.25", "0", "7"}, {"2", "0.25", "0", "1"}},
        // A unit that is no unit is no choice, and is kept as none.
        {{"9", "much", "1", "no"}, {"", "1", "1", "0"}},
        {{"2", "0.25", "1"}, {"", "1", "0", "0"}},
    };
    for (const auto& [stored, used] : cases) {
        QSettings().setValue("astm_import_options", stored);
        Document document;
        EXPECT_TRUE(importInto(document, *plugins().createImporter("DXF-ASTM"), file(kFront)));
        // The import writes back the choices it worked with, which makes them visible here without
        // a panel.
        EXPECT_EQ(QSettings().value("astm_import_options").toStringList(), used);
    }
}

TEST(DxfOptions, AnImportThatShowsNoPanelBuildsNoneAndTakesTheSameChoices)
{
    // The choices as a batch import leaves them in the settings, and as the panel shows them.
    for (const char* format : {"DXF-AAMA", "DXF-ASTM", "DXF-TIIP", "DXF-Basic"}) {
        // Cuts off "DXF-", so DXF-AAMA leads to "aama_import_options". Wrapping the literal in
        // std::string compares the characters, not the pointers.
        const QString key = format == std::string("DXF-Basic") ? "basic_import_options"
                                                               : QString(format).mid(4).toLower() + "_import_options";
        const QStringList stored =
            format == std::string("DXF-Basic") ? QStringList{"2", "0.5"} : QStringList{"2", "0.5", "1", "1"};
        QSettings().setValue(key, stored);
        // Counted before the importer is created, so that a widget built by its constructor would
        // be noticed as well.
        const qsizetype widgets = QApplication::allWidgets().size();
        const auto unshown = plugins().createImporter(format);
        Document batch;
        ASSERT_TRUE(importInto(batch, *unshown, file(kFront))) << format;
        EXPECT_EQ(QApplication::allWidgets().size(), widgets) << format;

        // Stored afresh because an import writes its choices back, and both runs must start from
        // the same ones.
        QSettings().setValue(key, stored);
        const auto shown = plugins().createImporter(format);
        // Asking for the panel is what sets this run apart from the first; it comes before the
        // import, so the choices pass through the widgets.
        ASSERT_NE(shown->optionsPanel(), nullptr) << format;
        Document window;
        ASSERT_TRUE(importInto(window, *shown, file(kFront))) << format;
        ASSERT_EQ(window.pieces().size(), batch.pieces().size()) << format;
        for (qsizetype i = 0; i < batch.pieces().size(); ++i) {
            EXPECT_EQ(window.pieces()[i]->boundingRect(), batch.pieces()[i]->boundingRect()) << format;
            EXPECT_EQ(window.pieces()[i]->base().paths.size(), batch.pieces()[i]->base().paths.size()) << format;
            EXPECT_EQ(window.pieces()[i]->base().marks.size(), batch.pieces()[i]->base().marks.size()) << format;
        }
    }
}

TEST(DxfOptions, ThePlainDialectHasOnlyUnitAndScaleAndStoresThemUnasked)
{
    auto importer = plugins().createImporter("DXF-Basic");
    QWidget& panel = *importer->optionsPanel();
    // Without this, isVisible() would be false for all children and the checks below would prove
    // nothing.
    panel.show();
    for (const char* name :
         {"checkSewing", "checkTempletePoint", "checkOpenMiror", "groupBox", "selectEncoding", "label"})
        EXPECT_FALSE(child<QWidget>(panel, name).isVisible()) << name;
    fill(panel, {{"selectUnit", "Millimeter"}, {"editScale", "200"}});

    // No import takes place; letting go of the importer is enough to store the choices, so it has
    // to happen before the settings are read. 200 percent is stored as 2.
    importer.reset();
    EXPECT_THAT(QSettings().value("basic_import_options").toStringList(), ElementsAre("2", "2"));
}

} // namespace
} // namespace OrvelSystem::Testing
