#include "Gerber/GerberParser.h"

#include "Building/SizeRange.h"
#include "Gerber/PieceConversion.h"
#include "Gerber/PieceEntry.h"
#include "garmentry/model/Document.h"
#include "mainstay/OrvelApplication.h"
#include "mainstay/Output.h"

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
        qWarning("GerberParser::open: %d", m_zip.getZipError());
        return false;
    }
    m_zip.setFileNameCodec("IBM866");
    return true;
}

bool GerberParser::parse(Document& document, std::vector<converterpiece>& records, GradingNest& nest)
{
    if (!parseSummary(document))
        return false;
    do {
        if (!parseCurrentEntry())
            return false;
    } while (m_zip.goToNextFile());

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
        return false;
    }
    SummaryInfo summary;
    summary.dateTime = info.dateTime;
    summary.comment = info.comment;
    summary.version = OrvelApplication::instance()->version();
    document.setSummaryInfo(summary);
    return true;
}

bool GerberParser::parseCurrentEntry()
{
    QuaZipFile entry(&m_zip);
    if (!entry.open(QIODevice::ReadOnly)) {
        qWarning("GerberProcessor::open: file.open(): %d", entry.getZipError());
        return false;
    }
    const QString name = entry.getActualFileName();
    try {
        if (name.endsWith(".tmp", Qt::CaseInsensitive))
            parseRecord(entry);
    } catch (const DamagedRecord&) {
        GetInlineHelp(InfoLevel::Warning) << tr("The damaged entry %1 was left out.").arg(name);
    }
    entry.close();
    if (entry.getZipError() != UNZ_OK) {
        qWarning("GerberProcessor::open: file.close(): %d", entry.getZipError());
        return false;
    }
    return true;
}

void GerberParser::parseRecord(QIODevice& entry)
{
    const std::optional<QByteArray> headerBytes = readExactly(entry, Header::kSize);
    if (!headerBytes)
        throw DamagedRecord();
    const ByteCursor header(*headerBytes, std::endian::little);
    const int type = header.at(Header::kType).read<std::uint8_t>();
    const std::optional<QByteArray> body = readExactly(entry, header.at(Header::kBodyLength).read<std::int32_t>());

    if (type == kPieceEntry) {
        if (!body)
            throw DamagedRecord();
        m_pieces.push_back(parsePiece({*body, std::endian::little}));
        m_pieces.back().name = decodeText(header.at(Header::kName).readText(kGerberTextWidth));
    } else if (type == kQuantityEntry && body) {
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
