// The one way in which the readers look at the bytes of a file. It never reads outside them.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace OrvelSystem::Converter {

/// A record does not fit its file, or holds what none may. It says what is wrong, in the user's words, and where:
/// a byte offset, a record or an entry.
class DamagedRecord : public std::runtime_error
{
public:
    /// Without a text it says that a record is cut short.
    explicit DamagedRecord(QString what = {}, std::optional<std::size_t> offset = {});

    const QString& reason() const { return m_reason; }
    /// Said of a record that ended before its fields did, with no more known of it.
    bool isCutShort() const { return m_cutShort; }
    /// Where in the bytes that were read, when that is known.
    std::optional<std::size_t> offset() const { return m_offset; }
    /// The record, or else the byte, for the user.
    QString where(std::size_t bytesBefore = 0) const;
    /// Where the record lies, as a reader that knows more of it says.
    void setWhere(QString where) { m_where = std::move(where); }

private:
    bool m_cutShort;
    QString m_reason;
    std::optional<std::size_t> m_offset;
    QString m_where;
};

/// "byte 74", for a place in a binary file.
QString atByte(std::size_t offset);

/// A place in bytes that belong to the caller. It may stand beyond their end.
class ByteCursor
{
public:
    ByteCursor(QByteArrayView bytes, std::endian order) : m_bytes(bytes), m_order(order) {}

    std::size_t size() const { return static_cast<std::size_t>(m_bytes.size()); }
    std::size_t position() const { return m_position; }
    bool atEnd() const { return m_position >= size(); }
    /// Whether `count` items of `width` bytes are left.
    bool holds(std::size_t count, std::size_t width = 1) const;
    /// Throws DamagedRecord unless they are.
    void require(std::size_t count, std::size_t width = 1) const;

    /// Another cursor, at an offset from the start.
    ByteCursor at(std::size_t offset) const;
    ByteCursor& skip(std::size_t count);

    /// Throws DamagedRecord when the number is not all there.
    template <std::integral Number>
    Number read()
    {
        require(sizeof(Number));
        return readPadded<Number>();
    }

    /// Bytes beyond the end read as 0.
    template <std::integral Number>
    Number readPadded()
    {
        return static_cast<Number>(readUnsigned(sizeof(Number)));
    }

    /// Throws DamagedRecord when the bytes are not all there.
    QByteArrayView readBytes(std::size_t count);

    /// The text of a field, which ends at its first zero byte. Throws DamagedRecord when the field is not all there.
    QByteArray readText(std::size_t width);
    /// The same, but the text also ends where the bytes do.
    QByteArray readPaddedText(std::size_t width);

private:
    std::uint8_t nextByte();
    std::uint64_t readUnsigned(std::size_t width);

    QByteArrayView m_bytes;
    std::endian m_order;
    std::size_t m_position = 0;
};

/// The text without the blanks that fill its field, down to `shortest` characters.
QByteArray withoutTrailingBlanks(QByteArray text, qsizetype shortest = 0);

/// A text in the code page of the other pattern systems.
QString decodeText(const QByteArray& text);

} // namespace OrvelSystem::Converter
