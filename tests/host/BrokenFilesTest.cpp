// Damaged and odd files of every format, each imported by the real program in a batch run: nothing is imported, or
// only what the format keeps of a file that breaks off, and the user is told what was wrong and where, in few
// enough lines to read.
#include "support/DxfText.h"
#include "support/ForeignFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace OrvelSystem::Testing {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::HasSubstr;

struct Case {
    const char* name;
    QByteArray bytes;
    /// Each of these stands in one message: what was wrong, and where.
    std::vector<std::string> told;
    std::vector<TestFile> beside = {};
    QStringList options = {};
    /// What was whole before the damage is imported.
    bool partial = false;
};

QByteArray flipped(QByteArray bytes, qsizetype offset, char bit)
{
    bytes[offset] = static_cast<char>(bytes[offset] ^ bit);
    return bytes;
}

/// 40 by 60, graded at one corner.
std::vector<IbaRecord> ibaRectangle()
{
    return {{{{0, 0}}}, {.positions = {{4000, 0}}, .deltas = {{-200, 0}, {200, 0}}}, {{{4000, 6000}}}, {{{0, 6000}}}};
}

/// A stroke of an STD plot: its group, then its two ends.
QByteArray stdStroke(QPoint from, QPoint to)
{
    QByteArray bytes("\x0F\x0E\x00\x00", 4);
    for (const QPoint end : {from, to}) {
        for (const auto& [value, width] : {std::pair{end.x(), 4}, std::pair{end.y(), 2}})
            for (int shift = 8 * (width - 1); shift >= 0; shift -= 8)
                bytes += static_cast<char>(value >> shift & 0xFF);
    }
    return bytes;
}

QByteArray dxfSquare()
{
    using namespace Dxf;
    return file(block("FRONT", polyline(1, rectangle(10, 10), 1) + text("SIZE: M", {1, 1})));
}

std::vector<Case> cases()
{
    const QByteArray iba = ibaFile(ibaRectangle());
    std::vector<IbaRecord> badKind = ibaRectangle();
    badKind[1].kind = 9;
    std::vector<IbaRecord> noPosition = ibaRectangle();
    noPosition[2].positions.clear();
    const QByteArray entry = gerberPiece({.outline = {{{0, 0}}, {{9, 0}}, {{9, 9}}, {{0, 9}}}});
    const QByteArray archive = zipArchive({{"a.tmp", entry}});
    const QByteArray dxf = dxfSquare();
    const qsizetype section = dxf.indexOf("SECTION");
    const QByteArray vet = vetFile({{"FRONT"}});
    std::vector<VetArticle> manyArticles;
    for (int i = 0; i < 30; ++i)
        manyArticles.push_back({"P" + QByteArray::number(i)});

    return {
        {"kind.iba", ibaFile(badKind), {"\"kind.iba\"", "point record 2", "kind of grading 9", "error 2"}},
        {"position.iba", ibaFile(noPosition), {"\"position.iba\", point record 3: a record has no position (error 4)"}},
        {"cut.iba", iba.left(110), {"\"cut.iba\"", "ends at byte 110, before a point record", "error 1002"}},
        // Records a byte apart could otherwise each claim the same thousands of deltas.
        {"overlap.iba",
         QByteArray(iba).replace(98, 2, "\xFF\xFF"),
         {"\"overlap.iba\", byte 74: a point record claims more deltas than it holds (error 1002)"}},
        {"flipped.iba", flipped(iba, 2, 0x40), {"\"flipped.iba\", point record 1", "error 4"}},
        {"bad.zip", "This is no archive.", {"\"bad.zip\"", "no zip archive"}},
        {"notes.zip", zipArchive({{"notes.txt", "Spring line"}}), {"\"notes.zip\"", "no piece entry"}},
        {"cut.zip", archive.left(archive.size() / 2), {"\"cut.zip\"", "zip archive"}},
        {"flipped.zip", flipped(archive, 30 + 5 + 20, 0x10), {"\"flipped.zip\"", "entry \"a.tmp\"", "zip error"}},
        {"long.zip",
         zipArchive({{"a.tmp", QByteArray(entry).replace(46, 4, QByteArray::fromHex("00ffff7f"))}}),
         {"entry \"a.tmp\", byte 46", "more than the entry holds"}},
        {"empty.vet", vetFile(std::vector<VetArticle>(30000)), {"failed to open", ".IBA", "(30000 times)"}},
        {"many.vet", vetFile(manyArticles), {"... and 41 further reasons."}},
        // Its first article breaks off in the middle of the piece's name.
        {"cut.vet", vet.left(16 + 4), {"\"cut.vet\", byte 16: the file breaks off"}, {{"FRONT.IBA", iba}}},
        {"flipped.vet", flipped(vet, 16 + 2 + 1, 0x01), {".IBA\"", "no such file (error 2)"}, {{"FRONT.IBA", iba}}},
        {"blank.dxf", QByteArray(dxf).insert(section + 7, ' '), {"\"blank.dxf\", line 2", "ends in a blank"}},
        {"cut.dxf", dxf.left(20), {"\"cut.dxf\", line 4", "the file ends"}},
        {"late-cut.dxf", dxf.left(dxf.size() / 2), {"\"late-cut.dxf\", line", "the file ends"}, {}, {}, true},
        {"flipped.dxf", flipped(dxf, section + 6, 0x20), {"\"flipped.dxf\", line 2", "small letters"}},
        {"scale.dxf", dxf, {"makes every length 0"}, {}, {"--scale", "0.0000001"}},
        // A plot has no length of its own, so only a command that the end of the file breaks shows the cut.
        {"cut.plt", "IN;PU0,0;PD2000,0,4000,0,40", {"\"cut.plt\", byte 27", "cut off"}, {}, {}, true},
        {"cut.std",
         stdStroke({0, 0}, {400, 0}) + stdStroke({400, 0}, {400, 600}).chopped(3),
         {"\"cut.std\", byte 29", "cut off"},
         {},
         {},
         true},
        {"cut.txt",
         "N1*X0Y0*M14*X500Y0*X500Y500*X0Y5",
         {"\"cut.txt\", byte 32", "cut off"},
         {},
         {"--format", "Cut File ANSI"},
         true},
    };
}

