// Plot and cut files from bytes to pieces, through the library's own entry.
#include "FileImporterFactory.h"
#include "PlotFiles.h"
#include "PlottedDrawings.h"
#include "support/DialogAnswers.h"
#include "support/Import.h"
#include "support/Printers.h"
#include "support/Transcript.h"
#include "support/TypedLines.h"

#include <QApplication>
#include <QBuffer>
#include <QSettings>

#include <array>
#include <cmath>
#include <numbers>
#include <numeric>
#include <optional>
#include <random>

namespace OrvelSystem::Import {
namespace {

using namespace Testing;
using testing::ElementsAre;
using testing::IsEmpty;

// This is the inch that the import results agree with: 10160 plot units, at 1016 to the inch, come
// back as 25.3968 cm. A factor of 2.54 would give 25.4, which the rectangle test's tolerance of
// 1e-4 tells apart.
constexpr double kInch = 2.5396825396825;
// The cutter counts a hundred units to that inch, so 500 units are 12.70 cm and 800 units are
// 20.32 cm. A single unit is about a quarter of a millimetre, ten times as coarse as a plot unit.
constexpr double kCutUnit = kInch / 100;

const QString kWaiting = "Now Importing, Please Wait...";
// Ten by twenty inches. The last pair brings the pen back to the origin, so the stroke closes
// exactly on its start.
const QByteArray kPlottedRectangle = "IN;PU0,0;PD10160,0,10160,20320,0,20320,0,0;PU;";

/// One stroke through places given in centimetres.
QByteArray plotted(const std::vector<Point>& vertices)
{
    // The text is still empty at the first vertex, which therefore gets a pen-up move, while the
    // later ones get pen-down moves. Places are rounded to whole plot units, about 400.05 to the
    // centimetre: x = 20 becomes 8001. The closing PU lifts the pen, so that strokes can be strung
    // together without a line between them.
    QByteArray text;
    for (const Point& vertex : vertices)
        text += (text.isEmpty() ? "PU" : "PD") + QByteArray::number(qRound(vertex.x * 1016 / kInch)) + ',' +
                QByteArray::number(qRound(vertex.y * 1016 / kInch)) + ';';
    return text + "PU;";
}

QByteArray at(int x, int y)
{
    // The block carries its own end mark, so blocks can be joined by plain concatenation: at(5, 5)
    // gives X5Y5*.
    return 'X' + QByteArray::number(x) + 'Y' + QByteArray::number(y) + '*';
}

/// A square, in the cutter's units.
QByteArray cutSquare(int piece, int x, int y, int side)
{
    // The knife goes down with M14 after the first corner and up with M15 after coming back to it,
    // so the way to the square is not cut. The N block in front puts the square, and whatever
    // follows up to the next N, under that piece number.
    return 'N' + QByteArray::number(piece) + '*' + at(x, y) + "M14*" + at(x + side, y) + at(x + side, y + side) +
           at(x, y + side) + at(x, y) + "M15*";
}

ImportResult importCut(const QByteArray& file)
{
    // The format has to be named, because frame files and cut files share the ending .txt.
    return importBytes("marker.txt", file, {.format = "Cut File ANSI"});
}

/// For each piece: the width of its outline in the cutter's units, and its numbers of inner lines, holes and texts.
QStringList cutPieces(const QByteArray& file)
{
    QStringList all;
    // The result is declared in the loop's own initialiser so that it lives as long as the loop.
    // Written straight into the range, the temporary would be gone before the first piece is
    // looked at, and its document with it. A piece without an outline is listed with width 0.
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
    // This expectation does not stop the helper, so the next line asks for the first piece with an
    // empty one as a stand-by. A result without pieces then yields a failed test and not an access
    // beyond the list.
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

    // Plot File STD is described above like the other formats but is absent from the factory's
    // list.
    FileImporterFactory factory;
    EXPECT_THAT(factory.supportedFormats(), ElementsAre("Frame", "Plot File HPGL", "Cut File ANSI"));
    const Transcript transcript;
    Document document;
    // The name differs from the listed one in its capitals only and matches no format. The
    // importer that comes back must still be an object that can be called: it refuses the
    // document, has no options panel, and returns false even with a null device.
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
    // 10160 / 1016 * 2.53968 = 25.3968 across, and twice that in height.
    ASSERT_THAT(Places{sizeOfOnlyPiece(result)}, areNear({{25.3968, 50.7937}}, 1e-4));
    const Path& outline = *result.document->pieces()[0]->base().outline();
    // The drawing starts at x 0 and must not be shifted on the way in. The stroke has five points,
    // the last on the first, and the count of key vertices below shows that the closing point is
    // not kept as a fifth corner.
    EXPECT_EQ(outline.chain().bounds().xMin, 0);
    EXPECT_EQ(std::ranges::count_if(outline.vertices, &Vertex::isKey), 4);
}

TEST(PlotImport, ACircleOfStrokesBecomesOneClosedPieceOfCurves)
{
    // Drawn in one go, and as separate strokes in an order of their own, every third one backwards.
    const std::vector<Point> circle = closedCircle(10, 72);
    QByteArray separate;
    for (std::size_t i = 0; i < 72; ++i) {
        // 29 and 72 have no common divisor, so i * 29 % 72 meets each of the 72 strokes once, in
        // the order 0, 29, 58, 15 and so on. Neighbouring strokes are thus far apart in the file
        // and have to be joined by where they end.
        const std::size_t stroke = i * 29 % 72;
        const bool backwards = i % 3 == 0;
        // The two indices swap when the stroke runs backwards: stroke 0 goes from point 1 to point
        // 0, stroke 29 from point 29 to point 30. Index 72 is reached too, so the circle needs its
        // closing point.
        separate += plotted({circle[stroke + int{backwards}], circle[stroke + int{!backwards}]});
    }
    for (const QByteArray& file : {plotted(circle), separate}) {
        const ImportResult result = importBytes("marker.plt", file);
        ASSERT_EQ(result.document->pieces().size(), 1);
        const Chain outline = result.document->pieces()[0]->base().outline()->chain();
        EXPECT_GT(curveCount(outline), 3);
        // Fewer edges than plotted steps means that a curve covers several of them; the next line
        // bounds how far such a curve may leave the true circle.
        EXPECT_LT(outline.edges.size(), 72U);
        EXPECT_LT(offCircle(outline, 10), 0.1);
    }
}

TEST(PlotImport, ALinePlottedOnAPieceKeepsToTheStepsThePenDrewWhereTheOutlineFollowsItsCurve)
{
    // Five points of a circle of radius 50, 7.85 cm apart: straight steps bow 1.5 mm from the arc.
    const Point2D centre(25, -20);
    std::vector<Point> arc;
    for (int k = -2; k <= 2; ++k)
        arc.emplace_back(centre + Point2D(0, 50).rotated(9.0 * k));
    // The outline begins with two corners on the x axis, under the first and the last point of the
    // arc. The arc is then appended backwards, since the stroke arrives under its last point;
    // forwards, the sides would cross each other.
    std::vector<Point> outline{{arc.front().x, 0}, {arc.back().x, 0}};
    outline.insert(outline.end(), arc.rbegin(), arc.rend());
    outline.push_back(outline.front());
    // The inner line has the same points as the arc, 10 cm lower. Outline and line therefore have
    // the same shape, and the only difference between them is the part they play in the piece.
    std::vector<Point> line;
    for (const Point& point : arc)
        line.emplace_back(point - Point2D(0, 10));

    const ImportResult result = importBytes("marker.plt", "IN;" + plotted(outline) + plotted(line));
    ASSERT_EQ(result.document->pieces().size(), 1);
    const Shape& shape = result.document->pieces()[0]->base();
    ASSERT_EQ(shape.pathsOf(Path::Role::Internal).size(), 1U);
    // Distance to the nearest segment of an open polyline. A polyline of fewer than two points has
    // no segments and yields the largest double, which fails the bounds below.
    const auto distance = [](Point2D p, const std::vector<Point2D>& polyline) {
        double nearest = std::numeric_limits<double>::max();
        for (std::size_t i = 0; i + 1 < polyline.size(); ++i)
            nearest = std::min(nearest, std::sqrt(Geometry::squaredDistanceToSegment(p, polyline[i], polyline[i + 1])));
        return nearest;
    };
    double fromSteps = 0.0;
    for (const Point2D p : shape.pathsOf(Path::Role::Internal)[0]->chain().flattened(1e-4))
        fromSteps = std::max(fromSteps, distance(p, {line.begin(), line.end()}));
    // The steps bow 50 * (1 - cos 4.5°) = 0.154 cm from the arc. A line bent onto the arc would be
    // that far from its steps, so a bound of 0.1 tells the two shapes apart.
    EXPECT_LE(fromSteps, 0.1);
    // Between the arc's points the outline lies on the circle, not on the steps.
    const std::vector<Point2D> cut = shape.outline()->chain().flattened(1e-4);
    for (std::size_t i = 0; i + 1 < arc.size(); ++i) {
        // The middle of a step, pushed out from the centre until it is 50 cm away, is the place on
        // the circle farthest from that step. An outline that kept to the steps would miss it by
        // 0.154 cm, well over the 0.02 allowed.
        const Point2D onCircle = centre + 50.0 * ((arc[i] + arc[i + 1]) / 2.0 - centre).normalized();
        EXPECT_LT(distance(onCircle, cut), 0.02) << onCircle;
    }
}

TEST(PlotImport, LinesTextsAndHolesGoToThePieceAroundThem)
{
    // A square, a triangle beside it, and one line inside the square plotted forth and back, which
    // must come back as a single inner line. The text at 400,400 is about 1 cm inside the square.
    // The star at 16000,400 lies in the triangle and becomes a hole and not a text. The last label
    // is left of both pieces and may appear on neither.
    const QByteArray file = plotted(closedRectangle(20, 20)) + plotted({{30, 0}, {50, 0}, {50, 20}, {30, 0}}) +
                            plotted({{5, 5}, {8, 5}}) + plotted({{8, 5}, {5, 5}}) +
                            "PU400,400;LBD\xE9vant\x03PU16000,400;LB*\x03PU-900,0;LBnowhere\x03";
    const ImportResult result = importBytes("marker.plt", file);

    ASSERT_EQ(result.document->pieces().size(), 2);
    for (const auto& piece : result.document->pieces()) {
        const Shape& shape = piece->base();
        // The square has four vertices and the triangle three, which tells them apart whatever
        // order they come in.
        const bool isSquare = shape.outline()->vertices.size() == 4;
        EXPECT_EQ(shape.pathsOf(Path::Role::Internal).size(), isSquare ? 1U : 0U);
        EXPECT_EQ(shape.marks.size(), isSquare ? 0U : 1U);
        ASSERT_EQ(shape.texts.size(), isSquare ? 1U : 0U);
        // The label is plotted with the single byte E9 for its accented letter, so the comparison
        // also checks how label bytes are decoded.
        EXPECT_TRUE(!isSquare || shape.texts[0].text == QString::fromUtf8("Dévant"));
    }
}

TEST(PlotImport, EachFormatHasItsOwnUnitAndTakesTheScale)
{
    // Both options are set for all three formats, but the unit matters to the STD plot alone. The
    // HPGL rectangle stays at 10 by 20 inches and the cut square at 5 inches, each then doubled by
    // the scale.
    const ImportOptions options{.unit = ImportOptions::Unit::Millimeter, .scale = 2.0};
    // A closed triangle of 400 by 600 units. Read as millimetres that is 40 by 60 cm, and at scale
    // 2 it is the 80 by 120 expected below.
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
    // What a fresh panel shows before anything is stored. The later checks compare with this text,
    // so they do not depend on how the scale is written.
    const QString whole = scaleShownBy("Plot File HPGL");

    // Stored although nothing was imported.
    fill(*plugins().createImporter("Plot File STD")->optionsPanel(), {{"selectUnit", 2}, {"editScale", "200"}});
    // The STD panel stores a list of two values, the index of the unit and the scale: 200 per cent
    // is kept as 2. The HPGL panel uses the same key with a single number, so it must take the
    // list for no setting of its own and go on showing the initial scale.
    EXPECT_THAT(QSettings().value("file_import_options").toStringList(), ElementsAre("2", "2"));
    EXPECT_EQ(scaleShownBy("Plot File HPGL"), whole);

    const auto importer = plugins().createImporter("Plot File HPGL");
    fill(*importer->optionsPanel(), {{"editScale", "50"}});
    Document document;
    QBuffer file;
    file.setData(kPlottedRectangle);
    file.open(QIODevice::ReadOnly);
    ASSERT_TRUE(importer->importDocument(document, &file, {}));
    // The same key now holds the plain number 0.5, for 50 per cent, in place of the list. The HPGL
    // panel reads it back, while the STD panel, which looks for a list, falls back to the initial
    // scale. The cut format is not affected either way.
    EXPECT_EQ(QSettings().value("file_import_options").toDouble(), 0.5);
    EXPECT_NE(scaleShownBy("Plot File HPGL"), whole);
    EXPECT_EQ(scaleShownBy("Cut File ANSI"), whole);
    EXPECT_EQ(scaleShownBy("Plot File STD"), whole);
}

TEST(PlotImport, AFileWithoutAPieceGivesOneWarningAndLeavesDocumentAndCursorAlone)
{
    // Beside the empty files stand two that do hold something: a plot with a lone text, and a cut
    // file with a lone hole. Neither draws an outline, so there is no piece that the text or the
    // hole could belong to.
    const std::pair<const char*, QByteArray> cases[] = {
        {"Plot File HPGL", ""},
        {"Plot File STD", ""},
        {"Cut File ANSI", ""},
        {"Plot File HPGL", "LBonly a text\x03"},
        {"Cut File ANSI", "N1*X5Y5*M43*"},
    };
    // A cursor put up by the host. It stays for all cases and is taken off once after the loop, so
    // each round finds the stack of override cursors as the importer before it left it.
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
        // The document already holds a piece, so a failed import that clears the document, or
        // leaves something behind in it, shows in the comparison below.
        const auto earlier = document.createPiece("earlier");
        document.addPiece(earlier);
        QBuffer device;
        device.setData(file);
        device.open(QIODevice::ReadOnly);
        // Made anew for each case, and before the import, because the importer's warning needs an
        // answer waiting for it.
        DialogAnswers user;
        user.answer();
        EXPECT_FALSE(plugins().createImporter(format)->importDocument(document, &device, "marker"));
        EXPECT_THAT(document.pieces(), ElementsAre(earlier));
        // If the importer left a cursor of its own on the stack, or took off one more than it put
        // up, the cross would no longer be on top.
        ASSERT_TRUE(QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::CrossCursor);
    }
    QApplication::restoreOverrideCursor();
}

TEST(PlotImport, APointBeyondAnyPlottersReachRefusesTheFileAndChangesNothing)
{
    const QByteArray square = "IN;PU0,0;PD4000,0,4000,4000,0,4000,0,0;PU;";
    // The byte named is counted from 0 and points at the number that goes too far. In far.plt the
    // good square fills bytes 0 to 41 and the letters PU bytes 42 and 43, so the number starts at
    // 44. In steps.plt the first relative move of 900000000 is still within reach; the second
    // makes 1800000000 and stands at byte 26. In far.txt the place is the start of the block, its
    // X at byte 21.
    const struct {
        const char* name;
        QByteArray bytes;
        const char* where;
    } cases[] = {
        {"far.plt", square + "PU100000000000000,0;PD0,0;PU;", "byte 44"},
        {"long.plt", "PD1,1," + QByteArray(200, '9') + ",0;", "byte 6"},
        // Relative moves add up.
        {"steps.plt", "IN;PR;PU0,0;PD900000000,0,900000000,0;PU;", "byte 26"},
        {"far.txt", "N1*X0Y0M15*X500Y0M14*X10000000000000Y500*M15*M0*", "byte 21"},
    };
    for (const auto& each : cases) {
        const auto document = std::make_shared<Document>();
        ASSERT_TRUE(importBytes("square.plt", square, {.into = document}).ok);
        // The list of pieces is kept as it is after the good import. The refused file goes into
        // the same document, and comparing the lists afterwards shows a piece added, removed or
        // replaced.
        const auto before = document->pieces();
        const ImportResult result =
            importBytes(each.name, each.bytes,
                        {.format = QString(each.name).endsWith(".txt") ? "Cut File ANSI" : "", .into = document});
        // A refusal in the middle of parsing must also leave no override cursor behind.
        EXPECT_FALSE(result.ok || QApplication::overrideCursor()) << each.name;
        EXPECT_EQ(result.messages,
                  QStringList({kWaiting, "Error Parsing File",
                               QString("\"%1\", %2: a point lies more than 1000000000 units from the origin, beyond "
                                       "the reach of any plotter or cutter, so the file is refused")
                                   .arg(each.name, each.where)}))
            << each.name;
        EXPECT_EQ(document->pieces(), before) << each.name;
    }
}

TEST(PlotImport, StrokesThatCrossEachOtherTooOftenRefuseTheFileAndChangeNothing)
{
    // Lines ruled across each other in a hash, a centimetre apart: 121 each way cross 14,641 times, among 242
    // segments; 100 each way cross 10,000 times, which is still taken.
    const auto hash = [](int lines, bool cut) {
        // Each round adds one line across and one line up, so there are twice as many strokes as
        // `lines`. Each line across meets each line up once, which gives `lines` squared
        // crossings.
        QByteArray file = cut ? "N1*" : "IN;";
        for (int k = 0; k < lines; ++k) {
            // The half pitch of 200 keeps the outermost lines off the ends of the others, so that
            // lines cross and do not merely touch. All coordinates are multiples of 200, so the
            // division by 4 for the cutter loses nothing.
            const int along = 400 * k + 200;
            const int end = 400 * lines;
            for (const auto& [x1, y1, x2, y2] : {std::tuple(0, along, end, along), std::tuple(along, 0, along, end)}) {
                if (cut)
                    file += at(x1 / 4, y1 / 4) + "M14*" + at(x2 / 4, y2 / 4) + "M15*";
                else
                    file += "PU" + QByteArray::number(x1) + ',' + QByteArray::number(y1) + ";PD" +
                            QByteArray::number(x2) + ',' + QByteArray::number(y2) + ';';
            }
        }
        return file + (cut ? "M0*" : "PU;");
    };
    // Both conditions have to hold for a refusal. With 121 lines each way there are 14,641
    // crossings, above 10,000, and 242 segments allow 60, so both are met.
    const QString reason = "The strokes cross each other more than 10000 times and more than once for every 4 "
                           "segments, more than an import takes, so the file is refused";
    for (const bool cut : {false, true}) {
        SCOPED_TRACE(cut ? "cut file" : "plot");
        const ImportRequest options{.format = cut ? "Cut File ANSI" : ""};
        // Exactly 10,000 crossings are not more than 10,000, so this file sits on the limit and
        // must pass although it has far more than one crossing for every 4 segments.
        EXPECT_TRUE(importBytes(cut ? "hash.txt" : "hash.plt", hash(100, cut), options).ok);

        const auto document = std::make_shared<Document>();
        ASSERT_TRUE(importBytes("square.plt", kPlottedRectangle, {.into = document}).ok);
        const auto before = document->pieces();
        const ImportResult result =
            importBytes(cut ? "hash.txt" : "hash.plt", hash(121, cut), {.format = options.format, .into = document});
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.messages, QStringList({kWaiting, "Error Processing File", reason}));
        EXPECT_EQ(document->pieces(), before);
    }
}

