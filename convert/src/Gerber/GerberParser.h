// Walks a Gerber archive, in memory. Each ".tmp" entry holds one piece or the quantity table.
#pragma once

#include "ConverterPiece.h"
#include "Gerber/GerberPiece.h"
#include "Gerber/Quantities.h"
#include "garmentry/model/GradingNest.h"

#include <QCoreApplication>

#include <quazip.h>

#include <vector>

class QuaZipFile;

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
    bool parseSummary(Document& document);
    /// Reads one entry. A damaged one is left out, with its reason, and what it gave is taken back.
    void parseCurrentEntry();
    /// Throws DamagedRecord for a piece that cannot be read.
    void parseRecord(QuaZipFile& entry);
    /// The first piece with the number of sizes that most pieces have; of several such numbers, the smallest.
    const Converter::ggtpiece_piece* typicalPiece() const;

    QuaZip m_zip;
    std::vector<Converter::ggtpiece_piece> m_pieces;
    /// What the entries read so far hold, unpacked, and how many graded positions their pieces will have: deflated
    /// zeros let a small archive claim gigabytes.
    qint64 m_bodyBytes = 0;
    std::size_t m_gradedPositions = 0;
    std::vector<Converter::ggtpiece_quantity> m_quantities;
};

} // namespace OrvelSystem
