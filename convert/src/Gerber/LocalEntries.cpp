#include "Gerber/LocalEntries.h"

#include <QCoreApplication>
#include <QtEndian>

#include <zlib.h>

#include <limits>

namespace OrvelSystem::Converter {
namespace {

constexpr QByteArrayView kLocalHeader("PK\x03\x04", 4);
constexpr QByteArrayView kDataDescriptor("PK\x07\x08", 4);
constexpr qint64 kLocalHeaderSize = 30;
/// Where the fields that the reading needs stand in a local header, from its signature on.
constexpr qint64 kFlagsAt = 6;
constexpr qint64 kMethodAt = 8;
constexpr qint64 kChecksumAt = 14;
constexpr qint64 kPackedSizeAt = 18;
constexpr qint64 kNameLengthAt = 26;
constexpr qint64 kExtraLengthAt = 28;
/// What follows an entry's data where the sizes come after it: the checksum and the two sizes.
constexpr qint64 kDescriptorSize = 12;
constexpr int kStored = 0;
constexpr int kDeflated = 8;
/// The sizes and the checksum follow the data, where the writer did not know them before.
constexpr int kSizesAfterData = 1 << 3;

QString tr(const char* text)
{
    return QCoreApplication::translate("GerberParser", text);
}

template <typename T>
T readAt(const QByteArray& bytes, qint64 at)
{
    return qFromLittleEndian<T>(bytes.constData() + at);
}

/// The entry's data inflated, and how many bytes of the archive it took; nothing where the stream is cut, damaged or
/// unpacks to more than `longest`.
std::optional<std::pair<QByteArray, qint64>> inflated(const QByteArray& archive, qint64 at, qint64 longest)
{
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return std::nullopt;
    const qint64 available = archive.size() - at;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(archive.constData() + at));
    stream.avail_in = static_cast<uInt>(std::min<qint64>(available, std::numeric_limits<uInt>::max()));
    QByteArray out;
    constexpr qint64 kChunk = 1 << 16;
    int status = Z_OK;
    while (status == Z_OK && out.size() <= longest) {
        const qsizetype start = out.size();
        out.resize(start + kChunk);
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + start);
        stream.avail_out = kChunk;
        status = inflate(&stream, Z_NO_FLUSH);
        out.resize(start + kChunk - stream.avail_out);
    }
    const qint64 used = static_cast<qint64>(stream.total_in);
    inflateEnd(&stream);
    if (status != Z_STREAM_END || out.size() > longest)
        return std::nullopt;
    return std::pair{out, used};
}

} // namespace

LocalEntries readLocalEntries(const QByteArray& archive, qint64 longest)
{
    LocalEntries found;
    qint64 at = 0;
    while (at + kLocalHeaderSize <= archive.size() &&
           QByteArrayView(archive).sliced(at, kLocalHeader.size()) == kLocalHeader) {
        const int flags = readAt<quint16>(archive, at + kFlagsAt);
        const int method = readAt<quint16>(archive, at + kMethodAt);
        quint32 checksum = readAt<quint32>(archive, at + kChecksumAt);
        qint64 packed = readAt<quint32>(archive, at + kPackedSizeAt);
        const qint64 nameLength = readAt<quint16>(archive, at + kNameLengthAt);
        const qint64 extraLength = readAt<quint16>(archive, at + kExtraLengthAt);
        const qint64 data = at + kLocalHeaderSize + nameLength + extraLength;
        if (data > archive.size())
            break;
        LocalEntry entry{QString::fromLatin1(archive.mid(at + kLocalHeaderSize, nameLength)), {}, {}};

        if (method == kDeflated) {
            const auto unpacked = inflated(archive, data, longest);
            if (!unpacked)
                break;
            entry.data = unpacked->first;
            packed = unpacked->second;
        } else if (method == kStored && !(flags & kSizesAfterData)) {
            if (data + packed > archive.size())
                break;
            entry.data = archive.mid(data, packed);
        } else {
            // Neither the length of the data nor its form is known, so nothing after it can be found either.
            break;
        }
        qint64 next = data + packed;
        if (flags & kSizesAfterData) {
            // The descriptor's signature is written by some archivers only.
            if (next + kDataDescriptor.size() <= archive.size() &&
                QByteArrayView(archive).sliced(next, kDataDescriptor.size()) == kDataDescriptor)
                next += kDataDescriptor.size();
            if (next + kDescriptorSize > archive.size())
                break;
            checksum = readAt<quint32>(archive, next);
            next += kDescriptorSize;
        }
        const auto computed =
            crc32(0, reinterpret_cast<const Bytef*>(entry.data.constData()), static_cast<uInt>(entry.data.size()));
        if (computed != checksum) {
            entry.data.clear();
            entry.damage = tr("the entry's data is damaged (its checksum does not match), so it was left out");
        }
        found.entries.push_back(std::move(entry));
        at = next;
    }
    found.endsAt = at;
    return found;
}

} // namespace OrvelSystem::Converter