struct BrokenFiles : testing::Test {
    int run(const Case& given)
    {
        const auto write = [&](const QString& name, const QByteArray& bytes) {
            QFile file(folder.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        };
        write(given.name, given.bytes);
        for (const auto& [name, bytes] : given.beside)
            write(name, bytes);
        QProcess process;
        process.setWorkingDirectory(folder.path());
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QCoreApplication::applicationDirPath() + "/orvel",
                      QStringList{"--batch", given.name, "--report", "report.json"} + given.options);
        EXPECT_TRUE(process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit);
        output = process.readAll();
        return process.exitCode();
    }

    QJsonObject report() const
    {
        QFile file(folder.filePath("report.json"));
        return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
    }

    QTemporaryDir folder;
    QByteArray output;
};

TEST_F(BrokenFiles, SayWhatWasWrongAndWhereAndImportNothing)
{
    for (const Case& given : cases()) {
        SCOPED_TRACE(given.name);
        EXPECT_EQ(run(given), given.partial ? 0 : 1) << output.toStdString();
        const QJsonObject said = report();
        EXPECT_EQ(said.value("ok"), QJsonValue(given.partial));
        EXPECT_EQ(said.value("pieces").toArray().isEmpty(), !given.partial);

        std::vector<std::string> messages;
        for (const QJsonValue message : said.value("messages").toArray())
            messages.push_back(message.toString().toStdString());
        // The importer's own lines, and at most twenty reasons.
        EXPECT_LE(messages.size(), 24U);
        std::vector<testing::Matcher<std::string>> parts;
        for (const std::string& part : given.told)
            parts.push_back(HasSubstr(part));
        EXPECT_THAT(messages, Contains(testing::AllOfArray(parts)));
        EXPECT_EQ(std::ranges::count(messages, "Import Done Partially"), given.partial ? 1 : 0);
        // The batch prints them too.
        EXPECT_THAT(output.toStdString(), HasSubstr(given.told.front()));
    }
}

} // namespace
} // namespace OrvelSystem::Testing
