/*
 * Decodes the big-endian bytes of an IBA file into an iba_file. The header comes first, then the
 * point records, the extra records and the coordinate records; this order is needed because the
 * end of one part tells where the next begins. While it reads, IbaReader notes the step and the
 * offset of the record at hand. When decoding fails, iba_file_load turns these into the last error
 * and the last problem, which callers fetch separately.
 */
#include "Lectra/IbaFile.h"

#include "Lectra/LectraBytes.h"

#include <QCoreApplication>

#include <algorithm>

namespace OrvelSystem::Converter {
namespace {

constexpr std::size_t kWord = 2;
constexpr std::size_t kPair = 4;

namespace Header {
// Where the header keeps the offset of the length word that closes the last point record. The
// extra records begin directly after that word.
constexpr std::size_t kLastLengthWord = 2;
constexpr std::size_t kName = 6;
constexpr std::size_t kDescription = 26;
constexpr std::size_t kDescriptionWidth = 31;
constexpr std::size_t kSeries = kHeaderSeriesOffset;
constexpr std::size_t kSize = 74;
} // namespace Header

/// Point records and grade records begin alike.
namespace Record {
constexpr std::size_t kLink = 2;
constexpr std::size_t kType = 4;
constexpr std::size_t kDeltas = 6;
constexpr std::size_t kAttributeAfterDeltas = 1;
constexpr std::size_t kCodeAfterDeltas = 5;
// The top bit of the link. Read as a signed word, such a link is negative, which is how
// readExtraGrading recognises it.
constexpr std::size_t kIsLast = 0x8000;
} // namespace Record

namespace Extra {
constexpr std::size_t kDataLength = 2;
constexpr std::size_t kData = 4;
constexpr int kGrading = 4;
constexpr int kSizeTable = 6;
constexpr std::size_t kMostGradings = 2;
constexpr std::size_t kGradingNameWidth = 4;
constexpr std::size_t kTableNameWidth = 6;
constexpr std::size_t kRecordsAfterSeries = 16;
} // namespace Extra

IbaError lastError = IbaError::None;
// The next load clears this, so it has to be fetched before another file is opened.
IbaProblem lastProblem;

QString tr(const char* text)
{
    return QCoreApplication::translate("Converter", text);
}

/// The part of the file that each step reads, for the user.
QString recordOf(IbaError step)
{
    switch (step) {
    case IbaError::PointRecord:
        return tr("a point record");
    case IbaError::TooManyGradings:
        return tr("the further gradings");
    case IbaError::CoordRecord:
        return tr("the coordinate records");
    case IbaError::ExtraGrading:
        return tr("a further grading");
    case IbaError::SizeTable:
        return tr("the table of size names");
    case IbaError::Memory:
    case IbaError::None:
        break;
    }
    return tr("the file");
}

/// How many items fit into a length, of which `overhead` bytes are something else.
std::size_t itemsIn(std::size_t length, std::size_t overhead, std::size_t width)
{
    // The test comes first because the unsigned subtraction would wrap round to a huge count. With
    // an overhead of 6 and a width of 4, a length of 14 gives 2 items, a length of 4 gives none,
    // and a remainder is dropped.
    return length < overhead ? 0 : (length - overhead) / width;
}

std::vector<Point2D> readPairs(ByteCursor& cursor, std::size_t count)
{
    // The count comes from the file, so it is put to the cursor before memory is taken for it.
    cursor.require(count, kPair);
    std::vector<Point2D> pairs(count);
    for (Point2D& pair : pairs) {
        pair.x = cursor.read<std::int16_t>();
        pair.y = cursor.read<std::int16_t>();
    }
    return pairs;
}

std::vector<QByteArray> readNames(ByteCursor& cursor, std::size_t count, std::size_t width)
{
    cursor.require(count, width);
    std::vector<QByteArray> names(count);
    for (QByteArray& name : names)
        name = cursor.readText(width);
    return names;
}

// Takes the cursor by value, so the caller's cursor stays at the start of the series and has to be
// moved past it separately.
iba_size_series readSeries(ByteCursor cursor)
{
    iba_size_series series;
    // The second step is stored ahead of the first, so these reads must keep their order.
    series.size_step[1] = cursor.readPadded<std::uint8_t>();
    series.size_step[0] = cursor.readPadded<std::uint8_t>();
    series.size_step[2] = cursor.readPadded<std::uint16_t>();
    series.first_size = cursor.readPadded<std::uint16_t>();
    for (int& limit : series.size_limit)
        limit = cursor.readPadded<std::uint16_t>();
    return series;
}

/// Leaves the cursor, which stands at the start of the record, after its deltas.
tag_iba_grade_record readGradeRecord(ByteCursor& cursor, std::size_t length)
{
    tag_iba_grade_record record;
    // The type is at byte 4 and the grade kind at byte 5, so the cursor then stands at the deltas,
    // at byte 6. The length counts those six bytes as well.
    record.type = IbaRecordType{cursor.skip(Record::kType).readPadded<std::uint8_t>()};
    record.grade_kind = IbaGradeKind{cursor.readPadded<std::uint8_t>()};
    record.deltas = readPairs(cursor, itemsIn(length, Record::kDeltas, kPair));
    return record;
}

class IbaReader
{
public:
    explicit IbaReader(const QByteArray& bytes) : m_bytes(bytes, std::endian::big) {}