TEST(PlotImport, TheExamplePlotTakesTheExampleFrames)
{
    const auto document = std::make_shared<Document>();
    // The macro is joined to the file name as adjacent string literals, so it has to expand to a
    // literal that ends with a path separator. The plot goes first and the frames are read into
    // the same document, where the pieces are by then.
    EXPECT_TRUE(importUnattended(plugins(), ORVEL_EXAMPLES "t-shirt.plt", "Plot File HPGL", {}, document).ok);
    EXPECT_TRUE(importUnattended(plugins(), ORVEL_EXAMPLES "t-shirt-frames.txt", "Frame", {}, document).ok);

    ASSERT_EQ(document->pieces().size(), 3);
    // The frames belong to the last piece of the plot. The second end of each frame element must
    // lie within 0.1 mm of that piece's outline.
    const Chain front = document->pieces().back()->base().outline()->chain();
    for (const FrameElement& element : document->frameSets().at(0).elements)
        EXPECT_LT(front.distanceFrom(element.ends[1].position), 0.01) << qPrintable(element.name);
}

/// Each piece as a cutter checks it: its size and number of vertices, its notches (where, and which way into the
/// cloth), and its inner lines, in centimetres to two places.
QStringList cutterView(const ImportResult& result)
{
    const auto place = [](Point2D point) { return QString("%1,%2").arg(point.x, 0, 'f', 2).arg(point.y, 0, 'f', 2); };
    QStringList pieces;
    for (const auto& piece : result.document->pieces()) {
        const Shape& shape = piece->base();
        const Path* outline = shape.outline();
        QStringList notches;
        QStringList lines;
        for (const Path& path : shape.paths) {
            for (const Vertex& vertex : path.vertices) {
                // Notches are looked for on the vertices of all paths and not just the outline, so
                // one that ended up on an inner line would show in the result. An angle that the
                // file did not give is written as a word, since rounding its marker value would
                // look like a direction.
                if (vertex.notch)
                    notches << place(vertex.position) + '@' +
                                   (vertex.notch->angle == kAngleNotGiven
                                        ? QString("normal")
                                        : QString::number(qRound(vertex.notch->angle)));
            }
        }
        // An inner line is shown by its first and last point. The points between them, such as the
        // corners of a band, do not appear, and the direction counts: the same line run the other
        // way gives a different text.
        for (const Path* line : shape.pathsOf(Path::Role::Internal))
            lines << place(line->vertices.front().position) + '-' + place(line->vertices.back().position);
        // The number in front of the word "notches" counts the outline's vertices; the notches
        // themselves follow the word. "10.00x10.00 5 notches 5.00,0.00@90 lines " is thus a square
        // with five vertices, one notch on its lower edge and no inner line. The blank after
        // "lines" stays when the list is empty, so expected texts have to keep it.
        pieces << QString("%1x%2 %3 notches %4 lines %5")
                      .arg(outline ? outline->chain().bounds().width() : 0, 0, 'f', 2)
                      .arg(outline ? outline->chain().bounds().height() : 0, 0, 'f', 2)
                      .arg(outline ? outline->vertices.size() : 0)
                      .arg(notches.join(' '), lines.join(' '));
    }
    return pieces;
}

/// The cutter's view, with the texts and the number of holes and marked points of each piece that has any.
QStringList markerView(const ImportResult& result)
{
    QStringList pieces = cutterView(result);
    for (qsizetype rank = 0; rank < pieces.size(); ++rank) {
        const Shape& shape = result.document->pieces().at(rank)->base();
        QStringList texts;
        for (const PieceText& text : shape.texts)
            texts << text.text;
        // Pieces without texts and marks keep the plain cutter's view, so their expected texts
        // need no ending. Where the ending is added to an empty list of lines, two blanks meet in
        // front of "texts".
        if (!texts.isEmpty() || !shape.marks.empty())
            pieces[rank] += QString(" texts %1 holes %2").arg(texts.join(' ')).arg(shape.marks.size());
    }
    return pieces;
}

/// A marker, and the pieces that a cutter should find in it.
struct CutterCase {
    const char* story;
    QByteArray file;
    QStringList pieces;
};

void expectPieces(const std::vector<CutterCase>& cases)
{
    for (const auto& each : cases) {
        const ImportResult result = importBytes("marker.plt", each.file);
        EXPECT_TRUE(result.ok) << each.story;
        // The pieces may come in any order. Within a piece the text has to match exactly,
        // including the order of its notches and lines.
        EXPECT_THAT(cutterView(result), testing::UnorderedElementsAreArray(each.pieces)) << each.story;
    }
}

/// 10 cm square, with a point in the middle of its lower edge.
const QByteArray kPlottedSquare = "IN;PU0,0;PD2000,0,4000,0,4000,4000,0,4000,0,0;PU;";

TEST(PlotImport, NotchTicksSlitsAndDividingLinesStayWithTheirPiece)
{
    const QByteArray& square = kPlottedSquare;
    // A tick of 200 units is 5 mm and a slit of 400 is 1 cm; both become a notch, while the stroke
    // of 800 units, 2 cm, stays a line. The angle is 90 whichever way the tick was plotted,
    // because it tells the way into the cloth and the cloth lies above the lower edge. The middle
    // point of that edge survives as a fifth vertex when a notch sits on it and is dropped
    // otherwise.
    expectPieces({
        {"a tick plotted outwards", square + "PU2000,0;PD2000,-200;PU;", {"10.00x10.00 5 notches 5.00,0.00@90 lines "}},
        {"a tick plotted inwards", square + "PU2000,0;PD2000,200;PU;", {"10.00x10.00 5 notches 5.00,0.00@90 lines "}},
        {"a tick from its free end", square + "PU2000,200;PD2000,0;PU;", {"10.00x10.00 5 notches 5.00,0.00@90 lines "}},
        {"a tick each way across the edge, for two notches in one place",
         square + "PU2000,0;PD2000,-200;PU;PU2000,0;PD2000,200;PU;",
         {"10.00x10.00 5 notches 5.00,0.00@90 lines "}},
        {"a slit forth and back in one stroke",
         square + "PU2000,0;PD2000,400,2000,0;PU;",
         {"10.00x10.00 5 notches 5.00,0.00@90 lines "}},
        {"a slit forth and back in two strokes",
         square + "PU2000,0;PD2000,400;PU;PU2000,400;PD2000,0;PU;",
         {"10.00x10.00 5 notches 5.00,0.00@90 lines "}},
        {"a stroke longer than a tick is an inner line",
         square + "PU2000,0;PD2000,800;PU;",
         {"10.00x10.00 4 notches  lines 5.00,0.00-5.00,2.00"}},
        {"a line across the piece, between two of its points",
         "IN;PU0,0;PD2000,0,4000,0,4000,4000,2000,4000,0,4000,0,0;PU;PU2000,0;PD2000,4000;PU;",
         {"10.00x10.00 4 notches  lines 5.00,0.00-5.00,10.00"}},
        {"ends that miss by less than the join tolerance",
         "IN;PU0,0;PD4000,0,4000,4000;PU;PU4000,4000;PD0,4000,0,0.3;PU;",
         {"10.00x10.00 4 notches  lines "}},
    });
}

