// What a zip archive still holds where its directory, which stands at its end, is lost or cut off: the entries that
// their own headers, in front of each, give whole.
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace OrvelSystem::Converter {

struct LocalEntry {
    QString name;
    QByteArray data;
    /// Why the entry cannot be read, if it cannot; its data is then empty.
    QString damage;
};

struct LocalEntries {
    std::vector<LocalEntry> entries;
    /// The byte at which no further whole entry begins: where the archive breaks off, or its directory stood.
    qint64 endsAt = 0;
};

/// Reads the entries one after the other from the start of the archive, each unpacked and checked against its
/// checksum, up to the first that is not whole. No entry may unpack to more than `longest` bytes.
LocalEntries readLocalEntries(const QByteArray& archive, qint64 longest);

} // namespace OrvelSystem::Converter