    iba_file read()
    {
        m_file.name = base40_get_name(m_bytes, Header::kName);
        m_file.description =
            withoutTrailingBlanks(m_bytes.at(Header::kDescription).readPaddedText(Header::kDescriptionWidth), 1);
        m_file.series = readSeries(m_bytes.at(Header::kSeries));

        const std::size_t lastLengthWord = wordAt(Header::kLastLengthWord);
        readPointRecords(lastLengthWord);
        // The coordinate records start four bytes after the beginning of the empty extra record,
        // so the extra records have to be walked even if none is of use.
        readCoordRecords(readExtraRecords(lastLengthWord + kWord) + Extra::kData);
        // The result is moved out, so a reader can be used for one read only.
        return std::move(m_file);
    }

    /// The error that stands for a failure in the step at hand.
    IbaError step() const { return m_step; }
    /// Where the record of that step begins.
    std::size_t offset() const { return m_offset; }

private:
    std::size_t wordAt(std::size_t offset) const { return iba_get_unsigned_word(m_bytes, offset); }

    void readPointRecords(std::size_t lastLengthWord)
    {
        m_step = IbaError::PointRecord;
        for (std::size_t offset = Header::kSize; offset < lastLengthWord;) {
            m_offset = offset;
            const std::size_t link = wordAt(offset + Record::kLink);
            // A link of zero would leave the offset where it is, and the loop would not end.
            if (link == 0)
                throw DamagedRecord(tr("a point record does not lead on to the next one"));
            // A record is closed by its length word, which is why the length is found two bytes
            // before the next record. A link of 30 at offset 74 puts the next record at 104 and
            // the length word at 102. For the last record, the step past the header's length word
            // ends the loop.
            const std::size_t next = link & Record::kIsLast ? lastLengthWord + kWord : offset + link;
            const std::size_t deltas = itemsIn(wordAt(next - kWord), Record::kDeltas, kPair);
            // Records do not overlap, so a record's deltas cannot reach into the next one. Without this, records a
            // byte apart could each claim the same thousands of pairs.
            if (offset + Record::kDeltas + deltas * kPair > std::max(next, offset + Record::kDeltas))
                throw DamagedRecord(tr("a point record claims more deltas than it holds"));
            ByteCursor cursor = m_bytes.at(offset);
            tag_iba_point_record record{readGradeRecord(cursor, wordAt(next - kWord))};
            // The attribute and the code come after the deltas, so their places are known only
            // once the deltas have been read.
            record.attribute = iba_get_byte(m_bytes, cursor.position() + Record::kAttributeAfterDeltas);
            record.code = iba_get_byte(m_bytes, cursor.position() + Record::kCodeAfterDeltas);
            m_file.point_records.push_back(std::move(record));
            offset = next;
        }
    }

    /// Returns the offset of the empty record that ends them.
    std::size_t readExtraRecords(std::size_t offset)
    {
        // A length of zero ends the list. A record at 200 with length 40 and data length 30 has
        // its data at 204, its type at 234 and its successor at 240.
        while (const std::size_t length = wordAt(offset)) {
            m_offset = offset;
            const std::size_t dataLength = wordAt(offset + Extra::kDataLength);
            const ByteCursor data = m_bytes.at(offset + Extra::kData);
            const int type = iba_get_byte(m_bytes, data.position() + dataLength);
            // Moved on before the type is looked at, so records of other types are passed over.
            // For a grading, the new offset is also the end of its grade records.
            offset += length;
            if (type == Extra::kGrading)
                readExtraGrading(data, dataLength, offset);
            else if (type == Extra::kSizeTable)
                iba_load_alphanumeric_table(data, dataLength);
        }
        return offset;
    }

