#include "SizeMerging.h"

#include "PointsDrawnTwice.h"

#include "Building/OutlineJoining.h"
#include "Building/SizeCopies.h"
#include "Tolerances.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <ranges>
#include <span>
#include <tuple>
#include <utility>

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
        return isDesignVertex(vertex);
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
    anchors.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        if (pairs(line.vertices[i], pairing))
            anchors.push_back(i);
    return anchors;
}

/// The anchors of each copy, when every copy has as many.
std::optional<std::vector<Anchors>> pairLines(const std::vector<const Polyline*>& lines, Pairing pairing)
{
    std::vector<Anchors> anchors;
    anchors.reserve(lines.size());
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
    std::vector<double> lengths;
    lengths.reserve(vertices.size());
    lengths.push_back(0.0);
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

/// The curves are fitted later, each size to its own points, so the piece keeps each size's own line.
void keepDrawings(const SizeCopies& sizes, const std::vector<const Polyline*>& lines, Building::SizeDrawings& drawings)
{
    for (std::size_t size = 0; size < sizes.sizeCount(); ++size)
        if (const std::optional<std::size_t> copy = sizes.copyOf(size); copy && copy != sizes.sample()) {
            std::vector<Point2D> vertices;
            vertices.reserve(lines[*copy]->vertices.size());
            for (const Point& vertex : lines[*copy]->vertices)
                vertices.push_back(vertex.position());
            drawings.addLine(size, std::move(vertices));
        }
}

/// A size's outline in several polylines is one line to the curves fitted over it: a run of curve points may go on from
/// one polyline into the next. Each size's outline, joined and closed, is kept after its polylines, which are looked at
/// first.
void keepJoinedOutlines(const std::vector<DxfPiece>& copies, const SizeCopies& sizes, Building::SizeDrawings& drawings)
{
    for (std::size_t size = 0; size < sizes.sizeCount(); ++size)
        if (const std::optional<std::size_t> copy = sizes.copyOf(size);
            copy && copy != sizes.sample() && copies[*copy].outline.size() > 1) {
            const Polyline joined = resetPolyline(copies[*copy].outline);
            std::vector<Point2D> vertices;
            vertices.reserve(joined.vertices.size() + 1);
            for (const Point& vertex : joined.vertices)
                vertices.push_back(vertex.position());
            // An outline closes by itself, and the joining leaves out the vertex that repeats its start.
            if (vertices.size() >= kSmallestLoop && !vertices.front().equals(vertices.back(), 0.0))
                vertices.push_back(vertices.front());
            drawings.addLine(size, std::move(vertices));
        }
}

/// Grades the target, which holds the sample copy's vertices. A paired vertex takes its place in every size. So does
/// a vertex between two paired ones in each size that draws as many between them as the sample; elsewhere it keeps its
/// share of the way along the sample's line, on that size's own line. Vertices before the first paired one and after
/// the last keep their offsets.
void SetPointOffset(const SizeCopies& sizes, const std::vector<const Polyline*>& lines,
                    const std::vector<Anchors>& anchors, Polyline& target, Building::SizeDrawings& drawings)
{
    std::vector<DrawnLine> drawn;
    drawn.reserve(lines.size());
    for (std::size_t copy = 0; copy < lines.size(); ++copy)
        drawn.push_back({lines[copy]->vertices, lengthsAlong(lines[copy]->vertices), anchors[copy]});
    const DrawnLine& sample = drawn[*sizes.sample()];
    const Anchors& sampleAnchors = sample.anchors;
    keepDrawings(sizes, lines, drawings);

    // Where each size puts the vertex being graded, kept from one vertex to the next.
    std::vector<Point2D> places;
    for (std::size_t stretch = 0; stretch < sampleAnchors.size(); ++stretch) {
        const std::size_t from = sampleAnchors[stretch];
        const std::size_t to = stretch + 1 < sampleAnchors.size() ? sampleAnchors[stretch + 1] : from + 1;
        // Each size is measured against the sample alone, so that leaving a size out changes no other.
        const auto evenlyDrawn = [&](const DrawnLine& line) {
            return stretch + 1 == sampleAnchors.size() ||
                   line.anchors[stretch + 1] - line.anchors[stretch] == to - from;
        };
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
                if (!evenlyDrawn(line))
                    return line.placeBetween(stretch, share);
                const std::size_t vertex = line.anchors[stretch] + step;
                return line.vertices[vertex].position();
            };
            places.clear();
            for (std::size_t copy = 0; copy < lines.size(); ++copy)
                places.push_back(placeIn(copy));
            target.vertices[i].sizeOffsets = sizes.measure(places).offsets;
        }
    }
}

/// The copies in the order in which their lines are laid against those merged so far, each with the copy it is laid
/// against: neighbouring sizes differ by one grade step, so each is laid against its neighbour on the way to the
/// sample size. The sample comes first, against itself.
std::vector<std::pair<std::size_t, std::size_t>> copiesFromTheSample(const SizeCopies& sizes, std::size_t copies)
{
    const std::size_t sample = *sizes.sample();
    std::vector<std::pair<std::size_t, std::size_t>> order{{sample, sample}};
    std::vector<bool> done(copies, false);
    done[sample] = true;
    std::optional<std::size_t> sampleSize;
    for (std::size_t size = 0; size < sizes.sizeCount(); ++size)
        if (sizes.copyOf(size) == sample)
            sampleSize = size;
    if (sampleSize)
        for (const int way : {-1, 1}) {
            std::size_t model = sample;
            for (auto size = static_cast<std::ptrdiff_t>(*sampleSize) + way;
                 size >= 0 && size < static_cast<std::ptrdiff_t>(sizes.sizeCount()); size += way)
                if (const std::optional<std::size_t> copy = sizes.copyOf(static_cast<std::size_t>(size));
                    copy && !done[*copy]) {
                    order.emplace_back(*copy, model);
                    done[*copy] = true;
                    model = *copy;
                }
        }
    for (std::size_t copy = 0; copy < copies; ++copy)
        if (!done[copy])
            order.emplace_back(copy, sample);
    return order;
}

