#include "Grading/RuleGrading.h"

#include "Building/RuleTableLookup.h"
#include "Building/SizeCopies.h"
#include "Building/VertexGrading.h"

#include <QCoreApplication>

#include <algorithm>
#include <iterator>
#include <utility>

namespace OrvelSystem::Import {

namespace {

using Building::SizeCopies;

/// Grades the target's line by the lines of one rank in all copies. False when a copy lacks that line or a vertex.
/// The outline is the target's first, whatever its key; a sew or internal line has the key of the sample copy's.
bool gradeLine(const std::vector<DxfPieces>& copies, const SizeCopies& sizes, PolylineMap DxfPieces::*kind,
               std::size_t rank, DxfPieces& target)
{
    std::vector<PolylineMap::const_iterator> lines;
    for (const DxfPieces& copy : copies) {
        if (rank >= (copy.*kind).size())
            return false;
        lines.push_back(std::next((copy.*kind).begin(), static_cast<std::ptrdiff_t>(rank)));
        if (lines.back()->second.vertices.size() < lines.front()->second.vertices.size())
            return false;
    }

    const bool isOutline = kind == &DxfPieces::outlines;
    std::vector<Point>& vertices =
        (isOutline ? target.outlines.begin()->second : (target.*kind)[lines[*sizes.sample()]->first]).vertices;
    for (std::size_t i = 0; i < std::min(vertices.size(), lines.front()->second.vertices.size()); ++i) {
        auto grading = sizes.measure([&](std::size_t copy) { return lines[copy]->second.vertices[i].position(); });
        if (grading.moves)
            vertices[i].sizeOffsets = std::move(grading.offsets);
    }
    return true;
}

} // namespace

bool readRuleTable(const QString& path, const std::string& tableName, RuleTable& table, double scale)
{
    const Building::RuleTableLookup lookup{
        .missingTitle = QCoreApplication::translate("OrvelSystem::FileImporter", "Grade Rule Table"),
        .missingText = QCoreApplication::translate("OrvelSystem::FileImporter",
                                                   "No grade rule table found. Please select the file"),
        .offerAnotherFile = false,
    };
    // The table is read apart, so that the caller's stays as it was unless one is taken: a file that does not
    // parse, or is declined, leaves no half-read or emptied table behind.
    RuleTable read(Building::KeywordCase::UpperOnly);
    if (lookUpRuleTable(path, tableName, read, scale, lookup) != Building::RuleTableSearch::Loaded)
        return false;
    table = std::move(read);
    return true;
}

void setPointGrand(const RuleTable& rules, std::vector<Polyline>& lines)
{
    for (Polyline& line : lines)
        gradeByRules(rules, line.vertices, Building::endsOnCurvePoint);
}

bool SetPointOffset(const std::vector<DxfPieces>& copies, const std::string& sampleSize, const RuleTable& rules,
                    DxfPieces& target)
{
    SizeCopies sizes(rules.getSizeList(), sampleSize);
    for (const DxfPieces& copy : copies)
        if (!sizes.add(copy.sizeName))
            return false;
    if (copies.size() < 2 || !sizes.sample())
        return false;

    DxfPieces graded = target;
    if (!copies.front().outlines.empty() &&
        (target.outlines.empty() || !gradeLine(copies, sizes, &DxfPieces::outlines, 0, graded)))
        return false;
    for (const auto kind : {&DxfPieces::sewLines, &DxfPieces::internalLines})
        for (std::size_t rank = 0; rank < (copies.front().*kind).size(); ++rank)
            if (!gradeLine(copies, sizes, kind, rank, graded))
                return false;
    target = std::move(graded);
    return true;
}

} // namespace OrvelSystem::Import
