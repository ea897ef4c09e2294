// Each import says what it did with its file, imported by the real program in a batch run: what it lost, which unit it
// took where the file names none, what it passed over and what it had to make up. Where the pattern is not what the
// file holds, the import never ends "Import Done".
#include "support/DxfText.h"
#include "support/ForeignFiles.h"

#include "HostFiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <functional>
#include <string>

namespace OrvelSystem::Testing {
namespace {

using testing::HasSubstr;

// The outcome a case must reach, told by what the run leaves behind: Refused is exit code 1 with
// neither closing message, Partial is exit code 0 with "Import Done Partially", and Done is exit
// code 0 with "Import Done".
enum class Ends { Refused, Partial, Done };

// One import and what it must say. The first of `files` is the one imported, so there must be at
// least one; the others only lie beside it in the folder, as a rule table or the piece files of a
// model do.
struct Case {
    std::string name;
    std::vector<TestFile> files;
    QStringList options;
    Ends ends;
    /// Each of these stands in one message.
    std::vector<std::string> told;
    /// How many pieces arrive, and how many sizes each has; -1 where it does not count.
    int pieces = -1;
    // Checked against each piece that arrives, so it is set only where all pieces of the case have
    // the same number of sizes.
    int sizes = -1;
    /// Measures the report further.
    std::function<void(const QJsonObject&)> measure = {};
};

// The extent in x of the piece's first size, taken over all its outlines together; sizes after the
// first do not count.
double widthOf(const QJsonObject& piece)
{
    // Both start beyond any real coordinate, so the first vertex replaces them. A piece without a
    // vertex comes out at -2e300, which no expected width is near.
    double low = 1e300;
    double high = -1e300;
    for (const QJsonValue outline : piece["sizes"][0]["outlines"].toArray())
        for (const QJsonValue vertex : outline.toArray()) {
            low = std::min(low, vertex[0].toDouble());
            high = std::max(high, vertex[0].toDouble());
        }
    return high - low;
}

/// The pieces' widths in their first size, in the order of the report.
std::vector<double> widths(const QJsonObject& report)
{
    std::vector<double> all;
    for (const QJsonValue piece : report["pieces"].toArray())
        all.push_back(widthOf(piece.toObject()));
    return all;
}

// Turns over the bits of one byte and keeps the length, so nothing else in the file moves. The
// skirt cases use it at offset 65: the base size 40 becomes 56 with 0x10 and 41 with 0x01. The
// first then reads as a series of its own, 36 to 58, while 41 falls between sizes that go up by
// two.
QByteArray flipped(QByteArray bytes, qsizetype offset, char bit)
{
    bytes[offset] = static_cast<char>(bytes[offset] ^ bit);
    return bytes;
}

/// The example t-shirt, with its rule table, up to the line that `cut` finds, and the table beside it.
std::vector<TestFile> tshirtUpTo(const QByteArray& cutBefore)
{
    // The cut falls at the first place where the marker stands, and the marker goes too, so it
    // must occur in the example. The markers used below open with a group code 0, which leaves a
    // file that ends after a whole group and not inside one.
    const QByteArray dxf = example("t-shirt.dxf");
    return {{"t-shirt.dxf", dxf.left(dxf.indexOf(cutBefore))}, {"t-shirt.rul", example("t-shirt.rul")}};
}

/// A piece in one size of a file graded by its blocks.
QByteArray sized(const QByteArray& name, const QByteArray& size, double width)
{
    using namespace Dxf;
    // The block's name joins piece and size, so FRONT in L becomes "FRONT_L". The messages about
    // missing and repeated blocks are checked against names of this form.
    return block(name + '_' + size, text("Piece Name: " + name) + text("SIZE: " + size) +
                                        polyline(1, rectangle(width, 60), 1) + line(5, {0, 0}, {5, 0}));
}

QByteArray insert(const QByteArray& blockName)
{
    using namespace Dxf;
    // Refers to its block by name alone, so it can ask for one that the file lacks: with only the
    // sizes of FRONT drawn, FRONT_M is found and BACK_M is not.
    return entity("INSERT", 1) + group(2, blockName) + place({0, 0});
}

std::vector<TestFile> skirtWithFront(const QByteArray& front)
{
    // The .vet stands first because run() imports the first file. BACK and POCKET are left as they
    // are, which is why both cases with a changed FRONT still expect two pieces in five sizes.
    return {{"SKIRT.vet", example("lectra/SKIRT.vet")},
            {"FRONT.IBA", front},
            {"BACK.IBA", example("lectra/BACK.IBA")},
            {"POCKET.IBA", example("lectra/POCKET.IBA")}};
}

QByteArray plot(const QByteArray& strokes)
{
    // The fixed part is 58 bytes long and draws a closed square, so one piece arrives whatever
    // becomes of the strokes after it. The offsets in the messages count from zero: with "PU"
    // added the file ends at 58 + 2 = 60, and in "PU800,800;PD4800,800,4800;PU;" the number
    // without a partner begins at 58 + 10 + 2 + 9 = 79.
    return "IN;SP1;PA;PU800,800;PD4800,800,4800,4800,800,4800,800,800;" + strokes;
}

// Two squares of 4000 units a side, from x 0 to 4000 and from 5000 to 9000, each drawn between M14
// and M15. The string holds neither a unit nor the closing M0, so that a case can put G70 or G71
// before it and labels after it.
const QByteArray kCutSquares = "N1*X0Y0*M15*X0Y0*M14*X4000Y0*X4000Y4000*X0Y4000*X0Y0*M15*"
                               "N2*X5000Y0*M14*X9000Y0*X9000Y4000*X5000Y4000*X5000Y0*M15*";

std::vector<Case> cases()
{
    using namespace Dxf;
    const QByteArray gerberFront = gerberPiece({.outline = {{{0, 0}}, {{9, 0}}, {{9, 9}}, {{0, 9}}}});
    const QByteArray gerberBack = gerberPiece({.name = "BACK", .outline = {{{0, 0}}, {{7, 0}}, {{7, 9}}, {{0, 9}}}});
    // The table names both pieces, so an archive whose BACK cannot be read leaves a name over for
    // the message to tell.
    const QByteArray model = gerberQuantities({{"FRONT", {1, 0, 0, 0}}, {"BACK", {1, 0, 0, 0}}});
    // Used whole in the last case and cut to 700 bytes in another. A zip archive keeps its
    // directory at its end, so the cut takes that away as well, and the piece still expected has
    // to come from the entries themselves.
    const QByteArray bodice = example("gerber/bodice.zip");
    // One piece in three sizes, each 2 wider than the one before. Cases add to these blocks, so
    // what they add or leave out is the only thing out of order.
    const QByteArray graded = sized("FRONT", "S", 38) + sized("FRONT", "M", 40) + sized("FRONT", "L", 42);
    const QByteArray sampleM = text("SAMPLE SIZE: M") + text("UNITS: METRIC");
    // Under METRIC the 100 units are millimetres, so the square must be 10 cm wide in the report.
    // The case looks at the widest piece because two arrive.
    const QByteArray metricSquare = text("UNITS: METRIC") + polyline(1, rectangle(100, 100), 1);
    // For the case where BACK has no block in M: S is drawn for both pieces, so the sample size is
    // there and only a graded size has to be made.
    const QByteArray sampleS = text("SAMPLE SIZE: S") + text("UNITS: METRIC");

    return {
        // 1. Cut right after its blocks: the texts that name the rule table are gone, and the end shows it.
        {"dxf cut after its blocks",
         tshirtUpTo("  0\nSECTION\n  2\nENTITIES"),
         {},
         Ends::Partial,
         {"\"t-shirt.dxf\", line 6227: the file ends without its end marker (EOF)"},
         3,
         1},
        // 2. Cut before its unit text, and a file that names none: the unit taken is said.
        {"dxf cut before its unit",
         tshirtUpTo("  0\nTEXT\n  8\n1\n 10\n0.0000\n 20\n0.0000\n 40\n0.4000\n 50\n0.0000\n  1\nUnits"),
         {},
         Ends::Partial,
         {"\"t-shirt.dxf\": the file breaks off before any text names its unit", "Inch"},
         3,
         5},
        {"dxf of no unit",
         {{"square.dxf", file(block("FRONT", polyline(1, rectangle(10, 10), 1) + text("SIZE: M")))}},
         {},
         Ends::Done,
         {"\"square.dxf\": the file names no unit, so its lengths were read in Inch"},
         1},
        {"plain dxf in millimetres",
         {{"square.dxf", section("ENTITIES", metricSquare) + "  0\nEOF\n"}},
         {"--format", "DXF-Basic"},
         Ends::Done,
         {"Import Done"},
         2,
         -1,
         [](const QJsonObject& report) { EXPECT_NEAR(std::ranges::max(widths(report)), 10.0, 1e-9); }},
        // 3. HPGL cut inside a command, or with an empty number.
        {"plot cut after a lone number",
         {{"cut.plt", plot("PU800,800;PD4800,800,4800,4")}},
         {},
         Ends::Partial,
         {"\"cut.plt\", byte 85: the file ends in the middle of a command"},
         1},
        {"plot cut after a pen command",
         {{"cut.plt", plot("PU")}},
         {},
         Ends::Partial,
         {"\"cut.plt\", byte 60: the file ends in the middle of a command"},
         1},
        {"plot with an empty number",
         {{"empty.plt", "IN;SP1;PA;PU800,800;PD4800,,800,4800,4800,800,4800,800,800;"}},
         {},
         Ends::Refused,
         {"\"empty.plt\", byte 22: a coordinate there is no number"}},
        {"plot with a lone number",
         {{"lone.plt", plot("PU800,800;PD4800,800,4800;PU;")}},
         {},
         Ends::Partial,
         {"\"lone.plt\", byte 79: the coordinates there make no whole pair"},
         1},
        // 4. Gerber: an entry that gives nothing while the table names its piece, and an archive cut short.
        {"gerber entry replaced",
         {{"two.zip",
           zipArchive({{"model.tmp", model}, {"front.tmp", gerberFront}, {"back.tmp", QByteArray(700, 'x')}})}},
         {},
         Ends::Partial,
         {"\"two.zip\": the quantity table names the piece \"BACK\", but no entry of the archive gives it"},
         1},
        {"gerber archive cut",
         {{"cut.zip", bodice.left(700)}},
         {},
         Ends::Partial,
         {"\"cut.zip\", byte 424: no whole entry of the archive begins here"},
         1,
         5},
        // 5. Lectra: a piece whose size series the variant's others do not share, and one that opens but is damaged.
        {"vet piece of another series",
         skirtWithFront(flipped(example("lectra/FRONT.IBA"), 65, 0x10)),
         {},
         Ends::Partial,
         {"FRONT.IBA\": its size series (12 sizes, 36 to 58, base 56) is out of keeping with the one of the variant's "
          "other pieces (5 sizes, 36 to 44, base 40)"},
         2,
         5},
        {"vet piece damaged",
         skirtWithFront(flipped(example("lectra/FRONT.IBA"), 65, 0x01)),
         {},
         Ends::Partial,
         {"FRONT.IBA\", byte 58: the size series runs from 36 to 44, yet its base size is 41",
          "the piece was left out"},
         2,
         5,
         [](const QJsonObject& report) {
             // The damaged piece file is there and can be opened, so no message may blame the
             // opening; the fault told must be the one in its contents.
             for (const QJsonValue message : report["messages"].toArray())
                 EXPECT_THAT(message.toString().toStdString(), testing::Not(HasSubstr("failed to open")));
         }},
        // 6. Blocks that are missing or given twice, and an archive entry given twice.
        {"dxf size block missing",
         {{"sizes.dxf", file(graded + sized("BACK", "S", 30) + sized("BACK", "L", 34), sampleS)}},
         {},
         Ends::Partial,
         {"\"sizes.dxf\": no block draws the piece \"BACK\" in its size M, so that size was made"},
         2,
         3},
        {"dxf inserted block missing",
         {{"insert.dxf", file(graded, sampleM + insert("FRONT_M") + insert("BACK_M"))}},
         {},
         Ends::Partial,
         {"\"insert.dxf\": an INSERT names the block \"BACK_M\", which the file does not hold"},
         1,
         3},
        {"dxf block twice",
         {{"twice.dxf", file(graded + sized("FRONT", "L", 42), sampleM)}},
         {},
         Ends::Partial,
         {"\"twice.dxf\": the file gives the block \"FRONT_L\" 2 times"}},
        {"zip entry twice",
         {{"twice.zip", zipArchive({{"model.tmp", model},
                                    {"front.tmp", gerberFront},
                                    {"back.tmp", gerberBack},
                                    {"front.tmp", gerberFront}})}},
         {},
         Ends::Partial,
         {"\"twice.zip\", entry \"front.tmp\": the archive holds an entry of this name twice"},
         2},
        // 7. A cut file's own unit and header blocks, and an option that a format cannot use.
        {"cut file in tenths of a millimetre",
         {{"metric.txt", "H1*QX*G71*" + kCutSquares + "M0*"}},
         {"--format", "Cut File ANSI"},
         Ends::Done,
         {"Import Done"},
         2,
         -1,
         [](const QJsonObject& report) { EXPECT_THAT(widths(report), testing::Each(testing::DoubleNear(40, 1e-9))); }},
        {"cut file in inches",
         {{"inch.txt", "G70*" + kCutSquares + "M0*"}},
         {"--format", "Cut File ANSI"},
         Ends::Done,
         {"Import Done"},
         2,
         -1,
         [](const QJsonObject& report) {
             // G70 makes the 4000 units hundredths of an inch, so 40 inches, at 2.5396825396825 cm
             // each. An inch of 2.54 cm would give 101.6 instead of about 101.587 and miss the
             // tolerance by far.
             EXPECT_THAT(widths(report), testing::Each(testing::DoubleNear(40 * 2.5396825396825, 1e-9)));
         }},
        {"plot with a unit",
         {{"t-shirt.plt", example("t-shirt.plt")}},
         {"--unit", "mm"},
         Ends::Done,
         {"The unit given was not used: a Plot File HPGL file gives its lengths in a unit of its own."},
         3},
        // 8. Labels written as a position, then their text.
        {"cut file labels placed apart",
         {{"labels.txt", "G71*" + kCutSquares + "M31*X2000Y2000*BK PKT POTTY X4*M31*X7000Y2000*FRONT*M0*"}},
         {"--format", "Cut File ANSI"},
         Ends::Done,
         {"Import Done"},
         2,
         -1,
         [](const QJsonObject& report) {
             // The labels of all pieces go into one string, so the check does not depend on which
             // piece got which. A position taken for a label would show up in it as "X2000".
             QStringList texts;
             for (const QJsonValue piece : report["pieces"].toArray())
                 for (const QJsonValue text : piece["texts"].toArray())
                     texts << text.toString();
             EXPECT_THAT(texts.join('|').toStdString(), testing::AllOf(HasSubstr("BK PKT POTTY X4"), HasSubstr("FRONT"),
                                                                       testing::Not(HasSubstr("X2000"))));
             // The labels are placed at x 2000 and 7000, in the middle of each square, and must
             // leave the outlines at 40 cm.
             EXPECT_THAT(widths(report), testing::Each(testing::DoubleNear(40, 1e-9)));
         }},
        // 9. A frame import in the report, one that is no UTF-8, and a converter's messages.
        {"frames",
         {{"frames.txt", example("t-shirt-frames.txt")}},
         {"--format", "Frame"},
         Ends::Done,
         {"Import Done"},
         0,
         -1,
         [](const QJsonObject& report) {
             // A frame import brings no pieces, so the case expects 0 of them and finds its result
             // here instead.
             const QJsonArray sets = report["frameSets"].toArray();
             ASSERT_EQ(sets.size(), 1);
             EXPECT_EQ(sets[0]["elements"].toArray().size(), 4);
             EXPECT_EQ(sets[0]["elements"][1]["center"].toString(), "Centre front");
             // Each end is a pair of x and y; this is the x of the second end.
             EXPECT_EQ(sets[0]["elements"][1]["ends"][1][0].toDouble(), 28.49);
         }},
        {"frames in Windows-1252",
         {{"latin.txt", "center: Centre \xE9paule : 2 2 : 2 60 : folded\n"}},
         {"--format", "Frame"},
         Ends::Done,
         {"Line 1 is no UTF-8 text, so the file was read as Windows-1252 text."},
         0,
         -1,
         [](const QJsonObject& report) {
             // In UTF-8 the byte E9 opens a sequence of three, and the "p" after it cannot
             // continue one, so the line is not valid. Windows-1252 reads the same byte as "é".
             EXPECT_EQ(report["frameSets"][0]["elements"][0]["name"].toString(), QString::fromUtf8("Centre épaule"));
         }},
        {"gerber announced", {{"bodice.zip", bodice}}, {}, Ends::Done, {"Now Importing, Please Wait..."}, 3, 5},
    };
}

// Runs the program in a folder of its own and keeps what it printed and reported until the next
// run.
struct ImportAccount : testing::Test {
    // Lays out the files of the case, imports the first and returns the exit code; `output` and
    // `said` then hold this run's results.
    int run(const Case& given)
    {
        // Each file is closed at the end of its round, so the program finds all the bytes on disk
        // when it starts.
        for (const auto& [as, bytes] : given.files) {
            QFile file(folder.filePath(as));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size());
        }
        // Without this, a run that writes no report would be judged by the report of the case
        // before it.
        QFile::remove(folder.filePath("report.json"));
        QProcess process;
        process.setWorkingDirectory(folder.path());
        process.setProcessChannelMode(QProcess::MergedChannels);
        // The program is expected in the same directory as the test's own executable. File names
        // are given without a path, since the working directory is the folder, and so the messages
        // name them the same way.
        process.start(QCoreApplication::applicationDirPath() + "/orvel",
                      QStringList{"--batch", given.files.front().name, "--report", "report.json"} + given.options);
        // Waits without a time limit. A program that does not start fails the first half, one that
        // crashes the second.
        EXPECT_TRUE(process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit);
        output = process.readAll();
        QFile file(folder.filePath("report.json"));
        // A report that is missing or not valid JSON leaves an empty object, so the checks on
        // messages fail instead of reading old values.
        said = file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
        // All cases share the folder, so a rule table or piece file left here could be picked up
        // by a later import.
        for (const auto& [as, bytes] : given.files)
            QFile::remove(folder.filePath(as));
        return process.exitCode();
    }