/// The most ways of pairing the points of two sizes' lines that are weighed, which bounds the work and the memory that
/// a line of very many points takes: such a line follows its sizes from end to end instead.
constexpr std::size_t kMostPairings = std::size_t{1} << 22;

/// One point of a line whose sizes draw it with other points: the vertex that each copy draws there, where it has one,
/// and how far along the sample's line it lies.
struct MergedPoint {
    std::vector<std::optional<std::size_t>> vertexIn;
    double alongSample = 0.0;
    /// The copy whose vertex it was first.
    std::size_t origin = 0;
};

/// A line merged over sizes that draw it with other points: every vertex of every size, in order along the line.
class MergedLine
{
public:
    MergedLine(const std::vector<const Polyline*>& lines, std::size_t sample) : m_lines(lines)
    {
        for (const Polyline* line : lines)
            m_lengths.push_back(lengthsAlong(line->vertices));
        const std::vector<double>& along = m_lengths[sample];
        for (std::size_t i = 0; i < along.size(); ++i) {
            MergedPoint& point = m_points.emplace_back();
            point.vertexIn.assign(lines.size(), std::nullopt);
            point.vertexIn[sample] = i;
            point.alongSample = along[i];
            point.origin = sample;
        }
    }

    const std::vector<MergedPoint>& points() const { return m_points; }

    /// How far along a copy's line each point lies: where the copy draws it, at its vertex; elsewhere at its share of
    /// the way along the sample's line between the points before and after it that the copy draws.
    std::vector<double> alongCopy(std::size_t copy) const
    {
        const std::vector<double>& lengths = m_lengths[copy];
        std::vector<double> along(m_points.size(), 0.0);
        std::optional<std::size_t> before;
        for (std::size_t k = 0; k < m_points.size(); ++k) {
            if (const auto vertex = m_points[k].vertexIn[copy]) {
                along[k] = lengths[*vertex];
                if (before)
                    for (std::size_t between = *before + 1; between < k; ++between)
                        along[between] = interpolated(*before, between, k, along[*before], along[k]);
                before = k;
            }
        }
        return along;
    }

    /// Lays a copy's line against the points merged so far as they lie along the line of `model`, which is one of
    /// them: its vertices pair with as many of the points as their order allows, each with the one nearest its share
    /// of the way along, a curve point only with a curve point; the rest are put in between.
    void add(std::size_t copy, std::size_t model)
    {
        const std::vector<Point>& vertices = m_lines[copy]->vertices;
        const std::vector<double>& lengths = m_lengths[copy];
        if (vertices.size() < 2 || m_points.size() < 2)
            return;
        std::vector<std::size_t> candidates;
        for (std::size_t i = 0; i < vertices.size(); ++i)
            if (i == 0 || i + 1 == vertices.size() || isDesignVertex(vertices[i]))
                candidates.push_back(i);
        const std::vector<double> modelAlong = alongCopy(model);
        const double modelLength = modelAlong.back(), length = lengths.back();
        const auto share = [](double at, double whole) { return whole > 0.0 ? at / whole : 0.0; };
        const auto canPair = [&](std::size_t point, std::size_t vertex) {
            const MergedPoint& merged = m_points[point];
            const Point& drawn = m_lines[merged.origin]->vertices[*merged.vertexIn[merged.origin]];
            return isDesignVertex(drawn) && isCurvePoint(drawn) == isCurvePoint(vertices[vertex]);
        };
        // The pairs inside the ends: as many as can be, and of those the least apart in all.
        const std::size_t rows = m_points.size() - 2, columns = candidates.size() - 2;
        if ((rows + 1) * (columns + 1) > kMostPairings) {
            m_alike = false;
            return;
        }
        struct Best {
            std::size_t pairs = 0;
            double apart = 0.0;
            bool operator<(const Best& other) const
            {
                return pairs != other.pairs ? pairs < other.pairs : apart > other.apart;
            }
        };
        std::vector<Best> best((rows + 1) * (columns + 1));
        const auto at = [&](std::size_t r, std::size_t c) -> Best& { return best[r * (columns + 1) + c]; };
        for (std::size_t r = 1; r <= rows; ++r)
            for (std::size_t c = 1; c <= columns; ++c) {
                Best& here = at(r, c);
                here = std::max(at(r - 1, c), at(r, c - 1));
                if (canPair(r, candidates[c])) {
                    Best paired = at(r - 1, c - 1);
                    ++paired.pairs;
                    paired.apart += std::abs(share(modelAlong[r], modelLength) - share(lengths[candidates[c]], length));
                    here = std::max(here, paired);
                }
            }
        std::vector<std::optional<std::size_t>> pairedWith(candidates.size());
        pairedWith.front() = 0;
        pairedWith.back() = m_points.size() - 1;
        for (std::size_t r = rows, c = columns; r > 0 && c > 0;) {
            if (at(r, c).pairs == at(r - 1, c).pairs && !(at(r - 1, c) < at(r, c)))
                --r;
            else if (at(r, c).pairs == at(r, c - 1).pairs && !(at(r, c - 1) < at(r, c)))
                --c;
            else
                pairedWith[c--] = r--;
        }
        // The vertices left over go in between the pairs around them, at their share of the way from one to the next,
        // the last stretch first so that the places of the earlier ones hold.
        std::vector<std::size_t> paired;
        for (std::size_t c = 0; c < candidates.size(); ++c)
            if (pairedWith[c]) {
                m_points[*pairedWith[c]].vertexIn[copy] = candidates[c];
                paired.push_back(c);
            }
        for (std::size_t p = paired.size() - 1; p > 0; --p) {
            const std::size_t from = paired[p - 1], to = paired[p];
            const std::size_t first = *pairedWith[from];
            std::size_t last = *pairedWith[to];
            const double start = lengths[candidates[from]], end = lengths[candidates[to]];
            for (std::size_t between = to - 1; between > from; --between) {
                const double t = end > start ? (lengths[candidates[between]] - start) / (end - start)
                                             : static_cast<double>(between - from) / static_cast<double>(to - from);
                MergedPoint point;
                point.vertexIn.assign(m_lines.size(), std::nullopt);
                point.vertexIn[copy] = candidates[between];
                point.alongSample =
                    m_points[first].alongSample + t * (m_points[last].alongSample - m_points[first].alongSample);
                point.origin = copy;
                // Among the points that the copy does not draw between the two, where it lies along the sample's line.
                const auto begin = m_points.begin() + static_cast<std::ptrdiff_t>(first) + 1;
                const auto stop = m_points.begin() + static_cast<std::ptrdiff_t>(last);
                const auto place =
                    std::upper_bound(begin, stop, point.alongSample,
                                     [](double along, const MergedPoint& other) { return along < other.alongSample; });
                last = static_cast<std::size_t>(place - m_points.begin());
                if (isCurvePoint(vertices[candidates[between]]) || !liesOnAStraightStepOfTheSample(last))
                    m_alike = false;
                m_points.insert(place, std::move(point));
            }
        }
    }

