/*
 * Reads numbers and texts from bytes the caller must keep alive, in the cursor's byte order.
 * Strict reads call require first, which throws DamagedRecord and leaves the position unmoved.
 * Numbers and texts then share the padded reads, where nextByte gives zeros beyond the end.
 */
#include "ByteCursor.h"

#include "mainstay/OrvelApplication.h"

#include <QTextCodec>

namespace OrvelSystem::Converter {

bool ByteCursor::holds(std::size_t count, std::size_t width) const
{
    // Dividing what is left avoids the overflow of count * width: with 10 bytes left and a width
    // of 4, two items fit, three do not. The width must not be 0.
    return count <= (atEnd() ? 0 : size() - m_position) / width;
}

// The member order matters: m_cutShort looks at the text before m_reason moves it away.
DamagedRecord::DamagedRecord(QString what, std::optional<std::size_t> offset)
    : std::runtime_error("damaged record"), m_cutShort(what.isEmpty()),
      m_reason(m_cutShort ? QCoreApplication::translate("Converter", "a record is cut short") : std::move(what)),
      m_offset(offset)
{}

QString DamagedRecord::where(std::size_t bytesBefore) const
{
    if (!m_where.isEmpty() || !m_offset)
        return m_where;
    // The offset counts from the bytes read, so 20 in a body behind a 54-byte header gives "byte
    // 74".
    return atByte(bytesBefore + *m_offset);
}

QString atByte(std::size_t offset)
{
    return QCoreApplication::translate("Converter", "byte %1").arg(offset);
}

void ByteCursor::require(std::size_t count, std::size_t width) const
{
    if (!holds(count, width))
        throw DamagedRecord({}, m_position);
}

ByteCursor ByteCursor::at(std::size_t offset) const
{
    return ByteCursor(m_bytes, m_order).skip(offset);
}

ByteCursor& ByteCursor::skip(std::size_t count)
{
    m_position += count;
    return *this;
}

QByteArrayView ByteCursor::readBytes(std::size_t count)
{
    require(count);
    // Zero bytes pass require even beyond the end, where sliced would be out of range.
    if (count == 0)
        return {};
    const QByteArrayView bytes = m_bytes.sliced(static_cast<qsizetype>(m_position), static_cast<qsizetype>(count));
    skip(count);
    return bytes;
}

QByteArray ByteCursor::readText(std::size_t width)
{
    require(width);
    return readPaddedText(width);
}

QByteArray ByteCursor::readPaddedText(std::size_t width)
{
    QByteArray field;
    for (std::size_t i = 0; i < width; ++i)
        field.append(static_cast<char>(nextByte()));
    // The copy stops at the first zero, though the cursor has passed the whole field.
    return field.constData();
}

std::uint8_t ByteCursor::nextByte()
{
    const char byte = atEnd() ? '\0' : m_bytes[static_cast<qsizetype>(m_position)];
    ++m_position;
    return static_cast<std::uint8_t>(byte);
}

std::uint64_t ByteCursor::readUnsigned(std::size_t width)
{
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i) {
        // The bytes 01 02 give 513 in little endian and 258 in big endian.
        const std::size_t place = m_order == std::endian::little ? i : width - 1 - i;
        value |= std::uint64_t{nextByte()} << (8 * place);
    }
    return value;
}

QByteArray withoutTrailingBlanks(QByteArray text, qsizetype shortest)
{
    while (text.size() > shortest && text.endsWith(' '))
        text.chop(1);
    return text;
}

QString decodeText(const QByteArray& text)
{
    return OrvelApplication::instance()->codecForCompat()->toUnicode(text);
}

} // namespace OrvelSystem::Converter
