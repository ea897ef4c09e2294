// One sample of every road, cut at each of its structural boundaries and at places that a seed chooses, and changed by
// one byte at such places. Each import either gives only what the whole file gives, and all that the file held
// before a shorter cut, or ends "Import Done Partially" saying where, or is refused with its reason.
#include "garmentry/model/Document.h"
#include "host/Report.h"
#include "support/Import.h"

#include "HostFiles.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <string>

namespace OrvelSystem::Testing {
namespace {

/// How many structural boundaries of each road are cut at, spread over the file, and how many places besides.
constexpr std::size_t kBoundaries = 24;
constexpr std::size_t kSeededPlaces = 12;
/// How many bytes of each road are changed.
constexpr std::size_t kChangedBytes = 16;
constexpr unsigned kSeeds[] = {47, 48, 49};

struct Road {
    TestFile sample;
    ImportRequest request;
    /// Where a cut leaves whole units of the file behind it: after a section, a block, a command, a record or an
    /// entry.
    std::vector<qsizetype> boundaries;
    /// The bytes that carry the file's structure or its numbers, rather than free text such as a name: a change of
    /// one of these is damage that a reader can see.
    std::vector<qsizetype> structure;
    /// The file beside the sample whose bytes are changed instead of the sample's, if any.
    QString changeBeside = {};
};

std::vector<qsizetype> after(const QByteArray& bytes, const QRegularExpression& unit)
{
    std::vector<qsizetype> places;
    for (const QRegularExpressionMatch& found : unit.globalMatch(QString::fromLatin1(bytes)))
        places.push_back(found.capturedEnd());
    return places;
}

/// Every byte of what the pattern matches, or of its first group where it has one.
std::vector<qsizetype> within(const QByteArray& bytes, const QRegularExpression& part)
{
    std::vector<qsizetype> places;
    const int group = part.captureCount() > 0 ? 1 : 0;
    for (const QRegularExpressionMatch& found : part.globalMatch(QString::fromLatin1(bytes)))
        for (qsizetype at = found.capturedStart(group); at < found.capturedEnd(group); ++at)
            places.push_back(at);
    return places;
}

std::vector<qsizetype> every(qsizetype step, qsizetype size)
{
    std::vector<qsizetype> places;
    for (qsizetype at = step; at < size; at += step)
        places.push_back(at);
    return places;
}

/// Each piece as a text, wherever the layout put it: its name, and each size's name and lines, from the corner of
/// the first size's outline, to a hundredth of a millimetre. A frame element likewise.
std::multiset<std::string> contentsOf(const QJsonObject& report)
{
    std::multiset<std::string> all;
    const auto rounded = [](double value) { return std::to_string(std::lround(value * 1000)); };
    for (const QJsonValue value : report["pieces"].toArray()) {
        const QJsonObject piece = value.toObject();
        double x = 1e300;
        double y = 1e300;
        for (const QJsonValue outline : piece["sizes"][0]["outlines"].toArray())
            for (const QJsonValue vertex : outline.toArray()) {
                x = std::min(x, vertex[0].toDouble());
                y = std::min(y, vertex[1].toDouble());
            }
        if (x == 1e300)
            x = y = 0;
        std::string text = piece["name"].toString().toStdString() + " base " + piece["base"].toString().toStdString();
        const std::function<void(const QJsonValue&)> add = [&](const QJsonValue& part) {
            if (part.isArray() && part.toArray().size() == 2 && part[0].isDouble())
                text += " " + rounded(part[0].toDouble() - x) + "," + rounded(part[1].toDouble() - y);
            else if (part.isArray())
                for (const QJsonValue each : part.toArray())
                    add(each);
            else if (part.isObject())
                for (const QString& key : part.toObject().keys()) {
                    text += " " + key.toStdString() + ":";
                    add(part[key]);
                }
            else
                text += " " + part.toVariant().toString().toStdString();
        };
        add(piece["sizes"]);
        add(piece["texts"]);
        all.insert(text);
    }
    for (const QJsonValue set : report["frameSets"].toArray())
        for (const QJsonValue element : set["elements"].toArray())
            all.insert(QJsonDocument(element.toObject()).toJson(QJsonDocument::Compact).toStdString());
    return all;
}

/// The outlines of the pieces that have one, each in every size, wherever the layout put the piece: a plot cut in the
/// middle of an outline leaves its strokes as lines of their own, and marks and names drawn after an outline are not
/// yet there, but a whole outline is the piece's.
std::multiset<std::string> outlinesOf(const QJsonObject& report)
{
    QJsonObject only;
    QJsonArray pieces;
    for (const QJsonValue value : report["pieces"].toArray()) {
        if (value["sizes"][0]["outlines"].toArray().isEmpty())
            continue;
        QJsonArray sizes;
        for (const QJsonValue size : value["sizes"].toArray())
            sizes.append(QJsonObject{{"outlines", size["outlines"]}});
        pieces.append(QJsonObject{{"sizes", sizes}});
    }
    only["pieces"] = pieces;
    only["frameSets"] = report["frameSets"];
    return contentsOf(only);
}

struct Outcome {
    bool ok;
    QStringList messages;
    std::multiset<std::string> contents;
    std::multiset<std::string> outlines;

