/*
 * Files lines under free keys and settles which of two coinciding points stays.
 */
#include "ConverterPiece.h"

#include <algorithm>

namespace OrvelSystem::Converter {

void converterpiece::addInfo(const QString& text)
{
    pieceInfo.emplace_back().text = text;
}

bool hasAnyOutline(const std::vector<converterpiece>& records)
{
    return std::ranges::any_of(records, [](const converterpiece& record) { return !record.outlines.empty(); });
}

void add2PolylineMap(PolylineMap& lines, Polyline line)
{
    // Only the key gives way, not the line's own number: a second line numbered 5 is filed under
    // 4, a third under 3.
    int key = line.number;
    while (lines.contains(key))
        --key;
    lines.emplace(key, std::move(line));
}

namespace {

int standingOf(const Point& point)
{
    return point.type == PointType::Notch ? 2 : point.type == PointType::Curve ? 0 : 1;
}

} // namespace

void joinDrawnTwice(Point& kept, const Point& other)
{
    if (standingOf(other) > standingOf(kept)) {
        kept = other;
        return;
    }
    if (standingOf(other) < standingOf(kept))
        return;
    // Equal standing: x of 1.00 and 1.04 become 1.02. Size offsets are averaged pairwise only when
    // both points have equally many; otherwise those of kept stay.
    kept.moveTo((kept + other) * 0.5);
    if (kept.sizeOffsets.size() == other.sizeOffsets.size()) {
        for (std::size_t size = 0; size < kept.sizeOffsets.size(); ++size)
            kept.sizeOffsets[size] = (kept.sizeOffsets[size] + other.sizeOffsets[size]) * 0.5;
    }
}

} // namespace OrvelSystem::Converter
