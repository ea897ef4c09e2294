#include "SizeMerging.h"

#include "Building/SizeCopies.h"
#include "Building/VertexGrading.h"

#include <algorithm>
#include <span>

namespace OrvelSystem::DXF {

namespace {

/// The places of one line's vertices, for each copy.
using Places = std::vector<std::vector<Point2D>>;

enum class Vertices { All, MarkPoints };

Places placesOf(const std::vector<const Polyline*>& lines, Vertices which)
{
    Places places;
    for (const Polyline* line : lines) {
        places.emplace_back();
        for (const Point& vertex : line->vertices)
            if (which == Vertices::All || !isCurvePoint(vertex))
                places.back().push_back(vertex);
    }
    return places;
}

bool SamePointSize(const Places& places, std::size_t count)
{
    return std::ranges::all_of(places, [&](const auto& line) { return line.size() == count; });
}

/// The vertices that are no curve points, which a file keeps in every size while it may spend more on a larger curve.
/// False when even their numbers differ.
bool GetMarkPoint(const std::vector<const Polyline*>& lines, Places& marks)
{
    marks = placesOf(lines, Vertices::MarkPoints);
    return SamePointSize(marks, marks.front().size());
}

/// Grades the target's vertices that lie on the sample size's places, in order, and interpolates those between them.
void SetPointOffset(const SizeCopies& sizes, const Places& places, Polyline& target)
{
    const std::vector<Point2D>& sample = places[*sizes.sample()];
    std::size_t next = 0;
    Point* matched = nullptr;
    for (Point& vertex : target.vertices) {
        if (next == sample.size() || !sample[next].equals(vertex, kEpsilon))
            continue;
        vertex.sizeOffsets = sizes.measure([&](std::size_t copy) { return places[copy][next]; }).offsets;
        ++next;
        if (matched)
            for (Point& between : std::span(matched + 1, &vertex))
                Calcule_Gradation_Intermediaire(*matched, vertex, between);
        matched = &vertex;
    }
}

/// The sizes number their lines differently, so lines are paired by their rank.
bool mergeLines(const std::vector<DxfPiece>& copies, const SizeCopies& sizes, PolylineMap DxfPiece::*kind,
                PolylineMap& target)
{
    const std::size_t sample = *sizes.sample();
    const std::size_t count = std::min((copies.front().*kind).size(), (copies[sample].*kind).size());
    std::vector<PolylineMap::const_iterator> next;
    for (const DxfPiece& copy : copies) {
        if ((copy.*kind).size() < count)
            return false;
        next.push_back((copy.*kind).begin());
    }

    for (std::size_t rank = 0; rank < count; ++rank) {
        Polyline& line = target[next[sample]->first];
        std::vector<const Polyline*> lines;
        for (auto& entry : next)
            lines.push_back(&entry++->second);
        Places places = placesOf(lines, Vertices::All);
        if (!SamePointSize(places, line.vertices.size()) && !GetMarkPoint(lines, places))
            return false;
        SetPointOffset(sizes, places, line);
    }
    return true;
}

void mergeInternalPoints(const std::vector<DxfPiece>& copies, const SizeCopies& sizes, std::vector<Point>& target)
{
    const std::vector<Point>& sample = copies[*sizes.sample()].internalPoints;
    const std::size_t count = std::min({copies.front().internalPoints.size(), sample.size(), target.size()});
    for (std::size_t rank = 0; rank < count; ++rank) {
        const auto placeIn = [&](std::size_t copy) {
            const std::vector<Point>& points = copies[copy].internalPoints;
            return (rank < points.size() ? points : sample)[rank].position();
        };
        target[rank].sizeOffsets = sizes.measure(placeIn).offsets;
    }
}

} // namespace

bool SetPointOffset(std::vector<DxfPiece> copies, const std::string& sampleSize, const RuleTable& table, DxfPiece& out)
{
    if (copies.size() < 2)
        return false;
    SizeCopies sizes(table.getSizeList(), sampleSize);
    for (DxfPiece& copy : copies) {
        sizes.add(copy.sizeName);
        // Exporters draw each size where it lay in the marker, so stack them on the grade reference line first.
        translate(copy, copy.referenceLine.start - out.referenceLine.start);
    }
    if (!sizes.sample())
        return true;

    for (const auto kind : kLineKinds)
        if (!mergeLines(copies, sizes, kind, out.*kind))
            return false;
    mergeInternalPoints(copies, sizes, out.internalPoints);
    return true;
}

} // namespace OrvelSystem::DXF
