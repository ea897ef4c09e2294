#include "SizeMerging.h"

#include "Building/OutlineJoining.h"
#include "Building/SizeCopies.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>

namespace OrvelSystem::DXF {

namespace {

/// Which vertices of a line every size draws, in the same order, so that they pair by rank.
enum class Pairing {
    /// All but those that only a validation curve has; a file without validation curves pairs every vertex.
    DesignVertices,
    /// All but the curve points, of which a file may spend more on a larger size.
    MarkPoints,
    /// Only the two ends, for a line that is drawn anew in some size.
    Ends,
};

bool pairs(const Point& vertex, Pairing pairing)
{
    switch (pairing) {
    case Pairing::DesignVertices:
        return !vertex.fromValidationCurve && !vertex.betweenVertices;
    case Pairing::MarkPoints:
        return !isCurvePoint(vertex) && !vertex.betweenVertices;
    case Pairing::Ends:
        break;
    }
    return false;
}

/// The indexes of the paired vertices of one copy's line.
using Anchors = std::vector<std::size_t>;

Anchors anchorsOf(const Polyline& line, Pairing pairing)
{
    const std::size_t count = line.vertices.size();
    if (pairing == Pairing::Ends)
        return count < 2 ? Anchors(count, 0) : Anchors{0, count - 1};
    Anchors anchors;
    for (std::size_t i = 0; i < count; ++i)
        if (pairs(line.vertices[i], pairing))
            anchors.push_back(i);
    return anchors;
}

/// The anchors of each copy, when every copy has as many.
std::optional<std::vector<Anchors>> pairLines(const std::vector<const Polyline*>& lines, Pairing pairing)
{
    std::vector<Anchors> anchors;
    for (const Polyline* line : lines) {
        anchors.push_back(anchorsOf(*line, pairing));
        if (anchors.back().empty() || anchors.back().size() != anchors.front().size())
            return std::nullopt;
    }
    return anchors;
}

/// The length of a line from its first vertex to each of its vertices.
std::vector<double> lengthsAlong(const std::vector<Point>& vertices)
{
    std::vector<double> lengths{0.0};
    for (std::size_t i = 1; i < vertices.size(); ++i)
        lengths.push_back(lengths.back() + Distance(vertices[i - 1], vertices[i]));
    return lengths;
}

/// One copy's line, with the lengths along it.
struct DrawnLine {
    const std::vector<Point>& vertices;
    std::vector<double> lengths;
    const Anchors& anchors;

    /// The place at a share of the way from one anchor to the next, measured along the line, on a smooth curve through
    /// the vertices between them: a size that draws a curve with other points is still followed along its curve, not
    /// along the chords between its points.
    Point2D placeBetween(std::size_t stretch, double share) const
    {
        const std::size_t from = anchors[stretch], to = anchors[stretch + 1];
        const double wanted = lengths[from] + share * (lengths[to] - lengths[from]);
        std::size_t i = from;
        while (i + 1 < to && lengths[i + 1] < wanted)
            ++i;
        const double step = lengths[i + 1] - lengths[i];
        const double t = step > 0.0 ? std::clamp((wanted - lengths[i]) / step, 0.0, 1.0) : 0.0;
        return throughVertices(i > from ? vertices[i - 1].position() : beyond(from, to), vertices[i], vertices[i + 1],
                               i + 1 < to ? vertices[i + 2].position() : beyond(to, from), t);
    }

private:
    /// A vertex beyond the end of the stretch, where a quadratic through its first three would put it.
    Point2D beyond(std::size_t end, std::size_t otherEnd) const
    {
        const std::size_t count = end < otherEnd ? otherEnd - end + 1 : end - otherEnd + 1;
        const auto at = [&](std::size_t k) -> Point2D { return vertices[end < otherEnd ? end + k : end - k]; };
        if (count < 3)
            return 2.0 * at(0) - at(1);
        return 3.0 * at(0) - 3.0 * at(1) + at(2);
    }