/// Every case that a marker showed to go wrong, as a cutter should find it: its file, and its pieces.
TEST(PlotImport, EachCaseOfAMarkerComesBackAsACutterExpectsIt)
{
    // The edges have their middles plotted as points, so a notch drawn at 4000,0 meets a vertex of
    // the outline. The square below lacks these points, and a notch there has to be set into the
    // edge.
    const QByteArray notchSquare = "IN;SP1;PA;PU0,0;PD4000,0,8000,0,8000,4000,8000,8000,4000,8000,0,8000,0,0;";
    const QByteArray plainSquare = "IN;SP1;PA;PU0,0;PD8000,0,8000,8000,0,8000,0,0;";
    const QByteArray bigL = "PU0,0;PD24000,0,24000,8000,12000,8000,12000,16000,0,16000,0,0;";
    // This rectangle lies in the bay of the L, 880 units or 2.2 cm clear of its two inner edges.
    // The rectangle round the L covers it entirely, so its lines and labels can be given to the
    // right piece by the outline but not by the rectangle round it.
    const QByteArray small = "PU12880,8880;PD23200,8880,23200,15200,12880,15200,12880,8880;";
    // The first line runs from the lower edge to 4 units beyond the upper one, which is at 15200.
    // It is cut back to the outline, at 38.00, and its two ends become vertices there, six in
    // place of four. The second line stops 20 units, half a millimetre, short of both edges and is
    // left as drawn.
    const QByteArray overshoot = "PU16000,8880;PD16000,15204;PU20000,8900;PD20000,15180;PU;";
    // A piece whose top edge dips in a scoop between 4000,12000 and 12000,12000. The cases add a
    // chord across the scoop, once exactly on these corners and once a unit above them, and both
    // must give the same piece.
    const QByteArray neck =
        "PU4000,12000;PD0,12000,0,0,16000,0,16000,12000,12000,12000;PU12000,12000;PD11600,11499,11200,11011,10800,"
        "10547,10400,10119,10000,9737,9600,9411,9200,9149,8800,8957,8400,8839,8000,8800,7600,8839,7200,8957,6800,9149,"
        "6400,9411,6000,9737,5600,10119,5200,10547,4800,11011,4400,11499,4000,12000;";
    // Two routes lead round the lower right corner: the bevel from 12000,0 to 16000,4000, and the
    // square corner through 16000,0. The tick at 16000,4000 decides. It points to 157.5 degrees,
    // which is square to an outline that comes up the bevel at 45 degrees and goes on at 90. With
    // the square corner, the outline would run straight up there and a notch would point to 180.
    const QByteArray cornerL =
        "IN;SP1;PA;PU0,0;PD12000,0;PU12000,0;PD16000,4000;PU16000,4000;PD16000,8000;PU16000,8000;"
        "PD8000,8000,0,8000;PU0,8000;PD0,0;PU12000,0;PD16000,0;PU16000,0;PD16000,4000;"
        "PU16000,4000;PD15778,4092;";
    const QString bigPiece = "59.99x40.00 6 notches  lines ";
    const QByteArray front = "PU2000,2000;PD18002,2000,18002,26003,2000,26003,2000,2000;";
    const QByteArray pocket = "PU7201,14002;PD12802,14002,12802,20403,7201,20403,7201,14002;";
    // The arc of a quarter disc, plotted from the x axis round to the y axis.
    const QByteArray quarterCircle =
        "13990,2483,13961,2966,13913,3446,13845,3925,13757,4400,13651,4872,13526,5339,13382,5800,13220,6255,13040,"
        "6704,12841,7144,12625,7577,12392,8000,12142,8414,11876,8817,11593,9209,11295,9589,10982,9957,10654,10313,"
        "10313,10654,9957,10982,9589,11295,9209,11593,8817,11876,8414,12142,8000,12392,7577,12625,7144,12841,6704,"
        "13040,6255,13220,5800,13382,5339,13526,4872,13651,4400,13757,3925,13845,3446,13913,2966,13961,2483,13990,"
        "2000,14000";
    const QString neckPiece = "40.00x30.00 9 notches  lines 10.00,30.00-30.00,30.00 20.00,22.00-20.00,30.00";
    // The T notch shows how to read a case: a stem from the edge down to 4000,-240 and a bar
    // across its foot are two strokes outside the cloth, and they come back as one notch at
    // 10.00,0.00 that points to 90, into the cloth. The stem's foot is on a plotted point there,
    // and the tick-foot cases repeat it a unit off such a point and in the middle of a segment.
    const struct {
        const char* file;
        QByteArray bytes;
        QStringList pieces;
    } cases[] = {
        {"T-notch-outward.plt",
         notchSquare + "PU4000,0;PD4000,-240;PU3880,-240;PD4120,-240;PU;",
         {"20.00x20.00 5 notches 10.00,0.00@90 lines "}},
        {"V-notch-point-on-vertex.plt",
         notchSquare + "PU3880,240;PD4000,0,4120,240;PU;",
         {"20.00x20.00 5 notches 10.00,0.00@90 lines "}},
        {"V-notch-separate-stroke.plt",
         notchSquare + "PU3880,0;PD4000,240,4120,0;PU;",
         {"20.00x20.00 5 notches 10.00,0.00@90 lines "}},
        {"band-a.plt",
         "IN;PU0,0;PD1000,0,3000,0,4000,0,4000,4000,0,4000,0,0;PU;PU1000,0;PD1000,-1200,3000,-1200,3000,0;PU;",
         {"10.00x10.00 4 notches  lines 2.50,0.00-7.50,0.00"}},
        {"band-b.plt",
         "IN;PU1000,0;PD3000,0,4000,0,4000,4000,0,4000,0,0,1000,0;PU;PU1000,0;PD1000,-1200,3000,-1200,3000,0;PU;",
         {"10.00x10.00 4 notches  lines 2.50,0.00-7.50,0.00"}},
        {"corner-L-settled-by-tick.plt",
         cornerL + "PU;",
         {"40.00x20.00 6 notches 40.00,10.00@157 lines 30.00,0.00-40.00,10.00"}},
        {"corner-L-settled-by-tick-plus-line.plt",
         cornerL + "PU0,8000;PD4000,7600,8000,8000;PU;",
         {"40.00x20.00 6 notches 40.00,10.00@157 lines 0.00,20.00-20.00,20.00 30.00,0.00-40.00,10.00"}},
        {"diamond-notch.plt",
         "IN;SP1;PA;PU0,0;PD4000,0,4000,4000,0,4000,0,0;PU1940,0;PD2000,240,2060,0;PU1940,0;PD2000,-240,2060,0;"
         "PU2000,2000;LBSQUARE\x03PU;",
         {"10.00x10.00 5 notches 5.00,0.00@90 lines  texts SQUARE holes 0"}},
        {"label-beside-piece.plt",
         "IN;SP1;PU0,0;PD4000,0,4000,4000,0,4000,0,0;PU;PU4400,2000;LBLABEL BESIDE\x03PU4400,1000;LB*\x03PU;",
         {"10.00x10.00 4 notches  lines  texts LABEL BESIDE holes 1"}},
        {"neck-chord-1unit-off.plt",
         "IN;SP1;PA;" + neck + "PU12000,12001;PD8000,12000,4000,12001;PU8000,8800;PD8000,12000;PU;",
         {neckPiece}},
        {"neck-chord-exact.plt",
         "IN;SP1;PA;" + neck + "PU12000,12000;PD8000,12000,4000,12000;PU8000,8800;PD8000,12000;PU;",
         {neckPiece}},
        // Each size plotted round the next: a piece for each, its neck plotted in straight steps.
        {"nest-plot-three-sizes.plt",
         "IN;PU320,576;PD7680,576,7680,11616,5472,13088,3264,13824,320,13824,320,576;PU;PU0,0;PD8000,0,8000,12000,"
         "5600,13600,3200,14400,0,14400,0,0;PU;PU-320,-576;PD8320,-576,8320,12384,5728,14112,3136,14976,-320,14976,"
         "-320,-576;PU;",
         {"18.40x33.12 6 notches  lines ", "20.00x36.00 6 notches  lines ", "21.60x38.88 6 notches  lines "}},
        {"nested-big-first.plt",
         "IN;SP1;PA;" + bigL + small +
             "PU6000,8000;LBBIG\x03PU18000,12000;LBSMALL\x03PU18000,11200;LB*\x03PU18000,10400;"
             "PD18000,10400;PU14000,12000;PD22000,12000;PU;",
         {bigPiece + " texts BIG holes 0", "25.80x15.80 4 notches  lines 54.99,30.00-35.00,30.00 texts SMALL holes 2"}},
        {"nested-small-first.plt",
         "IN;SP1;PA;" + small + bigL +
             "PU6000,8000;LBBIG\x03PU18000,12000;LBSMALL\x03PU18000,10800;LB*\x03PU18000,10000;"
             "PD18000,10000;PU14000,13200;PD22000,13200;PU12880,12000;PD13280,12000;PU;",
         {bigPiece + " texts BIG holes 0",
          "25.80x15.80 5 notches 32.20,30.00@0 lines 54.99,33.00-35.00,33.00 texts SMALL holes 2"}},
        {"nested-line-overshoot-big-first.plt",
         "IN;SP1;PA;" + bigL + small + overshoot,
         {bigPiece, "25.80x15.80 6 notches  lines 49.99,37.95-49.99,22.25 40.00,22.20-40.00,38.00"}},
        {"nested-line-overshoot-small-first.plt",
         "IN;SP1;PA;" + small + bigL + overshoot,
         {bigPiece, "25.80x15.80 6 notches  lines 49.99,37.95-49.99,22.25 40.00,22.20-40.00,38.00"}},
        // Pieces cut on a line that they share, drawn once, straight or curved.
        {"common-line-once.plt",
         "IN;SP1;PA;PU2000,2000;PD14000,2000;PD14000,10000;PU;PU14000,10000;PD2000,10000,2000,2000;PU;PU14000,2000;"
         "PD26000,2000,26000,10000,14000,10000;PU;PU8000,6000;LBLEFT\x03PU20000,6000;LBRIGHT\x03PU;",
         {"30.00x20.00 4 notches  lines  texts LEFT holes 0", "30.00x20.00 4 notches  lines  texts RIGHT holes 0"}},
        {"common-curve-once.plt",
         "IN;SP1;PA;PU14000,2000;PD" + quarterCircle +
             ";PU;PU2000,14000;PD2000,2000,14000,2000;PU;PU2000,14000;PD2000,"
             "18000,18000,18000,18000,2000,14000,2000;PU;PU6000,6000;LBDISC\x03PU16000,16000;LBREST\x03PU;",
         {"40.00x40.00 17 notches  lines  texts REST holes 0", "30.00x30.00 15 notches  lines  texts DISC holes 0"}},
        // A line drawn twice across a piece, every segment its own stroke, as two pieces side by side would be.
        {"line-drawn-twice-across-segment-strokes.plt",
         "IN;SP1;PA;PU2000,2000;PD2000,14000;PU6000,2000;PD10000,14000;PU6000,2000;PD10000,2000;PU10000,14000;"
         "PD18000,14000;PU14000,2000;PD18000,2000;PU18000,2000;PD18000,14000;PU14000,2000;PD10000,2000;PU2000,2000;"
         "PD6000,2000;PU10000,14000;PD6000,2000;PU10000,14000;PD2000,14000;PU8000,6000;LBRECT\x03PU;",
         {"40.00x30.00 6 notches  lines 25.00,35.00-15.00,5.00 texts RECT holes 0"}},
        // A piece inside a piece is a piece, and so is one inside a hole that the plot leaves unnamed.
        {"pocket-in-front.plt",
         "IN;SP1;PA;" + front + pocket + "PU4001,6001;LBFRONT\x03PU10001,17202;LBPOCKET\x03PU;",
         {"40.00x60.00 4 notches  lines  texts FRONT holes 0", "14.00x16.00 4 notches  lines  texts POCKET holes 0"}},
        {"piece-in-hole.plt",
         "IN;SP1;PA;" + front + "PU7121,13922;PD12882,13922,12882,20483,7121,20483,7121,13922;" + pocket +
             "PU4001,6001;LBFRONT\x03PU10001,17202;LBPOCKET\x03PU;",
         {"40.00x60.00 4 notches  lines 17.80,34.80-17.80,51.20 texts FRONT holes 0",
          "14.00x16.00 4 notches  lines  texts POCKET holes 0"}},
        {"square-four-strokes-gap-1-unit.plt",
         "IN;SP1;PU1,0;PD4000,0;PU4000,0;PD4000,4000;PU4000,4000;PD0,4000;PU0,4000;PD0,0;PU;",
         {"10.00x10.00 4 notches  lines "}},
        {"tick-foot-1unit-off-vertex.plt",
         notchSquare + "PU4000,1;PD4000,240;PU;",
         {"20.00x20.00 5 notches 10.00,0.00@90 lines "}},
        {"tick-foot-mid-segment-inward.plt",
         plainSquare + "PU4000,0;PD4000,240;PU;",
         {"20.00x20.00 5 notches 10.00,0.00@90 lines "}},
        {"tick-foot-mid-segment-outward.plt",
         plainSquare + "PU4000,0;PD4000,-240;PU;",
         {"20.00x20.00 5 notches 10.00,0.00@90 lines "}},
        {"tick-off-vertex.plt",
         "IN;PU0,0;PD4000,0,4000,5600,0,5600,0,0;PU;PU800,0;PD800,-200;PU;PU0,1100;PD-200,1100;PU;PU2000,1000;PD2000,"
         "4600;PU;",
         {"10.00x14.00 6 notches 0.00,2.75@0 2.00,0.00@90 lines 5.00,11.50-5.00,2.50"}},
    };
    // The name of the case serves as the name of the imported file as well, so the format follows
    // from its ending .plt and a failure names the case.
    for (const auto& each : cases) {
        const ImportResult result = importBytes(each.file, each.bytes);
        EXPECT_TRUE(result.ok) << each.file;
        EXPECT_THAT(markerView(result), testing::UnorderedElementsAreArray(each.pieces)) << each.file;
    }
    // A piece cut in two knife runs a cutter's step apart.
    EXPECT_THAT(markerView(importCut("N1*X0Y0*M14*X800Y0*X800Y800*M15*X801Y800*M14*X0Y800*X0Y0*M15*M0*")),
                ElementsAre("20.32x20.32 4 notches  lines "));
    // The cutter's version of the two nested pieces, in hundredths of an inch: 1016 by 622 units
    // give 25.80 by 15.80 cm. M31 puts the block after it as a text at the last place, and M43
    // punches a hole there. The small piece lies in the bay of the L once more, and the text and
    // the hole must stay with the number they follow.
    EXPECT_THAT(markerView(importCut("N1*X1268Y874*M14*X2284Y874*X2284Y1496*X1268Y1496*X1268Y874*M15*X1772Y1181*M31*"
                                     "SMALL*X1772Y1063*M43*N2*X0Y0*M14*X2363Y0*X2363Y788*X1181Y788*X1181Y1575*X0Y1575*"
                                     "X0Y0*M15*X591Y788*M31*BIG*M0*")),
                testing::UnorderedElementsAre("25.80x15.80 4 notches  lines  texts SMALL holes 1",
                                              "60.01x40.00 6 notches  lines  texts BIG holes 0"));
}