    void iba_load_alphanumeric_table(ByteCursor data, std::size_t length)
    {
        m_step = IbaError::SizeTable;
        // A name that is cut off at the end is dropped: 20 bytes give three names of six. A second
        // table would replace the first.
        m_file.alphanumeric_table = readNames(data, length / Extra::kTableNameWidth, Extra::kTableNameWidth);
    }

    void readExtraGrading(ByteCursor cursor, std::size_t dataLength, std::size_t end)
    {
        // This step is set only for the check below, so that a third grading is reported under its
        // own error. The check stands before the list grows, which keeps it at two.
        m_step = IbaError::TooManyGradings;
        if (m_file.extra_grading.size() == Extra::kMostGradings)
            throw DamagedRecord(tr("the file holds more than two further gradings"));

        m_step = IbaError::ExtraGrading;
        iba_extra_grading& grading = m_file.extra_grading.emplace_back();
        // Reading the names moves the cursor on to the size series. A data length of 22 gives five
        // names, as two bytes are not part of them.
        grading.size_names =
            readNames(cursor, itemsIn(dataLength, kWord, Extra::kGradingNameWidth), Extra::kGradingNameWidth);
        grading.series = readSeries(cursor);
        // The high byte of the third step is where the record keeps its type.
        grading.series.size_step[2] &= 0xFF;
        for (cursor.skip(Extra::kRecordsAfterSeries); cursor.position() < end;) {
            // A negative link marks the last record, which then takes all the bytes up to the end.
            // The loop moves on even for a length of 0, because the fields before the deltas are
            // still passed.
            const int length = iba_get_signed_word(m_bytes, cursor.position() + Record::kLink);
            grading.grade_records.push_back(readGradeRecord(cursor, length < 0 ? end - cursor.position() : length));
        }
    }

    void readCoordRecords(std::size_t offset)
    {
        m_step = IbaError::CoordRecord;
        ByteCursor cursor = m_bytes.at(offset);
        // The length includes its own word, so 10 stands for two pairs. A record too short for a
        // pair is still stored as an empty one, because point records and coordinate records are
        // matched by index. The offset follows the cursor so that damage is reported at the record
        // where it occurs.
        for (m_offset = offset; const std::size_t length = cursor.readPadded<std::uint16_t>();
             m_offset = cursor.position())
            m_file.coord_records.push_back(readPairs(cursor, itemsIn(length, kWord, kPair)));
    }

    ByteCursor m_bytes;
    iba_file m_file;
    IbaError m_step = IbaError::Memory;
    std::size_t m_offset = 0;
};

} // namespace

std::optional<iba_file> iba_file_load(const QString& path)
{
    lastProblem = {};
    const std::optional<QByteArray> bytes = readWholeFile(path);
    if (!bytes)
        return std::nullopt;
    // Declared outside the try block because the handlers ask it for the step and the offset.
    IbaReader reader(*bytes);
    try {
        iba_file file = reader.read();
        lastError = IbaError::None;
        return file;
    } catch (const DamagedRecord& damage) {
        lastError = reader.step();
        // The cursor knows only that it ran out; the reader knows which record it was in.
        QString what = damage.isCutShort() ? tr("%1 is cut short").arg(recordOf(reader.step())) : damage.reason();
        // A record that would begin at or past the end was not reached at all, so this text
        // replaces the one about a record cut short.
        if (reader.offset() >= static_cast<std::size_t>(bytes->size()))
            what = tr("the file ends at byte %1, before %2").arg(bytes->size()).arg(recordOf(reader.step()));
        lastProblem = {atByte(reader.offset()),
                       QStringLiteral("%1 (error %2)").arg(what).arg(static_cast<int>(reader.step()))};
        return std::nullopt;
    } catch (const std::exception&) {
        lastError = reader.step();
        lastProblem = {{},
                       tr("there was not enough memory for %1 (error %2)")
                           .arg(recordOf(reader.step()))
                           .arg(static_cast<int>(IbaError::Memory))};
        return std::nullopt;
    }
}

IbaError iba_get_last_error()
{
    return lastError;
}

IbaProblem iba_get_last_problem()
{
    return lastProblem;
}

} // namespace OrvelSystem::Converter
