// Plot and cut files from bytes to pieces, through the library's own entry.
#include "FileImporterFactory.h"
#include "PlotFiles.h"
#include "support/DialogAnswers.h"
#include "support/Import.h"
#include "support/Printers.h"
#include "support/Transcript.h"
#include "support/TypedLines.h"

#include <QApplication>
#include <QBuffer>
#include <QSettings>

namespace OrvelSystem::Import {
namespace {

using namespace Testing;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr double kInch = 2.5396825396825;
constexpr double kCutUnit = kInch / 100;

const QString kWaiting = "Now Importing, Please Wait...";
const QByteArray kPlottedRectangle = "IN;PU0,0;PD10160,0,10160,20320,0,20320,0,0;PU;";

/// One stroke through places given in centimetres.
QByteArray plotted(const std::vector<Point>& vertices)
{
    QByteArray text;
    for (const Point& vertex : vertices)
        text += (text.isEmpty() ? "PU" : "PD") + QByteArray::number(qRound(vertex.x * 1016 / kInch)) + ',' +
                QByteArray::number(qRound(vertex.y * 1016 / kInch)) + ';';
    return text + "PU;";
}

QByteArray at(int x, int y)
{
    return 'X' + QByteArray::number(x) + 'Y' + QByteArray::number(y) + '*';
}

/// A square, in the cutter's units.
QByteArray cutSquare(int piece, int x, int y, int side)
{
    return 'N' + QByteArray::number(piece) + '*' + at(x, y) + "M14*" + at(x + side, y) + at(x + side, y + side) +
           at(x, y + side) + at(x, y) + "M15*";
}

ImportResult importCut(const QByteArray& file)
{
    return importBytes("marker.txt", file, {.format = "Cut File ANSI"});
}

/// For each piece: the width of its outline in the cutter's units, and its numbers of inner lines, holes and texts.
QStringList cutPieces(const QByteArray& file)
{
    QStringList all;
    for (const ImportResult result = importCut(file); const auto& piece : result.document->pieces()) {
        const Shape& shape = piece->base();
        all << QString("%1: %2 %3 %4")
                   .arg(shape.outline() ? qRound(shape.outline()->chain().bounds().width() / kCutUnit) : 0)
                   .arg(shape.pathsOf(Path::Role::Internal).size())
                   .arg(shape.marks.size())
                   .arg(shape.texts.size());
    }
    return all;
}

Point2D sizeOfOnlyPiece(const ImportResult& result)
{
    EXPECT_EQ(result.document->pieces().size(), 1);
    const Rectangle bounds = result.document->pieces().value(0, result.document->createPiece({}))->boundingRect();
    return {bounds.width(), bounds.height()};
}

TEST(PlotImport, ListsThreeFormatsDescribesFourAndIsInertForOthers)
{
    QStringList described;
    for (const char* name : {"Frame", "Plot File HPGL", "Plot File STD", "Cut File ANSI"}) {
        const FileFormat format = plugins().format(name).value();
        described << QString("%1 %2 %3").arg(format.filter, format.key).arg(format.number);
    }
    EXPECT_THAT(described, ElementsAre("Frame File (*.txt) orvel_frame 0", "HPGL2 Plot File (*.plt) plt_hpgl 54",
                                       "STD Plot File (*.std) plt_std 55", "Text File (*.txt) cut_ansi 56"));

    FileImporterFactory factory;
    EXPECT_THAT(factory.supportedFormats(), ElementsAre("Frame", "Plot File HPGL", "Cut File ANSI"));
    const Transcript transcript;
    Document document;
    const auto inert = factory.createImporter("plot file hpgl");
    EXPECT_FALSE(inert->canImport(document) || inert->optionsPanel() || inert->importDocument(document, nullptr, {}));
    EXPECT_THAT(transcript.help, IsEmpty());
}

TEST(PlotImport, ARectangleKeepsItsSizeItsPlaceAndItsCorners)
{
    const Transcript transcript;
    const ImportResult result = importBytes("marker.plt", kPlottedRectangle);

    EXPECT_THAT(result.messages, ElementsAre(kWaiting, "Import Done"));
    EXPECT_THAT(transcript.progress, ElementsAre(5, 10, 20, 30, 40, 60, 80, 100));
    ASSERT_THAT(Places{sizeOfOnlyPiece(result)}, areNear({{25.3968, 50.7937}}, 1e-4));
    const Path& outline = *result.document->pieces()[0]->base().outline();
    EXPECT_EQ(outline.chain().bounds().xMin, 0);
    EXPECT_EQ(std::ranges::count_if(outline.vertices, &Vertex::isKey), 4);
}

TEST(PlotImport, ACircleOfStrokesBecomesOneClosedPieceOfCurves)
{
    // Drawn in one go, and as separate strokes in an order of their own, every third one backwards.
    const std::vector<Point> circle = closedCircle(10, 72);
    QByteArray separate;
    for (std::size_t i = 0; i < 72; ++i) {
        const std::size_t stroke = i * 29 % 72;
        const bool backwards = i % 3 == 0;
        separate += plotted({circle[stroke + int{backwards}], circle[stroke + int{!backwards}]});
    }
    for (const QByteArray& file : {plotted(circle), separate}) {
        const ImportResult result = importBytes("marker.plt", file);
        ASSERT_EQ(result.document->pieces().size(), 1);
        const Chain outline = result.document->pieces()[0]->base().outline()->chain();
        EXPECT_GT(curveCount(outline), 3);
        EXPECT_LT(outline.edges.size(), 72U);
        EXPECT_LT(offCircle(outline, 10), 0.1);
    }
}

TEST(PlotImport, LinesTextsAndHolesGoToThePieceAroundThem)
{
    const QByteArray file = plotted(closedRectangle(20, 20)) + plotted({{30, 0}, {50, 0}, {50, 20}, {30, 0}}) +
                            plotted({{5, 5}, {8, 5}}) + plotted({{8, 5}, {5, 5}}) +
                            "PU400,400;LBD\xE9vant\x03PU16000,400;LB*\x03PU-900,0;LBnowhere\x03";
    const ImportResult result = importBytes("marker.plt", file);

    ASSERT_EQ(result.document->pieces().size(), 2);
    for (const auto& piece : result.document->pieces()) {
        const Shape& shape = piece->base();
        const bool isSquare = shape.outline()->vertices.size() == 4;
        EXPECT_EQ(shape.pathsOf(Path::Role::Internal).size(), isSquare ? 1U : 0U);
        EXPECT_EQ(shape.marks.size(), isSquare ? 0U : 1U);
        ASSERT_EQ(shape.texts.size(), isSquare ? 1U : 0U);
        EXPECT_TRUE(!isSquare || shape.texts[0].text == QString::fromUtf8("Dévant"));
    }
}

TEST(PlotImport, EachFormatHasItsOwnUnitAndTakesTheScale)
{
    const ImportOptions options{.unit = ImportOptions::Unit::Millimeter, .scale = 2.0};
    const QByteArray stdPlot = stdStroke(0, 0, 400, 0) + stdStroke(400, 0, 400, 600) + stdStroke(400, 600, 0, 0);
    const Places sizes{
        sizeOfOnlyPiece(importBytes("marker.plt", kPlottedRectangle, {.options = options})),
        sizeOfOnlyPiece(importBytes("marker.std", stdPlot, {.options = options})),
        sizeOfOnlyPiece(
            importBytes("marker.txt", cutSquare(1, 0, 0, 500), {.format = "Cut File ANSI", .options = options})),
    };
    EXPECT_THAT(sizes, areNear({{20 * kInch, 40 * kInch}, {80, 120}, {10 * kInch, 10 * kInch}}));
}

TEST(PlotImport, ThePlotFormatsShareASettingAndIgnoreEachOthersForm)
{
    const auto scaleShownBy = [](const char* format) {
        return shownText(*plugins().createImporter(format)->optionsPanel(), "editScale");
    };
    const QString whole = scaleShownBy("Plot File HPGL");

    // Stored although nothing was imported.
    fill(*plugins().createImporter("Plot File STD")->optionsPanel(), {{"selectUnit", 2}, {"editScale", "200"}});
    EXPECT_THAT(QSettings().value("file_import_options").toStringList(), ElementsAre("2", "2"));
    EXPECT_EQ(scaleShownBy("Plot File HPGL"), whole);

    const auto importer = plugins().createImporter("Plot File HPGL");
    fill(*importer->optionsPanel(), {{"editScale", "50"}});
    Document document;
    QBuffer file;
    file.setData(kPlottedRectangle);
    file.open(QIODevice::ReadOnly);
    ASSERT_TRUE(importer->importDocument(document, &file, {}));
    EXPECT_EQ(QSettings().value("file_import_options").toDouble(), 0.5);
    EXPECT_NE(scaleShownBy("Plot File HPGL"), whole);
    EXPECT_EQ(scaleShownBy("Cut File ANSI"), whole);
    EXPECT_EQ(scaleShownBy("Plot File STD"), whole);
}

TEST(PlotImport, AFileWithoutAPieceGivesOneWarningAndLeavesDocumentAndCursorAlone)
{
    const std::pair<const char*, QByteArray> cases[] = {
        {"Plot File HPGL", ""},
        {"Plot File STD", ""},
        {"Cut File ANSI", ""},
        {"Plot File HPGL", "LBonly a text\x03"},
        {"Cut File ANSI", "N1*X5Y5*M43*"},
    };
    QApplication::setOverrideCursor(Qt::CrossCursor);
    for (const auto& [format, file] : cases) {
        SCOPED_TRACE(format + file.toStdString());
        const ImportResult result = importBytes("marker", file, {.format = format});
        EXPECT_FALSE(result.ok);
        EXPECT_THAT(result.messages,
                    ElementsAre(kWaiting, "Could not import, because the file contains no valid piece.",
                                "Error Processing File"));
        EXPECT_THAT(result.document->pieces(), IsEmpty());

        // Straight to the importer, since the host would put the document back.
        Document document;
        const auto earlier = document.createPiece("earlier");
        document.addPiece(earlier);
        QBuffer device;
        device.setData(file);
        device.open(QIODevice::ReadOnly);
        DialogAnswers user;
        user.answer();
        EXPECT_FALSE(plugins().createImporter(format)->importDocument(document, &device, "marker"));
        EXPECT_THAT(document.pieces(), ElementsAre(earlier));
        ASSERT_TRUE(QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::CrossCursor);
    }
    QApplication::restoreOverrideCursor();
}

TEST(PlotImport, AFailureInsideIsReportedAndGoesNoFurther)
{
    const ImportResult result = importBytes("marker.plt", "PD1,1," + QByteArray(200, '9') + ",0;");
    ASSERT_EQ(result.messages.size(), 3);
    EXPECT_EQ(result.messages.mid(0, 2), QStringList({kWaiting, "Unexpected error while importing."}));
    EXPECT_TRUE(result.messages[2].contains("(Invalid Operation, in L at CourbePolyg.cpp line"))
        << qPrintable(result.messages[2]);
    EXPECT_FALSE(result.ok || QApplication::overrideCursor());
}

TEST(PlotImport, TheExamplePlotTakesTheExampleFrames)
{
    const auto document = std::make_shared<Document>();
    EXPECT_TRUE(importUnattended(plugins(), ORVEL_EXAMPLES "t-shirt.plt", "Plot File HPGL", {}, document).ok);
    EXPECT_TRUE(importUnattended(plugins(), ORVEL_EXAMPLES "t-shirt-frames.txt", "Frame", {}, document).ok);

    ASSERT_EQ(document->pieces().size(), 3);
    const Chain front = document->pieces().back()->base().outline()->chain();
    for (const FrameElement& element : document->frameSets().at(0).elements)
        EXPECT_LT(front.distanceFrom(element.ends[1].position), 0.01) << qPrintable(element.name);
}

TEST(CutImport, GroupsByPieceNumberAndElseByPosition)
{
    const QByteArray first = cutSquare(1, 0, 0, 1000);
    const QByteArray second = cutSquare(2, 2000, 0, 900);
    const QByteArray marksOnFirst = at(100, 100) + "M43*M31*label*";
    const QByteArray penLine = at(9000, 0) + "D1*" + at(9000, 500) + "D2*";
    const struct {
        const char* story;
        QByteArray file;
        QStringList pieces;
    } cases[] = {
        {"numbers count wherever the marks lie", first + second + marksOnFirst, {"1000: 0 0 0", "900: 0 1 1"}},
        {"marks of a piece that is not cut", first + "N7*" + marksOnFirst, {"1000: 0 0 0"}},
        {"piece 1 cut last", second + marksOnFirst + first, {"1000: 0 1 1", "900: 0 0 0"}},
        {"number 1 inside another piece", second + cutSquare(1, 2100, 100, 400) + penLine, {"900: 1 0 0"}},
        {"one number, the outer outline first", first + cutSquare(1, 100, 100, 400), {"1000: 1 0 0"}},
        {"one number, the outer outline last", cutSquare(1, 100, 100, 400) + first, {"1000: 1 0 0"}},
        {"a pen line outside its piece", first + penLine, {"1000: 1 0 0"}},
        {"a first frame without a cut", "N1*" + marksOnFirst + "M69*" + first, {"1000: 0 1 1"}},
    };
    for (const auto& each : cases)
        EXPECT_EQ(cutPieces(each.file), each.pieces) << each.story;
}

TEST(CutImport, KeepsTheStrokesAsTheyAreCutAndReportsProgressForEachPiece)
{
    QByteArray circle;
    for (const Point& vertex : closedCircle(400, 72))
        circle += at(qRound(vertex.x), qRound(vertex.y)) + (circle.isEmpty() ? "M14*" : "");
    const Transcript transcript;
    const ImportResult result =
        importCut("N1*" + circle + "M15*" + cutSquare(2, 900, 0, 900) + cutSquare(3, 2000, 0, 900));

    EXPECT_THAT(transcript.progress, ElementsAre(5, 10, 20, 30, 40, 60, 66, 73, 80, 86, 93, 100));
    const Path& outline = *result.document->pieces().at(0)->base().outline();
    EXPECT_EQ(outline.vertices.size(), 72U);
    EXPECT_EQ(curveCount(outline.chain()), 0);
}

} // namespace
} // namespace OrvelSystem::Import