/// Whether every point of `some`, and every middle of a step between two, lies within the tolerance of `all`'s lines,
/// and the other way round: a side that a line lost shows in the middle of it.
bool sameLines(const std::vector<std::vector<Point2D>>& some, const std::vector<std::vector<Point2D>>& all,
               double tolerance)
{
    const auto covered = [&](const auto& these, const auto& those) {
        return std::ranges::all_of(these, [&](const std::vector<Point2D>& line) {
            const auto near = [&](Point2D point) {
                return std::ranges::any_of(those, [&](const std::vector<Point2D>& other) {
                    return distanceToPolyline(point, other, false) <= tolerance;
                });
            };
            // Looks at the middle of each step before the points. Two lines can share their end
            // points and still take different ways between them, which the points alone would not
            // show.
            for (std::size_t i = 0; i + 1 < line.size(); ++i) {
                if (!near((line[i] + line[i + 1]) / 2.0))
                    return false;
            }
            return std::ranges::all_of(line, near);
        });
    };
    // Both directions are needed. An empty `some` is covered by whatever `all` holds, so a line
    // that was lost altogether shows in the second call, and an extra line in the first.
    return covered(some, all) && covered(all, some);
}

/// `within` is how far a point may lie from where it was found in the expected pieces (cm).
void expectSamePieces(const std::vector<Found>& got, const std::vector<Found>& expected, const std::string& story,
                      double within = 0.01)
{
    // The tolerance sets the limit for turns too. At 0.01 cm the turn of a 6 mm tick could be
    // atan(0.01 / 0.6) = 0.95 degrees, so the floor of 1 degree applies; at 0.075 cm the limit
    // grows to 7.1 degrees.
    const double kWithin = within;
    // A tick 6 mm long turns by as much as rounding moves its tip.
    const double kTurnWithin = std::max(1.0, std::atan(within / 0.6) * 180.0 / std::numbers::pi);
    // Pieces are compared rank by rank, so foundPieces has to list them in an order that does not
    // depend on how the strokes were plotted. An assertion that fails here leaves this helper but
    // not the calling test, which goes on with the next lines.
    ASSERT_EQ(got.size(), expected.size()) << story;
    for (std::size_t rank = 0; rank < got.size(); ++rank) {
        const Found& a = got[rank];
        const Found& b = expected[rank];
        SCOPED_TRACE(story + ", piece " + std::to_string(rank));
        // Curves as drawn, since a curve fitted to points rounded otherwise may have its points elsewhere.
        EXPECT_TRUE(
            std::ranges::all_of(a.drawn, [&](Point2D p) { return distanceToPolyline(p, b.drawn, true) <= kWithin; }) &&
            std::ranges::all_of(b.drawn, [&](Point2D p) { return distanceToPolyline(p, a.drawn, true) <= kWithin; }))
            << "outline";
        // Equal counts come first, since the search below looks from `a` to `b` in one direction
        // and would not notice a surplus notch in `b`. The texts and the marks further down follow
        // the same pattern.
        ASSERT_EQ(a.notches.size(), b.notches.size());
        for (const auto& [at, angle] : a.notches) {
            EXPECT_TRUE(std::ranges::any_of(b.notches,
                                            [&](const auto& other) {
                                                // The remainder brings the difference into the range
                                                // from -180 to 180, so that directions on both sides
                                                // of zero count as close: 359 against 1 degree gives
                                                // -2 and not 358.
                                                const double turn =
                                                    std::abs(std::remainder(angle - other.second, 360.0));
                                                return at.distance(other.first) <= kWithin && turn <= kTurnWithin;
                                            }))
                << "notch at " << at.x << ',' << at.y << '@' << angle;
        }
        EXPECT_TRUE(sameLines(a.lines, b.lines, kWithin)) << "lines";
        EXPECT_EQ(a.lines.size(), b.lines.size()) << "number of lines";
        // A stretch drawn by two lines is there twice, however the pen ran.
        const auto lengthOf = [](const std::vector<std::vector<Point2D>>& lines) {
            double length = 0.0;
            for (const std::vector<Point2D>& line : lines) {
                for (std::size_t i = 0; i + 1 < line.size(); ++i)
                    length += line[i].distance(line[i + 1]);
            }
            return length;
        };
        // The coverage test passes when a stretch is there once instead of twice, since both
        // copies lie on each other. The sum of lengths tells such results apart, with a millimetre
        // to spare for rounding.
        EXPECT_NEAR(lengthOf(a.lines), lengthOf(b.lines), 0.1) << "length of the lines";
        ASSERT_EQ(a.texts.size(), b.texts.size());
        for (const auto& [at, text] : a.texts) {
            EXPECT_TRUE(std::ranges::any_of(b.texts, [&](const auto& other) {
                return other.second == text && at.distance(other.first) <= kWithin;
            })) << text.toStdString();
        }
        ASSERT_EQ(a.marks.size(), b.marks.size());
        for (const Point2D at : a.marks)
            EXPECT_TRUE(std::ranges::any_of(b.marks, [&](Point2D other) { return at.distance(other) <= kWithin; }));
    }
}

/// Places a little off the plotter's steps, so that rounding each relative step moves the pen as it does for real.
std::vector<Point2D> offGrid(std::initializer_list<Point2D> points)
{
    // All points are moved by the same amount, so sizes and directions stay as written: 4000,0
    // becomes 4000.37,0.29. The shift is less than half a unit in both directions, so the nearest
    // whole unit is still the one written down.
    std::vector<Point2D> moved;
    for (const Point2D point : points)
        moved.push_back(point + Point2D(0.37, 0.29));
    return moved;
}

/// A front whose neck curves in a quarter of an ellipse, closed, in plotter units.
std::vector<Point2D> curvedFront()
{
    std::vector<Point2D> front = offGrid({{0, 0}, {6000, 0}, {6000, 8000}, {3000, 9000}});
    for (int step = 1; step < 12; ++step) {
        const double angle = std::numbers::pi / 2 * step / 12.0;
        front.push_back(Point2D(3000 * std::cos(angle), 7000 + 2000 * std::sin(angle)) + Point2D(0.37, 0.29));
    }
    front.push_back(Point2D(0, 7000) + Point2D(0.37, 0.29));
    // Closes the stroke on exactly its first point. Passing an element of the vector to its own
    // push_back is allowed, even when the vector has to grow.
    front.push_back(front.front());
    return front;
}

/// A side seam that curves out 15 mm from (16000, 0) up to (16000, 4000) through points on a 0.5 mm grid, in plotter
/// units.
std::vector<Point2D> curvedSide()
{
    // At the middle step the sine is 1, so x is 16000 + 20 * 30 = 16600, which is 600 units or 15
    // mm out. Rounding to multiples of 20 units gives the half-millimetre grid: step 1 has 30 *
    // 0.309 = 9.27, taken as 9, and so x 16180. The rounding makes the side slightly uneven, as a
    // real plot is.
    std::vector<Point2D> side;
    for (int step = 0; step <= 10; ++step)
        side.push_back(Point2D(16000 + 20 * std::round(30 * std::sin(std::numbers::pi * step / 10.0)), 400.0 * step) +
                       Point2D(0.37, 0.29));
    return side;
}

/// A quarter of a circle about the origin, from the x axis to the y axis, in plotter units.
std::vector<Point2D> quarterArc()
{
    // Seventeen points, 5.625 degrees apart, at a radius of 6000 units or 15 cm. The first and the
    // last fall on 6000,0 and 0,6000, where the other two strokes of the quarter disc case end.
    std::vector<Point2D> arc;
    for (int step = 0; step <= 16; ++step) {
        const double angle = std::numbers::pi / 2 * step / 16.0;
        arc.push_back(Point2D(6000 * std::cos(angle), 6000 * std::sin(angle)) + Point2D(0.37, 0.29));
    }
    return arc;
}