    bool done() const { return ok && messages.contains("Import Done"); }
    bool partial() const { return ok && messages.contains("Import Done Partially"); }
    /// Whether a message says where in the file it was.
    bool placed() const
    {
        static const QRegularExpression kPlace("(line|byte) [0-9]+|entry \"|\\.IBA\"|directory|quantity table",
                                               QRegularExpression::CaseInsensitiveOption);
        return std::ranges::any_of(messages, [](const QString& message) { return message.contains(kPlace); });
    }
    /// Whether a refusal gives a reason beside the import's own words for having failed.
    bool reasoned() const
    {
        static const QStringList kOwnWords{"Now Importing, Please Wait...", "Error Parsing File",
                                           "Error Processing File",         "Error Converting File",
                                           "Error Parsing DXF File",        "Error Processing DXF File"};
        return !ok &&
               std::ranges::any_of(messages, [](const QString& message) { return !kOwnWords.contains(message); });
    }
};

Outcome import(const Road& road, const QByteArray& bytes)
{
    ImportRequest request = road.request;
    request.into = std::make_shared<Document>();
    const ImportResult result = importBytes(road.sample.name, bytes, request);
    const QJsonObject report =
        QJsonDocument::fromJson(jsonReport(result.ok, result.messages, *result.document)).object();
    return {result.ok, result.messages, contentsOf(report), outlinesOf(report)};
}

bool within(const std::multiset<std::string>& part, const std::multiset<std::string>& whole)
{
    return std::ranges::includes(whole, part);
}

std::vector<Road> roads()
{
    const QByteArray dxf = example("t-shirt.dxf");
    const QByteArray plot = example("t-shirt.plt");
    QByteArray strokes = hostCase("b19-std-command-byte-flipped.std");
    strokes[144] = '\x0F';
    const QByteArray knife = QByteArray(hostCase("b18-cut-M14-garbled.txt")).replace("\xF2", "M");
    const QByteArray cutFile = "H1*G71*" + knife.left(knife.indexOf("M0*")) +
                               "N2*X2000Y0*M15*M14*X2600Y0*X2600Y600*X2000Y600*X2000Y0*M15*M31*X2100Y100*BACK*M0*";
    const QByteArray zip = example("gerber/bodice.zip");
    const QByteArray vet = example("lectra/SKIRT.vet");
    const QByteArray iba = example("lectra/FRONT.IBA");
    const QByteArray frames = example("t-shirt-frames.txt");
    const std::vector<TestFile> skirt{
        {"FRONT.IBA", iba}, {"BACK.IBA", example("lectra/BACK.IBA")}, {"POCKET.IBA", example("lectra/POCKET.IBA")}};
    std::vector<qsizetype> zipParts;
    std::vector<qsizetype> signatures;
    for (const QByteArray signature : {"PK\x03\x04", "PK\x01\x02", "PK\x05\x06"})
        for (qsizetype at = zip.indexOf(signature); at >= 0; at = zip.indexOf(signature, at + 1)) {
            zipParts.push_back(at);
            for (qsizetype i = 0; i < 4; ++i)
                signatures.push_back(at + i);
        }
    std::ranges::sort(zipParts);
    // The deflated data of the entries, which their checksums guard, lies between the headers.
    const std::vector<qsizetype> deflated =
        within(zip, QRegularExpression("PK\x03\x04[\\s\\S]{26}[^P]*?([\\s\\S]+?)PK"));
    signatures.insert(signatures.end(), deflated.begin(), deflated.end());
    // Group codes, keywords and numbers of a DXF file; a text's words are free.
    const QRegularExpression dxfStructure("(?:^|\n)( *[0-9]+\n(?:[A-Z]+|-?[0-9.]+)\n)");
    // The two bytes that begin each command group of an STD plot.
    std::vector<qsizetype> groups;
    for (qsizetype at = 0; at + 16 <= strokes.size(); at += 16)
        groups.insert(groups.end(), {at, at + 1});
    // The size series of an IBA's header, which the other pieces of its variant share.
    std::vector<qsizetype> series;
    for (qsizetype at = 58; at < 70; ++at)
        series.push_back(at);
    return {
        {{"t-shirt.dxf", dxf},
         {.beside = {{"t-shirt.rul", example("t-shirt.rul")}}},
         after(dxf, QRegularExpression("\n  0\n(SECTION|ENDSEC|BLOCK|ENDBLK|EOF)\n")),
         within(dxf, dxfStructure)},
        {{"plain.dxf", dxf},
         {.format = "DXF-Basic"},
         after(dxf, QRegularExpression("\n  0\n(SECTION|ENDSEC|EOF)\n")),
         within(dxf, dxfStructure)},
        // The pen commands and their coordinates; a label's words are free.
        {{"t-shirt.plt", plot},
         {},
         after(plot, QRegularExpression(";\n")),
         within(plot, QRegularExpression("(P[UD][-0-9,]*)"))},
        {{"knife.txt", cutFile},
         {.format = "Cut File ANSI"},
         after(cutFile, QRegularExpression("M1[45]\\*")),
         within(cutFile, QRegularExpression("[NXYM0-9]"))},
        {{"strokes.std", strokes}, {}, every(16, strokes.size()), groups},
        {{"bodice.zip", zip}, {}, zipParts, signatures},
        {{"SKIRT.vet", vet}, {.beside = skirt}, every(40, vet.size()), {}},
        {{"FRONT.IBA", iba}, {}, every(64, iba.size()), {}},
        // Through its variant, whose other pieces tell whether the size series is the right one.
        {{"SKIRT.vet", vet}, {.beside = skirt}, {}, series, "FRONT.IBA"},
        {{"frames.txt", frames},
         {.format = "Frame"},
         after(frames, QRegularExpression("\n")),
         within(frames, QRegularExpression("[0-9.:]"))},
    };
}

/// `count` of the places, spread over them from a start that the seed chooses.
std::vector<qsizetype> spread(const std::vector<qsizetype>& places, std::size_t count, unsigned seed)
{
    std::vector<qsizetype> chosen;
    if (places.empty())
        return chosen;
    const std::size_t step = std::max<std::size_t>(1, places.size() / count);
    for (std::size_t i = std::mt19937(seed)() % step; i < places.size() && chosen.size() < count; i += step)
        chosen.push_back(places[i]);
    return chosen;
}

TEST(DamagedFiles, CutAnywhereGiveWhatCameBeforeTheCutOrSayWhere)
{
    for (const unsigned seed : kSeeds)
        for (const Road& road : roads()) {
            if (road.boundaries.empty())
                continue;
            const Outcome whole = import(road, road.sample.bytes);
            ASSERT_TRUE(whole.done()) << road.sample.name.toStdString() << whole.messages.join('\n').toStdString();
            std::vector<qsizetype> cuts = spread(road.boundaries, kBoundaries, seed);
            std::mt19937 random(seed);
            for (std::size_t i = 0; i < kSeededPlaces; ++i)
                cuts.push_back(static_cast<qsizetype>(random() % road.sample.bytes.size()));
            std::ranges::sort(cuts);
            // What a cut that is said to be done gives of whole outlines grows with the cut, and is part of what the
            // whole file gives.
            std::multiset<std::string> before;
            for (const qsizetype end : cuts) {
                SCOPED_TRACE(road.sample.name.toStdString() + " cut at byte " + std::to_string(end));
                const Outcome cut = import(road, road.sample.bytes.left(end));
                const std::string said = cut.messages.join('\n').toStdString();
                if (cut.done()) {
                    EXPECT_TRUE(within(cut.outlines, whole.outlines)) << said;
                    EXPECT_TRUE(within(before, cut.outlines)) << said;
                    before = cut.outlines;
                } else {
                    EXPECT_TRUE(cut.partial() ? cut.placed() : cut.reasoned()) << said;
                }
            }
        }
}

TEST(DamagedFiles, ChangedByOneByteGiveTheWholeFileOrSayWhere)
{
    // Bytes that stand for no number, keyword or group code.
    const char into[] = {'?', '\xC2', '\xFF', '\0'};
    for (const unsigned seed : kSeeds)
        for (const Road& road : roads()) {
            if (road.structure.empty())
                continue;
            const Outcome whole = import(road, road.sample.bytes);
            for (const qsizetype at : spread(road.structure, kChangedBytes, seed)) {
                const auto change = [&](QByteArray bytes) {
                    const char byte = into[at % std::size(into)];
                    bytes[at] = bytes[at] == byte ? '#' : byte;
                    return bytes;
                };
                SCOPED_TRACE(road.sample.name.toStdString() + " byte " + std::to_string(at) + " changed");
                Road changed = road;
                QByteArray bytes = road.sample.bytes;
                if (road.changeBeside.isEmpty())
                    bytes = change(bytes);
                for (TestFile& file : changed.request.beside)
                    if (file.name == road.changeBeside)
                        file.bytes = change(file.bytes);
                const Outcome result = import(changed, bytes);
                const std::string said = result.messages.join('\n').toStdString();
                if (result.done())
                    EXPECT_EQ(result.contents, whole.contents) << said;
                else
                    EXPECT_TRUE(result.partial() ? result.placed() : result.reasoned()) << said;
            }
        }
}

} // namespace
} // namespace OrvelSystem::Testing
