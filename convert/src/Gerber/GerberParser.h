// Walks a Gerber archive, in memory. Each ".tmp" entry holds one piece or the quantity table.
#pragma once

#include "ConverterPiece.h"
#include "Gerber/GerberPiece.h"
#include "Gerber/LocalEntries.h"
#include "Gerber/Quantities.h"
#include "garmentry/model/GradingNest.h"

#include <QCoreApplication>

#include <quazip.h>

#include <functional>
#include <optional>
#include <set>
#include <vector>

class QIODevice;

namespace OrvelSystem {

class Document;

class GerberParser
{
    Q_DECLARE_TR_FUNCTIONS(GerberParser)

public:
    ~GerberParser();

    bool open(const QString& path);

    /// Gives the document its summary, appends a record for each piece and fills the nest that they are graded in.
    /// A damaged entry is left out, with its reason; only a fault of the archive itself gives false.
    bool parse(Document& document, std::vector<Converter::converterpiece>& records, GradingNest& nest);

    const std::vector<Converter::ggtpiece_quantity>& quantities() const { return m_quantities; }

private:
    /// False where the first entry cannot be found by the directory. It may yet be read without it.
    bool parseSummary(Document& document);
    /// Takes what the entries' own headers give, where there is any, as the archive to read.
    bool readWithoutDirectory();
    /// Reads one entry. A damaged one is left out, with its reason, and what it gave is taken back.
    void parseCurrentEntry();
    /// Reads an entry that is open, of `size` bytes unpacked. `damaged` closes it and tells the reason why its data
    /// cannot be trusted, if there is one.
    void parseEntry(const QString& name, QIODevice& entry, qint64 size, const std::function<QString()>& damaged);
    /// Throws DamagedRecord for a piece that cannot be read.
    void parseRecord(QIODevice& entry, qint64 size);
    /// Says which pieces the quantity table names and no entry gives.
    void sayMissingPieces() const;
    /// The first piece with the number of sizes that most pieces have; of several such numbers, the smallest.
    const Converter::ggtpiece_piece* typicalPiece() const;

    QuaZip m_zip;
    QString m_path;
    /// Where the archive's directory is lost or cut off, what its entries' own headers still give.
    std::optional<Converter::LocalEntries> m_local;
    /// The names of the entries read, and of those left out as damaged.
    std::set<QString> m_entryNames;
    std::set<QString> m_leftOut;
    std::vector<Converter::ggtpiece_piece> m_pieces;
    /// What the entries read so far hold, unpacked, and how many graded positions their pieces will have: deflated
    /// zeros let a small archive claim gigabytes.
    qint64 m_bodyBytes = 0;
    std::size_t m_gradedPositions = 0;
    std::vector<Converter::ggtpiece_quantity> m_quantities;
};

} // namespace OrvelSystem
