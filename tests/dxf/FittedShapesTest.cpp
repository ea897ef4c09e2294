// Runs of points sampled from known shapes go through each importer's fitting, and the curves that come back are
// measured against the shape in every size.
#include "BezierFitting.h"

#include "Building/CurveChain.h"
#include "DxfImport.h"
#include "Source/CrbeCreateurs/FittingOptions.h"
#include "Source/CrbeLissage/SampledCurve.h"
#include "Source/Segment.h"
#include "garmentry/geometry/Chain.h"
#include "support/Patterns.h"
#include "support/TypedLines.h"

#include <cmath>
#include <numbers>

namespace OrvelSystem::DXF {
namespace {

using std::numbers::pi;

constexpr std::size_t kSizes = 5;
constexpr double kFaithful = 0.1;
constexpr double kLargestRunOut = 0.01;
/// The true shapes are drawn as polylines of this many steps, which lie within 0.05 mm of them.
constexpr int kTruthSteps = 1000;

const struct {
    const char* name;
    RunFitter fit;
} kFitters[] = {
    {"DXF", createBezierCurve},
    {"DXF through inflexions", Building::fitThroughInflexions<Geometry::kDxfFitting>},
    {"plot", Building::fitThroughInflexions<Geometry::kPlotFitting>},
    {"converter", Building::fitThroughInflexions<Geometry::kConverterFitting>},
};

/// Each size is four per cent larger than the one before, about the origin, and the middle one is the base.
double growthIn(std::size_t size)
{
    return 1.0 + 0.04 * (static_cast<double>(size) - 2.0);
}

Point2D placeIn(const OrvelPoint& point, std::size_t size)
{
    return point.position() + (point.offsets.empty() ? Point2D() : point.offsets.at(size));
}

/// A shape is drawn by t from 0 to 1. A noisy one is digitised up to 0.1 mm off, towards or away from the origin. A
/// shape with a corner that can fall between two points cannot be told from its points near there.
struct TrueShape {
    const char* name;
    Point2D (*at)(double t);
    bool closed = false;
    bool noisy = false;
    bool cornerBetweenPoints = false;
    /// How near curves between its points can come to the shape at eleven points.
    double nearestAtElevenPoints = kFaithful;
};

/// A repeatable jitter between -0.5 and 0.5.
double jitter(double t)
{
    const double wave = std::sin(t * 12989.8) * 43758.5453;
    return wave - std::floor(wave) - 0.5;
}

const TrueShape kShapes[] = {
    {"quadratic",
     [](double t) {
         return Geometry::Bezier_Quadratique(t, {0, 0}, {10, 16}, {20, 0});
     }},
    {"quarter circle", [](double t) { return Point2D(10 * std::cos(pi / 2 * t), 10 * std::sin(pi / 2 * t)); }},
    {"half circle", [](double t) { return Point2D(10 * std::cos(pi * t), 10 * std::sin(pi * t)); }},
    // A loop is fitted in two halves, which at eleven points have five steps of 36 degrees each. Every importer cuts a
    // half into two steps and three, and one quadratic passes through the four points of the three steps within
    // 0.003 mm, so it keeps that curve, as it keeps any curve that passes through its points. Four points cannot tell
    // this circle from that curve, which strays up to 1.7 mm from the circle between them, where a straight step
    // would miss it by 4.9 mm.
    {"full circle", [](double t) { return Point2D(10 * std::cos(2 * pi * t), 10 * std::sin(2 * pi * t)); }, true, false,
     false, 0.175},
    {"sine", [](double t) { return Point2D(30 * t, 3 * std::sin(2 * pi * t)); }},
    {"smooth step", [](double t) { return Point2D(20 * t, 10 * t * t * (3 - 2 * t)); }},
    {"kinked line",
     [](double t) {
         const double x = 30 * t;
         return Point2D(x, x <= 20 ? 0.0 : 0.8 * (x - 20));
     },
     false, false, true},
    {"armhole",
     [](double t) {
         const double s = 1 - t;
         return s * s * s * Point2D(0, 20) + 3 * s * s * t * Point2D(1, 11) + 3 * s * t * t * Point2D(4, 2) +
                t * t * t * Point2D(12, 0);
     }},
    {"uneven ellipse",
     [](double t) {
         const double angle = pi / 2 * (t + 2 * t * t) / 3;
         return Point2D(15 * std::cos(angle), 8 * std::sin(angle));
     }},
    {"noisy circle", [](double t) { return Point2D(10 * std::cos(pi * t), 10 * std::sin(pi * t)); }, false, true},
};

double segmentDistance(Point2D a, Point2D b, Point2D p)
{
    return std::sqrt(Geometry::squaredDistanceToSegment(p, a, b));
}

Rectangle boundsOf(const std::vector<Point2D>& line)
{
    const auto [left, right] = std::ranges::minmax(line, {}, &Point2D::x);
    const auto [bottom, top] = std::ranges::minmax(line, {}, &Point2D::y);
    return Rectangle(left.x, right.x, bottom.y, top.y);
}

/// The distance from points to a polyline, searched in a grid of its segments.
class NearLine
{
public:
    explicit NearLine(std::vector<Point2D> line) : m_line(std::move(line)), m_box(boundsOf(m_line))
    {
        m_columns = cell(m_box.xMax, m_box.xMin) + 1;
        m_cells.resize(static_cast<std::size_t>(m_columns * (cell(m_box.yMax, m_box.yMin) + 1)));
        for (std::size_t i = 0; i + 1 < m_line.size(); ++i) {
            const Rectangle box(m_line[i], m_line[i + 1]);
            for (int x = cell(box.xMin, m_box.xMin); x <= cell(box.xMax, m_box.xMin); ++x)
                for (int y = cell(box.yMin, m_box.yMin); y <= cell(box.yMax, m_box.yMin); ++y)
                    m_cells[static_cast<std::size_t>(y * m_columns + x)].push_back(i);
        }
    }

