// Hostile and damaged files, each imported by the real program in a batch run: far values, numbers that are no
// numbers, and rule tables that cannot be read or contradict themselves. Each case holds what the user is told, the
// exit status, and what arrives; none is ever said to be done where it was refused, and none may lose or change a
// thing under "Import Done".
#include "support/DxfText.h"

#include "HostFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <tuple>

namespace OrvelSystem::Testing {
namespace {

using testing::Contains;
using testing::HasSubstr;

/// A file of a case, by the name it has in the folder of the run.
struct Written {
    QString as;
    QByteArray bytes;
};

enum class Ends { Refused, Partial, Done };

struct Case {
    std::string name;
    std::vector<Written> files;
    QStringList options;
    Ends ends;
    /// Each of these stands in one message: what was wrong, and where.
    std::vector<std::string> told;
    /// How many pieces arrive (-1 where that does not count), and how many sizes each has.
    int pieces = 0;
    int sizes = 0;
};

/// The plot with the number at a place chosen by the seed written otherwise, and where that is.
std::pair<QByteArray, qsizetype> withNumber(QByteArray plot, unsigned seed, const QByteArray& written)
{
    std::vector<qsizetype> starts;
    for (qsizetype i = 1; i < plot.size(); ++i)
        if (std::isdigit(static_cast<unsigned char>(plot[i])) && (plot[i - 1] == ',' || plot[i - 1] == 'D'))
            starts.push_back(i);
    const qsizetype start = starts.at(std::mt19937(seed)() % starts.size());
    qsizetype end = start;
    while (std::isdigit(static_cast<unsigned char>(plot[end])))
        ++end;
    return {plot.replace(start, end - start, written), start};
}

/// Far values, values that are no numbers and zero bytes, each at a place that the seed chooses in a real plot.
void addPlotCases(std::vector<Case>& all)
{
    const QByteArray plot = example("t-shirt.plt");
    for (const unsigned seed : {1u, 2u, 3u, 4u}) {
        for (const QByteArray written : {"nan", "-inf", "1e308", "1.5e9", "INF"}) {
            const auto [bytes, at] = withNumber(plot, seed, written);
            // The byte where the value stops being a number, at its first letter.
            const auto letter = std::ranges::find_if(written, [](char c) { return std::isalpha(c) != 0; });
            const qsizetype exponent = letter - written.begin();
            all.push_back({"plot " + written.toStdString() + " " + std::to_string(seed),
                           {{"t.plt", bytes}},
                           {},
                           Ends::Refused,
                           {"\"t.plt\", byte " + std::to_string(at + exponent), "is no number"}});
        }
        const qsizetype middle = plot.size() / 4 + std::mt19937(seed)() % (plot.size() / 2);
        all.push_back({"plot zero byte " + std::to_string(seed),
                       {{"t.plt", QByteArray(plot).insert(middle, '\0')}},
                       {},
                       Ends::Refused,
                       {"\"t.plt\", byte " + std::to_string(middle) + ": a zero byte"}});
    }
    // Zero bytes that pad the end of a plot are no damage.
    all.push_back({"plot padded", {{"t.plt", plot + QByteArray(64, '\0')}}, {}, Ends::Done, {"Import Done"}, 3, 5});
}

/// A rule table of the example t-shirt, damaged, beside the t-shirt.
Case damagedRules(const char* folder, std::vector<std::string> told)
{
    return {folder,
            {{"t-shirt.dxf", example("t-shirt.dxf")}, {"t-shirt.rul", hostCase(QString(folder) + "/t-shirt.rul")}},
            {},
            Ends::Partial,
            std::move(told),
            3,
            1};
}

std::vector<Case> allCases()
{
    const Written hang{"hang.dxf", hostCase("dxf-coordinate-1e308-hang.dxf")};
    const Written check{"check.dxf", hostCase("dxf-coordinate-5e307-internal-check.dxf")};
    const std::string farHang = "\"hang.dxf\", line 16: \"-1e308\" reaches farther than any pattern";
    const std::string farCheck = "\"check.dxf\", line 36: \"5e307\" reaches farther than any pattern";
    std::vector<Case> all;
    // A vertex of -1e308 overflowed to no number in centimetres, and the curve fit over it never ended; one of 5e307
    // failed a check of the program. Each is refused at its line, whatever the dialect and the unit.
    for (const char* format : {"DXF-AAMA", "DXF-ASTM", "DXF-TIIP", "DXF-Basic"}) {
        all.push_back({"hang", {hang}, {"--format", format}, Ends::Refused, {farHang}});
        all.push_back({"check", {check}, {"--format", format, "--unit", "cm"}, Ends::Refused, {farCheck}});
    }
    all.push_back({"check mm", {check}, {"--format", "DXF-AAMA", "--unit", "mm"}, Ends::Refused, {farCheck}});
    all.push_back({"vertex",
                   {{"vertex.dxf", hostCase("c1-vertex-1e308.dxf")}},
                   {},
                   Ends::Refused,
                   {"\"vertex.dxf\", line 286: \"1e308\" reaches farther"}});
    // A text 1e308 high, or turned by 1e308 degrees, is as far as a coordinate; "1e308 0" is no number at all.
    all.push_back({"height",
                   {{"height.dxf", hostCase("dxf-basic-text-height-1e308.dxf")}},
                   {"--format", "DXF-Basic"},
                   Ends::Partial,
                   {"\"height.dxf\", line 22: \"1e308 0\" is no number"},
                   1,
                   5});
    all.push_back({"named height",
                   {{"named.dxf", hostCase("dxf-basic-text-height-angle-1e308-named.dxf")}},
                   {"--format", "DXF-Basic"},
                   Ends::Refused,
                   {"\"named.dxf\", line 26: \"1e308\" reaches farther"}});
    // A delta of 1e308 in the rule table of a graded file: the table is refused, and the pieces come ungraded.
    all.push_back({"delta",
                   {{"in.dxf", example("t-shirt.dxf")}, {"in.rul", hostCase("rul-1e308-delta.rul")}},
                   {},
                   Ends::Partial,
                   {"\"in.rul\", line 6: rule 1 moves a point farther than any pattern", "grading was not used"},
                   3,
                   1});
    all.push_back(damagedRules("b2-rule-cut-984", {"\"t-shirt.rul\", line 25: the rule table breaks off"}));
    all.push_back(
        damagedRules("b2b-rule-binary", {"\"t-shirt.rul\", line 1: the rule table breaks off, or cannot be read"}));
    all.push_back(damagedRules("b2c-rule-empty", {"\"t-shirt.rul\": the file names no sizes"}));
    all.push_back(damagedRules("b3-rule-nan", {"\"t-shirt.rul\", line 9: \"nan,\" is no number"}));
    all.push_back(damagedRules("b3b-rule-row-3-pairs", {"\"t-shirt.rul\", line 6: rule 1 gives 3 deltas for 5 sizes"}));
    all.push_back(damagedRules("b3d-rule-5-sizes-3-names", {"NUMBER OF SIZES is 5, but the size list names 3"}));
    all.push_back(damagedRules("b3e-rule-duplicate-size-names", {"the size list names \"M\" twice"}));
    // A rule that the drawing names and the table lacks leaves its points ungraded, and says so.
    all.push_back(
        {"absent rule",
         {{"t-shirt.dxf", hostCase("b3c-rule-99-absent/t-shirt.dxf")}, {"t-shirt.rul", example("t-shirt.rul")}},
         {},
         Ends::Partial,
         {"\"t-shirt.rul\": rule 99 is not in the table"},
         3,
         5});

    // More sizes than any size range has: every point would keep an offset for each of them.
    QByteArray blocks, sizes;
    for (int size = 1; size <= 201; ++size) {
        blocks += Dxf::block("P_" + QByteArray::number(size),
                             Dxf::text("Piece Name: P") + Dxf::text("SIZE: " + QByteArray::number(size)) +
                                 Dxf::polyline(1, Dxf::rectangle(10 + 0.01 * size, 10), 1));
        sizes += " S" + QByteArray::number(size);
    }
    all.push_back({"201 size blocks",
                   {{"sizes.dxf", Dxf::file(blocks)}},
                   {},
                   Ends::Refused,
                   {"\"sizes.dxf\": the blocks name 201 sizes, more than the 200"}});
    QByteArray table =
        "GRADE RULE TABLE: T-SHIRT\nUNITS: ENGLISH\nSAMPLE SIZE: S1\nSIZE LIST:" + sizes + "\nRULE: DELTA 1\n";
    for (int size = 1; size <= 201; ++size)
        table += " 0.0,0.0";
    all.push_back({"201 sizes in a table",
                   {{"t-shirt.dxf", example("t-shirt.dxf")}, {"t-shirt.rul", table + "\nEND\n"}},
                   {},
                   Ends::Partial,
                   {"\"t-shirt.rul\": the file names 201 sizes, more than the 200"},
                   3,
                   1});

    // A zero byte in a piece's name ends the text there, and the reason says so.
    QByteArray zeroInName = example("t-shirt.dxf");
    zeroInName.insert(zeroInName.indexOf("FRONT") + 2, '\0');
    all.push_back({"zero byte in a name",
                   {{"zero.dxf", zeroInName}},
                   {},
                   Ends::Refused,
                   {"\"zero.dxf\", line 16: a zero byte stands here, in the middle of the file's text"}});

    // A damaged keyword leaves out what it names, and only that, and says where.
    const QByteArray tshirt = example("t-shirt.dxf");
    for (const unsigned seed : {1u, 2u, 3u}) {
        std::vector<qsizetype> vertices;
        for (qsizetype at = tshirt.indexOf("\nVERTEX"); at >= 0; at = tshirt.indexOf("\nVERTEX", at + 1))
            vertices.push_back(at + 1);
        const qsizetype at = vertices.at(std::mt19937(seed)() % vertices.size());
        const QByteArray damaged = QByteArray(tshirt).replace(at + 3, 1, "?");
        const qsizetype line = damaged.left(at).count('\n') + 1;
        all.push_back({"damaged keyword " + std::to_string(seed),
                       {{"t-shirt.dxf", damaged}, {"t-shirt.rul", example("t-shirt.rul")}},
                       {},
                       Ends::Partial,
                       {"\"t-shirt.dxf\", line " + std::to_string(line) + ": \"VER?EX\" is no part of a polyline"},
                       3,
                       5});
    }

    // A block's keyword or an entity's name changed by one byte leaves out that block or that entity, and says where.
    const auto occurrence = [&](const QByteArray& line, unsigned seed) {
        std::vector<qsizetype> all;
        for (qsizetype at = tshirt.indexOf(line); at >= 0; at = tshirt.indexOf(line, at + 1))
            all.push_back(at + 1);
        return all.at(std::mt19937(seed)() % all.size());
    };
    const std::tuple<QByteArray, QByteArray, std::string, int> renamed[] = {
        {"\nBLOCK\n", "X", "stands where a block begins, so the block was left out", 2},
        {"\nBLOCK\n", "\xC2", "stands where a block begins, so the block was left out", 2},
        {"\nPOINT\n", "\xC2", "names no entity that a drawing holds, so it was left out", 3},
        {"\nPOINT\n", "p", "names no entity that a drawing holds, so it was left out", 3},
        {"\nPOLYLINE\n", "?", "names no entity that a drawing holds, so it was left out", 3},
    };
    for (const unsigned seed : {1u, 2u}) {
        for (const auto& [keyword, byte, told, pieces] : renamed) {
            const qsizetype at = occurrence(keyword, seed);
            const QByteArray damaged = QByteArray(tshirt).replace(at + seed % 3, 1, byte);
            const qsizetype line = damaged.left(at).count('\n') + 1;
            all.push_back({"renamed " + keyword.trimmed().toStdString() + " " + std::to_string(seed),
                           {{"t-shirt.dxf", damaged}, {"t-shirt.rul", example("t-shirt.rul")}},
                           {},
                           Ends::Partial,
                           {"\"t-shirt.dxf\", line " + std::to_string(line) + ": ", told},
                           pieces,
                           5});
        }
    }

    // A value of 200,000 characters is quoted by its start.
    QByteArray longValue = tshirt;
    longValue.insert(longValue.indexOf("\n 10\n", longValue.indexOf("VERTEX")) + 5, "1" + QByteArray(200'000, 'x'));
    all.push_back({"long value",
                   {{"long.dxf", longValue}},
                   {"--format", "DXF-Basic"},
                   Ends::Partial,
                   {"\"long.dxf\", line 64: \"1" + std::string(36, 'x') + "...\" is no number"},
                   -1,
                   5});

    // Each loose line of a plain file is a piece: more than any import takes is refused before one is built.
    QByteArray lines;
    for (int i = 0; i <= 100'000; ++i)
        lines += Dxf::line(0, {double(i % 100), 0}, {double(i % 100), 1});
    all.push_back({"too many pieces",
                   {{"lines.dxf", Dxf::section("ENTITIES", lines) + "  0\nEOF\n"}},
                   {"--format", "DXF-Basic"},
                   Ends::Refused,
                   {"\"lines.dxf\": the file would make 100001 pieces, more than the 100000"}});

    // Nothing that a plain import draws.
    all.push_back({"points",
                   {{"points.dxf", hostCase("b5-basic-three-points.dxf")}},
                   {"--format", "DXF-Basic"},
                   Ends::Refused,
                   {"\"points.dxf\": nothing in the file is drawn as a piece", "only 3 POINT"}});
    all.push_back({"lwpolyline",
                   {{"lw.dxf", hostCase("b5b-basic-lwpolyline.dxf")}},
                   {"--format", "DXF-Basic"},
                   Ends::Refused,
                   {"\"lw.dxf\": nothing in the file is drawn as a piece", "1 LWPOLYLINE, which is not read"}});

    // A damaged entry of an archive leaves only itself out.
    all.push_back(
        {"zip crc",
         {{"crc.zip", hostCase("c3-zip-crc-last-entry.zip")}},
         {},
         Ends::Partial,
         {"\"crc.zip\", entry \"cuff.tmp\": the entry's data is damaged (zip error -105), so it was left out"},
         2,
         5});
    all.push_back({"zip byte",
                   {{"byte.zip", hostCase("c3b-zip-byte-881.zip")}},
                   {},
                   Ends::Partial,
                   {"\"byte.zip\", entry \"cuff.tmp\"", "so it was left out"},
                   2,
                   5});
    all.push_back({"zip directory",
                   {{"directory.zip", hostCase("b14-gerber-central-directory-byte.zip")}},
                   {},
                   Ends::Partial,
                   {"\"directory.zip\": the archive's directory counts 4 entries, but only 3 of them can be found"},
                   2,
                   5});
    all.push_back({"zip 300",
                   {{"many.zip", hostCase("c9-zip-300-damaged.zip")}},
                   {},
                   Ends::Partial,
                   {"... and 283 further reasons."},
                   -1,
                   5});

    // An archive of no entry, with or without a long comment, is a zip archive all the same.
    const QByteArray noEntry = QByteArray("PK\x05\x06", 4) + QByteArray(16, '\0');
    all.push_back({"empty zip",
                   {{"empty.zip", noEntry + QByteArray(2, '\0')}},
                   {},
                   Ends::Refused,
                   {"\"empty.zip\": the archive holds no entry"}});
    all.push_back({"empty zip with a comment",
                   {{"comment.zip", noEntry + QByteArray("\x60\xEA", 2) + QByteArray(60'000, 'c')}},
                   {},
                   Ends::Refused,
                   {"\"comment.zip\": the archive holds no entry"}});

    // A variant says which of its pieces are missing or cut, and a file of another kind says so.
    const auto variant = [](const QString& folder, const QByteArray& back) {
        return std::vector<Written>{{"SKIRT.vet", hostCase(folder + "/SKIRT.vet")},
                                    {"FRONT.IBA", hostCase(folder + "/FRONT.IBA")},
                                    {"BACK.IBA", back},
                                    {"POCKET.IBA", hostCase(folder + "/POCKET.IBA")}};
    };
    all.push_back({"vet empty piece",
                   variant("b4-vet-BACK-empty", ""),
                   {},
                   Ends::Partial,
                   {"\"BACK.IBA\": the piece has no line of two points, so it was left out"},
                   2,
                   5});
    all.push_back({"vet cut",
                   variant("b4b-vet-cut-50", hostCase("b4b-vet-cut-50/BACK.IBA")),
                   {},
                   Ends::Partial,
                   {"\"SKIRT.vet\", byte 50: the file breaks off inside its list of articles"},
                   1,
                   5});
    all.push_back({"vet written twice in part",
                   {{"SKIRT.vet", hostCase("b15-vet-middle-third-twice.vet")},
                    {"FRONT.IBA", example("lectra/FRONT.IBA")},
                    {"BACK.IBA", example("lectra/BACK.IBA")},
                    {"POCKET.IBA", example("lectra/POCKET.IBA")}},
                   {},
                   Ends::Partial,
                   {"\"SKIRT.vet\", byte 96: the list of articles ends here", "were not read"},
                   2,
                   5});
    all.push_back({"iba size series",
                   {{"BACK.IBA", hostCase("b16-iba-size-byte-flipped.IBA")}},
                   {},
                   Ends::Refused,
                   {"\"BACK.IBA\", byte 58: the size series runs from 149 to 153, yet its base size is 40"}});
    all.push_back(
        {"empty iba", {{"FRONT.IBA", ""}}, {}, Ends::Refused, {"\"FRONT.IBA\": the piece has no line of two points"}});
    all.push_back(
        {"empty vet", {{"SKIRT.vet", ""}}, {}, Ends::Refused, {"\"SKIRT.vet\", byte 0: the file breaks off"}});
    all.push_back({"dxf as gerber",
                   {{"t-shirt.dxf", example("t-shirt.dxf")}},
                   {"--format", "Gerber"},
                   Ends::Refused,
                   {"\"t-shirt.dxf\": the file is no Lectra piece (.iba) or variant (.vet), nor a Gerber archive"}});

    // Frame files.
    const QStringList frame{"--format", "Frame"};
    all.push_back({"frame 1e308",
                   {{"far.txt", hostCase("b7c-frame-1e308.txt")}},
                   frame,
                   Ends::Refused,
                   {"Line 3 is no new center, frame or segment: \"1e308 2\" lies farther than any pattern"}});
    all.push_back({"frame CR", {{"cr.txt", hostCase("c6-frame-CR-only.txt")}}, frame, Ends::Done, {"Import Done"}});
    for (const auto& [name, bytes] :
         {std::pair{"comments.txt", hostCase("c6b-frame-comments-only.txt")}, {"empty.txt", ""}})
        all.push_back({name, {{name, bytes}}, frame, Ends::Refused, {"The file holds no center, frame or segment."}});

    // Plots and cut files.
    addPlotCases(all);
    all.push_back({"plot zero byte",
                   {{"nul.plt", hostCase("b11b-hpgl-tshirt-NUL.plt")}},
                   {},
                   Ends::Refused,
                   {"\"nul.plt\", byte 1002: a zero byte stands amid the commands"}});
    all.push_back(
        {"plot nan", {{"nan.plt", hostCase("c4-hpgl-nan.plt")}}, {}, Ends::Refused, {"byte 15", "no number"}});
    all.push_back(
        {"plot 1.5e9", {{"far.plt", hostCase("c4b-hpgl-1.5e9.plt")}}, {}, Ends::Refused, {"byte 18", "no number"}});
    for (const char* name : {"b7d-cut-x-1e308.cut", "b7e-cut-x-nan.cut"})
        all.push_back({name,
                       {{"x.cut", hostCase(name)}},
                       {"--format", "Cut File ANSI"},
                       Ends::Refused,
                       {"\"x.cut\", byte 21: a coordinate there is no number"}});
    // A plot cut off after a separator inside a list of pairs has lost the pairs that were to come.
    const QByteArray plot = example("t-shirt.plt");
    for (const unsigned seed : {1u, 2u, 3u}) {
        std::vector<qsizetype> separators;
        for (qsizetype pd = plot.indexOf("PD"); pd >= 0; pd = plot.indexOf("PD", pd + 1))
            for (qsizetype at = pd; plot[at] != ';'; ++at)
                if (plot[at] == ',')
                    separators.push_back(at + 1);
        const qsizetype end = separators.at(std::mt19937(seed)() % separators.size());
        all.push_back({"plot cut after a separator " + std::to_string(seed),
                       {{"cut.plt", plot.left(end)}},
                       {},
                       Ends::Partial,
                       {"\"cut.plt\", byte " + std::to_string(end) + ": the file ends in the middle of a command"},
                       -1,
                       5});
    }
    all.push_back({"plot cut inside PD",
                   {{"cut.plt", hostCase("b17-hpgl-cut-inside-PD.plt")}},
                   {},
                   Ends::Partial,
                   {"\"cut.plt\", byte 546: the file ends in the middle of a command"},
                   1,
                   5});
    // A garbled knife command of a cut file, and a damaged command group of an STD plot, are passed over and said.
    const QByteArray cutFile = QByteArray(hostCase("b18-cut-M14-garbled.txt")).replace("\xF2", "M");
    for (const QByteArray knife : {"M14", "M15"}) {
        for (const QByteArray garbled : {"M\xF2", "?", "m", "K"}) {
            const qsizetype at = cutFile.indexOf(knife);
            all.push_back({"cut garbled " + (knife + " " + garbled).toStdString(),
                           {{"knife.txt", QByteArray(cutFile).replace(at, 1, garbled)}},
                           {"--format", "Cut File ANSI"},
                           Ends::Partial,
                           {"\"knife.txt\", byte " + std::to_string(at) + ": ", "is no command that the reader knows"},
                           -1,
                           5});
        }
    }
    QByteArray strokes = hostCase("b19-std-command-byte-flipped.std");
    strokes[144] = '\x0F';
    for (const unsigned seed : {1u, 2u, 3u}) {
        std::vector<qsizetype> groups;
        for (qsizetype at = 0; at + 4 <= strokes.size(); at += 16)
            if (strokes.mid(at, 2) == "\x0F\x0E")
                groups.push_back(at);
        const qsizetype at = groups.at(std::mt19937(seed)() % groups.size());
        all.push_back({"std group " + std::to_string(seed),
                       {{"group.std", QByteArray(strokes).replace(at + seed % 2, 1, "\x27")}},
                       {},
                       Ends::Partial,
                       {"\"group.std\", byte " + std::to_string(at) + ": 16 bytes there are no command"},
                       -1,
                       5});
    }
    all.push_back({"std whole", {{"whole.std", strokes}}, {}, Ends::Done, {"Import Done"}, -1, 5});

    // A stroke drawn over and over again, and a line that a block holds many times, are read as the drawing they make.
    const QByteArray plotStroke = "PU800,800;PD11396,800;\n";
    const qsizetype firstStroke = plot.indexOf("PU");
    all.push_back({"plot stroke 400 times",
                   {{"strokes.plt", QByteArray(plot).insert(firstStroke, plotStroke.repeated(400))}},
                   {},
                   Ends::Done,
                   {"Import Done"},
                   3,
                   5});
    all.push_back({"std stroke 400 times",
                   {{"strokes.std", QByteArray(strokes).insert(0, strokes.left(16).repeated(400))}},
                   {},
                   Ends::Done,
                   {"Import Done"},
                   -1,
                   5});
    const QByteArray knifeStroke = "X0Y0*M14*X800Y0*M15*";
    all.push_back({"cut stroke 400 times",
                   {{"strokes.txt", QByteArray(cutFile).insert(cutFile.indexOf("M0*"), knifeStroke.repeated(400))}},
                   {"--format", "Cut File ANSI"},
                   Ends::Done,
                   {"Import Done"},
                   -1,
                   5});
    QByteArray repeated = example("t-shirt.dxf");
    const qsizetype grainLine = repeated.indexOf("  0\nLINE\n");
    repeated.insert(grainLine,
                    repeated.mid(grainLine, repeated.indexOf("  0\n", grainLine + 1) - grainLine).repeated(4000));
    all.push_back({"dxf line 4000 times",
                   {{"t-shirt.dxf", repeated}, {"t-shirt.rul", example("t-shirt.rul")}},
                   {},
                   Ends::Done,
                   {"Import Done"},
                   3,
                   5});

    // Cut one byte into the command group of its second stroke: the first is kept, and the cut is said.
    all.push_back({"std cut",
                   {{"cut.std", hostCase("b8-std-cut-17.std")}},
                   {},
                   Ends::Partial,
                   {"\"cut.std\", byte 16: the file ends in the middle of a command"},
                   1,
                   5});
    return all;
}

struct HostileFiles : testing::Test {
    int run(const Case& given)
    {
        for (const auto& [as, bytes] : given.files) {
            QFile file(folder.filePath(as));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size());
        }
        QFile::remove(folder.filePath("report.json"));
        // A case without files of its own opens what the folder holds of its name.
        const QString opened = given.files.empty() ? QString::fromStdString(given.name) : given.files.front().as;
        QProcess process;
        process.setWorkingDirectory(folder.path());
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QCoreApplication::applicationDirPath() + "/orvel",
                      QStringList{"--batch", opened, "--report", "report.json"} + given.options);
        // Not a measure of speed: a run that never ends fails here instead of holding up every other test.
        constexpr int kHung = 120'000;
        if (!process.waitForFinished(kHung)) {
            process.kill();
            process.waitForFinished();
            ADD_FAILURE() << "the import did not end";
        }
        output = process.readAll();
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    QJsonObject report() const
    {
        QFile file(folder.filePath("report.json"));
        return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
    }

    QTemporaryDir folder;
    QByteArray output;
};

/// Every number of every size in the report is finite.
bool isFinite(const QJsonValue& value)
{
    if (value.isDouble())
        return std::isfinite(value.toDouble());
    if (value.isArray())
        return std::ranges::all_of(value.toArray(), isFinite);
    if (value.isObject())
        return std::ranges::all_of(value.toObject(), isFinite);
    return !value.isString() || value.toString() != "nan";
}

TEST_F(HostileFiles, AreRefusedOrImportedInPartWithTheirReasonAndNeverSaidToBeDone)
{
    for (const Case& given : allCases()) {
        SCOPED_TRACE(given.name + (" " + given.options.join(' ')).toStdString());
        const int status = run(given);
        EXPECT_EQ(status, given.ends == Ends::Refused ? 1 : 0) << output.toStdString();
        const QJsonObject said = report();
        EXPECT_EQ(said.value("ok"), QJsonValue(given.ends != Ends::Refused));

        std::vector<std::string> messages;
        for (const QJsonValue message : said.value("messages").toArray())
            messages.push_back(message.toString().toStdString());
        // The importer's own lines and at most twenty reasons, each short enough to read.
        EXPECT_LE(messages.size(), 24U);
        for (const std::string& message : messages)
            EXPECT_LT(message.size(), 300U) << message.substr(0, 300);
        std::vector<testing::Matcher<std::string>> parts;
        for (const std::string& part : given.told)
            parts.push_back(HasSubstr(part));
        EXPECT_THAT(messages, Contains(testing::AllOfArray(parts)));
        EXPECT_EQ(std::ranges::count(messages, "Import Done"), given.ends == Ends::Done ? 1 : 0);
        EXPECT_EQ(std::ranges::count(messages, "Import Done Partially"), given.ends == Ends::Partial ? 1 : 0);

        const QJsonArray pieces = said.value("pieces").toArray();
        if (given.pieces >= 0) {
            EXPECT_EQ(pieces.size(), given.pieces);
        }
        for (const QJsonValue piece : pieces)
            EXPECT_EQ(piece.toObject().value("sizes").toArray().size(), given.sizes);
        EXPECT_TRUE(isFinite(pieces));
    }
}

/// Where in a sample each of its keywords or command letters stands, one place of each, chosen by the seed.
std::vector<qsizetype> keywordPlaces(const QByteArray& sample, const QRegularExpression& keyword, unsigned seed)
{
    std::map<QString, std::vector<qsizetype>> places;
    for (const QRegularExpressionMatch& found : keyword.globalMatch(QString::fromLatin1(sample)))
        places[found.captured(1)].push_back(found.capturedStart(1));
    std::mt19937 random(seed);
    std::vector<qsizetype> chosen;
    for (const auto& [word, at] : places)
        chosen.push_back(at[random() % at.size()]);
    return chosen;
}

TEST_F(HostileFiles, WithAKeywordChangedByOneByteAreReadAsTheCleanFileOrSayWhere)
{
    // Text roads name the line or byte; an archive names the entry, or says that its directory is at fault.
    const QRegularExpression inText("(line|byte) [0-9]+");
    const QRegularExpression inArchive("entry|directory|archive");
    struct Road {
        Written sample;
        QStringList options;
        QRegularExpression keyword;
        const QRegularExpression& place;
        std::vector<Written> beside = {};
    };
    QByteArray std = hostCase("b19-std-command-byte-flipped.std");
    std[144] = '\x0F';
    const Road roads[] = {
        {{"t-shirt.dxf", example("t-shirt.dxf")},
         {},
         QRegularExpression("(?:^|\n)  0\n([A-Z]+)\n"),
         inText,
         {{"t-shirt.rul", example("t-shirt.rul")}}},
        {{"basic.dxf", example("t-shirt.dxf")},
         {"--format", "DXF-Basic"},
         QRegularExpression("SECTION\n  2\n([A-Z]+)\n"),
         inText},
        {{"t-shirt.plt", example("t-shirt.plt")}, {}, QRegularExpression("(?:^|[;\n])([A-Z]{2})"), inText},
        {{"knife.txt", QByteArray(hostCase("b18-cut-M14-garbled.txt")).replace("\xF2", "M")},
         {"--format", "Cut File ANSI"},
         QRegularExpression("(?:^|\\*)([A-Z][0-9]*)"),
         inText},
        {{"strokes.std", std}, {}, QRegularExpression("(?:^|[\\s\\S]{14})(\x0F\x0E)"), inText},
        {{"bodice.zip", example("gerber/bodice.zip")},
         {},
         QRegularExpression("(PK\x01\x02|PK\x03\x04|PK\x05\x06)"),
         inArchive},
    };
    for (const Road& road : roads) {
        const auto import = [&](const QByteArray& bytes) {
            std::vector<Written> files{{road.sample.as, bytes}};
            files.insert(files.end(), road.beside.begin(), road.beside.end());
            return run({"", files, road.options, Ends::Done, {}});
        };
        ASSERT_EQ(import(road.sample.bytes), 0) << road.sample.as.toStdString();
        const QJsonValue clean = report().value("pieces");
        for (const unsigned seed : {1u, 2u}) {
            for (const qsizetype at : keywordPlaces(road.sample.bytes, road.keyword, seed)) {
                QByteArray changed = road.sample.bytes;
                const qsizetype which = at + seed % 2;
                const char into[] = {'?', 'x', '\xC2', '0'};
                changed[which] = changed[which] == into[seed % 4] ? '#' : into[seed % 4];
                SCOPED_TRACE(road.sample.as.toStdString() + " byte " + std::to_string(which) + " " +
                             changed.mid(at, 4).toStdString());
                const int status = import(changed);
                const QJsonObject said = report();
                QStringList messages;
                for (const QJsonValue message : said.value("messages").toArray())
                    messages.push_back(message.toString());
                const bool placed =
                    std::ranges::any_of(messages, [&](const QString& m) { return m.contains(road.place); });
                if (messages.contains("Import Done"))
                    EXPECT_EQ(said.value("pieces"), clean) << messages.join('\n').toStdString();
                else if (messages.contains("Import Done Partially"))
                    EXPECT_TRUE(placed) << messages.join('\n').toStdString();
                else
                    EXPECT_TRUE(status == 1 && placed) << messages.join('\n').toStdString();
            }
        }
    }
}

TEST_F(HostileFiles, ThatAreNoFilesAreNotRead)
{
    // A pipe would wait for ever, and a device of zeros would fill the memory.
    ASSERT_EQ(mkfifo(QFile::encodeName(folder.filePath("pipe.dxf")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link("/dev/zero", folder.filePath("zero.dxf")));
    ASSERT_TRUE(QDir(folder.path()).mkdir("folder.dxf"));
    for (const char* name : {"pipe.dxf", "zero.dxf", "folder.dxf"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(run({name, {}, {"--format", "DXF-Basic"}, Ends::Refused, {}}), 1);
        EXPECT_THAT(output.toStdString(), HasSubstr("It is no file but a folder, a device or a pipe"));
        EXPECT_EQ(report().value("ok"), QJsonValue(false));
    }
}

TEST_F(HostileFiles, AreOpenedByTheBytesOfTheirNames)
{
    // "café.plt" written in Latin-1, a name that no UTF-8 decoding keeps.
    const QByteArray name = folder.path().toUtf8() + "/caf\xE9.plt";
    const QByteArray plot = example("t-shirt.plt");
    const int handle = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(handle, 0);
    ASSERT_EQ(::write(handle, plot.constData(), plot.size()), plot.size());
    ::close(handle);
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // The shell hands the program the name's own bytes.
    process.start("/bin/sh", {"-c", "exec \"$0\" --batch \"$1/$(printf 'caf\\351.plt')\"",
                              QCoreApplication::applicationDirPath() + "/orvel", folder.path()});
    ASSERT_TRUE(process.waitForFinished(120'000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAll().toStdString();
}

} // namespace
} // namespace OrvelSystem::Testing
