#include "host/Report.h"

#include "garmentry/model/Document.h"

#include <QBuffer>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace OrvelSystem {
namespace {

/// Text that grows at its end, one character at a time as cheaply as many.
class Text
{
public:
    void reserve(std::size_t size) { m_bytes.resize(std::max(size, m_bytes.size())); }

    Text& operator+=(char c)
    {
        roomFor(1);
        m_bytes[m_size++] = c;
        return *this;
    }

    Text& operator+=(std::string_view text)
    {
        append(text.data(), text.size());
        return *this;
    }

    Text& operator+=(const Text& text)
    {
        append(text.data(), text.size());
        return *this;
    }

    void append(const char* text, std::size_t size)
    {
        roomFor(size);
        std::memcpy(m_bytes.data() + m_size, text, size);
        m_size += size;
    }

    /// Room for at most `most` more characters at the end, to be written there and then kept by `keepUpTo`.
    char* room(std::size_t most)
    {
        roomFor(most);
        return m_bytes.data() + m_size;
    }

    void keepUpTo(const char* end) { m_size = static_cast<std::size_t>(end - m_bytes.data()); }

    const char* data() const { return m_bytes.data(); }
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    void clear() { m_size = 0; }

private:
    void roomFor(std::size_t more)
    {
        if (m_size + more > m_bytes.size())
            m_bytes.resize(std::max({2 * m_bytes.size(), m_size + more, std::size_t{256}}));
    }

    std::vector<char> m_bytes;
    std::size_t m_size = 0;
};

/// The texts of numbers lately written, by their bits: pieces placed side by side, sizes that share their ungraded
/// points and strokes on a grid give the same coordinates again and again, and looking a text up costs a small part
/// of finding its shortest digits anew.
class NumberTexts
{
public:
    // Zeroed pages come from the system as they are first touched, so a small report pays for few of them.
    NumberTexts() : m_entries(static_cast<Entry*>(std::calloc(kEntries, sizeof(Entry))))
    {
        if (!m_entries)
            throw std::bad_alloc();
    }

    /// Room that `write` may fill, whatever the text.
    static constexpr std::size_t kRoom = 32;

    /// Writes the shortest text that reads back as the same finite value, without the locale, at `to`, which has
    /// `kRoom` characters of room; gives the end of the text.
    char* write(char* to, double value)
    {
        const auto bits = std::bit_cast<std::uint64_t>(value);
        // Two entries to a place, the newer first, so that two texts in use that fall on one place both stay.
        Entry* const place = &m_entries[2 * ((bits * kSpread) >> (64 - kPlaceBits))];
        for (const Entry* entry = place; entry != place + 2; ++entry) {
            if (entry->size != 0 && entry->bits == bits) {
                // The whole of the entry's room, whose length is known here, is copied faster than the text alone.
                std::memcpy(to, entry->text, sizeof entry->text);
                return to + entry->size;
            }
        }
        char* const end = std::to_chars(to, to + kRoom, value).ptr;
        const auto size = static_cast<std::size_t>(end - to);
        if (size <= sizeof place->text) {
            place[1] = place[0];
            std::memcpy(place->text, to, size);
            place->size = static_cast<std::uint8_t>(size);
            place->bits = bits;
        }
        return end;
    }

    void append(Text& text, double value) { text.keepUpTo(write(text.room(kRoom), value)); }

private:
    static constexpr int kPlaceBits = 15;
    static constexpr std::size_t kEntries = std::size_t{2} << kPlaceBits;
    static constexpr std::uint64_t kSpread = 0x9E3779B97F4A7C15;

    struct Entry {
        std::uint64_t bits;
        /// No text is empty, so an entry of none holds nothing yet.
        std::uint8_t size;
        /// Texts as long as "-2.2250738585072014e-308" are seldom and go uncached.
        char text[23];
    };

    static_assert(sizeof(Entry) == 32, "two entries to a place of 64 bytes");

    struct Release {
        void operator()(Entry* entries) const { std::free(entries); }
    };

    std::unique_ptr<Entry[], Release> m_entries;
};

/// Writes the report to its file as it goes: a marker of thousands of pieces in every size makes a report of a hundred
/// megabytes, which need never be held whole. Without a device it keeps the text, for a part written once and used
/// often.
class JsonWriter
{
public:
    JsonWriter(NumberTexts& numbers, QIODevice* device = nullptr) : m_device(device), m_numbers(numbers)
    {
        if (m_device)
            m_text.reserve(kChunk + kChunk / 4);
    }

