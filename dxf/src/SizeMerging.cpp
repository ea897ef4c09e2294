#include "SizeMerging.h"

#include "Building/OutlineJoining.h"
#include "Building/SizeCopies.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <ranges>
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
        return !vertex.fromValidationCurve && !vertex.betweenVertices;
    case Pairing::MarkPoints:
        return !isCurvePoint(vertex) && !vertex.betweenVertices;
    case Pairing::Ends:
        break;
    }
    return false;
}

/// Exporters write a corner twice and, in some sizes, round the two copies apart by up to a few tenths of a
/// millimetre. Two vertices of a line that lie closer than this share of the piece's size are one point drawn twice,
/// where the sizes pair in no other way; the smallest distance that lets them pair is the one taken.
constexpr double kDrawnTwiceShare = 1.0 / 500.0;
/// How many of the shortest distances are tried.
constexpr std::size_t kDrawnTwiceTries = 64;

/// The place along the line of a size that has none of its own.
constexpr double kNotOnALine = std::numeric_limits<double>::quiet_NaN();

/// The indexes of the paired vertices of one copy's line.
using Anchors = std::vector<std::size_t>;

/// Vertices closer than `drawnTwice` to the anchor before them are passed over.
Anchors anchorsOf(const Polyline& line, Pairing pairing, double drawnTwice)
{
    const std::size_t count = line.vertices.size();
    if (pairing == Pairing::Ends)
        return count < 2 ? Anchors(count, 0) : Anchors{0, count - 1};
    Anchors anchors;
    for (std::size_t i = 0; i < count; ++i) {
        if (!pairs(line.vertices[i], pairing))
            continue;
        if (!anchors.empty() && Distance(line.vertices[anchors.back()], line.vertices[i]) < drawnTwice) {
            // The line's last vertex pairs in any case, so that nothing after the last anchor goes ungraded.
            if (i + 1 == count)
                anchors.back() = i;
            continue;
        }
        anchors.push_back(i);
    }
    return anchors;
}

