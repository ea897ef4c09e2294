// What the IBA and the VET files have in common: big-endian words, zeros beyond the end, and packed names.
#pragma once

#include "ByteCursor.h"

#include <optional>

namespace OrvelSystem::Converter {

/// All the bytes of a file; nothing when it cannot be opened or read to its end.
std::optional<QByteArray> readWholeFile(const QString& path);
/// Why that gave nothing, for the user.
QString fileProblem(const QString& path);

inline std::uint8_t iba_get_byte(const ByteCursor& file, std::size_t offset)
{
    return file.at(offset).readPadded<std::uint8_t>();
}

inline std::uint16_t iba_get_unsigned_word(const ByteCursor& file, std::size_t offset)
{
    return file.at(offset).readPadded<std::uint16_t>();
}

inline std::int16_t iba_get_signed_word(const ByteCursor& file, std::size_t offset)
{
    return file.at(offset).readPadded<std::int16_t>();
}

/// The name of up to nine characters that is packed into the three words at the offset, three to a word.
QByteArray base40_get_name(const ByteCursor& file, std::size_t offset);

} // namespace OrvelSystem::Converter