    /// The place at a length along a copy's line.
    Point2D placeIn(std::size_t copy, double along) const
    {
        const std::vector<Point>& vertices = m_lines[copy]->vertices;
        const std::vector<double>& lengths = m_lengths[copy];
        const auto next = std::ranges::upper_bound(lengths, along);
        if (next == lengths.begin())
            return vertices.front();
        if (next == lengths.end())
            return vertices.back();
        const auto i = static_cast<std::size_t>(next - lengths.begin());
        const double step = lengths[i] - lengths[i - 1];
        const double t = step > 0.0 ? (along - lengths[i - 1]) / step : 0.0;
        return (1.0 - t) * vertices[i - 1].position() + t * vertices[i].position();
    }

    /// False where a size draws a point that cannot be put into the other sizes without changing their lines: a curve
    /// point, or one beside the sample's curve, whose fitting it would change.
    bool keepsEverySize() const { return m_alike; }

private:
    /// Whether a point put in before the point at `index` lies on a step of the sample between two points that are no
    /// curve points and that stay none: the step is too long to be a stroke of a curve drawn in short straight ones.
    bool liesOnAStraightStepOfTheSample(std::size_t index) const
    {
        const std::size_t sample = m_points.front().origin;
        std::size_t before = index - 1, after = index;
        while (before > 0 && !m_points[before].vertexIn[sample])
            --before;
        while (after + 1 < m_points.size() && !m_points[after].vertexIn[sample])
            ++after;
        const Point& from = m_lines[sample]->vertices[*m_points[before].vertexIn[sample]];
        const Point& to = m_lines[sample]->vertices[*m_points[after].vertexIn[sample]];
        return !isCurvePoint(from) && !isCurvePoint(to) && Distance(from, to) >= kStraightStroke;
    }

    double interpolated(std::size_t before, std::size_t point, std::size_t after, double from, double to) const
    {
        const double start = m_points[before].alongSample, end = m_points[after].alongSample;
        const double t = end > start ? (m_points[point].alongSample - start) / (end - start)
                                     : static_cast<double>(point - before) / static_cast<double>(after - before);
        return from + t * (to - from);
    }

    const std::vector<const Polyline*>& m_lines;
    std::vector<std::vector<double>> m_lengths;
    std::vector<MergedPoint> m_points;
    bool m_alike = true;
};