    double distanceFrom(Point2D p) const
    {
        const int rows = static_cast<int>(m_cells.size()) / m_columns;
        const int cx = cell(p.x, m_box.xMin);
        const int cy = cell(p.y, m_box.yMin);
        double best = std::numeric_limits<double>::max();
        if (cx < 0 || cy < 0 || cx >= m_columns || cy >= rows) {
            for (std::size_t i = 0; i + 1 < m_line.size(); ++i)
                best = std::min(best, segmentDistance(m_line[i], m_line[i + 1], p));
            return best;
        }
        for (int ring = 0; best > (ring - 1) * kCell && ring <= std::max(m_columns, rows); ++ring)
            for (int x = std::max(0, cx - ring); x <= std::min(m_columns - 1, cx + ring); ++x)
                for (int y = std::max(0, cy - ring); y <= std::min(rows - 1, cy + ring); ++y)
                    if (std::max(std::abs(x - cx), std::abs(y - cy)) == ring)
                        for (const std::size_t i : m_cells[static_cast<std::size_t>(y * m_columns + x)])
                            best = std::min(best, segmentDistance(m_line[i], m_line[i + 1], p));
        return best;
    }

private:
    static constexpr double kCell = 0.25;

    static int cell(double coordinate, double origin)
    {
        return static_cast<int>(std::floor((coordinate - origin) / kCell));
    }

    std::vector<Point2D> m_line;
    Rectangle m_box;
    int m_columns = 1;
    std::vector<std::vector<std::size_t>> m_cells;
};

/// A line and the grid in which the distance to it is searched.
struct Measured {
    explicit Measured(std::vector<Point2D> points) : places(std::move(points)), near(places) {}

    std::vector<Point2D> places;
    NearLine near;
};

/// The furthest that a place of either line lies from the other.
double apart(const Measured& a, const Measured& b)
{
    double worst = 0.0;
    for (const auto& [from, to] : {std::pair(&a, &b), std::pair(&b, &a)})
        for (const Point2D p : from->places)
            worst = std::max(worst, to->near.distanceFrom(p));
    return worst;
}

std::vector<Point2D> scaled(const std::vector<Point2D>& line, double factor)
{
    std::vector<Point2D> result;
    for (const Point2D p : line)
        result.push_back(factor * p);
    return result;
}

/// The fitted stretches of one run, with the points from its start to its end in order.
struct Fitted {
    std::vector<ContourPoint> points;
    std::vector<std::shared_ptr<OrvelCurve>> curves;