TEST(PlotImport, APieceIsTheSameWhateverTheOrderDirectionStartPenRunsRoundingOrTurnOfItsStrokes)
{
    const std::vector<Point2D> front = curvedFront();
    const std::vector<Point2D> side = curvedSide();
    // The counts are checked on the plot with seed 0 before the other plots are compared with it,
    // so that a wrong first result cannot serve as the expectation. A notch count of 0 matters as
    // much as the others: in those cases some line touches or crosses the outline and must not be
    // taken for a notch.
    const struct {
        const char* story;
        Drawing drawing;
        std::size_t pieces, notches;
    } cases[] = {
        {"a rectangle with a band squared off outside its hem",
         {{offGrid({{0, 0}, {1000, 0}, {3000, 0}, {4000, 0}, {4000, 4000}, {0, 4000}, {0, 0}}),
           offGrid({{1000, 0}, {1000, -1200}, {3000, -1200}, {3000, 0}})}},
         1,
         0},
        {"a curved front with a slit and notches",
         {{front, offGrid({{6000, 4000}, {5700, 4000}, {6000, 4000}}), offGrid({{3000, 0}, {3000, 200}}),
           offGrid({{0, 3000}, {-200, 3000}})}},
         1,
         3},
        {"a piece with four lines from one place, two of them to its edges",
         {{offGrid({{0, 0}, {8000, 0}, {8000, 8000}, {0, 8000}, {0, 0}}), offGrid({{3000, 4000}, {4000, 4000}}),
           offGrid({{4000, 4000}, {4000, 5000}}), offGrid({{4000, 4000}, {8000, 4000}}),
           offGrid({{4000, 4000}, {4000, 0}})}},
         1,
         0},
        {"two pieces nested 2 mm apart, with a name, a punch, a dot and a line",
         {{offGrid({{0, 0}, {9600, 0}, {9600, 3200}, {4800, 3200}, {4800, 6400}, {0, 6400}, {0, 0}}),
           offGrid({{4880, 3280}, {9280, 3280}, {9280, 6080}, {4880, 6080}, {4880, 3280}}),
           offGrid({{5500, 4700}, {8500, 4700}})},
          {{{7000, 5400}, "SMALL"}, {{7000, 4000}, "*"}, {{7000, 3600}, ""}, {{2000, 2000}, "BIG"}}},
         2,
         0},
        // Each triangle's rectangle holds the other triangle too.
        {"two triangles 2 mm apart across a square's diagonal, each with a drill box and a line inside",
         {{offGrid({{0, 0}, {8000, 0}, {0, 8000}, {0, 0}}), offGrid({{8000, 80}, {8000, 8080}, {80, 8080}, {8000, 80}}),
           offGrid({{1000, 1000}, {1400, 1000}, {1400, 1400}, {1000, 1400}, {1000, 1000}}),
           offGrid({{6000, 6000}, {6400, 6000}, {6400, 6400}, {6000, 6400}, {6000, 6000}}),
           offGrid({{600, 3000}, {2600, 3000}}), offGrid({{7400, 4000}, {7400, 6000}})}},
         2,
         0},
        {"a piece with a dart whose leg a grain line crosses, and a line that crosses the hem",
         {{offGrid({{0, 0}, {4000, 0}, {8000, 0}, {8000, 8000}, {0, 8000}, {0, 0}}),
           offGrid({{3000, 8000}, {4000, 4000}, {5000, 8000}}), offGrid({{2000, 6000}, {6000, 6000}}),
           offGrid({{6000, -1000}, {6000, 3000}})}},
         1,
         0},
        {"a bevelled corner that a notch settles against the square drawn round it, and a line from the top corner",
         {{offGrid({{0, 0}, {12000, 0}}), offGrid({{12000, 0}, {16000, 4000}}), offGrid({{16000, 4000}, {16000, 8000}}),
           offGrid({{16000, 8000}, {8000, 8000}, {0, 8000}}), offGrid({{0, 8000}, {0, 0}}),
           offGrid({{12000, 0}, {16000, 0}}), offGrid({{16000, 0}, {16000, 4000}}),
           offGrid({{16000, 4000}, {15778, 4092}}), offGrid({{0, 8000}, {4000, 7600}, {8000, 8000}})}},
         1,
         1},
        {"a piece with V, T and tick notches on edges between its corners",
         {{offGrid({{0, 0}, {8000, 0}, {8000, 8000}, {0, 8000}, {0, 0}}), offGrid({{3880, 0}, {4000, 240}, {4120, 0}}),
           offGrid({{8000, 4000}, {8240, 4000}}), offGrid({{8240, 3880}, {8240, 4120}}),
           offGrid({{2000, 8000}, {2000, 7760}}), offGrid({{240, 2880}, {0, 3000}, {240, 3120}})}},
         1,
         4},
        {"a V notch whose point is one of the outline's plotted points",
         {{offGrid({{0, 0}, {4000, 0}, {8000, 0}, {8000, 8000}, {0, 8000}, {0, 0}}),
           offGrid({{3880, 240}, {4000, 0}, {4120, 240}})}},
         1,
         1},
        {"two pieces plotted closed that share an edge",
         {{offGrid({{0, 0}, {4000, 0}, {4000, 4000}, {0, 4000}, {0, 0}}),
           offGrid({{4000, 0}, {8000, 0}, {8000, 4000}, {4000, 4000}, {4000, 0}})}},
         2,
         0},
        {"four pieces plotted closed two by two",
         {{offGrid({{0, 0}, {4000, 0}, {4000, 4000}, {0, 4000}, {0, 0}}),
           offGrid({{4000, 0}, {8000, 0}, {8000, 4000}, {4000, 4000}, {4000, 0}}),
           offGrid({{0, 4000}, {4000, 4000}, {4000, 8000}, {0, 8000}, {0, 4000}}),
           offGrid({{4000, 4000}, {8000, 4000}, {8000, 8000}, {4000, 8000}, {4000, 4000}})}},
         4,
         0},
        {"a piece plotted closed along the tops of two others",
         {{offGrid({{0, 0}, {4000, 0}, {4000, 4000}, {0, 4000}, {0, 0}}),
           offGrid({{4000, 0}, {8000, 0}, {8000, 4000}, {4000, 4000}, {4000, 0}}),
           offGrid({{0, 4000}, {8000, 4000}, {8000, 8000}, {0, 8000}, {0, 4000}})}},
         3,
         0},
        {"the halves of a square cut along its diagonal, plotted closed, each with a line",
         {{offGrid({{0, 0}, {4000, 0}, {4000, 4000}, {0, 0}}), offGrid({{0, 0}, {4000, 4000}, {0, 4000}, {0, 0}}),
           offGrid({{500, 3000}, {1000, 3000}}), offGrid({{3000, 1000}, {3500, 1000}})}},
         2,
         0},
        {"a closed shape drawn on the edge of a piece",
         {{offGrid({{0, 0}, {1000, 0}, {3000, 0}, {4000, 0}, {4000, 4000}, {0, 4000}, {0, 0}}),
           offGrid({{1000, 0}, {1000, 1000}, {3000, 1000}, {3000, 0}, {1000, 0}})}},
         1,
         0},
        // The knee line wanders from side to side as it is ruled through its points, and the outline runs straight
        // beside its ends to the corners where other lines end.
        {"a leg with a knee line ruled across it from one outline point to another, and lines out from two corners",
         {{offGrid({{0, 0}, {8000, 400}, {20000, 1000}, {20000, 9000}, {8000, 9600}, {0, 8000}, {0, 0}}),
           offGrid({{8000, 400}, {8200, 3000}, {8000, 5000}, {7800, 7000}, {8000, 9600}}),
           offGrid({{20000, 1000}, {23000, 1000}}), offGrid({{0, 8000}, {-3000, 8000}})}},
         1,
         0},
        {"a grain line ruled across the top through its peak, and drawn again from the peak",
         {{offGrid({{0, 0}, {8000, 0}, {8000, 6000}, {4000, 6800}, {0, 6000}, {0, 0}}),
           offGrid({{4000, 7016}, {4000, -184}}), offGrid({{4000, 6800}, {4000, 6}})}},
         1,
         0},
        {"a grain line ruled across the top beside its peak, and drawn again from just by it",
         {{offGrid({{0, 0}, {8000, 0}, {8000, 6000}, {4000, 6800}, {0, 6000}, {0, 0}}),
           offGrid({{3998, 7016}, {3998, -184}}), offGrid({{3998, 6806}, {3998, 6}})}},
         1,
         0},
        // The hem runs straight from the side's foot to a notch, longer than the line ruled from there to the waist,
        // and neither leads round to the top of the side within a few links: the hem is no chord of the curve.
        {"a panel with a curved side, notches at its hem and waist, and lines ruled into it from both ends of the side",
         {{offGrid({{0, 4000}, {0, 0}}), offGrid({{0, 0}, {16000, 0}}), side, offGrid({{16000, 4000}, {0, 4000}}),
           offGrid({{16000, 0}, {7400, 4000}}), offGrid({{16000, 4000}, {6600, 3500}}),
           offGrid({{0, 1400}, {200, 1400}}), offGrid({{200, 0}, {200, 200}}), offGrid({{8000, 4000}, {8000, 3800}}),
           offGrid({{9400, 4000}, {9400, 3800}})}},
         1,
         4},
        // The line out from the neck corner keeps within the join tolerance of the hem as far as the line ruled down
        // to it, and a construction line is ruled across the armhole to the shoulder.
        {"a front with a line from its neck corner out past the hem, one ruled down to the hem and one across the "
         "armhole",
         {{offGrid({{24560, 10480}, {24760, 9240}, {25960, 7960}, {27560, 7240}, {28600, 7000}}),
           offGrid({{28600, 7000}, {27320, 1840}}),
           offGrid({{27320, 1840}, {23920, 2520}, {21320, 2400}, {19680, 1200}, {19040, 0}}),
           offGrid({{19040, 0}, {18240, 0}, {9240, 0}, {0, 0}}), offGrid({{0, 0}, {0, 10480}}),
           offGrid({{0, 10480}, {24560, 10480}}), offGrid({{18240, 0}, {18240, 10480}}),
           offGrid({{23400, 10480}, {26000, 8720}, {28600, 7000}}), offGrid({{-2000, -200}, {19040, 0}}),
           offGrid({{9240, 0}, {9240, 240}})}},
         1,
         1},
        // The right-hand piece's line runs past the left one's point, where a line of the left one ends.
        {"two pieces side by side, a line of one reaching out past a plotted point of the other",
         {{offGrid({{0, 0}, {9000, 0}, {10000, 6000}, {9000, 8000}, {0, 8000}, {0, 0}}),
           offGrid({{6000, 7000}, {10000, 6000}}),
           offGrid({{12000, 0}, {20000, 0}, {20000, 8000}, {16000, 8000}, {12000, 8000}, {12000, 0}}),
           offGrid({{10000, 0}, {10000, 8200}, {16000, 8000}})}},
         2,
         0},
        {"V notches plotted inwards, outwards and both ways at one place",
         {{offGrid({{0, 0}, {8000, 0}, {8000, 8000}, {0, 8000}, {0, 0}}), offGrid({{2880, 0}, {3000, 240}, {3120, 0}}),
           offGrid({{3880, 8000}, {4000, 8240}, {4120, 8000}}), offGrid({{8000, 4880}, {7760, 5000}, {8000, 5120}}),
           offGrid({{8000, 4880}, {8240, 5000}, {8000, 5120}})}},
         1,
         3},
        {"two pieces cut on a shared line drawn once, each named",
         {{offGrid({{0, 0}, {4800, 0}, {4800, 3200}, {0, 3200}, {0, 0}}),
           offGrid({{4800, 0}, {9600, 0}, {9600, 3200}, {4800, 3200}})},
          {{{2400, 1600}, "LEFT"}, {{7200, 1600}, "RIGHT"}}},
         2,
         0},
        {"six strips in a row cut on the lines between them, drawn once, each named",
         {{offGrid({{0, 0}, {24000, 0}, {24000, 4000}, {0, 4000}, {0, 0}}), offGrid({{4000, 0}, {4000, 4000}}),
           offGrid({{8000, 4000}, {8000, 0}}), offGrid({{12000, 0}, {12000, 4000}}),
           offGrid({{16000, 4000}, {16000, 0}}), offGrid({{20000, 0}, {20000, 4000}})},
          {{{2000, 2000}, "ONE"},
           {{6000, 2000}, "TWO"},
           {{10000, 2000}, "THREE"},
           {{14000, 2000}, "FOUR"},
           {{18000, 2000}, "FIVE"},
           {{22000, 2000}, "SIX"}}},
         6,
         0},
        {"a quarter disc and the rest of its square, cut on the curve drawn once, each named",
         {{quarterArc(), offGrid({{0, 6000}, {0, 0}, {6000, 0}}),
           offGrid({{0, 6000}, {0, 8000}, {8000, 8000}, {8000, 0}, {6000, 0}})},
          {{{2000, 2000}, "DISC"}, {{7000, 7000}, "REST"}}},
         2,
         0},
        {"a line drawn twice across a named piece from edge to edge",
         {{offGrid({{0, 0}, {3000, 0}, {8000, 0}, {8000, 6000}, {5000, 6000}, {0, 6000}, {0, 0}}),
           offGrid({{3000, 0}, {5000, 6000}}), offGrid({{5000, 6000}, {3000, 0}})},
          {{{6000, 3000}, "FRONT"}}},
         1,
         0},
        {"a line drawn once across a named front, and a named pocket inside the front beyond it",
         {{offGrid({{0, 0}, {8000, 0}, {8000, 8000}, {0, 8000}, {0, 0}}), offGrid({{3000, 0}, {3000, 8000}}),
           offGrid({{4500, 2500}, {7000, 2500}, {7000, 6000}, {4500, 6000}, {4500, 2500}})},
          {{{1500, 4000}, "FRONT"}, {{5700, 4200}, "POCKET"}}},
         2,
         0},
        {"a pocket plotted inside its front, each named",
         {{offGrid({{2000, 2000}, {18000, 2000}, {18000, 26000}, {2000, 26000}, {2000, 2000}}),
           offGrid({{7200, 14000}, {12800, 14000}, {12800, 20400}, {7200, 20400}, {7200, 14000}})},
          {{{4000, 6000}, "FRONT"}, {{10000, 17200}, "POCKET"}}},
         2,
         0},
        {"a pocket plotted inside the front's hole, drawn 2 mm round it",
         {{offGrid({{2000, 2000}, {18000, 2000}, {18000, 26000}, {2000, 26000}, {2000, 2000}}),
           offGrid({{7120, 13920}, {12880, 13920}, {12880, 20480}, {7120, 20480}, {7120, 13920}}),
           offGrid({{7200, 14000}, {12800, 14000}, {12800, 20400}, {7200, 20400}, {7200, 14000}})},
          {{{4000, 6000}, "FRONT"}, {{10000, 17200}, "POCKET"}}},
         2,
         0},
        {"a nest graded from a corner, each size plotted round the one before",
         {{offGrid({{0, 0}, {4000, 0}, {4000, 4000}, {0, 4000}, {0, 0}}),
           offGrid({{0, 0}, {4800, 0}, {4800, 4800}, {0, 4800}, {0, 0}}),
           offGrid({{0, 0}, {5600, 0}, {5600, 5600}, {0, 5600}, {0, 0}})}},
         1,
         0},
    };
    for (const auto& each : cases) {
        // Receives the turn that plottedAsVaried gave the plot. It is handed on to foundPieces, so
        // that a turned plot can be compared with one that was not turned.
        int turn = 0;
        const std::vector<Found> expected =
            foundPieces(importBytes("marker.plt", plottedAsVaried(each.drawing, 0, turn)), turn);
        ASSERT_EQ(expected.size(), each.pieces) << each.story;
        std::size_t notches = 0;
        for (const Found& piece : expected)
            notches += piece.notches.size();
        EXPECT_EQ(notches, each.notches) << each.story;
        for (unsigned seed = 1; seed <= 60; ++seed) {
            // Plotted in steps of 0.025, 0.1, 0.5 or 1 mm, each point rounded to the nearest; a tenth of a millimetre
            // apart, or as far as rounding to the unit moves a point.
            const int stepsPerUnit = std::array{1, 4, 20, 40}[seed % 4];
            // Rounding moves a point by at most half a unit in x and in y, together 0.71 of a
            // unit, and 0.75 is just above that. With 40 steps of 0.025 mm to the unit this allows
            // 0.075 cm. For 1 and 4 steps the product stays below 0.01 cm, and the floor of a
            // tenth of a millimetre applies.
            const double within = std::max(0.01, 0.75 * stepsPerUnit * kPlotterStep);
            // The file is made first, because the call sets `turn` for the comparison below. The
            // seed picks the unit as well: 1 gives 4 steps, 2 gives 20, 3 gives 40 and 4 gives a
            // single step.
            const QByteArray file = plottedAsVaried(each.drawing, seed, turn, {}, stepsPerUnit);
            // The plot is written in coarser units than the format's own, so its numbers are
            // smaller by stepsPerUnit. The scale multiplies them back, and the pieces come out in
            // their true size.
            const ImportResult result =
                importBytes("marker.plt", file, {.options = {.scale = static_cast<double>(stepsPerUnit)}});
            ASSERT_TRUE(result.ok);
            expectSamePieces(foundPieces(result, turn), expected,
                             std::string(each.story) + ", seed " + std::to_string(seed) + ", in units of " +
                                 std::to_string(stepsPerUnit) + " steps: " + file.toStdString(),
                             within);
        }
        // An STD plot holds no lettering.
        if (!each.drawing.labels.empty())
            continue;
        // The number is the size of an STD unit in millimetres and is given as the scale as well,
        // so the result has the same size as the HPGL plot. That allows a comparison with the
        // pieces expected from the other format.
        for (const double millimetres : {0.1, 0.25}) {
            for (unsigned seed = 1; seed <= 10; ++seed) {
                const QByteArray file = plottedAsSTD(each.drawing, seed, millimetres);
                const ImportResult result = importBytes(
                    "marker.std", file, {.options = {.unit = ImportOptions::Unit::Millimeter, .scale = millimetres}});
                ASSERT_TRUE(result.ok);
                // The turn is 0, as the STD plots are not turned. The tolerance is again 0.75 of a
                // unit, here turned from millimetres into centimetres: 0.25 mm allows 0.019 cm,
                // and 0.1 mm falls back to the floor of 0.01.
                expectSamePieces(foundPieces(result, 0), expected,
                                 std::string(each.story) + ", STD in " + std::to_string(millimetres) + " mm, seed " +
                                     std::to_string(seed),
                                 std::max(0.01, 0.075 * millimetres));
            }
        }
    }
}

/// Each size of a nest plotted round the next is a piece, and a neck plotted in three long steps between two corners
/// keeps to them, however the pen ran, wherever the stroke started and whichever way the plot lies.
TEST(PlotImport, EachSizeOfANestIsAPieceThatKeepsToItsStraightSteps)
{
    // The sizes run round each other without touching: 320 units, 8 mm, apart at the sides and 576
    // units at the bottom. They are listed from the smallest to the largest, and below the piece
    // of a rank is compared with the size of the same rank, so this order has to agree with that
    // of foundPieces.
    const std::vector<std::vector<Point2D>> sizes{
        {{320, 576}, {7680, 576}, {7680, 11616}, {5472, 13088}, {3264, 13824}, {320, 13824}, {320, 576}},
        {{0, 0}, {8000, 0}, {8000, 12000}, {5600, 13600}, {3200, 14400}, {0, 14400}, {0, 0}},
        {{-320, -576}, {8320, -576}, {8320, 12384}, {5728, 14112}, {3136, 14976}, {-320, 14976}, {-320, -576}}};
    // A rounded value; the exact one is 2.53968 / 1016 = 0.0024997. At the far end of the largest
    // size, 14976 units, the difference is 0.005 cm, which is still inside the 0.01 allowed below.
    constexpr double kCentimetresPerUnit = 0.0025;
    for (unsigned seed = 0; seed <= 12; ++seed) {
        int turn = 0;
        const QByteArray file = plottedAsVaried({sizes}, seed, turn);
        const std::vector<Found> pieces = foundPieces(importBytes("nest.plt", file), turn);
        ASSERT_EQ(pieces.size(), sizes.size()) << file.toStdString();
        for (std::size_t rank = 0; rank < pieces.size(); ++rank) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", size " + std::to_string(rank));
            std::vector<Point2D> plotted;
            for (const Point2D corner : sizes[rank])
                plotted.push_back(corner * kCentimetresPerUnit);
            // One less, because the stroke repeats its first corner at the end and the outline
            // does not. No vertex may be added on the long neck steps, and none of the six may be
            // lost.
            EXPECT_EQ(pieces[rank].outline.size(), plotted.size() - 1);
            // Measured from the imported outline to the steps that were plotted. A curve laid
            // through the three neck steps would bow away from them and show up here even if it
            // passed through all the corners.
            double farthest = 0.0;
            for (const Point2D point : pieces[rank].drawn)
                farthest = std::max(farthest, distanceToPolyline(point, plotted, false));
            EXPECT_LE(farthest, 0.01) << "off its steps";
        }
    }
}