/// Grades a line that some sizes draw with other points than the sample: the target takes every vertex of every
/// size, those that the sample lacks put on its line where they lie along the size that draws them, so that every
/// size keeps its own drawing. A point put in is a corner, where the line may turn in some size. False, with nothing
/// done, where a size draws a point that cannot be put in so.
bool mergeWithEveryPoint(const SizeCopies& sizes, const std::vector<const Polyline*>& lines, Polyline& target,
                         Building::SizeDrawings& drawings)
{
    const std::size_t sample = *sizes.sample();
    if (std::ranges::any_of(lines, [](const Polyline* line) { return line->vertices.size() < 2; }))
        return false;
    MergedLine merged(lines, sample);
    for (const auto& [copy, model] : copiesFromTheSample(sizes, lines.size()))
        if (copy != sample)
            merged.add(copy, model);
    if (!merged.keepsEverySize())
        return false;
    std::vector<std::vector<double>> along;
    for (std::size_t copy = 0; copy < lines.size(); ++copy)
        along.push_back(merged.alongCopy(copy));
    std::vector<Point> vertices;
    std::vector<Point2D> places(lines.size());
    for (std::size_t k = 0; k < merged.points().size(); ++k) {
        const MergedPoint& point = merged.points()[k];
        if (const auto own = point.vertexIn[sample]) {
            vertices.push_back(target.vertices[*own]);
        } else {
            Point added = lines[point.origin]->vertices[*point.vertexIn[point.origin]];
            added.moveTo(merged.placeIn(sample, along[sample][k]));
            if (added.type == PointType::Plain)
                added.type = PointType::Turn;
            vertices.push_back(std::move(added));
        }
        for (std::size_t copy = 0; copy < lines.size(); ++copy)
            places[copy] = copy == sample         ? vertices.back().position()
                           : point.vertexIn[copy] ? lines[copy]->vertices[*point.vertexIn[copy]].position()
                                                  : merged.placeIn(copy, along[copy][k]);
        vertices.back().sizeOffsets = sizes.measure(places).offsets;
    }
    target.vertices = std::move(vertices);
    keepDrawings(sizes, lines, drawings);
    return true;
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

/// A whole outline has no first vertex, and the stretch that closes it is graded like any other: each size's is
/// merged started at its first paired vertex and closed by repeating it, and the target is then turned back, with
/// the vertex that repeats its start again where the file repeats it. False, with nothing done, where the line is no
/// loop.
bool mergeRound(const SizeCopies& sizes, const std::vector<const Polyline*>& lines, const std::vector<Anchors>& anchors,
                Polyline& target, Building::SizeDrawings& drawings)
{
    // A line that repeats its start is merged without the repeat, whose marks the start takes, and which takes the
    // start's grading afterwards.
    const auto withoutRepeat = [](const Polyline& line) {
        Polyline open = line;
        if (open.vertices.size() > kSmallestLoop && isClosed(open)) {
            joinMarks(open.vertices.front(), open.vertices.back());
            open.vertices.pop_back();
        }
        return open;
    };
    const bool repeatsStart = target.vertices.size() > kSmallestLoop && isClosed(target);
    if (target.vertices.size() - (repeatsStart ? 1 : 0) < kSmallestLoop)
        return false;
    const auto turned = [&](const Polyline& line, std::size_t start) {
        Polyline round = withoutRepeat(line);
        std::ranges::rotate(round.vertices, round.vertices.begin() + static_cast<std::ptrdiff_t>(start));
        round.vertices.push_back(round.vertices.front());
        return round;
    };
    std::vector<Polyline> rounds;
    for (std::size_t copy = 0; copy < lines.size(); ++copy)
        rounds.push_back(turned(*lines[copy], anchors[copy].front()));
    std::vector<const Polyline*> roundLines;
    for (const Polyline& round : rounds)
        roundLines.push_back(&round);
    bool drawnAnew = false;
    const auto roundAnchors = pairingOf(roundLines, true, drawnAnew);
    if (!roundAnchors)
        return false;
    const std::size_t start = anchors[*sizes.sample()].front();
    Polyline round = turned(target, start);
    // The curves follow each size's line as the file draws it, not the one closed here.
    Building::SizeDrawings closedOnes;
    SetPointOffset(sizes, roundLines, *roundAnchors, round, closedOnes);
    keepDrawings(sizes, lines, drawings);
    round.vertices.pop_back();
    std::ranges::rotate(round.vertices, round.vertices.end() - static_cast<std::ptrdiff_t>(start));
    if (repeatsStart)
        round.vertices.push_back(round.vertices.front());
    target.vertices = std::move(round.vertices);
    return true;
}

/// Each line of the sample is merged with its partner in every other size: the polyline of the same rank for the
/// outline, the line of the same number for the others, which have been paired with the sample's by then. A size
/// that lacks one fails the merge.
bool mergeLines(const std::vector<DxfPiece>& copies, const SizeCopies& sizes, PolylineMap DxfPiece::*kind,
                DxfPiece& out, std::vector<LooseLine>* looseLines, MergeFailure* failure)
{
    const std::size_t sample = *sizes.sample();
    const bool isOutline = kind == &DxfPiece::outline;
    std::size_t rank = 0;
    for (const auto& [number, sampleLine] : copies[sample].*kind) {
        std::vector<const Polyline*> lines;
        lines.reserve(copies.size());
        for (const DxfPiece& copy : copies) {
            const PolylineMap& map = copy.*kind;
            const auto partner =
                isOutline ? (rank < map.size() ? std::next(map.begin(), static_cast<std::ptrdiff_t>(rank)) : map.end())
                          : map.find(number);
            if (partner == map.end())
                break;
            lines.push_back(&partner->second);
        }
        const std::size_t lineRank = rank++;
        if (lines.size() < copies.size()) {
            if (failure)
                failure->sizeName = copies[lines.size()].sizeName;
            return false;
        }
        Polyline& line = (out.*kind)[number];
        if (line.vertices.size() != sampleLine.vertices.size())
            return false;
        bool drawnAnew = false;
        const auto anchors = pairingOf(lines, isOutline, drawnAnew);
        if (!anchors) {
            if (failure)
                describeFailure(lines, copies, sample, *failure);
            return false;
        }
        if (drawnAnew && mergeWithEveryPoint(sizes, lines, line, out.drawings))
            continue;
        if (drawnAnew && looseLines)
            looseLines->push_back({kind == &DxfPiece::sewLines ? LooseLine::Sewing : LooseLine::Internal, lineRank});
        if (!isOutline || copies[sample].outline.size() != 1 || !mergeRound(sizes, lines, *anchors, line, out.drawings))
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
    const auto left = [&](std::size_t step) { return std::min(vertices[step].x, vertices[(step + 1) % count].x); };
    // Two steps cross only where they overlap across, so with the steps in the order of where they begin, each is
    // tried against those that begin before it ends, not against the whole outline.
    std::vector<std::pair<double, std::size_t>> steps;
    for (std::size_t step = 0; step < count; ++step)
        steps.emplace_back(left(step), step);
    std::ranges::sort(steps);
    for (std::size_t s = 0; s < count; ++s) {
        const std::size_t i = steps[s].second;
        const Point2D a = vertices[i], b = vertices[(i + 1) % count];
        const double right = std::max(a.x, b.x);
        for (std::size_t t = s + 1; t < count && steps[t].first <= right; ++t) {
            const std::size_t j = steps[t].second;
            const auto [first, last] = std::minmax(i, j);
            // Neighbouring steps share a vertex and do not cross.
            if (last - first < 2 || (first == 0 && last + 1 == count))
                continue;
            const Point2D c = vertices[j], d = vertices[(j + 1) % count];
            if (side(a, b, c) * side(a, b, d) < 0.0 && side(c, d, a) * side(c, d, b) < 0.0)
                return true;
        }
    }
    return false;
}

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

/// The box round a piece's outline.
Rectangle outlineBox(const PolylineMap& outline)
{
    std::optional<Rectangle> box;
    for (const Polyline& line : outline | std::views::values)
        if (!line.vertices.empty())
            box = box ? box->united(boundsOf(line.vertices)) : boundsOf(line.vertices);
    return box.value_or(Rectangle());
}

Point2D centreOf(const Rectangle& box)
{
    return {(box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2};
}

/// A line as the pairing sees it: a few places along it, and whether it closes.
struct LineShape {
    bool closed = false;
    /// Evenly spaced along the line from its first vertex; for a closed line, two corners of its box.
    std::vector<Point2D> places;
};

constexpr std::size_t kPlacesCompared = 5;

LineShape shapeOf(const Polyline& line, Point2D shift)
{
    LineShape shape{.closed = line.vertices.size() >= kSmallestLoop && isClosed(line), .places = {}};
    if (line.vertices.empty())
        return shape;
    shape.places.reserve(kPlacesCompared);
    if (shape.closed) {
        const Rectangle box = boundsOf(line.vertices);
        shape.places = {Point2D(box.xMin, box.yMin) + shift, Point2D(box.xMax, box.yMax) + shift};
        return shape;
    }
    // The lengths along the line to vertex i and to the next one, walked as the places are found.
    const std::vector<Point>& vertices = line.vertices;
    const auto stepAfter = [&](std::size_t i) { return Distance(vertices[i], vertices[i + 1]); };
    double length = 0.0;
    for (std::size_t i = 0; i + 1 < vertices.size(); ++i)
        length += stepAfter(i);
    std::size_t i = 0;
    double atVertex = 0.0, atNext = vertices.size() > 1 ? stepAfter(0) : 0.0;
    for (std::size_t k = 0; k < kPlacesCompared; ++k) {
        const double wanted = length * static_cast<double>(k) / (kPlacesCompared - 1);
        while (i + 2 < vertices.size() && atNext < wanted) {
            ++i;
            atVertex = atNext;
            atNext += stepAfter(i);
        }
        const std::size_t j = std::min(i + 1, vertices.size() - 1);
        const double step = (j > i ? atNext : atVertex) - atVertex;
        const double t = step > 0.0 ? std::clamp((wanted - atVertex) / step, 0.0, 1.0) : 0.0;
        shape.places.push_back((1.0 - t) * vertices[i].position() + t * vertices[j].position() + shift);
    }
    return shape;
}

/// How far apart two lines lie on average, and whether the second runs the other way round. A line that closes in
/// one size and not in the other is still the same line where nothing else fits, so it is kept `apartIfOtherwise`
/// further.
std::pair<double, bool> apartness(const LineShape& a, const LineShape& b, double apartIfOtherwise)
{
    if (a.places.size() != b.places.size() || a.places.empty())
        return {std::numeric_limits<double>::infinity(), false};
    const auto mean = [&](bool reversed) {
        double sum = 0.0;
        for (std::size_t k = 0; k < a.places.size(); ++k)
            sum += Geometry::Distance(a.places[k], b.places[reversed ? b.places.size() - 1 - k : k]);
        return sum / static_cast<double>(a.places.size());
    };
    const double forward = mean(false), backward = a.closed ? forward : mean(true);
    return {std::min(forward, backward) + (a.closed == b.closed ? 0.0 : apartIfOtherwise), backward < forward};
}

/// The vertices of a loop that pair with another size's: those that every size draws, and of a point drawn twice
/// the first copy where `onceEach`, since the sizes draw such copies at different points.
std::vector<std::size_t> pairedVerticesOf(std::span<const Point> loop, bool onceEach)
{
    Point2D low(std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()), high = -low;
    for (const Point& vertex : loop) {
        low = {std::min(low.x, vertex.x), std::min(low.y, vertex.y)};
        high = {std::max(high.x, vertex.x), std::max(high.y, vertex.y)};
    }
    const double twice = loop.empty() || !onceEach ? 0.0 : drawnTwiceDistance(Geometry::Distance(low, high));
    std::vector<std::size_t> paired;
    for (std::size_t i = 0; i < loop.size(); ++i)
        if (isDesignVertex(loop[i]) && (paired.empty() || Geometry::Distance(loop[i], loop[paired.back()]) >= twice))
            paired.push_back(i);
    if (onceEach && paired.size() > 1 && Geometry::Distance(loop[paired.back()], loop[paired.front()]) < twice)
        paired.pop_back();
    return paired;
}

/// Where a closed line is to start so that it pairs with a model loop that lies over it when moved by `shift`, both
/// given without the vertex that repeats their start. Where both draw as many of the vertices that every size draws,
/// each point drawn twice counted once or else each copy, those pair where the whole loop lies nearest the model's:
/// near a small feature, the vertices on either side of the model's start alone may answer better one vertex on, in a
/// size that grades the feature by about as far as its points lie apart, and so wherever the file starts the loop; its
/// corners and long seams round the piece do not. Elsewhere the start is the vertex nearest the model's, a corner at a
/// corner and a curve point at a curve point where the sizes mark them.
std::size_t startAsTheModel(const std::vector<Point>& vertices, std::span<const Point> model, Point2D shift)
{
    const std::size_t count = vertices.size();
    if (count == 0 || model.empty())
        return 0;
    const auto nearest = [&](std::size_t from, std::size_t steps) {
        std::size_t best = from % count;
        std::pair<bool, double> least{true, std::numeric_limits<double>::infinity()};
        for (std::size_t step = 0; step < steps; ++step) {
            const std::size_t start = (from + step) % count;
            const std::pair here(isCurvePoint(vertices[start]) != isCurvePoint(model.front()),
                                 Geometry::Distance(vertices[start].position() + shift, model.front()));
            if (here < least) {
                best = start;
                least = here;
            }
        }
        return best;
    };
    // A size may draw two points that close apart where the others draw them apart, so that only all of them pair.
    std::vector<std::size_t> drawn = pairedVerticesOf(vertices, true), modelDrawn = pairedVerticesOf(model, true);
    if (drawn.size() != modelDrawn.size()) {
        drawn = pairedVerticesOf(vertices, false);
        modelDrawn = pairedVerticesOf(model, false);
    }
    const std::size_t paired = drawn.size();
    if (paired == 0 || paired != modelDrawn.size())
        return nearest(0, count);
    // Each way of pairing is followed round only until it lies further off than the best so far, so that loops of
    // many points cost little more than a look at each vertex.
    const auto apart = [&](std::size_t first, double bound) {
        double sum = 0.0;
        for (std::size_t k = 0; k < paired && sum < bound; ++k)
            sum += Geometry::Distance(vertices[drawn[(first + k) % paired]].position() + shift, model[modelDrawn[k]]);
        return sum;
    };
    const std::size_t nearestStart = nearest(0, count);
    std::size_t first =
        static_cast<std::size_t>(std::ranges::lower_bound(drawn, nearestStart) - drawn.begin()) % paired;
    double least = apart(first, std::numeric_limits<double>::infinity());
    const std::size_t tried = first;
    for (std::size_t k = 0; k < paired; ++k)
        if (k != tried)
            if (const double here = apart(k, least); here < least) {
                first = k;
                least = here;
            }
    // A model that starts between two of those vertices is answered between the two that pair with them.
    if (modelDrawn.front() == 0)
        return drawn[first];
    const std::size_t before = drawn[(first + paired - 1) % paired];
    return nearest(before + 1, (drawn[first] + count - before - 1) % count + 1);
}

/// A closed line's vertices without the one that repeats its start.
std::span<const Point> withoutRepeat(const std::vector<Point>& vertices)
{
    const bool repeats = vertices.size() > kSmallestLoop && coincide(vertices.front(), vertices.back());
    return std::span(vertices).first(vertices.size() - (repeats ? 1 : 0));
}

/// Turns a closed line the model's way round and starts it where it pairs with the model's start.
void alignLoop(std::vector<Point>& vertices, const std::vector<Point>& model, Point2D shift)
{
    if (vertices.size() <= kSmallestLoop || model.size() <= kSmallestLoop)
        return;
    vertices.pop_back();
    if (signedArea(vertices) * signedArea(model) < 0.0)
        std::ranges::reverse(vertices);
    const std::size_t best = startAsTheModel(vertices, std::span(model).first(model.size() - 1), shift);
    std::ranges::rotate(vertices, vertices.begin() + static_cast<std::ptrdiff_t>(best));
    vertices.push_back(vertices.front());
}

/// What each row costs with each column, row by row in one list: a table is made for every kind of line of every size.
struct CostTable {
    std::size_t rows = 0;
    std::size_t columns = 0;
    std::vector<double> costs;

    double at(std::size_t row, std::size_t column) const { return costs[row * columns + column]; }
    double& at(std::size_t row, std::size_t column) { return costs[row * columns + column]; }
};

/// For each row of the costs, the column that it pairs with, such that the pairs cost the least in all; rows left
/// over, and those that could pair only at an infinite cost, pair with none. The rows and columns are weighed in
/// order, so that ties go the same way each time.
std::vector<std::optional<std::size_t>> cheapestPairs(const CostTable& costs)
{
    const std::size_t rows = costs.rows, columns = rows == 0 ? 0 : costs.columns;
    const std::size_t n = std::max(rows, columns);
    // No pair, or a missing row or column, costs more than all the real pairs together, so that as many of them are
    // made as can be; it stays of the size of the real ones, which keeps their sums exact enough.
    double all = 1.0;
    for (const double each : costs.costs)
        if (std::isfinite(each))
            all += each;
    const double none = 2.0 * all;
    const auto cost = [&](std::size_t row, std::size_t column) {
        return row < rows && column < columns && std::isfinite(costs.at(row, column)) ? costs.at(row, column) : none;
    };
    // The assignment by potentials on a square table, rows and columns counted from 1, 0 standing for none.
    const double infinity = std::numeric_limits<double>::infinity();
    std::vector<double> u(n + 1, 0.0), v(n + 1, 0.0);
    std::vector<std::size_t> rowOf(n + 1, 0), way(n + 1, 0);
    std::vector<double> least;
    std::vector<bool> used;
    for (std::size_t row = 1; row <= n; ++row) {
        rowOf[0] = row;
        std::size_t column = 0;
        least.assign(n + 1, infinity);
        used.assign(n + 1, false);
        do {
            used[column] = true;
            const std::size_t at = rowOf[column];
            double delta = infinity;
            std::size_t next = 0;
            for (std::size_t j = 1; j <= n; ++j) {
                if (used[j])
                    continue;
                if (const double reduced = cost(at - 1, j - 1) - u[at] - v[j]; reduced < least[j]) {
                    least[j] = reduced;
                    way[j] = column;
                }
                if (least[j] < delta) {
                    delta = least[j];
                    next = j;
                }
            }
            for (std::size_t j = 0; j <= n; ++j) {
                if (used[j]) {
                    u[rowOf[j]] += delta;
                    v[j] -= delta;
                } else {
                    least[j] -= delta;
                }
            }
            column = next;
        } while (rowOf[column] != 0);
        do {
            const std::size_t previous = way[column];
            rowOf[column] = rowOf[previous];
            column = previous;
        } while (column != 0);
    }
    std::vector<std::optional<std::size_t>> partners(rows);
    for (std::size_t column = 1; column <= n; ++column) {
        const std::size_t row = rowOf[column];
        if (row >= 1 && row <= rows && column <= columns && std::isfinite(costs.at(row - 1, column - 1)))
            partners[row - 1] = column - 1;
    }
    return partners;
}

/// Gives each of a copy's lines of one kind the number of the model's line that it draws, turned the model's way,
/// so that the lines pair by number whatever order and direction each size draws them in. The two pieces are laid
/// over each other by their grade reference lines, or by the middles of their outlines where either has none. Lines
/// that pair with none follow, numbered past the model's. `box` is the one round the model's outline.
void pairWith(const DxfPiece& model, const Rectangle& box, PolylineMap DxfPiece::*kind, DxfPiece& copy)
{
    const bool referenced = model.hasReferenceLine() && copy.hasReferenceLine();
    const Point2D shift = referenced ? model.referenceLine.start - copy.referenceLine.start
                                     : centreOf(box) - centreOf(outlineBox(copy.outline));
    const double apartIfOtherwise = Geometry::Distance({box.xMin, box.yMin}, {box.xMax, box.yMax});
    const PolylineMap& modelLines = model.*kind;
    PolylineMap& lines = copy.*kind;
    std::vector<std::pair<int, LineShape>> wanted;
    wanted.reserve(modelLines.size());
    for (const auto& [number, line] : modelLines)
        wanted.emplace_back(number, shapeOf(line, {}));
    std::vector<std::optional<Polyline>> offered;
    std::vector<LineShape> offeredShapes;
    offered.reserve(lines.size());
    offeredShapes.reserve(lines.size());
    for (auto& entry : lines) {
        offeredShapes.push_back(shapeOf(entry.second, shift));
        offered.emplace_back(std::move(entry.second));
    }
    // Lines drawn close together, such as the sides of a small label box, move together from one size to the next:
    // the pairs are those of the least distance in all, which keeps a group as drawn where the nearest line to
    // each would not.
    CostTable apart{wanted.size(), offered.size(), std::vector<double>(wanted.size() * offered.size())};
    for (std::size_t w = 0; w < wanted.size(); ++w)
        for (std::size_t o = 0; o < offered.size(); ++o)
            apart.at(w, o) = apartness(wanted[w].second, offeredShapes[o], apartIfOtherwise).first;
    const std::vector<std::optional<std::size_t>> partners = cheapestPairs(apart);

    PolylineMap paired;
    for (std::size_t w = 0; w < wanted.size(); ++w) {
        const std::optional<std::size_t> o = partners[w];
        if (!o)
            continue;
        Polyline line = *std::exchange(offered[*o], std::nullopt);
        const Polyline& modelLine = modelLines.at(wanted[w].first);
        if (offeredShapes[*o].closed && wanted[w].second.closed)
            alignLoop(line.vertices, modelLine.vertices, shift);
        // Which way a line runs is asked again of the pairs made, rather than kept for every pair that might be.
        else if (apartness(wanted[w].second, offeredShapes[*o], apartIfOtherwise).second)
            line.reverse();
        line.number = wanted[w].first;
        paired.emplace(line.number, std::move(line));
    }
    int next = modelLines.empty() ? 0 : modelLines.rbegin()->first + 1;
    for (std::optional<Polyline>& line : offered)
        if (line) {
            line->number = next++;
            paired.emplace(line->number, std::move(*line));
        }
    lines = std::move(paired);
}

/// Pairs the lines of every copy, its outline's polylines among them, with the sample's. Neighbouring sizes differ by
/// one grade step, far less than the sample and the outermost sizes may, so each size is paired with its neighbour on
/// the way to the sample size, which has been paired already.
void pairLines(std::vector<DxfPiece>& copies, const SizeCopies& sizes)
{
    const std::size_t sample = *sizes.sample();
    std::optional<std::size_t> sampleSize;
    for (std::size_t size = 0; size < sizes.sizeCount(); ++size)
        if (sizes.copyOf(size) == sample)
            sampleSize = size;
    std::vector<bool> done(copies.size(), false);
    done[sample] = true;
    const auto pair = [&](std::size_t copy, std::size_t model) {
        if (done[copy])
            return;
        // The model stays as it is while the copy's lines of each kind are paired with its own.
        const Rectangle box = outlineBox(copies[model].outline);
        for (const auto kind : kLineKinds)
            pairWith(copies[model], box, kind, copies[copy]);
        done[copy] = true;
    };
    if (sampleSize)
        for (const int way : {-1, 1}) {
            std::size_t model = sample;
            for (auto size = static_cast<std::ptrdiff_t>(*sampleSize) + way;
                 size >= 0 && size < static_cast<std::ptrdiff_t>(sizes.sizeCount()); size += way)
                if (const std::optional<std::size_t> copy = sizes.copyOf(static_cast<std::size_t>(size))) {
                    pair(*copy, model);
                    model = *copy;
                }
        }
    for (std::size_t copy = 0; copy < copies.size(); ++copy)
        pair(copy, sample);
}

/// Where a line lies, whichever way it is drawn and wherever a closed one starts, seen with the piece's grain line
/// along x, so that a drawing turned as a whole keeps its order: an open one by its end further left (or lower) and
/// then its other end, a closed one, after the open ones, by its box.
std::tuple<bool, double, double, double, double> placeOf(const Polyline& line, double grain)
{
    const bool closed = line.vertices.size() >= kSmallestLoop && isClosed(line);
    if (line.vertices.empty())
        return {closed, 0.0, 0.0, 0.0, 0.0};
    const double c = std::cos(grain), s = std::sin(grain);
    const auto along = [&](const Point2D& p) { return Point2D(c * p.x + s * p.y, c * p.y - s * p.x); };
    if (closed) {
        Point2D low = along(line.vertices.front().position()), high = low;
        for (const Point& vertex : line.vertices) {
            const Point2D p = along(vertex.position());
            low = {std::min(low.x, p.x), std::min(low.y, p.y)};
            high = {std::max(high.x, p.x), std::max(high.y, p.y)};
        }
        return {closed, low.x, low.y, high.x, high.y};
    }
    Point2D low = along(line.vertices.front().position()), high = along(line.vertices.back().position());
    if (std::tie(high.x, high.y) < std::tie(low.x, low.y))
        std::swap(low, high);
    return {closed, low.x, low.y, high.x, high.y};
}

/// The ranks of the lines in the order of where they lie (placeOf), those of one place in the order they are drawn in.
/// Each line's place is worked out once, not at each comparison of the sort.
std::vector<std::size_t> orderByPlace(const PolylineMap& lines, double grain)
{
    std::vector<std::pair<std::tuple<bool, double, double, double, double>, std::size_t>> placed;
    placed.reserve(lines.size());
    for (const Polyline& line : lines | std::views::values)
        placed.emplace_back(placeOf(line, grain), placed.size());
    std::ranges::stable_sort(placed, {}, [](const auto& entry) { return entry.first; });
    std::vector<std::size_t> order;
    order.reserve(placed.size());
    for (const auto& entry : placed)
        order.push_back(entry.second);
    return order;
}

/// Numbers the lines in the given order of their ranks.
void numberInOrder(PolylineMap& lines, const std::vector<std::size_t>& order)
{
    std::vector<Polyline> ranked;
    for (Polyline& line : lines | std::views::values)
        ranked.push_back(std::move(line));
    lines.clear();
    int number = 0;
    for (const std::size_t rank : order) {
        ranked[rank].number = number++;
        lines.emplace(ranked[rank].number, std::move(ranked[rank]));
    }
}

/// Numbers a piece's sew and internal lines by where they lie, so that the sizes pair, the warnings name and the
/// piece keeps its lines in the same order however the file orders its entities. Lines of one place keep the order
/// they are drawn in.
void numberByPlace(DxfPiece& copy)
{
    for (const auto kind : {&DxfPiece::sewLines, &DxfPiece::internalLines})
        numberInOrder(copy.*kind, orderByPlace(copy.*kind, copy.rotation));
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

/// An outline of several polylines joined into one closed line, under the number of the first.
PolylineMap joinedOutline(const PolylineMap& outline)
{
    Polyline joined = resetPolyline(outline);
    joined.number = outline.begin()->first;
    PolylineMap one;
    one.emplace(joined.number, std::move(joined));
    return one;
}

/// Turns each size's outline of one line the sample size's way round and starts it at the vertex that lies where the
/// sample's starts.
void alignOutlines(std::vector<DxfPiece>& copies, std::size_t sample)
{
    if (copies[sample].outline.size() != 1)
        return;
    const std::vector<Point>& reference = copies[sample].outline.begin()->second.vertices;
    if (reference.size() < kSmallestLoop)
        return;
    const double way = signedArea(reference);
    const Point2D centre = centreOf(reference);
    const std::span<const Point> model = withoutRepeat(reference);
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
            // their centres.
            const Point2D shift = centre - centreOf(vertices);
            const std::size_t start = startAsTheModel(vertices, model, shift);
            std::ranges::rotate(vertices, vertices.begin() + static_cast<std::ptrdiff_t>(start));
        }
        if (repeatsStart)
            vertices.push_back(vertices.front());
    }
}

/// Joins each size's outline into one closed line, turned the sample size's way round and started at the vertex that
/// lies where the sample's starts, so that the sizes pair vertex by vertex however their polylines are drawn.
void joinOutlines(std::vector<DxfPiece>& copies, std::size_t sample)
{
    for (DxfPiece& copy : copies)
        if (copy.outline.size() >= 2)
            copy.outline = joinedOutline(copy.outline);
    alignOutlines(copies, sample);
}

/// The copies whose outline, joined, crosses itself, or whose grade reference line lies off the piece.
std::vector<std::size_t> straying(const std::vector<DxfPiece>& copies, std::size_t sample)
{
    // Only the outlines and the grade reference lines are looked at, so only they are copied, an outline of several
    // polylines as it is joined.
    std::vector<DxfPiece> joined(copies.size());
    for (std::size_t copy = 0; copy < copies.size(); ++copy) {
        const PolylineMap& outline = copies[copy].outline;
        joined[copy].outline = outline.size() >= 2 ? joinedOutline(outline) : outline;
        joined[copy].referenceLine = copies[copy].referenceLine;
    }
    alignOutlines(joined, sample);
    std::vector<std::size_t> found;
    for (std::size_t copy = 0; copy < joined.size(); ++copy)
        if (const PolylineMap& outline = joined[copy].outline;
            outline.size() == 1 && (crossesItself(outline.begin()->second.vertices) ||
                                    !isNear(joined[copy].referenceLine, outline.begin()->second)))
            found.push_back(copy);
    return found;
}

} // namespace

bool someSizeStrays(const std::vector<DxfPiece>& copies, const std::string& sampleSize)
{
    const auto sample = std::ranges::find(copies, sampleSize, &DxfPiece::sizeName);
    return sample != copies.end() && !straying(copies, static_cast<std::size_t>(sample - copies.begin())).empty();
}

void numberAsTheSampleSize(std::vector<DxfPiece>& copies, const std::string& sampleSize)
{
    const auto sample = std::ranges::find(copies, sampleSize, &DxfPiece::sizeName);
    if (sample == copies.end())
        return;
    for (const auto kind : {&DxfPiece::sewLines, &DxfPiece::internalLines}) {
        const std::vector<std::size_t> order = orderByPlace((*sample).*kind, sample->rotation);
        for (DxfPiece& copy : copies)
            numberInOrder(copy.*kind, order);
    }
}

void pairWithSampleSize(std::vector<DxfPiece>& copies, const std::string& sampleSize, const RuleTable& table)
{
    SizeCopies sizes(table.getSizeList(), sampleSize);
    for (const DxfPiece& copy : copies)
        sizes.add(copy.sizeName);
    if (!sizes.sample() || copies.size() < 2)
        return;
    for (DxfPiece& copy : copies)
        numberByPlace(copy);
    pairLines(copies, sizes);
}

bool SetPointOffset(std::vector<DxfPiece> copies, const std::string& sampleSize, const RuleTable& table, DxfPiece& out,
                    std::vector<LooseLine>* looseLines, MergeFailure* failure, std::vector<std::string>* strayed,
                    bool pairedAsDrawn)
{
    if (copies.size() < 2)
        return false;
    SizeCopies sizes(table.getSizeList(), sampleSize);
    for (const DxfPiece& copy : copies)
        sizes.add(copy.sizeName);
    if (!sizes.sample())
        return true;
    if (strayed)
        for (const std::size_t copy : straying(copies, *sizes.sample()))
            strayed->push_back(copies[copy].sizeName);
    // Exporters draw each size where it lay in the marker, so stack them on the grade reference line first. Their
    // reference lines lie on the sample's then, so that the lines are paired as they lie now.
    for (DxfPiece& copy : copies) {
        const Point2D shift = copy.referenceLine.start - out.referenceLine.start;
        translate(copy, shift);
        for (Point* end : {&copy.referenceLine.start, &copy.referenceLine.end})
            end->moveTo(*end - shift);
    }
    const auto mergeAll = [&](DxfPiece& target, MergeFailure* failed) {
        return std::ranges::all_of(
            kLineKinds, [&](const auto kind) { return mergeLines(copies, sizes, kind, target, looseLines, failed); });
    };
    // What every size gives besides its lines, once they are merged.
    const auto mergeTheRest = [&] {
        mergeInternalPoints(copies, sizes, out.internalPoints);
        mergeMirrorLine(copies, sizes, out.mirrorLine);
        keepJoinedOutlines(copies, sizes, out.drawings);
        return true;
    };
    // Where every size draws the same lines with as many points, the file has paired them already, however far a size
    // strays from the others.
    if (pairedAsDrawn)
        return mergeAll(out, failure) && mergeTheRest();
    // Each size may draw its lines in its own order and direction.
    pairLines(copies, sizes);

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
    return mergeTheRest();
}

} // namespace OrvelSystem::DXF
