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
    int key = line.number;
    while (lines.contains(key))
        --key;
    lines.emplace(key, std::move(line));
}

} // namespace OrvelSystem::Converter
