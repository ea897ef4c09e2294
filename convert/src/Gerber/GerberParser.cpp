#include "Gerber/GerberParser.h"

#include "Building/ImportStatus.h"
#include "Building/SizeRange.h"
#include "Gerber/PieceConversion.h"
#include "Gerber/PieceEntry.h"
#include "garmentry/model/Document.h"
#include "mainstay/OrvelApplication.h"
#include "mainstay/Output.h"

#include <QFile>

#include <quazipfile.h>

#include <algorithm>
#include <map>
#include <optional>

namespace OrvelSystem {
namespace {

using namespace Converter;

namespace Header {
constexpr std::size_t kName = 21;
constexpr std::size_t kType = 42;
constexpr std::size_t kBodyLength = 46;
constexpr qint64 kSize = 54;
} // namespace Header

constexpr int kQuantityEntry = 12;
constexpr int kPieceEntry = 20;

/// No real piece entry comes near this; a few kilobytes is usual.
constexpr qint64 kLongestBody = 16 << 20;
/// Nor does a whole pattern, of a hundred pieces or so.
constexpr qint64 kMostBodyBytes = 64 << 20;
constexpr std::size_t kMostArchivePositions = 2 * kMostGradedPositions;

/// Reads bit by bit, because neither the entry nor the archive can be trusted to know how much there is.
std::optional<QByteArray> readExactly(QIODevice& entry, qint64 length)
{
    constexpr qint64 kChunk = 1 << 16;
    QByteArray bytes;
    while (bytes.size() < length) {
        const QByteArray chunk = entry.read(std::min(kChunk, length - bytes.size()));
        if (chunk.isEmpty())
            break;
        bytes += chunk;
    }
    if (bytes.size() != length)
        return std::nullopt;
    return bytes;
}

QString tr(const char* text)
{
    return QCoreApplication::translate("GerberParser", text);
}

QString entryNamed(const QString& name)
{
    return tr("entry %1").arg(Building::quoted(name));
}

GradingNest makeNest(const QStringList& names, int base)
{
    std::vector<Building::NamedSize> sizes;
    for (int i = 0; i < names.size(); ++i)
        sizes.push_back({SizeNumber(i), names[i]});
    return Building::makeGradingNest(sizes, base);
}

} // namespace

GerberParser::~GerberParser()
{
    if (!m_zip.isOpen())
        return;
    m_zip.close();
    if (m_zip.getZipError() != UNZ_OK)
        qWarning("GerberProcessor::open: zip.close(): %d", m_zip.getZipError());
}

bool GerberParser::open(const QString& path)
{
    m_zip.setZipName(path);
    if (!m_zip.open(QuaZip::mdUnzip)) {
        // An archive of no entry is its closing record alone, which the unzipping library does not take.
        QFile file(path);
        const bool isEmpty = file.open(QIODevice::ReadOnly) && file.read(4) == QByteArrayView("PK\x05\x06");
        Building::addReason(
            path, {},
            isEmpty ? tr("the archive holds no entry")
                    : tr("the file is no zip archive, or a damaged one (zip error %1)").arg(m_zip.getZipError()),
            InfoLevel::Error);
        return false;
    }
    m_zip.setFileNameCodec("IBM866");
    return true;
}

bool GerberParser::parse(Document& document, std::vector<converterpiece>& records, GradingNest& nest)
{
    if (!parseSummary(document))
        return false;
    // A damaged entry leaves only itself out.
    int entries = 0;
    do {
        parseCurrentEntry();
        ++entries;
    } while (m_zip.goToNextFile());
    // The directory ends before the last entry that its closing record counts where one of its records is damaged:
    // the entries from there on cannot be found.
    if (entries < m_zip.getEntriesCount())
        Building::addLoss(m_zip.getZipName(), {},
                          tr("the archive's directory counts %1 entries, but only %2 of them can be found in it, "
                             "so the others were left out")
                              .arg(m_zip.getEntriesCount())
                              .arg(entries));

    NestSizes sizes;
    if (const ggtpiece_piece* typical = typicalPiece()) {
        sizes = {static_cast<int>(typical->sizes.size()), typical->hasBaseSize() ? typical->base_size : 0};
        nest = makeNest(typical->sizes, sizes.base);
    }
    for (const ggtpiece_piece& piece : m_pieces)
        records.push_back(convertPiece(piece, sizes));
    return true;
}

bool GerberParser::parseSummary(Document& document)
{
    QuaZipFileInfo64 info;
    if (!m_zip.goToFirstFile() || !m_zip.getCurrentFileInfo(&info)) {
        qWarning("GerberParser::parseSummary: getCurrentFileInfo(): %d\n", m_zip.getZipError());
        Building::addReason(
            m_zip.getZipName(), {},
            m_zip.getEntriesCount() == 0
                ? tr("the archive holds no entry")
                : tr("the archive's first entry cannot be read (zip error %1)").arg(m_zip.getZipError()),
            InfoLevel::Error);
        return false;
    }
    SummaryInfo summary;
    summary.dateTime = info.dateTime;
    summary.comment = info.comment;
    summary.version = OrvelApplication::instance()->version();
    document.setSummaryInfo(summary);
    return true;
}

void GerberParser::parseCurrentEntry()
{
    QuaZipFile entry(&m_zip);
    if (!entry.open(QIODevice::ReadOnly)) {
        Building::addLoss(
            m_zip.getZipName(), entryNamed(m_zip.getCurrentFileName()),
            tr("the entry cannot be unpacked (zip error %1), so it was left out").arg(entry.getZipError()));
        return;
    }
    const QString name = entry.getActualFileName();
    const std::size_t piecesBefore = m_pieces.size();
    const std::vector<ggtpiece_quantity> quantitiesBefore = m_quantities;
    std::optional<std::pair<QString, QString>> damaged;
    try {
        if (name.endsWith(".tmp", Qt::CaseInsensitive))
            parseRecord(entry);
    } catch (const DamagedRecord& damage) {
        const QString where = damage.where(Header::kSize);
        damaged.emplace(where.isEmpty() ? entryNamed(name) : entryNamed(name) + ", " + where,
                        tr("%1, so the entry was left out").arg(damage.reason()));
    }
    entry.close();
    // Where the data is damaged, that is what broke the record, and what was read from it cannot be trusted either.
    if (entry.getZipError() != UNZ_OK) {
        m_pieces.resize(piecesBefore);
        m_quantities = quantitiesBefore;
        damaged.emplace(entryNamed(name),
                        tr("the entry's data is damaged (zip error %1), so it was left out").arg(entry.getZipError()));
    }
    if (damaged)
        Building::addLoss(m_zip.getZipName(), damaged->first, damaged->second);
}

void GerberParser::parseRecord(QuaZipFile& entry)
{
    const std::optional<QByteArray> headerBytes = readExactly(entry, Header::kSize);
    if (!headerBytes)
        throw DamagedRecord(tr("the entry is shorter than the header of a record"));
    const ByteCursor header(*headerBytes, std::endian::little);
    const int type = header.at(Header::kType).read<std::uint8_t>();
    if (type != kPieceEntry && type != kQuantityEntry)
        return;

    // The header's word for the length is not trusted: a damaged one must not make the reader unpack gigabytes.
    const qint64 length = header.at(Header::kBodyLength).read<std::int32_t>();
    const qint64 holds = entry.usize() - Header::kSize;
    if (length < 0 || length > std::min(holds, kLongestBody)) {
        if (type == kQuantityEntry)
            return;
        const QString claim = tr("the header gives the piece record %1 bytes").arg(length);
        DamagedRecord damage(length < 0 ? tr("the header gives the piece record a length below 0")
                             : length > holds
                                 ? tr("%1, more than the entry holds").arg(claim)
                                 : tr("%1, far more than any piece (at most %2)").arg(claim).arg(kLongestBody));
        damage.setWhere(atByte(Header::kBodyLength));
        throw damage;
    }
    if (m_bodyBytes + length > kMostBodyBytes)
        throw DamagedRecord(
            tr("the archive's records come to more than %1 bytes, far more than any pattern").arg(kMostBodyBytes));
    m_bodyBytes += length;
    const std::optional<QByteArray> body = readExactly(entry, length);
    if (type == kPieceEntry) {
        if (!body)
            throw DamagedRecord(tr("the piece record is cut short"));
        ggtpiece_piece piece = parsePiece({*body, std::endian::little});
        if (m_gradedPositions + piece.gradedPositions() > kMostArchivePositions)
            throw DamagedRecord(tr("the archive's pieces would hold more than %1 graded positions, far more than "
                                   "any pattern")
                                    .arg(kMostArchivePositions));
        m_gradedPositions += piece.gradedPositions();
        m_pieces.push_back(std::move(piece));
        m_pieces.back().name = decodeText(header.at(Header::kName).readText(kGerberTextWidth));
    } else if (body) {
        if (std::vector<ggtpiece_quantity> rows = parseQuantities({*body, std::endian::little}); !rows.empty())
            m_quantities = std::move(rows);
    }
}

const ggtpiece_piece* GerberParser::typicalPiece() const
{
    struct GradeCount {
        const ggtpiece_piece* first;
        int count = 0;
    };
    std::map<qsizetype, GradeCount> gradeCounts;
    for (const ggtpiece_piece& piece : m_pieces) {
        if (!piece.sizes.isEmpty())
            ++gradeCounts.try_emplace(piece.sizes.size(), GradeCount{&piece}).first->second.count;
    }
    const auto most = std::ranges::max_element(gradeCounts, {}, [](const auto& entry) { return entry.second.count; });
    return most == gradeCounts.end() ? nullptr : most->second.first;
}

} // namespace OrvelSystem