    /// The cubic from b to c whose tangents are set by the neighbours a and d; it follows a parabola exactly.
    static Point2D throughVertices(Point2D a, Point2D b, Point2D c, Point2D d, double t)
    {
        const double t2 = t * t, t3 = t2 * t;
        return 0.5 *
               (2.0 * b + t * (c - a) + t2 * (2.0 * a - 5.0 * b + 4.0 * c - d) + t3 * (3.0 * b - a - 3.0 * c + d));
    }
};

/// Grades the target, which holds the sample copy's vertices. A paired vertex takes its place in every size. So does
/// a vertex between two paired ones where every size draws as many between them; elsewhere it keeps its share of the
/// way along the sample's line, on each size's own line. Vertices before the first paired one and after the last keep
/// their offsets.
void SetPointOffset(const SizeCopies& sizes, const std::vector<const Polyline*>& lines,
                    const std::vector<Anchors>& anchors, Polyline& target, Building::SizeDrawings& drawings)
{
    std::vector<DrawnLine> drawn;
    for (std::size_t copy = 0; copy < lines.size(); ++copy)
        drawn.push_back({lines[copy]->vertices, lengthsAlong(lines[copy]->vertices), anchors[copy]});
    const DrawnLine& sample = drawn[*sizes.sample()];
    const Anchors& sampleAnchors = sample.anchors;
    // The curves are fitted later, each size to its own points, so the piece keeps each size's own line.
    for (std::size_t size = 0; size < sizes.sizeCount(); ++size)
        if (const std::optional<std::size_t> copy = sizes.copyOf(size); copy && copy != sizes.sample()) {
            std::vector<Point2D> vertices;
            for (const Point& vertex : lines[*copy]->vertices)
                vertices.push_back(vertex.position());
            drawings.addLine(size, std::move(vertices));
        }

    for (std::size_t stretch = 0; stretch < sampleAnchors.size(); ++stretch) {
        const std::size_t from = sampleAnchors[stretch];
        const std::size_t to = stretch + 1 < sampleAnchors.size() ? sampleAnchors[stretch + 1] : from + 1;
        const bool evenlyDrawn = std::ranges::all_of(drawn, [&](const DrawnLine& line) {
            return stretch + 1 == sampleAnchors.size() ||
                   line.anchors[stretch + 1] - line.anchors[stretch] == to - from;
        });
        const double length = sample.lengths[std::min(to, sample.lengths.size() - 1)] - sample.lengths[from];
        for (std::size_t i = from; i < to; ++i) {
            const std::size_t step = i - from;
            const double share = step == 0      ? 0.0
                                 : length > 0.0 ? (sample.lengths[i] - sample.lengths[from]) / length
                                                : static_cast<double>(step) / static_cast<double>(to - from);
            const auto placeIn = [&](std::size_t copy) -> Point2D {
                if (copy == *sizes.sample())
                    return target.vertices[i].position();
                const DrawnLine& line = drawn[copy];
                if (!evenlyDrawn)
                    return line.placeBetween(stretch, share);
                const std::size_t vertex = line.anchors[stretch] + step;
                return line.vertices[vertex].position();
            };
            std::vector<Point2D> places;
            for (std::size_t copy = 0; copy < lines.size(); ++copy)
                places.push_back(placeIn(copy));
            target.vertices[i].sizeOffsets = sizes.measure([&](std::size_t copy) { return places[copy]; }).offsets;
        }
    }
}

/// How the lines of one rank pair. The outline must pair on more than its ends.
std::optional<std::vector<Anchors>> pairingOf(const std::vector<const Polyline*>& lines, bool isOutline,
                                              bool& drawnAnew)
{
    for (const Pairing pairing : {Pairing::DesignVertices, Pairing::MarkPoints})
        if (auto anchors = pairLines(lines, pairing))
            return anchors;
    if (isOutline)
        return std::nullopt;
    drawnAnew = true;
    return pairLines(lines, Pairing::Ends);
}

/// Where a size's line starts to differ from the sample size's: the sample's vertex at the first step that runs
/// another way, or is of another length, than the size's step of the same rank.
Point2D whereTheyDiffer(const Polyline& sample, const Polyline& size)
{
    constexpr double kOtherWay = 0.94; // the cosine of 20 degrees
    constexpr double kOtherLength = 2.0;
    const std::size_t steps = std::min(sample.vertices.size(), size.vertices.size());
    for (std::size_t i = 0; i + 1 < steps; ++i) {
        const Point2D a = sample.vertices[i + 1] - sample.vertices[i];
        const Point2D b = size.vertices[i + 1] - size.vertices[i];
        const double la = Distance(sample.vertices[i], sample.vertices[i + 1]);
        const double lb = Distance(size.vertices[i], size.vertices[i + 1]);
        if (Geometry::ProdScal(a, b) < kOtherWay * la * lb || la > kOtherLength * lb || lb > kOtherLength * la)
            return sample.vertices[i + 1];
    }
    return sample.vertices.empty() ? Point2D() : sample.vertices.back().position();
}

/// The first copy whose line pairs with the sample's by no rule, and where.
void describeFailure(const std::vector<const Polyline*>& lines, const std::vector<DxfPiece>& copies, std::size_t sample,
                     MergeFailure& failure)
{
    for (std::size_t copy = 0; copy < lines.size(); ++copy) {
        bool drawnAnew = false;
        if (copy != sample && !pairingOf({lines[sample], lines[copy]}, true, drawnAnew)) {
            failure.sizeName = copies[copy].sizeName;
            failure.place = whereTheyDiffer(*lines[sample], *lines[copy]);
            return;
        }
    }
}

/// The sizes number their lines differently, so lines are paired by their rank.
bool mergeLines(const std::vector<DxfPiece>& copies, const SizeCopies& sizes, PolylineMap DxfPiece::*kind,
                DxfPiece& out, std::vector<LooseLine>* looseLines, MergeFailure* failure)
{
    const std::size_t sample = *sizes.sample();
    const std::size_t count = std::min((copies.front().*kind).size(), (copies[sample].*kind).size());
    std::vector<PolylineMap::const_iterator> next;
    for (const DxfPiece& copy : copies) {
        if ((copy.*kind).size() < count) {
            if (failure)
                failure->sizeName = copy.sizeName;
            return false;
        }
        next.push_back((copy.*kind).begin());
    }

    for (std::size_t rank = 0; rank < count; ++rank) {
        Polyline& line = (out.*kind)[next[sample]->first];
        std::vector<const Polyline*> lines;
        for (auto& entry : next)
            lines.push_back(&entry++->second);
        if (line.vertices.size() != lines[sample]->vertices.size())
            return false;
        bool drawnAnew = false;
        const auto anchors = pairingOf(lines, kind == &DxfPiece::outline, drawnAnew);
        if (!anchors) {
            if (failure)
                describeFailure(lines, copies, sample, *failure);
            return false;
        }
        if (drawnAnew && looseLines)
            looseLines->push_back({kind == &DxfPiece::sewLines ? LooseLine::Sewing : LooseLine::Internal, rank});
        SetPointOffset(sizes, lines, *anchors, line, out.drawings);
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

/// The fold runs along an edge of the piece, so it is graded with the piece: each end takes its place in each size's
/// own fold; a size that draws none keeps the sample size's.
void mergeMirrorLine(const std::vector<DxfPiece>& copies, const SizeCopies& sizes, Line& target)
{
    if (target.number == kNoNumber)
        return;
    for (const auto end : {&Line::start, &Line::end}) {
        const auto placeIn = [&](std::size_t copy) {
            const DxfPiece& piece = copies[copy].hasMirrorLine() ? copies[copy] : copies[*sizes.sample()];
            return (piece.mirrorLine.*end).position();
        };
        (target.*end).sizeOffsets = sizes.measure(placeIn).offsets;
    }
}

/// Twice the area that a closed line encloses, positive counter-clockwise.
double signedArea(const std::vector<Point>& vertices)
{
    double twice = 0.0;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Point& a = vertices[i];
        const Point& b = vertices[(i + 1) % vertices.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice;
}

Point2D centreOf(const std::vector<Point>& vertices)
{
    Point2D sum;
    for (const Point& vertex : vertices)
        sum += vertex.position();
    return vertices.empty() ? sum : sum / static_cast<double>(vertices.size());
}

/// True when two steps of the closed line that do not follow one another cross.
bool crossesItself(const std::vector<Point>& vertices)
{
    const std::size_t count = vertices.size();
    const auto side = [](Point2D a, Point2D b, Point2D p) { return Geometry::ProdVect(b - a, p - a); };
    for (std::size_t i = 0; i < count; ++i) {
        const Point2D a = vertices[i], b = vertices[(i + 1) % count];
        for (std::size_t j = i + 2; j < count; ++j) {
            if (i == 0 && j + 1 == count)
                continue;
            const Point2D c = vertices[j], d = vertices[(j + 1) % count];
            if (side(a, b, c) * side(a, b, d) < 0.0 && side(c, d, a) * side(c, d, b) < 0.0)
                return true;
        }
    }
    return false;
}

/// How far outside the box round an outline a grade reference line may start, as a share of the box's diagonal.
constexpr double kReferenceMargin = 0.01;

/// Whether a grade reference line starts on or in the box around the outline, or there is none.
bool isNear(const Line& reference, const Polyline& outline)
{
    if (reference.number == kNoNumber || outline.vertices.empty())
        return true;
    Point2D low = outline.vertices.front(), high = low;
    for (const Point& vertex : outline.vertices) {
        low = {std::min(low.x, vertex.x), std::min(low.y, vertex.y)};
        high = {std::max(high.x, vertex.x), std::max(high.y, vertex.y)};
    }
    const double margin = kReferenceMargin * Geometry::Distance(low, high);
    const Point2D at = reference.start;
    return at.x >= low.x - margin && at.x <= high.x + margin && at.y >= low.y - margin && at.y <= high.y + margin;
}

/// How the polylines of an outline follow one another: for each, and the one after it round the outline, which of
/// their ends meet, as a number from 0 to 3, or 4 where none do.
std::vector<int> waysOf(const PolylineMap& outline)
{
    std::vector<int> ways;
    for (auto line = outline.begin(); line != outline.end(); ++line) {
        const auto next = std::next(line) == outline.end() ? outline.begin() : std::next(line);
        const std::vector<Point>& a = line->second.vertices;
        const std::vector<Point>& b = next->second.vertices;
        int way = 4;
        if (!a.empty() && !b.empty())
            for (int ends = 0; ends < 4 && way == 4; ++ends)
                if (coincide((ends & 2) ? a.front() : a.back(), (ends & 1) ? b.back() : b.front()))
                    way = ends;
        ways.push_back(way);
    }
    return ways;
}

/// Joins each size's outline into one closed line, turned the sample size's way round and started at the vertex that
/// lies where the sample's starts, so that the sizes pair vertex by vertex however their polylines are drawn.
void joinOutlines(std::vector<DxfPiece>& copies, std::size_t sample)
{
    for (DxfPiece& copy : copies) {
        if (copy.outline.size() < 2)
            continue;
        Polyline joined = resetPolyline(copy.outline);
        joined.number = copy.outline.begin()->first;
        copy.outline.clear();
        copy.outline.emplace(joined.number, std::move(joined));
    }
    if (copies[sample].outline.size() != 1)
        return;
    const std::vector<Point>& reference = copies[sample].outline.begin()->second.vertices;
    if (reference.size() < kSmallestLoop)
        return;
    const double way = signedArea(reference);
    const Point2D centre = centreOf(reference);
    for (std::size_t copy = 0; copy < copies.size(); ++copy) {
        if (copy == sample || copies[copy].outline.size() != 1)
            continue;
        Polyline& line = copies[copy].outline.begin()->second;
        std::vector<Point>& vertices = line.vertices;
        const bool repeatsStart = isClosed(line);
        if (repeatsStart)
            vertices.pop_back();
        if (vertices.size() >= kSmallestLoop) {
            if (way * signedArea(vertices) < 0.0)
                std::ranges::reverse(vertices);
            // Where the sizes are stacked is not to be trusted here, so the outlines are laid over each other by
            // their centres. A start on a curve stays on one, and one at a corner at a corner.
            const Point2D shift = centre - centreOf(vertices);
            const auto distance = [&](const Point& vertex) {
                const bool alike = isCurvePoint(vertex) == isCurvePoint(reference.front());
                return Geometry::Distance(vertex.position() + shift, reference.front()) +
                       (alike ? 0.0 : std::numeric_limits<double>::max() / 4);
            };
            std::ranges::rotate(vertices, std::ranges::min_element(vertices, {}, distance));
        }
        if (repeatsStart)
            vertices.push_back(vertices.front());
    }
}

} // namespace

bool SetPointOffset(std::vector<DxfPiece> copies, const std::string& sampleSize, const RuleTable& table, DxfPiece& out,
                    std::vector<LooseLine>* looseLines, MergeFailure* failure, std::vector<std::string>* strayed)
{
    if (copies.size() < 2)
        return false;
    SizeCopies sizes(table.getSizeList(), sampleSize);
    for (const DxfPiece& copy : copies)
        sizes.add(copy.sizeName);
    if (!sizes.sample())
        return true;
    if (strayed) {
        std::vector<DxfPiece> joined = copies;
        joinOutlines(joined, *sizes.sample());
        for (const DxfPiece& copy : joined)
            if (copy.outline.size() == 1 && (crossesItself(copy.outline.begin()->second.vertices) ||
                                             !isNear(copy.referenceLine, copy.outline.begin()->second)))
                strayed->push_back(copy.sizeName);
    }
    // Exporters draw each size where it lay in the marker, so stack them on the grade reference line first.
    for (DxfPiece& copy : copies)
        translate(copy, copy.referenceLine.start - out.referenceLine.start);

    const auto mergeAll = [&](DxfPiece& target, MergeFailure* failed) {
        return std::ranges::all_of(
            kLineKinds, [&](const auto kind) { return mergeLines(copies, sizes, kind, target, looseLines, failed); });
    };
    // Where the sizes' outlines pair polyline by polyline, they are merged so; where some size draws its polylines
    // in another order or the other way round, the outlines are joined into one line each first.
    const DxfPiece asDrawn = out;
    const std::size_t looseCount = looseLines ? looseLines->size() : 0;
    const std::vector<int> sampleWay = waysOf(copies[*sizes.sample()].outline);
    const bool drawnAlike =
        std::ranges::all_of(copies, [&](const DxfPiece& copy) { return waysOf(copy.outline) == sampleWay; });
    if (!drawnAlike || !mergeAll(out, nullptr)) {
        out = asDrawn;
        if (looseLines)
            looseLines->resize(looseCount);
        joinOutlines(copies, *sizes.sample());
        out.outline = copies[*sizes.sample()].outline;
        if (!mergeAll(out, failure))
            return false;
    }
    mergeInternalPoints(copies, sizes, out.internalPoints);
    mergeMirrorLine(copies, sizes, out.mirrorLine);
    return true;
}

} // namespace OrvelSystem::DXF