TEST(PlotImport, AScoopedNeckWithALineAcrossItIsTheSameAtEveryTurn)
{
    const std::vector<Point2D> sides{{4000, 12000}, {0, 12000}, {0, 0}, {16000, 0}, {16000, 12000}, {12000, 12000}};
    const std::vector<Point2D> scoop{
        {12000, 12000}, {11600, 11499}, {11200, 11011}, {10800, 10547}, {10400, 10119}, {10000, 9737}, {9600, 9411},
        {9200, 9149},   {8800, 8957},   {8400, 8839},   {8000, 8800},   {7600, 8839},   {7200, 8957},  {6800, 9149},
        {6400, 9411},   {6000, 9737},   {5600, 10119},  {5200, 10547},  {4800, 11011},  {4400, 11499}, {4000, 12000}};
    std::vector<Point2D> closed = sides;
    // The scoop's first point is left out, since the sides already end on it. Its last point is
    // the one the sides begin with, so the joined stroke is closed.
    closed.insert(closed.end(), scoop.begin() + 1, scoop.end());
    const std::vector<Point2D> centre{{8000, 8800}, {8000, 12000}};
    const struct {
        const char* story;
        Drawing drawing;
    } cases[] = {
        {"a chord whose ends land on the neck's corners",
         {{sides, scoop, {{12000, 12000}, {8000, 12000}, {4000, 12000}}, centre}}},
        {"a chord a plotter unit off the neck's corners",
         {{sides, scoop, {{12000, 12001}, {8000, 12000}, {4000, 12001}}, centre}}},
        {"a chord across a neck plotted in one closed stroke",
         {{closed, {{12000, 12000}, {8000, 12000}, {4000, 12000}}, centre}}},
    };
    for (const auto& each : cases) {
        int turn = 0;
        const std::vector<Found> expected =
            foundPieces(importBytes("marker.plt", plottedAsVaried(each.drawing, 0, turn)), turn);
        ASSERT_EQ(expected.size(), 1) << each.story;
        // The full rectangle has 40 * 30 = 1200 square centimetres and the scoop takes away about
        // 102 of them. An outline that followed the chord would come out near 1200 and miss the
        // tolerance of 1 by far.
        EXPECT_NEAR(expected[0].area, 1098.0, 1.0) << each.story; // The neck scooped out, not filled in.
        // Here the turn is given and not left to the seed, so the twelve seeds are run at each
        // quarter turn, and a result that depends on the direction of the chord cannot hide behind
        // a lucky choice.
        for (const int turnAs : {0, 90, 180, 270})
            for (unsigned seed = 1; seed <= 12; ++seed) {
                const QByteArray file = plottedAsVaried(each.drawing, seed, turn, turnAs);
                const ImportResult result = importBytes("marker.plt", file);
                ASSERT_TRUE(result.ok);
                const std::vector<Found> got = foundPieces(result, turn);
                const std::string story = std::string(each.story) + ", seed " + std::to_string(seed) + ", turned " +
                                          std::to_string(turn) + ": " + file.toStdString();
                expectSamePieces(got, expected, story);
                // The check in expectSamePieces ends that helper alone, so an import without
                // pieces still gets here, and reading the first piece would go beyond the end of
                // the list.
                if (!got.empty()) {
                    // The comparison above goes by the drawn curve and would accept the same shape
                    // with more or fewer vertices. The count of vertices is therefore checked on
                    // its own.
                    EXPECT_EQ(got[0].outline.size(), expected[0].outline.size()) << story;
                }
            }
    }
}

TEST(PlotImport, ASpikeInAnOutlineIsANotchAndALoopAlongItsWholeEdgeInsideIsItsSeamLine)
{
    // In plotter units of a fortieth of a millimetre: a 20 cm square.
    const std::vector<Point2D> square{{0, 0}, {8000, 0}, {8000, 8000}, {0, 8000}, {0, 0}};
    // In the first two cases the outline stroke leaves the edge, goes into the cloth and comes
    // back, in the first to the same point and in the second a unit beside it. In the other two a
    // second closed loop follows the whole outline from inside; it counts as one line, and the
    // piece stays a single one.
    const struct {
        const char* story;
        Drawing drawing;
        std::size_t lines;
        std::vector<Point2D> notches; ///< In centimetres.
    } cases[] = {
        {"the outline stroke goes 5 mm into the piece and back at one place",
         {{{{0, 0}, {4000, 0}, {4000, 200}, {4000, 0}, {8000, 0}, {8000, 8000}, {0, 8000}, {0, 0}}}},
         0,
         {{10, 0}}},
        {"and comes back a plotter unit beside where it went out, at a corner",
         {{{{0, 0}, {8000, 0}, {7800, 200}, {8001, 0}, {8000, 8000}, {0, 8000}, {0, 0}}}},
         0,
         {{20, 0}}},
        {"a seam line drawn closed 1 cm inside, named inside it",
         {{square, {{400, 400}, {7600, 400}, {7600, 7600}, {400, 7600}, {400, 400}}}, {{{3000, 4000}, "BACK"}}},
         1,
         {}},
        {"a seam line 1.5 cm inside a piece with a corner cut off",
         {{{{0, 0}, {8000, 0}, {8000, 6000}, {6000, 8000}, {0, 8000}, {0, 0}},
           {{600, 600}, {7400, 600}, {7400, 5751}, {5751, 7400}, {600, 7400}, {600, 600}}}},
         1,
         {}},
    };
    for (const auto& each : cases) {
        for (unsigned seed = 0; seed <= 12; ++seed) {
            int turn = 0;
            const QByteArray file = plottedAsVaried(each.drawing, seed, turn);
            const std::string story = std::string(each.story) + ", seed " + std::to_string(seed);
            const ImportResult result = importBytes("marker.plt", file);
            ASSERT_TRUE(result.ok) << story;
            const std::vector<Found> found = foundPieces(result, turn);
            ASSERT_EQ(found.size(), 1) << story << file.toStdString();
            // The outline has to be the first stroke of each drawing, as its area is worked out
            // from there.
            const std::vector<Point2D>& outline = each.drawing.strokes.front();
            // Twice the enclosed area by the cross products of neighbouring points. A spike that
            // goes out and back over the same way adds as much as it takes away, so the sum is the
            // area without it. The sign depends on the direction of the stroke, hence the absolute
            // value below.
            double doubleArea = 0;
            for (std::size_t i = 0; i + 1 < outline.size(); ++i)
                doubleArea += outline[i].cross(outline[i + 1]);
            // A centimetre is 400 units, so 160000 square units make a square centimetre, and the
            // square of 8000 units has 400. The inch used by the import makes the ratio 0.99975,
            // within the tolerance. Taking the seam line for the outline would give 0.9 * 0.9 =
            // 0.81.
            EXPECT_NEAR(found[0].area / (std::abs(doubleArea) / 2 / 160000), 1, 1e-3)
                << story << ": the outline, without the spike and not the seam line";
            EXPECT_EQ(found[0].lines.size(), each.lines) << story << file.toStdString();
            ASSERT_EQ(found[0].notches.size(), each.notches.size()) << story << file.toStdString();
            for (std::size_t k = 0; k < each.notches.size(); ++k)
                EXPECT_LE(found[0].notches[k].first.distance(each.notches[k]), 0.01) << story;
        }
    }
}

TEST(PlotImport, AFrameRoundTheWholeMarkerIsLeftOutAndNamed)
{
    // Four pieces packed in a marker 60 by 40 cm, in plotter units, two of them touching along an edge.
    const Drawing marker{{{{400, 400}, {8400, 400}, {8400, 8400}, {400, 8400}, {400, 400}},
                          {{8400, 400}, {16400, 400}, {16400, 6400}, {8400, 6400}, {8400, 400}},
                          {{17000, 400}, {23600, 400}, {20300, 9000}, {17000, 400}},
                          {{400, 9000}, {12400, 9000}, {12400, 15600}, {400, 15600}, {400, 9000}}},
                         {{{2000, 2000}, "A"}, {{10000, 2000}, "B"}, {{20000, 3000}, "C"}, {{2000, 12000}, "D"}}};
    // The plain marker stays as it is, because the expected pieces are taken from it. The frame is
    // its whole rectangle of 24000 by 16000 units, drawn as one more closed stroke.
    Drawing framed = marker;
    framed.strokes.push_back({{0, 0}, {24000, 0}, {24000, 16000}, {0, 16000}, {0, 0}});
    int turn = 0;
    const std::vector<Found> expected = foundPieces(importBytes("marker.plt", plottedAsVaried(marker, 0, turn)), turn);
    ASSERT_EQ(expected.size(), 4);
    for (unsigned seed = 0; seed <= 8; ++seed) {
        const QByteArray file = plottedAsVaried(framed, seed, turn);
        const std::string story = "seed " + std::to_string(seed) + ": " + file.toStdString();
        const ImportResult result = importBytes("marker.plt", file);
        ASSERT_TRUE(result.ok) << story;
        // Beyond the frame's absence this checks that the pieces inside keep their outlines and
        // names, and that the two touching ones are not joined.
        expectSamePieces(foundPieces(result, turn), expected, story);
        // The message must come exactly once per import: without it a stroke would vanish from the
        // plot silently.
        EXPECT_EQ(std::ranges::count_if(result.messages,
                                        [](const QString& message) {
                                            return message.startsWith(
                                                "Left out the frame drawn round the whole marker");
                                        }),
                  1)
            << story;
    }

    // A piece round two pockets drawn on it is no frame.
    const Drawing front{{{{0, 0}, {8000, 0}, {8000, 12000}, {0, 12000}, {0, 0}},
                         {{800, 800}, {3200, 800}, {3200, 3200}, {800, 3200}, {800, 800}},
                         {{4800, 800}, {7200, 800}, {7200, 3200}, {4800, 3200}, {4800, 800}}}};
    const ImportResult pockets = importBytes("marker.plt", plottedAsVaried(front, 0, turn));
    // The front encloses the other closed shapes, as a frame does, yet all three shapes come back
    // as pieces. Enclosing everything is therefore not enough to be left out.
    EXPECT_EQ(foundPieces(pockets, turn).size(), 3);
}

/// The drawing with one inner point of each stroke drawn again a plotter unit away, or, `outAndBack`, stepped out to
/// that unit and back.
Drawing withAPointDrawnTwice(Drawing drawing, std::mt19937& chance, bool outAndBack)
{
    for (std::vector<Point2D>& stroke : drawing.strokes) {
        // A stroke of two points has no inner point. Skipping it also keeps the modulus below from
        // becoming zero, and short strokes such as ticks stay as they are.
        if (stroke.size() < 3)
            continue;
        // The index runs from 1 to size - 2, so neither end is picked and strokes still meet where
        // they met before. With three points the choice is always the middle one.
        const auto at = stroke.begin() + 1 + static_cast<std::ptrdiff_t>(chance() % (stroke.size() - 2));
        // A copy, since the insertion below may move the elements of the stroke and `at` is then
        // no longer valid.
        const Point2D point = *at;
        const Point2D aside = point + Point2D(1, 1);
        const std::vector<Point2D> drawn = outAndBack ? std::vector{aside, point} : std::vector{aside};
        // The new points go right behind the picked one. Drawn twice, the pen passes p and p + (1,
        // 1); out and back, it passes p, p + (1, 1) and p again.
        stroke.insert(at + 1, drawn.begin(), drawn.end());
    }
    return drawing;
}

TEST(PlotImport, APointDrawnTwiceAPlotterUnitApartOrOutAndBackChangesNothing)
{
    const struct {
        const char* story;
        Drawing drawing;
    } cases[] = {
        {"a rectangle in four strokes, with a name and a punch",
         {{offGrid({{0, 0}, {3000, 0}, {6000, 0}}), offGrid({{6000, 0}, {6000, 2000}, {6000, 4000}}),
           offGrid({{6000, 4000}, {3000, 4000}, {0, 4000}}), offGrid({{0, 4000}, {0, 2000}, {0, 0}})},
          {{{3000, 2000}, "BACK"}, {{3000, 1000}, "*"}}}},
        {"a curved front with a slit, notches and a line",
         {{curvedFront(), offGrid({{6000, 4000}, {5700, 4000}, {6000, 4000}}), offGrid({{3000, 0}, {3000, 200}}),
           offGrid({{0, 3000}, {-200, 3000}}), offGrid({{1000, 1000}, {3000, 3000}, {5000, 5000}})}}},
    };
    for (const auto& each : cases) {
        int turn = 0;
        const std::vector<Found> expected =
            foundPieces(importBytes("marker.plt", plottedAsVaried(each.drawing, 0, turn)), turn);
        ASSERT_EQ(expected.size(), 1) << each.story;
        for (const bool outAndBack : {false, true})
            for (unsigned seed = 1; seed <= 24; ++seed) {
                // The generator starts from the seed anew, so a failing plot can be made again
                // from the seed in its message. The same seed then varies the order and direction
                // of the strokes.
                std::mt19937 chance(seed);
                const QByteArray file =
                    plottedAsVaried(withAPointDrawnTwice(each.drawing, chance, outAndBack), seed, turn);
                const ImportResult result = importBytes("marker.plt", file);
                ASSERT_TRUE(result.ok);
                const std::vector<Found> got = foundPieces(result, turn);
                const std::string story = std::string(each.story) + (outAndBack ? ", out and back" : ", twice") +
                                          ", seed " + std::to_string(seed) + ": " + file.toStdString();
                expectSamePieces(got, expected, story);
                if (!got.empty()) {
                    EXPECT_EQ(got[0].outline.size(), expected[0].outline.size()) << story;
                }
            }
    }
}

