#include "PieceBuilding/PieceRecords.h"

#include "PlotAnalyse/OutlineMarks.h"

#include <QTextCodec>

#include <cmath>

#include <limits>

#include <ranges>
#include <utility>

namespace OrvelSystem::Import {

Nesting compareArea(const DxfPieces& first, const DxfPieces& second)
{
    const Rectangle a = compareArea(first);
    const Rectangle b = compareArea(second);
    if (Building::encloses(b, a))
        return Nesting::FirstInSecond;
    return Building::encloses(a, b) ? Nesting::SecondInFirst : Nesting::Neither;
}

void copyDxfpiece(DxfPieces& target, DxfPieces source)
{
    // Counting down from below the lowest key replaces no line.
    int key = target.internalLines.empty() ? 1 : target.internalLines.begin()->first - 1;
    for (PolylineMap* lines : {&source.outlines, &source.internalLines})
        for (Polyline& line : *lines | std::views::values)
            target.internalLines.emplace_hint(target.internalLines.begin(), key--, std::move(line));
}

void keepOutermost(std::vector<DxfPieces>& records)
{
    RectangleIndex outlines;
    for (const DxfPieces& record : records)
        outlines.add(record.outlines.empty() ? FileRectangle() : FileRectangle(record.outlines.begin()->second.bounds));

    const auto ringOf = [&](std::size_t rank) -> const std::vector<Point>& {
        return records[rank].outlines.begin()->second.vertices;
    };
    const auto holderOf = [&](std::size_t inner) {
        const FileRectangle area(records[inner].outlines.begin()->second.bounds);
        for (const int rank : outlines.holding(area)) {
            const auto outer = static_cast<std::size_t>(rank);
            if (outer != inner && !records[outer].outlines.empty() &&
                std::abs(doubleSignedArea(ringOf(outer))) > std::abs(doubleSignedArea(ringOf(inner))) &&
                liesWithin(ringOf(inner), ringOf(outer)))
                return outer;
        }
        return inner;
    };

    // Each goes to the outermost, since the holder may lie inside another in turn.
    std::vector<std::size_t> holders(records.size());
    for (std::size_t inner = 0; inner < records.size(); ++inner)
        holders[inner] = records[inner].outlines.empty() ? inner : holderOf(inner);
    const auto outermost = [&](std::size_t rank) {
        while (holders[rank] != rank)
            rank = holders[rank];
        return rank;
    };
    std::vector<bool> nested(records.size(), false);
    for (std::size_t inner = 0; inner < records.size(); ++inner) {
        if (const std::size_t outer = outermost(inner); outer != inner) {
            nested[inner] = true;
            copyDxfpiece(records[outer], std::move(records[inner]));
        }
    }
    std::size_t rank = 0;
    std::erase_if(records, [&](const DxfPieces&) { return nested[rank++]; });
}

void keepLinesWithTheirPiece(std::vector<DxfPieces>& records)
{
    RectangleIndex outlines;
    for (const DxfPieces& record : records)
        outlines.add(record.outlines.empty() ? FileRectangle() : FileRectangle(record.outlines.begin()->second.bounds));

    std::vector<bool> taken(records.size(), false);
    for (std::size_t rank = 0; rank < records.size(); ++rank) {
        DxfPieces& lines = records[rank];
        if (!lines.outlines.empty())
            continue;
        std::size_t holder = rank;
        double most = 0.0;
        for (const int candidate : outlines.overlapping(FileRectangle(compareArea(lines)))) {
            const DxfPieces& piece = records[static_cast<std::size_t>(candidate)];
            if (piece.outlines.empty())
                continue;
            const std::vector<Point>& ring = piece.outlines.begin()->second.vertices;
            double inside = 0.0;
            for (const Polyline& line : lines.internalLines | std::views::values)
                inside += lengthInside(line.vertices, ring);
            if (inside > most) {
                most = inside;
                holder = static_cast<std::size_t>(candidate);
            }
        }
        if (holder != rank) {
            taken[rank] = true;
            copyDxfpiece(records[holder], std::move(lines));
        }
    }
    std::size_t rank = 0;
    std::erase_if(records, [&](const DxfPieces&) { return taken[rank++]; });
}

void OutlineFinder::add(DxfPieces& record)
{
    if (record.outlines.empty())
        return;
    m_rectangles.add(FileRectangle(record.outlines.begin()->second.bounds));
    m_records.push_back(&record);
}

DxfPieces* OutlineFinder::holding(const Rectangle& area) const
{
    const std::vector<int> ranks = m_rectangles.holding(FileRectangle(area));
    return ranks.empty() ? nullptr : m_records[ranks.front()];
}

DxfPieces* OutlineFinder::operator()(const PlotItem& item) const
{
    return holding(Rectangle(item.position, item.position));
}

void addStringToPiece(const RecordFinder& recordOf, const t_NIntListe<PlotString*>& texts, const QTextCodec* codec)
{
    for (const PlotString* plotted : texts) {
        if (DxfPieces* record = recordOf(*plotted)) {
            OrvelText& text = record->pieceTexts.emplace_back();
            text.x = plotted->position.x;
            text.y = plotted->position.y;
            text.text = codec->toUnicode(plotted->text.c_str());
        }
    }
}

void addpunchHoleToPiece(const RecordFinder& recordOf, const t_NIntListe<PlotPunchHole*>& holes)
{
    for (const PlotPunchHole* hole : holes)
        if (DxfPieces* record = recordOf(*hole))
            (hole->byPen() ? record->penDots : record->punchHoles).push_back(hole->position);
}

void addNotchToPiece(const RecordFinder& recordOf, const PlotFileContent& content)
{
    for (const auto& frame : content.frames) {
        if (const auto* cut = dynamic_cast<const CutFileFrame*>(frame.get())) {
            for (const auto& notch : cut->notches) {
                if (DxfPieces* record = recordOf(*notch))
                    addNotch(*record, notch->position, Point::kAngleNotGiven, std::numeric_limits<double>::infinity());
            }
        }
    }
}

} // namespace OrvelSystem::Import
