/*
 * Builds small binary files in memory, byte by byte, for readers of several formats. Short helpers
 * write numbers, padded texts and records, and the public functions string these together and work
 * out the lengths and links from the finished parts. The iba and vet functions write numbers high
 * byte first through word, the gerber ones low byte first through little. A field that changes its
 * width shifts all that follows, and the fixed numbers added to lengths have to change with it.
 */
#include "support/ForeignFiles.h"

#include <QBuffer>

#include <quazipfile.h>

#include <algorithm>

namespace OrvelSystem::Testing {
namespace {

QByteArray zeros(int count)
{
    return {count, '\0'};
}

QByteArray field(const QByteArray& text, int width, char fill = '\0')
{
    // Always exactly width bytes: shorter text is filled up, longer text is cut, and a width of 0
    // gives nothing.
    return text.leftJustified(width, fill, true);
}

QByteArray little(qint64 value, int width)
{
    QByteArray bytes;
    // 258 in two bytes becomes 02 01. Negative values come out in two's complement, and bits
    // beyond the width are dropped.
    for (int i = 0; i < width; ++i)
        bytes.append(static_cast<char>(value >> (8 * i)));
    return bytes;
}

QByteArray byte(int value)
{
    return little(value, 1);
}

QByteArray word(qint64 value)
{
    // The high byte goes first: 258 becomes 01 02, and -1 becomes FF FF.
    return little(value >> 8, 1) + little(value, 1);
}

QByteArray words(const std::vector<QPoint>& pairs)
{
    QByteArray bytes;
    for (const QPoint pair : pairs)
        bytes += word(pair.x()) + word(pair.y());
    return bytes;
}

QByteArray packedName(const QByteArray& name)
{
    // A character's position is its digit in base 40, and the zero byte that pads short names is
    // digit 0. C, O, D are 3, 15, 4, which makes 3 * 1600 + 15 * 40 + 4 = 5404. The largest group,
    // 63999, still fits a word. Names have to be in upper case and are cut after 9 characters.
    const QByteArray alphabet = zeros(1) + "ABCDEFGHIJKLMNOPQRSTUVWXYZ$._0123456789";
    const QByteArray padded = field(name, 9);
    const auto digit = [&](int i) { return alphabet.indexOf(padded[i]); };
    QByteArray bytes;
    for (int i = 0; i < 9; i += 3)
        bytes += word(digit(i) * 1600 + digit(i + 1) * 40 + digit(i + 2));
    return bytes;
}

QByteArray seriesBlock(const IbaSeries& series, int recordType = 0)
{
    // The second step goes before the first, and the third shares a word with the record type,
    // which takes the high byte. The block is 12 bytes long.
    return byte(series.steps[1]) + byte(series.steps[0]) + word(recordType << 8 | series.steps[2]) +
           word(series.first) + word(series.limits[0]) + word(series.limits[1]) + word(series.limits[2]);
}

QByteArray gradeRecord(const IbaRecord& record, qint64 link)
{
    // Six bytes and four more for each delta; the callers compute their links from this size.
    return zeros(2) + word(link) + byte(record.type) + byte(record.kind) + words(record.deltas);
}

QByteArray fileUnits(Point2D centimetres)
{
    // Rounds halves away from zero, so 1 becomes 3938 and -1 becomes -3938. Each pair takes 8
    // bytes.
    return little(std::llround(centimetres.x * 3937.5), 4) + little(std::llround(centimetres.y * 3937.5), 4);
}

QByteArray dotRecords(const std::vector<Dot>& dots)
{
    QByteArray bytes;
    for (const Dot& dot : dots) {
        // Notches also carry the optional pair, so that the readers meet it.
        bytes += little(dot.id, 2) + fileUnits(dot.position) + byte(dot.rule == 0) + byte(dot.notch ? 9 : 0) +
                 little(dot.attribute.size(), 2) + zeros(dot.notch ? 8 : 0);
        // The flag written above is 1 when there is no rule, and these six bytes are then left
        // out. The attribute comes last, though its length stands before the optional parts.
        if (dot.rule != 0)
            bytes += little(dot.rule, 2) + little(dot.axis, 2) + zeros(2);
        bytes += dot.attribute;
    }
    return bytes;
}

QByteArray gerberEntry(const QByteArray& name, int type, const QByteArray& body)
{
    // Name, type and length take up the first 50 bytes, and the rest of the header is zeros. The
    // length counts the body alone.
    return field(zeros(21) + field(name, 21) + field(byte(type), 4) + little(body.size(), 4), kGerberHeaderSize) + body;
}

} // namespace

QByteArray ibaExtraGrading(const QByteArrayList& names, const IbaSeries& series, int records, const IbaRecord& grade)
{
    QByteArray data;
    for (const QByteArray& name : names)
        data += field(name, 4);
    data += seriesBlock(series, 4) + zeros(4);
    for (int i = 1; i <= records; ++i)
        data += gradeRecord(grade, i == records ? -1 : 6 + 4 * std::ssize(grade.deltas));
    // The first word counts the whole block, with both leading words. The second is the distance
    // from itself to the series block: 10 for two names.
    return word(4 + data.size()) + word(4 * names.size() + 2) + data;
}

QByteArray ibaSizeNames(const QByteArrayList& names)
{
    QByteArray data;
    for (const QByteArray& name : names)
        data += field(name, 6, ' ');
    // Three names make 18 bytes of data and a first word of 24, as the two words and the two
    // closing bytes count too.
    return word(data.size() + 6) + word(data.size()) + data + byte(6) + zeros(1);
}

QByteArray ibaFile(const std::vector<IbaRecord>& records, const IbaSeries& series, const QByteArray& extras,
                   const QByteArray& description)
{
    QByteArray points;
    QByteArray coordinates;
    for (const IbaRecord& record : records) {
        const qint64 length = 6 + 4 * std::ssize(record.deltas);
        // Twelve bytes follow the grade part: 1 + 4 + 5 + 2. The link therefore spans length + 12,
        // except in the last record, which is marked by 0x8000. Comparing addresses keeps an equal
        // record earlier in the list from being taken for the last.
        points += gradeRecord(record, &record == &records.back() ? 0x8000 : length + 12) + zeros(1) +
                  field(byte(record.attribute), 4) + field(byte(record.code), 5) + word(length);
        // The count in front includes its own two bytes.
        coordinates += word(2 + 4 * std::ssize(record.positions)) + words(record.positions);
    }
    // The header is 74 bytes long. Its second word counts from its own position, 2, to the end of
    // the points, hence 72 and their size; the extras are not included.
    const QByteArray header = zeros(2) + word(72 + points.size()) + zeros(2) + packedName("CODE_1") + zeros(14) +
                              field(description, 31, ' ') + zeros(1) + seriesBlock(series) + zeros(4);
    return header + points + extras + zeros(4) + coordinates + zeros(2);
}

QByteArray vetFile(const std::vector<VetArticle>& articles)
{
    QByteArray bytes = field(word(16), 16);
    // An article fills 32 bytes and is padded to the 40 it states as its length.
    for (const auto& [name, first, second, fabric] : articles)
        bytes += field(word(40) + packedName(name) + word(first) + word(second) + field(fabric, 20), 40);
    return bytes + zeros(2);
}

QByteArray gerberPiece(const GerberPiece& piece)
{
    // The counts of sizes, rules, outline dots and lines all stand here, ahead of the parts they
    // describe, and in the same order as those parts.
    QByteArray body = field("BODICE", 20) + field("A piece", 22) + field(little(piece.sizes.size(), 2), 12) +
                      little(piece.base, 2) + field(byte(1), 24) + field(little(std::ssize(piece.rules), 2), 4) +
                      field(little(std::ssize(piece.outline), 2), 4) + field(little(std::ssize(piece.lines), 2), 10);
    for (int i = 0; i < piece.sizes.size(); ++i)
        body += field(piece.sizes[i], 8, ' ') + little(std::ranges::count(piece.breaks, i), 2);
    for (int id = 0; const auto& steps : piece.rules) {
        // Ids start at 1, because a dot with rule 0 is written as having none.
        body += field(little(++id, 2), 26);
        for (const Point2D step : steps)
            body += fileUnits(step);
    }
    body += zeros(piece.closeRules ? 8 : 0) + dotRecords(piece.outline);
    for (const DotLine& line : piece.lines) {
        // The label takes its 26 bytes only where the flag before the dots is set.
        body += little(line.number, 2) + little(line.type, 2) + little(std::ssize(line.dots), 2) +
                little(line.labelled, 4) + dotRecords(line.dots) + field("label", line.labelled ? 26 : 0);
    }
    return gerberEntry(piece.name, 20, body);
}

QByteArray gerberQuantities(const std::vector<QuantityRow>& rows)
{
    QByteArray body = zeros(80) + field(little(std::ssize(rows), 2), 20);
    int carried = 0;
    for (const auto& [name, counts, fabric, kind] : rows) {
        // The gap before a row is 9 bytes, or 8 after a row whose kind is neither 0 nor 3. Only
        // kind 0 has counts and a fabric.
        body += zeros(9 - carried) + field(name, 20) + byte(kind);
        carried = kind != 0 && kind != 3;
        if (kind == 0)
            body += byte(counts[0]) + byte(counts[1]) + byte(counts[2]) + byte(counts[3]) + zeros(3) + field(fabric, 4);
    }
    return gerberEntry("MODEL", 12, body);
}

QByteArray zipArchive(const std::vector<TestFile>& entries)
{
    QBuffer buffer;
    QuaZip zip(&buffer);
    zip.open(QuaZip::mdCreate);
    for (const auto& [name, bytes] : entries) {
        QuaZipNewInfo info(name);
        // A fixed time keeps the archive independent of the clock. The entry's details have to be
        // set before open, which writes them.
        info.dateTime = QDateTime({2024, 5, 6}, {7, 8});
        info.comment = "Spring line";
        QuaZipFile file(&zip);
        file.open(QIODevice::WriteOnly, info);
        file.write(bytes);
    }
    // The directory of entries is written on closing, so the buffer is complete only after this.
    // Each file was closed by its destructor at the end of its turn, as only one can be open at a
    // time.
    zip.close();
    return buffer.data();
}

} // namespace OrvelSystem::Testing