    /// Whether everything so far reached the device.
    bool finish()
    {
        flush();
        return m_written;
    }

    NumberTexts& numbers() { return m_numbers; }

    /// What was written, where there is no device.
    Text take() { return std::move(m_text); }

    void number(double value)
    {
        separate();
        if (!std::isfinite(value)) {
            m_text += "null";
            return;
        }
        m_numbers.append(m_text, value);
    }

    void raw(char c) { m_text += c; }

    /// Text written elsewhere by a writer that went on from a value, as this one now does.
    void raw(const Text& text)
    {
        m_text += text;
        flushWhenFull();
    }

    /// Makes the writer go on from a value already written, as the members of an object after its first.
    void goOn() { m_first = false; }

    void boolean(bool value)
    {
        separate();
        m_text += value ? "true" : "false";
    }

    void string(const QString& text)
    {
        separate();
        // Names of pieces and sizes are mostly plain ASCII, which is its own UTF-8, and seldom need escaping.
        const auto isPlain = [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x80 && c != '"' && c != '\\'; };
        if (std::ranges::all_of(text, isPlain)) {
            char* to = m_text.room(static_cast<std::size_t>(text.size()) + 2);
            *to++ = '"';
            for (const QChar c : text)
                *to++ = static_cast<char>(c.unicode());
            *to++ = '"';
            m_text.keepUpTo(to);
            return;
        }
        m_text += '"';
        if (std::ranges::all_of(text, [](QChar c) { return c.unicode() < 0x80; })) {
            for (const QChar c : text)
                escaped(static_cast<char>(c.unicode()));
        } else {
            for (const char c : text.toUtf8())
                escaped(c);
        }
        m_text += '"';
    }

    /// Keys are written as they stand, without escaping.
    void key(std::string_view name)
    {
        separate();
        char* to = m_text.room(name.size() + 3);
        *to++ = '"';
        to = std::copy(name.begin(), name.end(), to);
        *to++ = '"';
        *to++ = ':';
        m_text.keepUpTo(to);
        m_afterKey = true;
    }

    void begin(char bracket)
    {
        separate();
        m_text += bracket;
        m_first = true;
    }

    void end(char bracket)
    {
        m_text += bracket;
        m_first = false;
        flushWhenFull();
    }

    void point(Point2D point)
    {
        if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
            begin('[');
            number(point.x);
            number(point.y);
            end(']');
            return;
        }
        // Points are most of a report, and written in one go.
        separate();
        char* text = m_text.room(2 * NumberTexts::kRoom + 3);
        *text++ = '[';
        text = m_numbers.write(text, point.x);
        *text++ = ',';
        text = m_numbers.write(text, point.y);
        *text++ = ']';
        m_text.keepUpTo(text);
        m_first = false;
        flushWhenFull();
    }

private:
    static constexpr std::size_t kChunk = 1 << 16;

    void escaped(char c)
    {
        const auto code = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            m_text += '\\';
            m_text += c;
        } else if (code < 0x20) {
            constexpr char kDigits[] = "0123456789abcdef";
            m_text += "\\u00";
            m_text += kDigits[code >> 4];
            m_text += kDigits[code & 0xF];
        } else {
            m_text += c;
        }
    }

    void flushWhenFull()
    {
        if (m_text.size() >= kChunk)
            flush();
    }

    void flush()
    {
        if (!m_device)
            return;
        if (m_written && !m_text.empty())
            m_written = m_device->write(m_text.data(), static_cast<qint64>(m_text.size())) ==
                        static_cast<qint64>(m_text.size());
        m_text.clear();
    }

    void separate()
    {
        if (!m_first && !m_afterKey)
            m_text += ',';
        m_first = false;
        m_afterKey = false;
    }

    QIODevice* m_device;
    NumberTexts& m_numbers;
    Text m_text;
    bool m_written = true;
    bool m_first = true;
    bool m_afterKey = false;
};

void writePath(JsonWriter& out, const Path& path)
{
    std::vector<Point2D> points = path.chain().flattened();
    if (points.empty() && !path.vertices.empty())
        points.push_back(path.vertices.front().position);
    // An outline closes by itself; any other line shows that it is closed by ending where it starts.
    if (path.role == Path::Role::Outline && path.closed && points.size() > 1)
        points.pop_back();
    out.begin('[');
    for (const Point2D point : points)
        out.point(point);
    out.end(']');
}

