#include "Gerber/GerberParser.h"

#include "Building/ImportStatus.h"
#include "Building/SizeRange.h"
#include "Gerber/PieceConversion.h"
#include "Gerber/PieceEntry.h"
#include "garmentry/model/Document.h"
#include "mainstay/OrvelApplication.h"
#include "mainstay/Output.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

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

/// How much of an entry is read at a time.
constexpr qint64 kChunk = 1 << 16;

/// Reads bit by bit, because neither the entry nor the archive can be trusted to know how much there is.
std::optional<QByteArray> readExactly(QIODevice& entry, qint64 length)
{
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
    m_path = path;
    m_zip.setZipName(path);
    if (!m_zip.open(QuaZip::mdUnzip)) {
        // An archive of no entry is its closing record alone, which the unzipping library does not take.
        if (readWithoutDirectory())
            return true;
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

bool GerberParser::readWithoutDirectory()
{
    // An archive cut off, or whose directory at its end is damaged, still holds the entries in front of it.
    QFile file(m_path);
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (!bytes.startsWith(QByteArrayView("PK\x03\x04")))
        return false;
    LocalEntries local = readLocalEntries(bytes, kLongestBody);
    if (local.entries.empty())
        return false;
    Building::addLoss(m_path, atByte(static_cast<std::size_t>(local.endsAt)),
                      tr("no whole entry of the archive begins here, and its directory is cut off or damaged (zip "
                         "error %1), so only the entries before it were read")
                          .arg(m_zip.getZipError()));
    m_local = std::move(local);
    return true;
}

bool GerberParser::parse(Document& document, std::vector<converterpiece>& records, GradingNest& nest)
{
    // Where the directory cannot give even the first entry, the entries' own headers may.
    if (!m_local && !parseSummary(document) && !m_local)
        return false;
    if (m_local) {
        for (LocalEntry& local : m_local->entries) {
            if (!local.damage.isEmpty()) {
                m_leftOut.insert(local.name);
                Building::addLoss(m_path, entryNamed(local.name), local.damage);
                continue;
            }
            QBuffer entry(&local.data);
            entry.open(QIODevice::ReadOnly);
            parseEntry(local.name, entry, local.data.size(), [] { return QString(); });
        }
    } else {
        // A damaged entry leaves only itself out.
        int entries = 0;
        do {
            parseCurrentEntry();
            ++entries;
        } while (m_zip.goToNextFile());
        // The directory ends before the last entry that its closing record counts where one of its records is
        // damaged: the entries from there on cannot be found.
        if (entries < m_zip.getEntriesCount())
            Building::addLoss(m_zip.getZipName(), {},
                              tr("the archive's directory counts %1 entries, but only %2 of them can be found in "
                                 "it, so the others were left out")
                                  .arg(m_zip.getEntriesCount())
                                  .arg(entries));
    }
    sayMissingPieces();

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
        if (readWithoutDirectory())
            return false;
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
        m_leftOut.insert(m_zip.getCurrentFileName());
        Building::addLoss(
            m_zip.getZipName(), entryNamed(m_zip.getCurrentFileName()),
            tr("the entry cannot be unpacked (zip error %1), so it was left out").arg(entry.getZipError()));
        return;
    }
    parseEntry(entry.getActualFileName(), entry, entry.usize(), [&entry] {
        // The checksum is checked only once the whole entry is read: a record of no kind that the reader takes, as
        // damaged data may make of it, stops the reading early.
        for (qint64 left = std::min(entry.usize(), kLongestBody); left > 0 && !entry.atEnd();) {
            const QByteArray rest = entry.read(std::min(left, kChunk));
            if (rest.isEmpty())
                break;
            left -= rest.size();
        }
        const int readError = entry.getZipError();
        // Damaged data may also unpack to fewer bytes than the entry holds, and then its checksum is not checked.
        const bool whole = entry.pos() == entry.usize() || entry.usize() > kLongestBody;
        entry.close();
        if (readError != UNZ_OK)
            return tr("the entry's data is damaged (zip error %1), so it was left out").arg(readError);
        if (!whole)
            return tr("the entry's data is damaged: it unpacks to fewer bytes than the archive gives it, so it was "
                      "left out");
        return entry.getZipError() == UNZ_OK
                   ? QString()
                   : tr("the entry's data is damaged (zip error %1), so it was left out").arg(entry.getZipError());
    });
}

void GerberParser::parseEntry(const QString& name, QIODevice& entry, qint64 size,
                              const std::function<QString()>& damagedData)
{
    // Two entries of one name are one entry written twice: the first is taken.
    if (!m_entryNames.insert(name).second) {
        Building::addLoss(m_path, entryNamed(name),
                          tr("the archive holds an entry of this name twice, so the second was left out"));
        return;
    }
    const std::size_t piecesBefore = m_pieces.size();
    const std::vector<ggtpiece_quantity> quantitiesBefore = m_quantities;
    std::optional<std::pair<QString, QString>> damaged;
    try {
        if (name.endsWith(".tmp", Qt::CaseInsensitive))
            parseRecord(entry, size);
    } catch (const DamagedRecord& damage) {
        const QString where = damage.where(Header::kSize);
        damaged.emplace(where.isEmpty() ? entryNamed(name) : entryNamed(name) + ", " + where,
                        tr("%1, so the entry was left out").arg(damage.reason()));
    }
    // Where the data is damaged, that is what broke the record, and what was read from it cannot be trusted either.
    if (const QString why = damagedData(); !why.isEmpty()) {
        m_pieces.resize(piecesBefore);
        m_quantities = quantitiesBefore;
        damaged.emplace(entryNamed(name), why);
    }
    if (damaged) {
        m_leftOut.insert(name);
        Building::addLoss(m_path, damaged->first, damaged->second);
    }
}

void GerberParser::sayMissingPieces() const
{
    // An entry whose bytes were replaced by others may read as a record of no kind that the reader takes, and so
    // give nothing, while the table still names its piece.
    const auto given = [this](const QString& name) {
        return std::ranges::any_of(
                   m_pieces,
                   [&](const ggtpiece_piece& piece) { return piece.name.compare(name, Qt::CaseInsensitive) == 0; }) ||
               std::ranges::any_of(m_leftOut, [&](const QString& entry) {
                   return QFileInfo(entry).completeBaseName().compare(name, Qt::CaseInsensitive) == 0;
               });
    };
    for (const ggtpiece_quantity& row : m_quantities)
        if (!row.name.isEmpty() && !given(row.name))
            Building::addLoss(m_path, {},
                              tr("the quantity table names the piece %1, but no entry of the archive gives it, so "
                                 "it is missing")
                                  .arg(Building::quoted(row.name)));
}

void GerberParser::parseRecord(QIODevice& entry, qint64 size)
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
    const qint64 holds = size - Header::kSize;
    if (length < 0 || length > std::min(holds, kLongestBody)) {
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
    } else {
        // A table whose data breaks off would give every piece after the break one cut of the default fabric.
        if (!body)
            throw DamagedRecord(tr("the quantity table is cut short"));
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