    Chain inSize(std::size_t size) const
    {
        Chain chain;
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            Bezier& edge = chain.edges.emplace_back(Bezier{placeIn(*points[i], size), placeIn(*points[i + 1], size)});
            for (const auto& curve : curves)
                if (curve->p1() == points[i] && curve->p2() == points[i + 1])
                    edge.control = placeIn(*curve->control(), size);
        }
        return chain;
    }
};

/// The points graded in five sizes that grow about the origin.
std::vector<Point> inFiveSizes(std::vector<Point> points)
{
    for (Point& point : points)
        for (std::size_t size = 0; size < kSizes; ++size)
            point.sizeOffsets.push_back((growthIn(size) - 1.0) * point);
    return points;
}

/// A loop has no chord, so the importers fit it in two halves; each half is told that the loop goes on smoothly
/// through its ends, which are curve points.
Fitted fitted(RunFitter fit, const std::vector<Point>& points, bool closed = false)
{
    Fitted result;
    const std::size_t half = closed ? (points.size() - 1) / 2 : points.size() - 1;
    result.points.push_back(std::make_shared<OrvelPoint>(gradedPoint(points.front())));
    for (const auto& [first, last] : {std::pair<std::size_t, std::size_t>{0, half}, {half, points.size() - 1}}) {
        if (first == last)
            continue;
        std::vector<Point> part(points.begin() + first, points.begin() + last + 1);
        RunSurroundings around;
        if (closed) {
            part.front().type = part.back().type = PointType::Curve;
            around.beforeStart = points[first == 0 ? points.size() - 2 : first - 1];
            around.afterEnd = points[last + 1 == points.size() ? 1 : last + 1];
        }
        const auto end = std::make_shared<OrvelPoint>(gradedPoint(part.back()));
        CurveChain chain = fit(result.points.back(), end, runOf(part), kSizes, around);
        result.points.insert(result.points.end(), chain.points.begin(), chain.points.end());
        result.points.push_back(end);
        result.curves.insert(result.curves.end(), chain.curves.begin(), chain.curves.end());
    }
    return result;
}

/// How far a curve runs on past an end of its chord, measured along the chord.
double runOut(const Bezier& edge)
{
    const double length = edge.start.distance(edge.end);
    if (!edge.control || length == 0.0)
        return 0.0;
    const Point2D along = (edge.end - edge.start) / length;
    double furthest = 0.0;
    for (int k = 0; k <= 1000; ++k) {
        const double reached = (edge.pointAt(k / 1000.0) - edge.start).dot(along);
        furthest = std::max({furthest, reached - length, -reached});
    }
    return furthest;
}

TEST(FittedShapes, StayOnTheirPointsAndWithinTheirEndsInEverySize)
{
    for (const TrueShape& shape : kShapes) {
        for (const int count : {5, 11, 40, 200}) {
            std::vector<Point> points;
            for (int i = 0; i < count; ++i) {
                const double t = i / (count - 1.0);
                points.emplace_back((shape.noisy ? 1.0 + 0.002 * jitter(t) : 1.0) * shape.at(t));
            }
            std::vector<Point2D> truth;
            for (int i = 0; i <= kTruthSteps; ++i)
                truth.push_back(shape.at(i / static_cast<double>(kTruthSteps)));
            // From eleven points on, a smooth shape shows itself, and straight lines through its points are no
            // outline of it. A kink that falls between two points does not show in them, so nothing tells a fit
            // where its corner lies: there a fit is held to what the straight lines through the points give.
            std::vector<Measured> grown;
            std::vector<double> bounds;
            std::vector<double> chordBounds;
            for (std::size_t size = 0; size < kSizes; ++size) {
                const Measured& shapeInSize = grown.emplace_back(scaled(truth, growthIn(size)));
                const Measured chords(scaled({points.begin(), points.end()}, growthIn(size)));
                const double bound = count == 11 ? shape.nearestAtElevenPoints * growthIn(size) : kFaithful;
                bounds.push_back(bound);
                chordBounds.push_back(std::max(bound, apart(shapeInSize, chords) + 1e-3));
            }

            for (const auto& [name, fit] : kFitters) {
                const Fitted result = fitted(fit, inFiveSizes(points), shape.closed);
                for (std::size_t size = 0; size < kSizes; ++size) {
                    SCOPED_TRACE(testing::Message()
                                 << shape.name << ", " << count << " points, " << name << ", size " << size);
                    const Chain chain = result.inSize(size);
                    for (const Bezier& edge : chain.edges)
                        EXPECT_LE(runOut(edge), kLargestRunOut + 1e-9) << edge.start << " to " << edge.end;
                    if (count >= 11) {
                        EXPECT_LE(apart(grown[size], Measured(chain.flattened(1e-3))),
                                  shape.cornerBetweenPoints ? chordBounds[size] : bounds[size]);
                    }
                }
            }
        }
    }
}

TEST(FittedShapes, ARunThatEndsAtANotchedCornerStopsThere)
{
    // From a file in inches, in its sample size: one curve fitted it within tolerance and ran 5.7 mm on past the end.
    // Its long step turns the same way as its neighbours, by 1.6 and 5.8 degrees, so it bows by about 1.6 mm as the
    // exporter's curve through them does, leaving each end at half the turn there; nowhere does the line stray
    // farther, nor past the corner.
    const std::vector<Point> run{{73.725, 57.470}, {73.659, 57.981}, {71.725, 77.167}, {71.725, 80.472}};
    const Fitted result = fitted(createBezierCurve, inFiveSizes(run));
    const NearLine near({run.begin(), run.end()});
    const Chain chain = result.inSize(2);
    for (const Bezier& edge : chain.edges)
        EXPECT_LE(runOut(edge), kLargestRunOut + 1e-9) << edge.start << " to " << edge.end;
    for (const Point2D p : chain.flattened(1e-5)) {
        EXPECT_LE(near.distanceFrom(p), 0.17) << p;
        EXPECT_LE(p.y, 80.472 + 1e-9) << p;
    }
}

TEST(FittedShapes, ARunThatEndsAtANotchedCornerInOneSizeStopsThereInThatSize)
{
    // The base size bends gently into the corner; the largest size is graded into the run that ran past it.
    const std::vector<Point2D> sharp{{73.725, 57.470}, {73.659, 57.981}, {71.725, 77.167}, {71.725, 80.472}};
    std::vector<Point> run{{73.725, 57.470}, {73.659, 57.981}, {72.4, 70.0}, {71.725, 80.472}};
    for (std::size_t i = 0; i < run.size(); ++i)
        for (std::size_t size = 0; size < kSizes; ++size)
            run[i].sizeOffsets.push_back(std::max(0.0, size - 2.0) / 2.0 * (sharp[i] - run[i]));
    for (const auto& [name, fit] : kFitters) {
        const Fitted result = fitted(fit, run);
        for (std::size_t size = 0; size < kSizes; ++size) {
            SCOPED_TRACE(testing::Message() << name << ", size " << size);
            const Chain chain = result.inSize(size);
            for (const Bezier& edge : chain.edges)
                EXPECT_LE(runOut(edge), kLargestRunOut + 1e-9) << edge.start << " to " << edge.end;
            for (const Point2D p : chain.flattened(1e-5))
                EXPECT_LE(p.y, 80.472 + 1e-9) << p;
        }
    }
}

TEST(FittedShapes, AFewPointsOfAQuadraticGetThatQuadraticAlsoWhereItsApexLiesBeyondThem)
{
    std::vector<Point> run;
    for (int i = 0; i < 4; ++i)
        run.emplace_back(Geometry::Bezier_Quadratique(i / 3.0, {0, 0}, {10, 16}, {20, 0}));
    for (const auto& [name, fit] : kFitters) {
        SCOPED_TRACE(name);
        const Fitted result = fitted(fit, inFiveSizes(run));
        ASSERT_EQ(result.points.size(), 2U);
        ASSERT_EQ(result.curves.size(), 1U);
        EXPECT_THAT(result.curves[0]->control()->position(), Testing::isAt({10, 16}, 1e-6));
        EXPECT_THAT(result.curves[0]->control()->offsets.at(4), Testing::isAt({0.8, 1.28}, 1e-5));
    }
}

TEST(FittedShapes, ADenseArcOfPlainPointsComesInAsCurves)
{
    // A semicircle of radius 10 in points about a centimetre apart, closed by its diameter, as a file draws it without
    // curve codes: in either direction and at two places, since rounding used to settle which estimate won.
    const auto places = {std::pair(Point2D(0, 0), 32), {Point2D(123.45, 67.89), 32}, {Point2D(0, 0), 35}};
    for (const auto& [corner, steps] : places) {
        for (const double turn : {180.0, -180.0}) {
            SCOPED_TRACE(testing::Message() << corner << ", " << steps << " steps, " << turn);
            Testing::Dxf::Points outline;
            for (int i = 0; i <= steps; ++i)
                outline.push_back(corner + Point2D(10, 10) + Point2D(-10, 0).rotated(turn * i / steps));
            const Shape shape = Testing::importBlock("DXF-AAMA", Testing::Dxf::polyline(1, outline, 1));

            Chain arc = shape.outline()->chain();
            const double base = turn > 0 ? arc.bounds().yMax : arc.bounds().yMin;
            const Point2D centre(arc.bounds().center().x, base);
            std::erase_if(arc.edges, [&](const Bezier& edge) {
                return std::abs(edge.start.y - base) + std::abs(edge.end.y - base) < 1e-9;
            });
            // A chord between two points 0.98 apart misses the circle by 0.12 mm.
            for (const Bezier& edge : arc.edges)
                for (double t = 0; t <= 1; t += 0.125)
                    EXPECT_NEAR(edge.pointAt(t).distance(centre), 10, 0.01) << edge.start << " to " << edge.end;
        }
    }
}

} // namespace
} // namespace OrvelSystem::DXF