void writePaths(JsonWriter& out, std::string_view key, const Shape& shape, Path::Role role)
{
    out.key(key);
    out.begin('[');
    for (const Path& path : shape.paths) {
        if (path.role == role)
            writePath(out, path);
    }
    out.end(']');
}

void writeMarks(JsonWriter& out, std::string_view key, const Shape& shape, Mark::Role role)
{
    out.key(key);
    out.begin('[');
    for (const Mark& mark : shape.marks) {
        if (mark.role == role)
            out.point(mark.position);
    }
    out.end(']');
}

void writeNotches(JsonWriter& out, const Shape& shape)
{
    out.key("notches");
    out.begin('[');
    for (const Path& path : shape.paths) {
        for (const Vertex& vertex : path.vertices) {
            if (vertex.notch)
                out.point(vertex.position);
        }
    }
    out.end(']');
}

const QString& sizeName(const PieceContents& piece, std::size_t size)
{
    static const QString kNoName;
    const QList<GradingSize>& sizes = piece.nest.sizeList();
    return size < static_cast<std::size_t>(sizes.size()) ? sizes[static_cast<qsizetype>(size)].name : kNoName;
}

/// The members of a size after its name.
void writeShape(JsonWriter& out, const Shape& shape)
{
    writePaths(out, "outlines", shape, Path::Role::Outline);
    writePaths(out, "sewLines", shape, Path::Role::SewLine);
    writePaths(out, "internalLines", shape, Path::Role::Internal);
    writeNotches(out, shape);
    writeMarks(out, "holes", shape, Mark::Role::Hole);
    writeMarks(out, "points", shape, Mark::Role::Point);
}

void writeSize(JsonWriter& out, const PieceContents& piece, std::size_t size, const Text* sameShape)
{
    out.begin('{');
    out.key("name");
    out.string(sizeName(piece, size));
    if (sameShape)
        out.raw(*sameShape);
    else
        writeShape(out, piece.shape(size));
    out.end('}');
}

/// The members after the name that every size of an ungraded piece shares: a marker of thousands of plotted pieces
/// in five sizes is described five times faster for it.
Text sharedShape(const PieceContents& piece, NumberTexts& numbers)
{
    JsonWriter out(numbers);
    out.goOn();
    writeShape(out, piece.base);
    return out.take();
}

void writePiece(JsonWriter& out, const PieceContents& piece)
{
    out.begin('{');
    out.key("name");
    out.string(piece.name);
    out.key("base");
    out.string(sizeName(piece, piece.baseIndex()));
    out.key("texts");
    out.begin('[');
    for (const PieceText& text : piece.base.texts)
        out.string(text.text);
    out.end(']');
    out.key("sizes");
    out.begin('[');
    const std::optional<Text> shared =
        piece.isGraded() || piece.sizeCount() < 2 ? std::nullopt : std::optional(sharedShape(piece, out.numbers()));
    for (std::size_t size = 0; size < piece.sizeCount(); ++size)
        writeSize(out, piece, size, shared ? &*shared : nullptr);
    out.end(']');
    if (const auto mirrors = piece.base.pathsOf(Path::Role::Mirror); !mirrors.empty()) {
        out.key("mirror");
        writePath(out, *mirrors.front());
    }
    out.end('}');
}

/// Adds a size in centimetres with two decimals, as QString::number(value, 'f', 2) gives it. Each rounds the exact
/// binary value; a value that lies exactly halfway, whose eightfold is odd, is left to Qt's own rounding of such
/// halves.
void addTwoDecimals(std::string& text, double value)
{
    constexpr double kPlainSizes = 1e9;
    if (value == 0.0 && !std::signbit(value)) {
        text += "0.00";
        return;
    }
    const double eightfold = 8.0 * value;
    const bool halfway = eightfold == std::floor(eightfold) && std::fmod(eightfold, 2.0) != 0.0;
    if (!(value > 0.0 && value < kPlainSizes) || halfway) {
        text += QString::number(value, 'f', 2).toStdString();
        return;
    }
    // The hundredths as a double lie within a hundred-thousandth of the exact value's below 10^11, so that they round
    // to the same whole number unless they come near a half.
    constexpr double kNearHalf = 1e-3;
    const double hundredths = 100.0 * value;
    if (std::abs(hundredths - std::floor(hundredths) - 0.5) > kNearHalf) {
        auto whole = static_cast<std::uint64_t>(std::floor(hundredths + 0.5));
        char digits[24];
        char* start = std::end(digits);
        for (int place = 0; place < 3 || whole != 0; ++place) {
            if (place == 2)
                *--start = '.';
            *--start = static_cast<char>('0' + whole % 10);
            whole /= 10;
        }
        text.append(start, static_cast<std::size_t>(std::end(digits) - start));
        return;
    }
    char digits[32];
    const auto written = std::to_chars(std::begin(digits), std::end(digits), value, std::chars_format::fixed, 2);
    text.append(digits, static_cast<std::size_t>(written.ptr - digits));
}

} // namespace