    QTemporaryDir folder;
    QByteArray output;
    QJsonObject said;
};

// Goes through the cases in one test. The checks do not stop at a failure, so the cases after it
// still run, and the trace names the one that failed.
TEST_F(ImportAccount, EachImportSaysWhatItLostWhichUnitItTookAndWhatItPassedOver)
{
    for (const Case& given : cases()) {
        SCOPED_TRACE(given.name);
        // A partial import still counts as a success for the exit code; only a refused one gives
        // 1.
        EXPECT_EQ(run(given), given.ends == Ends::Refused ? 1 : 0) << output.toStdString();
        std::vector<std::string> messages;
        for (const QJsonValue message : said["messages"].toArray())
            messages.push_back(message.toString().toStdString());
        // All parts must stand in the same message. For the file cut before its unit, "Inch" in
        // some other message would not do.
        std::vector<testing::Matcher<std::string>> parts;
        for (const std::string& part : given.told)
            parts.push_back(HasSubstr(part));
        EXPECT_THAT(messages, testing::Contains(testing::AllOfArray(parts))) << output.toStdString();
        // Whole messages are compared, so "Import Done Partially" does not count as "Import Done".
        // A refused import must have neither.
        EXPECT_EQ(std::ranges::count(messages, "Import Done"), given.ends == Ends::Done ? 1 : 0);
        EXPECT_EQ(std::ranges::count(messages, "Import Done Partially"), given.ends == Ends::Partial ? 1 : 0);
        const QJsonArray pieces = said["pieces"].toArray();
        // Only a negative number skips the check; 0 is a real expectation, used by the frame
        // cases.
        if (given.pieces >= 0) {
            EXPECT_EQ(pieces.size(), given.pieces);
        }
        for (const QJsonValue piece : pieces)
            if (given.sizes >= 0) {
                EXPECT_EQ(piece["sizes"].toArray().size(), given.sizes);
            }
        // An empty function counts as false, so cases without a measure end here.
        if (given.measure)
            given.measure(said);
    }
}

} // namespace
} // namespace OrvelSystem::Testing
