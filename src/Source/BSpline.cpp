/*
 * Computes a smooth curve that passes through given points and samples it. The stages hand over
 * through the public vectors: dataPnts gives nodeVector, both give controlPnts, and these give
 * bsplinePnts. Control points come from a linear system with one equation per given point, plus
 * two for the ends of an open run. A stage that cannot work leaves its vector empty, the next one
 * then does the same, and sampling falls back to the given points.
 */
#include "Source/BSpline.h"

#include <array>
#include <functional>
#include <utility>

namespace OrvelSystem::Geometry {
namespace {

constexpr int kDegree = 3;
constexpr std::size_t kFewestPoints = 3;
constexpr int kStepsPerSpan = 10;
constexpr double kStraightTolerance = 0.1;

/// One equation: the weights of three consecutive unknowns.
struct Row {
    // The defaults make an identity row, which sets the unknown equal to its right-hand side.
    double before = 0.0;
    double own = 1.0;
    double after = 0.0;
};

bool coincide(Point2D a, Point2D b)
{
    return isSamePos(a, b, kEpsilon);
}

/// Of two points at one place the later stays, as it does inside the run.
void dropRepeatsAtEnds(std::vector<Point>& points)
{
    if (points.size() < kFewestPoints)
        return;
    auto first = points.begin();
    while (first + 1 != points.end() && coincide(first[0], first[1]))
        ++first;
    // When all points lie at one place the run is left as it is; its length then decides in
    // GetNodeVector whether there is a spline.
    if (first + 1 == points.end())
        return;
    points.erase(points.begin(), first);
    while (points.size() > 2 && coincide(points.end()[-2], points.back()))
        points.erase(points.end() - 2);
}

/// The row that makes the curve pass through given point i.
Row interpolationRow(const std::vector<double>& knots, std::size_t i)
{
    const auto gap = [&](std::size_t from, std::size_t to) { return knots.at(i + to) - knots.at(i + from); };
    // These are the values at knot i + 3 of the three cubic basis functions that are not zero
    // there, and they add up to 1. Evenly spaced knots give 1/6, 2/3 and 1/6.
    const double before = gap(3, 4) * gap(3, 4) / (gap(1, 4) * gap(2, 4));
    const double after = gap(2, 3) * gap(2, 3) / (gap(2, 5) * gap(2, 4));
    return {before, 1.0 - before - after, after};
}

/// Repeated points would give the same equation twice, so they get rows of their own.
Row innerRow(const std::vector<Point>& points, const std::vector<double>& knots, std::size_t i)
{
    const auto repeats = [&](std::size_t other) { return coincide(points[i], points[other]); };
    // Three points at one place take this row, the identity row and the one after it, from last to
    // first. Together they put three neighbouring control points on that place, so the curve runs
    // right into it. The test i >= 3 also keeps i - 2 from wrapping below zero.
    if (i >= 3 && repeats(i - 2))
        return {0.5, 0.5, 0.0};
    if (repeats(i + 1) && repeats(i - 1))
        return {};
    if ((i + 4 <= points.size() && repeats(i + 2)) || (i + 3 <= points.size() && repeats(i + 1)))
        return {0.0, 0.5, 0.5};
    return interpolationRow(knots, i);
}

/// The row of an end without curvature, from the end's knot and the next two, going inwards.
Row naturalStartRow(double end, double next, double afterNext)
{
    // The weights add up to 0, as shifting all control points alike bends nothing. Knots 0, 0.4
    // and 1 give 6, -8.4 and 2.4.
    return {6.0, 6.0 * (2.0 * end - next - afterNext) / (afterNext - end), 6.0 * (next - end) / (afterNext - end)};
}

/// Forward elimination and back substitution, for x and y together.
std::vector<Point2D> solveTridiagonal(const std::vector<Row>& rows, std::vector<Point2D> values)
{
    std::vector<double> carried(rows.size());
    carried[0] = rows[0].after / rows[0].own;
    values[0] = values[0] / rows[0].own;
    for (std::size_t k = 1; k < rows.size(); ++k) {
        // Rows are not exchanged, so a zero pivot shows up as values that are not finite. The
        // first row's `before` and the last row's `after` have no effect on the result, which lets
        // solveCyclic leave its corners in place.
        const double pivot = rows[k].own - rows[k].before * carried[k - 1];
        carried[k] = rows[k].after / pivot;
        values[k] = (values[k] - rows[k].before * values[k - 1]) / pivot;
    }
    for (std::size_t k = rows.size() - 1; k > 0; --k)
        values[k - 1] = values[k - 1] - carried[k - 1] * values[k];
    return values;
}

/// The first row reaches back to the last unknown and the last row on to the first. The
/// Sherman-Morrison formula takes those two corners out of the system.
std::vector<Point2D> solveCyclic(std::vector<Row> rows, std::vector<Point2D> values)
{
    // Both corners are taken from the rows before their own weights change. With rows of 1/6, 2/3,
    // 1/6 the shift is -2/3 and the corner -1/4, so the first own weight becomes 4/3 and the last
    // 17/24.
    const double shift = -rows.front().own;
    const double corner = rows.front().before / shift;
    std::vector<Point2D> correction(rows.size());
    correction.front().x = shift;
    correction.back().x = rows.back().after;
    rows.front().own -= shift;
    rows.back().own -= rows.back().after * corner;

    values = solveTridiagonal(rows, std::move(values));
    // The correction is a plain column of numbers carried in x, so that the same solver serves for
    // it.
    correction = solveTridiagonal(rows, std::move(correction));
    const Point2D scale =
        (values.front() + corner * values.back()) / (1.0 + correction.front().x + corner * correction.back().x);
    for (std::size_t k = 0; k < values.size(); ++k)
        values[k] = values[k] - correction[k].x * scale;
    return values;
}

} // namespace

std::vector<Point> BSpline::resample(std::vector<Point> points, StraightStretches straight)
{
    BSpline spline(std::move(points), straight);
    spline.GetNodeVector();
    spline.GetControlPnts();
    spline.GetBSplinePnts();
    return std::move(spline.bsplinePnts);
}

BSpline::BSpline(std::vector<Point> points, StraightStretches straight)
    : dataPnts(std::move(points)), m_straight(straight)
{
    dropRepeatsAtEnds(dataPnts);
}

void BSpline::GetNodeVector()
{
    nodeVector.clear();
    if (dataPnts.size() < kFewestPoints)
        return;
    nodeVector.assign(kDegree + 1, 0.0);
    // Each knot step is the square root of the distance. Distances of 4 and 9 give steps of 2 and
    // 3, and after scaling the knots 0, 0, 0, 0, 0.4, 1, 1, 1, 1. Given point i sits at knot i +
    // 3.
    for (std::size_t i = 1; i < dataPnts.size(); ++i)
        nodeVector.push_back(nodeVector.back() + std::sqrt(Distance(dataPnts[i - 1], dataPnts[i])));

    const double total = nodeVector.back();
    // Written as a negation so that a total that is not a number is turned away too.
    if (!(total > 0.0)) {
        nodeVector.clear();
        return;
    }
    for (double& knot : nodeVector)
        knot /= total;
    nodeVector.insert(nodeVector.end(), kDegree, 1.0);
}

void BSpline::GetControlPnts()
{
    controlPnts.clear();
    if (nodeVector.empty())
        return;
    const std::size_t n = dataPnts.size();
    // There are two more control points than given points. The first and last rows stay
    // identities, which pins the curve's ends to the end points, and rows 1 and n demand zero
    // curvature with a right-hand side of zero.
    std::vector<Row> rows(n + 2);
    std::vector<Point2D> values(n + 2);
    values.front() = dataPnts.front();
    values.back() = dataPnts.back();
    rows[1] = naturalStartRow(nodeVector.at(0), nodeVector.at(4), nodeVector.at(5));
    rows[n] = naturalStartRow(nodeVector.at(n + 4), nodeVector.at(n + 1), nodeVector.at(n));
    // The last end's row was worked out going inwards, so its outer weights change places to
    // follow the order of the unknowns.
    std::swap(rows[n].before, rows[n].after);
    for (std::size_t i = 1; i + 1 < n; ++i) {
        rows[i + 1] = innerRow(dataPnts, nodeVector, i);
        values[i + 1] = dataPnts[i];
    }

    const std::vector<Point2D> solved = solveTridiagonal(rows, std::move(values));
    if (std::all_of(solved.begin(), solved.end(), std::mem_fn(&Point2D::isFinite)))
        controlPnts.assign(solved.begin(), solved.end());
}

void BSpline::GetContPntsOfClosedBS()
{
    controlPnts.clear();
    if (dataPnts.size() < kFewestPoints)
        return;
    dataPnts.push_back(dataPnts.front());
    // A run that already ended on its start loses the copy just added, so either kind ends with
    // one closing point. It stays in dataPnts, where the sampling needs it.
    dataPnts.erase(std::unique(dataPnts.begin(), dataPnts.end(), coincide), dataPnts.end());
    GetNodeVector();
    if (nodeVector.empty())
        return;

    const std::size_t spans = dataPnts.size() - 1;
    // The outer knots repeat the inner ones a full turn away: knots at 0, 0.25, 0.5, 0.75, 1 are
    // preceded by -0.25 and followed by 1.25. k must rise, because with two spans the last pass
    // reads knots that the first has written.
    for (std::size_t k = 1; k <= kDegree; ++k) {
        nodeVector[kDegree - k] = nodeVector[kDegree - k + spans] - 1.0;
        nodeVector[kDegree + k + spans] = nodeVector[kDegree + k] + 1.0;
    }
    std::vector<Row> rows;
    for (std::size_t i = 0; i < spans; ++i)
        rows.push_back(interpolationRow(nodeVector, i));
    const std::vector<Point2D> solved = solveCyclic(std::move(rows), {dataPnts.begin(), dataPnts.end() - 1});
    // Row i solves for control point i + 1, hence the shift by one. Four spans take the solutions
    // 3, 0, 1, 2, 3, 0, 1.
    for (std::size_t k = 0; k < spans + kDegree; ++k)
        controlPnts.emplace_back(solved[(k + spans - 1) % spans]);
}

Point BSpline::GetdeBoorValue(int span, double t) const
{
    const int first = span - kDegree;
    std::array<Point2D, kDegree + 1> blend;
    for (int j = 0; j <= kDegree; ++j)
        blend[j] = controlPnts.at(first + j);
    for (int level = 1; level <= kDegree; ++level) {
        for (int j = 0; j <= kDegree - level; ++j) {
            const double from = nodeVector.at(first + j + level);
            // Every divisor covers the whole of the span, so it is positive as long as the span
            // has width. Rising j lets blend[j + 1] still hold the level before.
            const double share = (t - from) / (nodeVector.at(span + j + 1) - from);
            blend[j] = (1.0 - share) * blend[j] + share * blend[j + 1];
        }
    }
    return blend[0];
}

void BSpline::GetBSplinePnts()
{
    if (controlPnts.empty()) {
        bsplinePnts = dataPnts;
        return;
    }
    bsplinePnts.clear();
    sampleSpans();
    // Sampling leaves out the end of the last span, unless a straight stretch has already placed
    // it there.
    if (bsplinePnts.empty() || !coincide(bsplinePnts.back(), dataPnts.back()))
        bsplinePnts.push_back(dataPnts.back());
}

void BSpline::CleanAll()
{
    dataPnts.clear();
    nodeVector.clear();
    controlPnts.clear();
    bsplinePnts.clear();
}

bool BSpline::startsStraightStretch(std::size_t index) const
{
    // The last span has no point after it and is judged with the one before.
    const std::size_t first = std::min(index, dataPnts.size() - kFewestPoints);
    return m_straight == StraightStretches::KeptStraight &&
           isSameLine(dataPnts[first], dataPnts[first + 1], dataPnts[first + 2], kStraightTolerance);
}

void BSpline::sampleSpans()
{
    bsplinePnts.reserve(dataPnts.size() * kStepsPerSpan);
    for (std::size_t i = 0; i + 1 < dataPnts.size(); ++i) {
        const int span = static_cast<int>(i) + kDegree;
        const double start = nodeVector.at(span);
        const double step = (nodeVector.at(span + 1) - start) / kStepsPerSpan;
        // A span without width joins two points at one place; the earlier is skipped and the later
        // opens the next span.
        if (step == 0.0)
            continue;

        Point& given = bsplinePnts.emplace_back(dataPnts[i]);
        if (given.type == PointType::Curve)
            given.type = PointType::Turn;
        if (startsStraightStretch(i)) {
            // Three points in line, 0, 1 and 2, put out 0 and 1 and go on at 2, so neither span
            // between them is sampled.
            bsplinePnts.push_back(dataPnts[++i]);
            continue;
        }
        for (int s = 1; s < kStepsPerSpan; ++s)
            bsplinePnts.emplace_back(GetdeBoorValue(span, start + s * step)).type = PointType::Curve;
    }
}

} // namespace OrvelSystem::Geometry