/// The anchors of each copy, when every copy has as many.
std::optional<std::vector<Anchors>> pairLines(const std::vector<const Polyline*>& lines, Pairing pairing,
                                              double drawnTwice = 0.0)
{
    std::vector<Anchors> anchors;
    for (const Polyline* line : lines) {
        anchors.push_back(anchorsOf(*line, pairing, drawnTwice));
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

/// A place on one copy's line, and where it lies along it, in vertices from the line's first.
struct Place {
    Point2D position;
    double along = 0.0;
};

/// One copy's line, with the lengths along it.
struct DrawnLine {
    const std::vector<Point>& vertices;
    std::vector<double> lengths;
    const Anchors& anchors;

    /// The place at a share of the way from one anchor to the next, measured along the line, on a smooth curve through
    /// the vertices between them: a size that draws a curve with other points is still followed along its curve, not
    /// along the chords between its points.
    Place placeBetween(std::size_t stretch, double share) const
    {
        const std::size_t from = anchors[stretch], to = anchors[stretch + 1];
        const double wanted = lengths[from] + share * (lengths[to] - lengths[from]);
        std::size_t i = from;
        while (i + 1 < to && lengths[i + 1] < wanted)
            ++i;
        const double step = lengths[i + 1] - lengths[i];
        const double t = step > 0.0 ? std::clamp((wanted - lengths[i]) / step, 0.0, 1.0) : 0.0;
        return {throughVertices(i > from ? vertices[i - 1].position() : beyond(from, to), vertices[i], vertices[i + 1],
                                i + 1 < to ? vertices[i + 2].position() : beyond(to, from), t),
                static_cast<double>(i) + t};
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
                    const std::vector<Anchors>& anchors, Polyline& target)
{
    std::vector<DrawnLine> drawn;
    for (std::size_t copy = 0; copy < lines.size(); ++copy)
        drawn.push_back({lines[copy]->vertices, lengthsAlong(lines[copy]->vertices), anchors[copy]});
    const DrawnLine& sample = drawn[*sizes.sample()];
    const Anchors& sampleAnchors = sample.anchors;
    // The curves are fitted later, each size to its own points, so every vertex keeps where it lies on each line.
    auto drawings = std::make_shared<SizeDrawings>();
    drawings->lines.resize(sizes.sizeCount());
    for (std::size_t size = 0; size < sizes.sizeCount(); ++size)
        if (const std::optional<std::size_t> copy = sizes.copyOf(size); copy && copy != sizes.sample())
            for (const Point& vertex : lines[*copy]->vertices)
                drawings->lines[size].push_back(vertex.position());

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
            const auto placeIn = [&](std::size_t copy) -> Place {
                if (copy == *sizes.sample())
                    return {target.vertices[i].position(), kNotOnALine};
                const DrawnLine& line = drawn[copy];
                if (!evenlyDrawn)
                    return line.placeBetween(stretch, share);
                const std::size_t vertex = line.anchors[stretch] + step;
                return {line.vertices[vertex].position(), static_cast<double>(vertex)};
            };
            std::vector<Place> places;
            for (std::size_t copy = 0; copy < lines.size(); ++copy)
                places.push_back(placeIn(copy));
            Point& vertex = target.vertices[i];
            vertex.sizeOffsets = sizes.measure([&](std::size_t copy) { return places[copy].position; }).offsets;
            vertex.drawings = drawings;
            vertex.placesAlong.clear();
            for (std::size_t size = 0; size < sizes.sizeCount(); ++size) {
                const std::optional<std::size_t> copy = sizes.copyOf(size);
                vertex.placesAlong.push_back(copy ? places[*copy].along : kNotOnALine);
            }
        }
    }
}

/// The distances between neighbouring vertices of the lines that are shorter than `largest`, in increasing order,
/// each made a little larger, so that passing over the vertices closer than it passes over that pair.
std::vector<double> closeSteps(const std::vector<const Polyline*>& lines, double largest)
{
    std::vector<double> steps;
    for (const Polyline* line : lines)
        for (std::size_t i = 1; i < line->vertices.size(); ++i)
            if (const double step = Distance(line->vertices[i - 1], line->vertices[i]); step < largest)
                steps.push_back(std::nextafter(step, largest));
    std::ranges::sort(steps);
    const auto [first, last] = std::ranges::unique(steps);
    steps.erase(first, last);
    if (steps.size() > kDrawnTwiceTries)
        steps.resize(kDrawnTwiceTries);
    return steps;
}

/// How the lines of one rank pair. The outline must pair on more than its ends.
std::optional<std::vector<Anchors>> pairingOf(const std::vector<const Polyline*>& lines, bool isOutline,
                                              double drawnTwice, bool& drawnAnew)
{
    // A point drawn twice in some size is passed over only where the sizes pair in no other way, and then no two
    // points are taken for one that lie farther apart than the sizes need.
    std::vector<double> repeats = closeSteps(lines, drawnTwice);
    repeats.insert(repeats.begin(), 0.0);
    for (const double repeat : repeats)
        for (const Pairing pairing : {Pairing::DesignVertices, Pairing::MarkPoints})
            if (auto anchors = pairLines(lines, pairing, repeat))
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
                     double drawnTwice, MergeFailure& failure)
{
    for (std::size_t copy = 0; copy < lines.size(); ++copy) {
        bool drawnAnew = false;
        if (copy != sample && !pairingOf({lines[sample], lines[copy]}, true, drawnTwice, drawnAnew)) {
            failure.sizeName = copies[copy].sizeName;
            failure.place = whereTheyDiffer(*lines[sample], *lines[copy]);
            return;
        }
    }
}

/// A whole outline has no first vertex, and the stretch that closes it is graded like any other: each size's is
/// merged started at its first paired vertex and closed by repeating it, and the target is then turned back. False,
/// with nothing done, where the line is no loop or is closed already.
bool mergeRound(const SizeCopies& sizes, const std::vector<const Polyline*>& lines, const std::vector<Anchors>& anchors,
                double drawnTwice, Polyline& target)
{
    if (target.vertices.size() < kSmallestLoop || isClosed(target))
        return false;
    const auto turned = [](const Polyline& line, std::size_t start) {
        Polyline round = line;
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
    const auto roundAnchors = pairingOf(roundLines, true, drawnTwice, drawnAnew);
    if (!roundAnchors)
        return false;
    const std::size_t start = anchors[*sizes.sample()].front();
    Polyline round = turned(target, start);
    SetPointOffset(sizes, roundLines, *roundAnchors, round);
    round.vertices.pop_back();
    std::ranges::rotate(round.vertices, round.vertices.end() - static_cast<std::ptrdiff_t>(start));
    target.vertices = std::move(round.vertices);
    return true;
}

/// Each line of the sample is merged with its partner in every other size: the polyline of the same rank for the
/// outline, the line of the same number for the others, which have been paired with the sample's by then. A size
/// that lacks one fails the merge.
bool mergeLines(const std::vector<DxfPiece>& copies, const SizeCopies& sizes, PolylineMap DxfPiece::*kind,
                double drawnTwice, PolylineMap& target, std::vector<LooseLine>* looseLines, MergeFailure* failure)
{
    const std::size_t sample = *sizes.sample();
    const bool isOutline = kind == &DxfPiece::outline;
    std::size_t rank = 0;
    for (const auto& [number, sampleLine] : copies[sample].*kind) {
        std::vector<const Polyline*> lines;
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
        Polyline& line = target[number];
        if (line.vertices.size() != sampleLine.vertices.size())
            return false;
        bool drawnAnew = false;
        const auto anchors = pairingOf(lines, isOutline, drawnTwice, drawnAnew);
        if (!anchors) {
            if (failure)
                describeFailure(lines, copies, sample, drawnTwice, *failure);
            return false;
        }
        if (drawnAnew && looseLines)
            looseLines->push_back({kind == &DxfPiece::sewLines ? LooseLine::Sewing : LooseLine::Internal, lineRank});
        if (!isOutline || copies[sample].outline.size() != 1 || !mergeRound(sizes, lines, *anchors, drawnTwice, line))
            SetPointOffset(sizes, lines, *anchors, line);
    }
    return true;
}

/// The diagonal of the box around the lines.
double extentOf(const PolylineMap& lines)
{
    Point2D low(std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity());
    Point2D high = -1.0 * low;
    for (const auto& [number, line] : lines)
        for (const Point& vertex : line.vertices) {
            low = {std::min(low.x, vertex.x), std::min(low.y, vertex.y)};
            high = {std::max(high.x, vertex.x), std::max(high.y, vertex.y)};
        }
    return high.x >= low.x ? Geometry::Distance(low, high) : 0.0;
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

/// Where a place lies in a piece: its share of the way across the box round the piece's outline, on each axis. Sizes
/// grow unevenly and may be drawn anywhere, but a line keeps much the same share of the piece in every size.
class PieceFrame
{
public:
    explicit PieceFrame(const PolylineMap& outline)
    {
        const Rectangle box = boundsOf(allVertices(outline));
        m_low = {box.xMin, box.yMin};
        const double floor = std::max(kEpsilon, 0.01 * std::max(box.width(), box.height()));
        m_size = {std::max(box.width(), floor), std::max(box.height(), floor)};
    }

    Point2D share(Point2D at) const { return {(at.x - m_low.x) / m_size.x, (at.y - m_low.y) / m_size.y}; }

private:
    static std::vector<Point> allVertices(const PolylineMap& lines)
    {
        std::vector<Point> vertices;
        for (const Polyline& line : lines | std::views::values)
            vertices.insert(vertices.end(), line.vertices.begin(), line.vertices.end());
        return vertices;
    }

    Point2D m_low, m_size;
};

/// A line as the pairing sees it: a few places along it, as shares of its piece, and whether it closes.
struct LineShape {
    bool closed = false;
    /// Evenly spaced along the line from its first vertex; for a closed line, the centre and the corners of its box.
    std::vector<Point2D> places;
};

constexpr std::size_t kPlacesCompared = 5;

LineShape shapeOf(const Polyline& line, const PieceFrame& frame)
{
    LineShape shape{.closed = line.vertices.size() >= kSmallestLoop && isClosed(line), .places = {}};
    if (line.vertices.empty())
        return shape;
    if (shape.closed) {
        const Rectangle box = boundsOf(line.vertices);
        for (const Point2D corner : {Point2D(box.xMin, box.yMin), Point2D(box.xMax, box.yMax)})
            shape.places.push_back(frame.share(corner));
        return shape;
    }
    const std::vector<double> lengths = lengthsAlong(line.vertices);
    std::size_t i = 0;
    for (std::size_t k = 0; k < kPlacesCompared; ++k) {
        const double wanted = lengths.back() * static_cast<double>(k) / (kPlacesCompared - 1);
        while (i + 2 < lengths.size() && lengths[i + 1] < wanted)
            ++i;
        const std::size_t j = std::min(i + 1, lengths.size() - 1);
        const double step = lengths[j] - lengths[i];
        const double t = step > 0.0 ? std::clamp((wanted - lengths[i]) / step, 0.0, 1.0) : 0.0;
        shape.places.push_back(frame.share((1.0 - t) * line.vertices[i].position() + t * line.vertices[j].position()));
    }
    return shape;
}

/// How far apart two lines lie, as a share of their piece, and whether the second runs the other way round.
std::pair<double, bool> apartness(const LineShape& a, const LineShape& b)
{
    // A line that closes in one size and not in another is still the same line, where nothing else fits it.
    constexpr double kOtherwiseClosed = 1.0;
    if (a.places.size() != b.places.size() || a.places.empty())
        return {std::numeric_limits<double>::infinity(), false};
    const auto mean = [&](bool reversed) {
        double sum = 0.0;
        for (std::size_t k = 0; k < a.places.size(); ++k)
            sum += Geometry::Distance(a.places[k], b.places[reversed ? b.places.size() - 1 - k : k]);
        return sum / static_cast<double>(a.places.size());
    };
    const double forward = mean(false), backward = a.closed ? forward : mean(true);
    return {std::min(forward, backward) + (a.closed == b.closed ? 0.0 : kOtherwiseClosed), backward < forward};
}

/// Turns a closed line the sample's way round and starts it where the sample's starts, as far as the frames tell.
void alignLoop(std::vector<Point>& vertices, const std::vector<Point>& sample, const PieceFrame& frame,
               const PieceFrame& sampleFrame)
{
    if (vertices.size() <= kSmallestLoop || sample.size() <= kSmallestLoop)
        return;
    vertices.pop_back();
    if (signedArea(vertices) * signedArea(sample) < 0.0)
        std::ranges::reverse(vertices);
    const Point2D start = sampleFrame.share(sample.front());
    const auto distance = [&](const Point& vertex) {
        const bool alike = isCurvePoint(vertex) == isCurvePoint(sample.front());
        return Geometry::Distance(frame.share(vertex), start) + (alike ? 0.0 : 2.0);
    };
    std::ranges::rotate(vertices, std::ranges::min_element(vertices, {}, distance));
    vertices.push_back(vertices.front());
}

/// Gives each of a copy's lines of one kind the number of the sample's line that it draws, turned the sample's way,
/// so that the lines pair by number whatever order and direction each size draws them in. Each pair is chosen by how
/// close the two lines lie within their pieces, the closest first. Lines that pair with none follow, numbered past the
/// sample's.
void pairWithSample(DxfPiece& copy, const DxfPiece& sample, PolylineMap DxfPiece::*kind)
{
    const PieceFrame frame(copy.outline), sampleFrame(sample.outline);
    const PolylineMap& sampleLines = sample.*kind;
    PolylineMap& lines = copy.*kind;
    std::vector<std::pair<int, LineShape>> wanted;
    for (const auto& [number, line] : sampleLines)
        wanted.emplace_back(number, shapeOf(line, sampleFrame));
    std::vector<std::optional<Polyline>> offered;
    std::vector<LineShape> offeredShapes;
    for (auto& entry : lines) {
        offeredShapes.push_back(shapeOf(entry.second, frame));
        offered.emplace_back(std::move(entry.second));
    }
    struct Pair {
        double apart;
        std::size_t wanted, offered;
        bool reversed;
    };
    std::vector<Pair> pairs;
    for (std::size_t w = 0; w < wanted.size(); ++w)
        for (std::size_t o = 0; o < offered.size(); ++o)
            if (const auto [apart, reversed] = apartness(wanted[w].second, offeredShapes[o]); std::isfinite(apart))
                pairs.push_back({apart, w, o, reversed});
    std::ranges::sort(pairs, {}, [](const Pair& pair) { return std::tuple(pair.apart, pair.wanted, pair.offered); });

    PolylineMap paired;
    std::vector<bool> taken(wanted.size(), false);
    for (const Pair& pair : pairs) {
        if (taken[pair.wanted] || !offered[pair.offered])
            continue;
        taken[pair.wanted] = true;
        Polyline line = *std::exchange(offered[pair.offered], std::nullopt);
        const Polyline& model = sampleLines.at(wanted[pair.wanted].first);
        if (offeredShapes[pair.offered].closed && wanted[pair.wanted].second.closed)
            alignLoop(line.vertices, model.vertices, frame, sampleFrame);
        else if (pair.reversed)
            line.reverse();
        line.number = wanted[pair.wanted].first;
        paired.emplace(line.number, std::move(line));
    }
    int next = sampleLines.empty() ? 0 : sampleLines.rbegin()->first + 1;
    for (std::optional<Polyline>& line : offered)
        if (line) {
            line->number = next++;
            paired.emplace(line->number, std::move(*line));
        }
    lines = std::move(paired);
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
    // Each size may draw its sew and internal lines in its own order and direction.
    for (DxfPiece& copy : copies)
        if (&copy != &copies[*sizes.sample()])
            for (const auto kind : {&DxfPiece::sewLines, &DxfPiece::internalLines})
                pairWithSample(copy, copies[*sizes.sample()], kind);

    const double drawnTwice = kDrawnTwiceShare * extentOf(out.outline);
    const auto mergeAll = [&](DxfPiece& target, MergeFailure* failed) {
        return std::ranges::all_of(kLineKinds, [&](const auto kind) {
            return mergeLines(copies, sizes, kind, drawnTwice, target.*kind, looseLines, failed);
        });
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