QStringList pieceSummaries(const Document& document)
{
    static const QString kUnnamed = QStringLiteral("(unnamed)");
    QStringList lines;
    lines.reserve(document.pieces().size());
    std::string rest;
    for (const auto& piece : document.pieces()) {
        const Rectangle bounds = piece->base().bounds();
        const std::size_t sizes = piece->contents().sizeCount();
        // Put together in place rather than formatted: a marker may list sixty thousand pieces.
        rest = ": ";
        addTwoDecimals(rest, bounds.width());
        rest += " x ";
        addTwoDecimals(rest, bounds.height());
        rest += " cm, ";
        if (sizes == 1) {
            rest += "1 size";
        } else {
            char count[24];
            rest.append(count,
                        static_cast<std::size_t>(std::to_chars(std::begin(count), std::end(count), sizes).ptr - count));
            rest += " sizes";
        }
        const QString& name = piece->name().isEmpty() ? kUnnamed : piece->name();
        QString line;
        line.reserve(name.size() + static_cast<qsizetype>(rest.size()));
        line.append(name);
        line.append(QLatin1String(rest.data(), static_cast<qsizetype>(rest.size())));
        lines << std::move(line);
    }
    return lines;
}

/// The frame sets that a frame file brought, or any other import kept, each element with its kind and ends.
void writeFrameSets(JsonWriter& out, const FrameSets& sets)
{
    const auto kindOf = [](FrameElement::Type type) {
        switch (type) {
        case FrameElement::Type::CenterSegment:
            return "center";
        case FrameElement::Type::Frame:
            return "frame";
        case FrameElement::Type::Segment:
            break;
        }
        return "segment";
    };
    static const char* const kCharacteristics[] = {"", "folded", "opened", "half"};
    out.key("frameSets");
    out.begin('[');
    for (const FrameSet& set : sets) {
        out.begin('{');
        out.key("name");
        out.string(set.name);
        out.key("elements");
        out.begin('[');
        for (const FrameElement& element : set.elements) {
            out.begin('{');
            out.key("kind");
            out.string(QString::fromLatin1(kindOf(element.type)));
            out.key("name");
            out.string(element.name);
            out.key("ends");
            out.begin('[');
            for (const FrameElement::End& end : element.ends)
                out.point(end.position);
            out.end(']');
            if (element.type == FrameElement::Type::Frame) {
                out.key("center");
                out.string(element.centerName);
            }
            if (element.type == FrameElement::Type::CenterSegment && element.characteristic > 0 &&
                element.characteristic < std::ssize(kCharacteristics)) {
                out.key("characteristic");
                out.string(QString::fromLatin1(kCharacteristics[element.characteristic]));
            }
            out.end('}');
        }
        out.end(']');
        out.end('}');
    }
    out.end(']');
}

bool writeJsonReport(QIODevice& device, bool ok, const QStringList& messages, const Document& document)
{
    NumberTexts numbers;
    JsonWriter out(numbers, &device);
    out.begin('{');
    out.key("ok");
    out.boolean(ok);
    out.key("messages");
    out.begin('[');
    for (const QString& message : messages)
        out.string(message);
    out.end(']');
    out.key("pieces");
    out.begin('[');
    for (const auto& piece : document.pieces())
        writePiece(out, piece->contents());
    out.end(']');
    if (!document.frameSets().empty())
        writeFrameSets(out, document.frameSets());
    out.end('}');
    out.raw('\n');
    return out.finish();
}

QByteArray jsonReport(bool ok, const QStringList& messages, const Document& document)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    writeJsonReport(buffer, ok, messages, document);
    return bytes;
}

} // namespace OrvelSystem
