/*
 * Reads the rows of the quantity table and writes them into the converted pieces. parseQuantities
 * steps through rows of varying length with readRow and keeps what it has when the data runs out.
 * applyQuantities then finds a record's row by name, and appendWithQuantity turns the four counts
 * into info texts and a symmetry, splitting the record in two where pairs and single pieces are
 * both cut.
 */
#include "Gerber/Quantities.h"

#include "Gerber/PieceEntry.h"

#include <algorithm>

namespace OrvelSystem::Converter {
namespace {

constexpr std::size_t kRowCount = 80;
constexpr std::size_t kFirstRow = 100;
constexpr std::size_t kBeforeName = 9;
constexpr std::size_t kBeforeFabric = 3;
constexpr std::size_t kFabricWidth = 4;
constexpr int kRowWithCounts = 0;
constexpr int kShortRow = 3;

ggtpiece_quantity readRow(ByteCursor& cursor)
{
    ggtpiece_quantity row;
    row.name = decodeText(cursor.skip(kBeforeName).readText(kGerberTextWidth));
    // Any other byte here is not a kind but the start of the next row.
    const int kind = ByteCursor(cursor).read<std::uint8_t>();
    // The byte was read through a copy of the cursor, so it is consumed only when it is 0 or 3. A
    // row without counts keeps the default of one piece as drawn.
    if (kind == kRowWithCounts || kind == kShortRow)
        cursor.skip(1);
    if (kind == kRowWithCounts) {
        std::ranges::generate(row.counts, [&cursor] { return cursor.read<std::int8_t>(); });
        row.fabric = decodeText(cursor.skip(kBeforeFabric).readText(kFabricWidth));
    }
    return row;
}

void calcQuantity(int& a, int& b)
{
    // Counts are signed bytes, so the lower one can be negative; then nothing is taken out. Counts
    // of 5 and 2 become 3 and 0.
    const int pairs = std::max(std::min(a, b), 0);
    a -= pairs;
    b -= pairs;
}

/// Pairs flipped pieces with unflipped ones, the rarer kinds first, and leaves what is over.
void takeOutPairs(std::array<int, 4>& counts)
{
    const auto rarerFirst = [&counts](int a, int b) {
        return counts[a] <= counts[b] ? std::array{a, b} : std::array{b, a};
    };
    // This order is fixed before anything is taken out. Counts 3, 1, 0, 2 put index 3 ahead of 0,
    // so the one flipped piece is paired there, which leaves 3, 0, 0, 1.
    const std::array unflipped = rarerFirst(0, 3);
    for (const int flipped : rarerFirst(1, 2)) {
        for (const int partner : unflipped)
            calcQuantity(counts[flipped], counts[partner]);
    }
}

void addQuantityTexts(converterpiece& record, int first, int second, const QString& fabric)
{
    record.addInfo(QStringLiteral("QUANTITY:%1,%2").arg(first).arg(second));
    if (!fabric.isEmpty())
        record.addInfo("FABRIC:" + fabric);
}

void appendWithQuantity(std::vector<converterpiece>& records, converterpiece record, ggtpiece_quantity& row)
{
    // Flipped about both axes, a piece is only turned round.
    int unflipped = row.counts[0] + row.counts[3];
    int flipped = row.counts[1] + row.counts[2];
    // Counts 2, 5, 0, 0 give two records: one for the 2 pairs, and one with quantity 3,0 whose
    // symmetry 1 tells that the rest is flipped.
    if (unflipped > 0 && flipped > 0 && unflipped != flipped) {
        addQuantityTexts(records.emplace_back(record), std::min(unflipped, flipped), 1, row.fabric);
        takeOutPairs(row.counts);
        unflipped = std::abs(unflipped - flipped);
        flipped = 0;
    }
    addQuantityTexts(record, unflipped, flipped, row.fabric);
    const auto flip = std::find_if(row.counts.begin() + 1, row.counts.end(), [](int count) { return count > 0; });
    if ((unflipped == 0 || flipped == 0) && flip != row.counts.end())
        record.symmetry = static_cast<int>(flip - row.counts.begin());
    records.push_back(std::move(record));
}

} // namespace

std::vector<ggtpiece_quantity> parseQuantities(const ByteCursor& body)
{
    std::vector<ggtpiece_quantity> rows;
    try {
        ByteCursor cursor = body.at(kFirstRow);
        // A row reaches the result only once readRow has read it to its end.
        for (int left = body.at(kRowCount).read<std::uint16_t>(); left > 0; --left)
            rows.push_back(readRow(cursor));
    } catch (const DamagedRecord&) {
        // The rows before the cut are sound.
    }
    return rows;
}

std::vector<converterpiece> applyQuantities(std::vector<converterpiece> records, std::vector<ggtpiece_quantity> rows)
{
    std::vector<converterpiece> result;
    for (converterpiece& record : records) {
        const auto row = std::ranges::find_if(rows, [&record](const ggtpiece_quantity& each) {
            return each.name.compare(record.name, Qt::CaseInsensitive) == 0;
        });
        if (row == rows.end())
            result.push_back(std::move(record));
        else
            appendWithQuantity(result, std::move(record), *row);
    }
    return result;
}

} // namespace OrvelSystem::Converter