TEST(PlotImport, AnOutlineKeepsToAStepDrawnStraightAmongCurvedOnesInEitherDirectionStartAndTurn)
{
    struct Step {
        // The length is in centimetres. The turn is in degrees and is made before the step is
        // drawn.
        double length, turn;
    };
    const std::vector<Step> curve(6, {1.0, 10.0});
    const struct {
        const char* story;
        std::vector<Step> before, after;
        Step straight;
    } cases[] = {
        // One smooth curve through every point would bow 1 mm from the long step.
        {"a step of 3 cm between steps of 1 cm, each turning the same way", curve, curve, {3.0, 10.0}},
        {"a step of 6 cm from a corner, before steps of 2 cm that turn gently",
         {},
         std::vector<Step>(5, {2.0, 6.0}),
         {6.0, 0.0}},
        // A curve through the turns beside it would bow 0.6 mm from the step.
        {"a hem's step of 6.18 cm into a corner, after steps of 3.85 cm turning 4 degrees",
         std::vector<Step>(5, {3.85, 4.0}),
         {},
         {6.18, 4.0}},
    };
    for (const auto& each : cases)
        for (const double turn : {0.0, 90.0, 180.0}) {
            std::vector<Point> side;
            Point2D at(20, 0);
            double heading = 30.0;
            // Notes the place where the step starts, then turns, then moves. After each call
            // `side` holds the starts of the steps so far, but not the end of the last one, which
            // is added once all steps are done.
            const auto go = [&](Step step) {
                side.emplace_back(at);
                heading += step.turn;
                at = at + Point2D(step.length, 0).rotated(heading);
            };
            std::ranges::for_each(each.before, go);
            // The index of the point where the straight step will start. It has to be taken before
            // that step is added; its end is then the point at the next index.
            const std::size_t longStep = side.size();
            go(each.straight);
            std::ranges::for_each(each.after, go);
            side.emplace_back(at);
            // The check needs the step where the plotted outline has it, so both ends are turned
            // like the outline below.
            const Point2D from = side[longStep].rotated(turn);
            const Point2D to = side[longStep + 1].rotated(turn);

            std::vector<Point> outline{{0, 0}};
            // The side follows the origin, so a point of the side has an index one higher in the
            // outline: the straight step runs from longStep + 1 to longStep + 2 there.
            outline.insert(outline.end(), side.begin(), side.end());
            outline.emplace_back(0, side.back().y);
            outline.emplace_back(0, 0);
            for (Point& point : outline)
                point.moveTo(point.rotated(turn));
            std::vector<Point> backwards(outline.rbegin(), outline.rend());
            // Two strokes that meet at the end of the straight step. The first takes the points up
            // to and including longStep + 2, the second starts with the same point again, so that
            // they join without a gap.
            const QByteArray apart = plotted({outline.begin(), outline.begin() + long(longStep) + 3}) +
                                     plotted({outline.begin() + long(longStep) + 2, outline.end()});
            // The closed stroke started where the step ends.
            std::vector<Point> elsewhere(outline.begin() + long(longStep) + 2, outline.end() - 1);
            // The last point of the outline, which repeats the origin, was left out above, because
            // the origin follows here as the first point. Ending on longStep + 2 closes the stroke
            // where it began.
            elsewhere.insert(elsewhere.end(), outline.begin(), outline.begin() + long(longStep) + 3);
            for (const QByteArray& file : {plotted(outline), plotted(backwards), apart, plotted(elsewhere)}) {
                const ImportResult result = importBytes("marker.plt", "IN;" + file);
                ASSERT_EQ(result.document->pieces().size(), 1)
                    << each.story << ", turned " << turn << ": " << file.toStdString();
                double off = 0.0;
                for (const Point2D p : result.document->pieces()[0]->base().outline()->chain().flattened(1e-4)) {
                    // How far along the straight step the point lies, 0 at its start and 1 at its
                    // end. Dividing twice by the length makes it a fraction, independent of the
                    // step's size.
                    const double along = (p - from).dot(to - from) / from.distance(to) / from.distance(to);
                    const double distance = distanceToPolyline(p, {from, to}, false);
                    // Only points beside the step count. The opposite side of the piece can lie
                    // between the same two ends, and the limit of 1 cm keeps it out of the
                    // measure.
                    if (along > 0.0 && along < 1.0 && distance < 1.0)
                        off = std::max(off, distance);
                }
                // A tenth of a millimetre, well below the bows of 1 mm and 0.6 mm that a curve
                // through the neighbouring turns would have.
                EXPECT_LE(off, 0.01) << each.story << ", turned " << turn << ": " << file.toStdString();
            }
        }
}

TEST(PlotImport, LinesThatReachOutOfAPieceOrIntoOneStayWithIt)
{
    const QByteArray& square = kPlottedSquare;
    // A second square, 800 units or 2 cm to the right of the first, with an inner line of its own
    // at 15 cm. A line of the first piece that reaches over here must not take that line along,
    // nor be taken by it.
    const QByteArray neighbour = "PU4800,0;PD8800,0,8800,4000,4800,4000,4800,0;PU;PU6000,1000;PD6000,3000;PU;";
    // The line that runs out over the next piece and back is 9400 units long. Of these 6000 lie in
    // the first square, 1800 in the neighbour and the rest between them, so it goes to the first
    // one undivided. A line that no piece can claim makes an entry without outline, which reads
    // 0.00x0.00.
    expectPieces({
        {"a line squared off from a corner, out past the edge",
         square + "PU4000,4000;PD4800,4800;PU;",
         {"10.00x10.00 4 notches  lines 10.00,10.00-12.00,12.00"}},
        // It comes back whole, in one stretch.
        {"a grain line drawn across a narrow piece, touching none of its points",
         "IN;PU0,0;PD4000,0,4000,400,0,400,0,0;PU;PU2000,-800;PD2000,1200;PU;",
         {"10.00x1.00 4 notches  lines 5.00,-2.00-5.00,3.00"}},
        {"a line outside every piece",
         square + "PU6000,0;PD6000,4000;PU;",
         {"10.00x10.00 4 notches  lines ", "0.00x0.00 0 notches  lines 15.00,10.00-15.00,0.00"}},
        // Each triangle's rectangle holds the other triangle, its drill box and its line.
        {"a drill box and a line inside each of two triangles 2 mm apart across a square's diagonal",
         "IN;PU0,0;PD8000,0,0,8000,0,0;PU8000,80;PD8000,8080,80,8080,8000,80;PU1000,1000;PD1400,1000,1400,1400,1000,"
         "1400,1000,1000;PU6000,6000;PD6400,6000,6400,6400,6000,6400,6000,6000;PU600,3000;PD2600,3000;PU7400,4000;"
         "PD7400,6000;PU;",
         {"19.80x20.00 3 notches  lines 15.00,15.00-15.00,16.00 18.50,15.00-18.50,10.00",
          "20.00x20.00 3 notches  lines 2.50,2.50-2.50,3.50 6.50,7.50-1.50,7.50"}},
        // Cut where it crosses both outlines, it goes with all of its parts to the piece that holds most of it.
        {"a line that runs out over the next piece and back",
         square + "PU1000,3000;PD5200,3000,5200,2000,1000,2000;PU;" + neighbour,
         {"10.00x10.00 4 notches  lines 2.50,5.00-2.50,7.50", "10.00x10.00 4 notches  lines 15.00,7.50-15.00,2.50"}},
        // The first piece's line makes its rectangle hold the second piece's inner line too.
        {"a line that reaches out over the next piece",
         square + "PU4000,4000;PD9000,4400;PU;" + neighbour,
         {"10.00x10.00 4 notches  lines 10.00,10.00-22.50,11.00",
          "10.00x10.00 4 notches  lines 15.00,7.50-15.00,2.50"}},
    });
}

TEST(PlotImport, LinesThatCloseAnAreaAgainstTheEdgeLeaveTheOutlineAlone)
{
    // The outline's strokes meet end to end; the lines end on them, at one of their points.
    const QByteArray square = "PU0,0;PD1000,0,3000,0,4000,0,4000,4000,0,4000,0,0;PU;";
    // The strokes of this outline meet at the origin and at 4000,2000, the middle of the right
    // edge. The corner drawn outside it ends at 4000,1000 and 4000,3000, which are points within
    // the two strokes and not their ends.
    const QByteArray inTwoStrokes =
        "PU0,0;PD4000,0,4000,1000,4000,2000;PU;PU0,0;PD0,4000,4000,4000,4000,3000,4000,2000;PU;";
    // The lines run from the edge and back to it, so together with the edge they enclose an area
    // of their own. That area is neither a piece nor a part of one: the outline keeps its four
    // corners and its width of 10 cm. The pleat line stays 40 units, 1 mm, inside the edge and
    // must not be merged with it.
    expectPieces({
        {"a band squared off outside the hem",
         "IN;" + square + "PU1000,0;PD1000,-1200,3000,-1200,3000,0;PU;",
         {"10.00x10.00 4 notches  lines 2.50,0.00-7.50,0.00"}},
        {"a corner squared off outside an outline drawn in two strokes",
         "IN;" + inTwoStrokes + "PU4000,1000;PD5000,1000,5000,3000,4000,3000;PU;",
         {"10.00x10.00 4 notches  lines 10.00,2.50-10.00,7.50"}},
        {"a pleat line just inside the edge",
         "IN;" + square + "PU1000,0;PD1000,40,3000,40,3000,0;PU;",
         {"10.00x10.00 4 notches  lines 2.50,0.00-7.50,0.00"}},
        // Started where nothing meets it, it only lies on the edge.
        {"a closed shape on the edge",
         "IN;" + square + "PU1000,0;PD1000,1000,3000,1000,3000,0,1000,0;PU;",
         {"10.00x10.00 4 notches  lines 2.50,2.50-7.50,2.50"}},
    });
}

TEST(PlotImport, WhatIsDrawnWhereThreeStrokesEndShowsWhichOfThemTheOutlineFollows)
{
    // The outline's strokes end where the lines end, so the strokes alone do not tell the outline from the lines
    // beside it; a tick stands square to the outline, and a seam drawn on past its corner lies on the outline's stroke.
    // Where nothing shows it, the outline is the outer route.
    const QByteArray bevelled =
        "PU0,0;PD3000,0;PU;PU3000,0;PD3500,300,4000,1000;PU;PU4000,1000;PD4000,4000,0,4000,0,0;PU;";
    // The second route round the bevel: along the lower edge to the corner and up to the bevel's
    // other end. It starts and ends at places where strokes of the outline end too.
    const QByteArray cornerOutside = "PU3000,0;PD4000,0;PU;PU4000,0;PD4000,1000;PU;";
    const QByteArray hemBand = "PU0,1000;PD500,0,3500,0,4000,1000;PU;PU4000,1000;PD4000,4000,0,4000,0,1000;PU;";
    const QByteArray foldLine = "PU0,1000;PD4000,1000;PU;";
    // In the first case the notch points to 162 degrees, square to an outline that comes off the
    // bevel at 54 degrees and goes on at 90. That settles for the bevel although the other route
    // is the outer one. In the last case the tick is plotted outwards, and its angle of 167 is
    // again that of the way into the cloth.
    expectPieces({
        {"a corner squared off outside a bevelled corner, with a notch on the bevel's end",
         "IN;" + bevelled + cornerOutside + "PU4000,1000;PD3772,1073;PU;",
         {"10.00x10.00 6 notches 10.00,2.50@162 lines 7.50,0.00-10.00,2.50"}},
        {"the same without a notch: the outline is the outer route",
         "IN;" + bevelled + cornerOutside,
         {"10.00x10.00 5 notches  lines 7.50,0.00-10.00,2.50"}},
        {"a hem band drawn outside the hem, its sides the seams drawn on past the corners",
         "IN;PU4000,4000;PD4000,0;PU;PU4000,0;PD1000,0;PU;PU1000,0;PD1000,4000;PU;PU1000,4000;PD4000,4000;PU;" +
             QByteArray("PU4000,0;PD0,0;PU;PU0,0;PD0,4000;PU;PU0,4000;PD4000,4000;PU;"),
         {"7.50x10.00 4 notches  lines 10.00,0.00-10.00,10.00"}},
        {"the same, the seams drawn on by eye, a little off the outline's strokes",
         "IN;PU4000,4000;PD4000,0;PU;PU4000,0;PD1000,0;PU;PU1000,0;PD1000,4000;PU;PU1000,4000;PD4000,4000;PU;" +
             QByteArray("PU4000,0;PD0,6;PU;PU0,6;PD0,3994;PU;PU0,3994;PD4000,4000;PU;"),
         {"7.50x10.00 4 notches  lines 10.00,0.00-10.00,10.00"}},
        {"a hem band inside, its fold line ending where the strokes end, with a notch at the fold",
         "IN;" + hemBand + foldLine + "PU4000,1000;PD4234,945;PU;",
         {"10.00x10.00 6 notches 10.00,2.50@167 lines 0.00,2.50-10.00,2.50"}},
    });
}

TEST(PlotImport, ADotThatAPenDrawsOnAPieceMarksAPointThereAndAKnifeCutsAHole)
{
    // Lists the role of each mark in words, so that a dot taken for a hole differs from one kept
    // as a point even when the place is right.
    const auto marks = [](const ImportResult& result) {
        QStringList places;
        for (const auto& piece : result.document->pieces()) {
            for (const Mark& mark : piece->base().marks)
                places << QString("%1 %2,%3")
                              .arg(mark.role == Mark::Role::Hole    ? "hole"
                                   : mark.role == Mark::Role::Point ? "point"
                                                                    : "?")
                              .arg(mark.position.x, 0, 'f', 2)
                              .arg(mark.position.y, 0, 'f', 2);
        }
        return places;
    };
    // The pen goes down and up again without a move, or moves to where it already is; a punch is plotted as a label
    // of its own. Outside every piece, a dot is dropped as a hole there is.
    EXPECT_THAT(marks(importBytes("marker.plt", kPlottedSquare + "PU1000,1000;PD;PU;PU3000,1000;PD3000,1000;PU;"
                                                                 "PU2000,3000;LB*\x03PU9000,1000;PD;PU;")),
                testing::UnorderedElementsAre("point 2.50,2.50", "point 7.50,2.50", "hole 5.00,7.50"));
    // A plotter that draws every step of the square on its own puts its pen down without a move where the square
    // draws a corner twice, or a point of its edge twice: no mark, whichever step comes first.
    const QByteArray steps[] = {"PU0,0;PD4000,0;PU;",       "PU4000,0;PD;PU;",       "PU4000,0;PD4000,4000;PU;",
                                "PU4000,4000;PD0,4000;PU;", "PU0,4000;PD0,2000;PU;", "PU0,2000;PD0,2000;PU;",
                                "PU0,2000;PD0,0;PU;"};
    // Starts the same round of seven steps at each of them in turn. The two dots of the outline,
    // on the corner at 4000,0 and on the edge at 0,2000, thus come before as well as after the
    // strokes that they lie on.
    for (int first = 0; first < 7; ++first) {
        QByteArray plot = "IN;";
        for (int k = 0; k < 7; ++k)
            plot += steps[(first + k) % 7];
        // One real dot is added inside the square. Finding that one alone shows that the dots on
        // the outline were dropped and that dropping them did not take the real one with them.
        EXPECT_THAT(marks(importBytes("marker.plt", plot + "PU1000,1000;PD;PU;")), ElementsAre("point 2.50,2.50"))
            << "from step " << first;
    }
    // The cutter's knife down and up in one place, its drawing pen with a point that repeats, and its punch.
    EXPECT_THAT(marks(importCut(cutSquare(1, 0, 0, 800) + at(200, 200) + "M14*M15*" + at(600, 200) + "D1*" +
                                at(600, 200) + "D2*" + at(400, 600) + "M43*M0*")),
                testing::UnorderedElementsAre("hole 5.08,5.08", "point 15.24,5.08", "hole 10.16,15.24"));
}

TEST(PlotImport, PiecesThatShareAnEdgeOrACornerStayApart)
{
    // The shared edge is plotted twice, and a tick at each of its ends makes nodes of them.
    const QByteArray left = "PU0,0;PD4000,0,4000,4000,0,4000,0,0;PU;";
    const QByteArray right = "PU4000,4000;PD4000,0,8000,0,8000,4000,4000,4000;PU;";
    const QByteArray corner = "PU4000,4000;PD8000,4000,8000,8000,4000,8000,4000,4000;PU;";
    // Both ticks start at an end of the shared edge, one going down and one slanting away from
    // both squares. More than two strokes then end at each of these places.
    const QByteArray ticks = "PU4000,0;PD4000,-200;PU;PU4000,4000;PD4200,4200;PU;";
    const ImportResult sharedEdge = importBytes("marker.plt", "IN;" + left + right + ticks);
    EXPECT_EQ(sharedEdge.document->pieces().size(), 2);
    const ImportResult sharedCorner = importBytes("marker.plt", "IN;" + left + corner);
    // These two squares share just the point 4000,4000. Joined there, they would make one piece of
    // 20 by 20 cm.
    EXPECT_THAT(cutterView(sharedCorner),
                testing::UnorderedElementsAre("10.00x10.00 4 notches  lines ", "10.00x10.00 4 notches  lines "));

    // The halves of a square cut along its diagonal cover the same rectangle, and each keeps the line inside it.
    const ImportResult halves =
        importBytes("marker.plt", "IN;PU0,0;PD4000,0,4000,4000,0,0;PU;PU0,0;PD4000,4000,0,4000,0,0;"
                                  "PU;PU500,3000;PD1000,3000;PU;PU3000,1000;PD3500,1000;PU;");
    EXPECT_THAT(cutterView(halves), testing::UnorderedElementsAre("10.00x10.00 3 notches  lines 8.75,2.50-7.50,2.50",
                                                                  "10.00x10.00 3 notches  lines 2.50,7.50-1.25,7.50"));
}

TEST(CutImport, ANotchGoesOntoTheCutLineAtTheNearestPoint)
{
    // On a vertex, on an edge, and a little beside an edge.
    const QByteArray file = cutSquare(1, 0, 0, 800) + "X800Y800E*X400Y0E*X803Y200M68*";
    // The notch at the corner uses the vertex that is there, and the other two are set into their
    // edges, which makes six vertices. The last one was given at x 803, 0.8 mm beside the cut, and
    // is moved to x 800, which is 20.32 cm. Cut files give no direction, so the angle stays
    // "normal".
    EXPECT_THAT(cutterView(importCut(file + "M0*")),
                ElementsAre("20.32x20.32 6 notches 10.16,0.00@normal 20.32,5.08@normal 20.32,20.32@normal lines "));
}

TEST(CutImport, ANotchOnAnEdgeThatPiecesShareGoesToThePieceItIsNumberedWith)
{
    // Two pieces side by side, and in some a third across the top of both, touching or a step apart, so that every
    // notch lies on two outlines. Each piece is cut under a number of its own, in any order, from any corner and either
    // way round, and its notches follow it under that number.
    struct Cut {
        int x0, y0, x1, y1;
        std::vector<QPoint> notches;
        // Left at 0 until the piece is written to the file, where it gets one of the shuffled
        // numbers.
        int number = 0;
    };
    for (unsigned seed = 1; seed <= 16; ++seed) {
        std::mt19937 chance(seed);
        // Both limits are included: within(0, 1) gives 0 or 1. The calls draw from one generator,
        // so their order decides what a seed stands for.
        const auto within = [&](int from, int to) { return from + static_cast<int>(chance() % (to - from + 1)); };
        const int gap = within(0, 1);
        std::vector<Cut> cuts = {{0, 0, 800, 600, {}}, {800 + gap, 0, 1400 + gap, 600, {}}};
        // Apart along the shared edge, so that each notch is clearly one piece's.
        const int onFirst = within(50, 250);
        // The notches on the shared edge are at least 100 units, 2.5 cm, apart, and the higher one
        // reaches 250 + 300 = 550 at most, below the corner at 600. With a gap of 0 both lie on
        // exactly the same line x = 800, and just the number tells whose they are.
        cuts[0].notches.emplace_back(800, onFirst);
        cuts[1].notches.emplace_back(800 + gap, onFirst + within(100, 300));
        if (chance() % 2 == 0) {
            cuts.push_back({0, 600 + gap, 1400 + gap, 1000 + gap, {}});
            const int across = within(100, 500);
            cuts[0].notches.emplace_back(across, 600);
            cuts[1].notches.emplace_back(800 + gap + within(100, 500), 600);
            // The third piece gets its notch 50 to 150 units to the right of the first piece's on
            // the same edge, so the two do not fall on one place.
            cuts[2].notches.emplace_back(across + within(-50, 50) + 100, 600 + gap);
        }
        // The numbers are drawn from 1 to 20, so they have gaps and say nothing about the order in
        // which the pieces are cut. That order is shuffled on its own below.
        std::vector<int> numbers(20);
        std::iota(numbers.begin(), numbers.end(), 1);
        std::ranges::shuffle(numbers, chance);
        std::vector<std::size_t> order(cuts.size());
        std::iota(order.begin(), order.end(), 0);
        std::ranges::shuffle(order, chance);
        // Files that cut piece 1 first, and files that do not.
        if (seed % 3 == 0)
            std::iter_swap(std::ranges::find(numbers, 1), numbers.begin() + static_cast<std::ptrdiff_t>(order.front()));

        QByteArray file;
        QStringList expected;
        for (const std::size_t k : order) {
            // A reference, because the number is stored in the piece.
            Cut& cut = cuts[k];
            cut.number = numbers[k];
            std::vector<QPoint> ring = {{cut.x0, cut.y0}, {cut.x1, cut.y0}, {cut.x1, cut.y1}, {cut.x0, cut.y1}};
            std::ranges::rotate(ring, ring.begin() + within(0, 3));
            if (chance() % 2 == 0)
                std::ranges::reverse(ring);
            // The closing corner is added after the ring was rotated and perhaps reversed. Added
            // earlier, it would end up in the middle and the cut would not close.
            ring.push_back(ring.front());
            file += 'N' + QByteArray::number(cut.number) + '*' + at(ring[0].x(), ring[0].y()) + "M14*";
            for (std::size_t i = 1; i < ring.size(); ++i)
                file += at(ring[i].x(), ring[i].y());
            const QByteArray name = "PIECE" + QByteArray::number(cut.number);
            // The name goes in the middle of the piece, clear of the shared edges. It is how the
            // result is matched to the piece, as the imported pieces are not asked for their
            // number.
            file += "M15*" + at((cut.x0 + cut.x1) / 2, (cut.y0 + cut.y1) / 2) + "M31*" + name + '*';
            QStringList notches;
            for (const QPoint notch : cut.notches) {
                const QByteArray place = 'X' + QByteArray::number(notch.x()) + 'Y' + QByteArray::number(notch.y());
                // The three ways to write a notch: E in the block of the place, M68 in that block,
                // or E in a block of its own that refers to the last place. `place` has no end
                // mark of its own for this reason.
                file += std::array{place + "E*", place + "M68*", place + "*E*"}[chance() % 3];
                notches << QString("%1,%2").arg(notch.x() * kCutUnit, 0, 'f', 2).arg(notch.y() * kCutUnit, 0, 'f', 2);
            }
            // Sorted here and in the result, so that the order in which an outline lists its
            // notches plays no part.
            notches.sort();
            expected << name + ": " + notches.join(' ');
        }
        file += "M0*";

        QStringList found;
        for (const Found& piece : foundPieces(importCut(file), 0)) {
            QStringList notches;
            for (const auto& [position, angle] : piece.notches)
                notches << QString("%1,%2").arg(position.x, 0, 'f', 2).arg(position.y, 0, 'f', 2);
            notches.sort();
            // A piece that lost its name is listed as unnamed and so fails the comparison with a
            // readable text, where taking the first of no texts would go beyond the list.
            found << (piece.texts.empty() ? QString("unnamed") : piece.texts.front().second) + ": " + notches.join(' ');
        }
        found.sort();
        expected.sort();
        EXPECT_EQ(found, expected) << "seed " << seed << ":\n" << file.toStdString();
    }
}

TEST(CutImport, KnifeRunsWhoseEndsOneStepApartJoinInAnyScale)
{
    // A square cut in two runs; the second starts a step of the cutter beside where the first stopped, or one across
    // and one along, and the file may be read at a scale that makes each step longer.
    for (const double scale : {1.0, 3.0}) {
        // At scale 3 a step across is 0.076 cm and one across and along is 0.108 cm, against 0.025
        // and 0.036 at scale 1. The gap that is still joined must therefore grow with the scale.
        for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{1, 1}}) {
            const QByteArray file = "N1*" + at(0, 0) + "M14*" + at(800, 0) + at(800, 800) + "M15*" +
                                    at(800 + dx, 800 + dy) + "M14*" + at(0, 800) + at(0, 0) + "M15*M0*";
            const ImportResult result =
                importBytes("marker.txt", file, {.format = "Cut File ANSI", .options = {.scale = scale}});
            ASSERT_EQ(result.document->pieces().size(), 1) << scale << ' ' << dx << ',' << dy;
            const Shape& shape = result.document->pieces()[0]->base();
            ASSERT_TRUE(shape.outline()) << scale << ' ' << dx << ',' << dy;
            // The join may settle on either of the two ends, so the width may differ by a step of
            // the cutter; two are allowed, both taken at the scale.
            EXPECT_NEAR(shape.outline()->chain().bounds().width(), 800 * kCutUnit * scale, 2 * kCutUnit * scale);
        }
    }
}

TEST(CutImport, GroupsByPieceNumberAndElseByPosition)
{
    const QByteArray first = cutSquare(1, 0, 0, 1000);
    const QByteArray second = cutSquare(2, 2000, 0, 900);
    // A hole and a text, both at 100,100 and so on the first square. No N block goes with them:
    // they belong to whatever number was given last in front of them.
    const QByteArray marksOnFirst = at(100, 100) + "M43*M31*label*";
    const QByteArray penLine = at(9000, 0) + "D1*" + at(9000, 500) + "D2*";
    // The same marks show both rules. After pieces 1 and 2, cut in that order, they go to piece 2
    // by their number although they lie on piece 1. When piece 2 is cut first, they go to the
    // square they lie on. Under number 7, which cuts nothing, they are dropped. Within one number
    // the outer square is the outline, whichever was cut first, and the other becomes an inner
    // line.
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
    // The text is empty at the first vertex only, so the knife goes down once, after the move to
    // the start of the circle. The radius is 400 units, and the places are rounded to whole units.
    QByteArray circle;
    for (const Point& vertex : closedCircle(400, 72))
        circle += at(qRound(vertex.x), qRound(vertex.y)) + (circle.isEmpty() ? "M14*" : "");
    const Transcript transcript;
    const ImportResult result =
        importCut("N1*" + circle + "M15*" + cutSquare(2, 900, 0, 900) + cutSquare(3, 2000, 0, 900));

    // The way from 60 to 100 is shared among the pieces with two reports each: three pieces make
    // six steps of 6.67, cut to whole numbers. The plot of a single piece earlier goes 60, 80, 100
    // by the same division.
    EXPECT_THAT(transcript.progress, ElementsAre(5, 10, 20, 30, 40, 60, 66, 73, 80, 86, 93, 100));
    const Path& outline = *result.document->pieces().at(0)->base().outline();
    // The circle keeps its 72 cut points and straight steps, where the same number of strokes from
    // a plot is turned into curves. A knife has to follow the cut as it is, and the closing point
    // is again not counted.
    EXPECT_EQ(outline.vertices.size(), 72U);
    EXPECT_EQ(curveCount(outline.chain()), 0);
}

} // namespace
} // namespace OrvelSystem::Import
