#include "Building/ContourBuilder.h"

#include "Building/OutlineJoining.h"
#include "Source/CrbeLissage/RunFollowing.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ranges>
#include <span>
#include <utility>
#include <vector>

namespace OrvelSystem::Building {

namespace {

using Category = OrvelPoint::Category;

bool isKeyPoint(const Point& vertex)
{
    return vertex.type == PointType::Plain || vertex.type == PointType::Turn || vertex.type == PointType::Notch;
}

/// A closed line has no start of its own: started at one of its key points, where the file starts it on a curve, it
/// falls into the same runs of curve points and keeps its curves whole wherever the file starts it.
void startAtAKeyPoint(Polyline& line)
{
    std::vector<Point>& vertices = line.vertices;
    if (vertices.size() <= kSmallestLoop || !isClosed(line) || isKeyPoint(vertices.front()))
        return;
    const auto key = std::ranges::find_if(vertices, isKeyPoint);
    if (key == vertices.end())
        return;
    vertices.pop_back();
    std::rotate(vertices.begin(), key, vertices.end());
    vertices.push_back(vertices.front());
}

ContourPoint makePoint(const Point& vertex, Category category)
{
    auto point = std::make_shared<OrvelPoint>(vertex.x, vertex.y, category);
    // One size alone is no grading.
    if (vertex.sizeOffsets.size() > 1)
        point->offsets = vertex.sizeOffsets;
    return point;
}

template <typename Offsets>
Point fittingPoint(Point2D position, const Offsets& offsets, bool fromValidationCurve = false)
{
    Point point(position);
    point.sizeOffsets = offsets;
    point.fromValidationCurve = fromValidationCurve;
    return point;
}

/// Whether a run is to be fitted from its last point: the way in which its steps, and then its turns, come first
/// shorter, or more to the left. A run that reads alike both ways gives the same curves either way.
bool runsBackwards(const std::vector<Point>& points)
{
    const std::size_t count = points.size();
    if (count < 3)
        return false;
    std::vector<double> steps;
    double length = 0.0;
    for (std::size_t i = 1; i < count; ++i)
        length += steps.emplace_back(Geometry::Distance(points[i - 1], points[i]));
    // Rounding alone must not decide, whatever the turn, place or unit of the drawing.
    const double same = 1e-9 * length;
    for (std::size_t i = 0, j = steps.size() - 1; i < j; ++i, --j)
        if (std::abs(steps[i] - steps[j]) > same)
            return steps[j] < steps[i];
    const auto turn = [&](std::size_t i) {
        const Point2D in = points[i] - points[i - 1], out = points[i + 1] - points[i];
        return std::atan2(in.cross(out), in.dot(out));
    };
    for (std::size_t i = 1, j = count - 2; i < j; ++i, --j)
        if (std::abs(turn(i) + turn(j)) > 1e-9)
            return -turn(j) > turn(i);
    return false;
}

/// The same curves from the other end.
CurveChain reversed(const CurveChain& chain)
{
    CurveChain result;
    result.points.assign(chain.points.rbegin(), chain.points.rend());
    for (auto curve = chain.curves.rbegin(); curve != chain.curves.rend(); ++curve)
        result.addCurve((*curve)->p2(), (*curve)->p1(), (*curve)->control()->position(), (*curve)->control()->offsets);
    return result;
}

/// What each size draws of its own along the run.
SizeRuns drawnInSizes(const std::vector<Point>& run, const SizeDrawings* drawings, std::size_t sizeCount)
{
    SizeRuns drawn(sizeCount);
    if (!drawings || drawings->empty())
        return drawn;
    std::vector<Point2D> placed(run.size());
    for (std::size_t size = 0; size < sizeCount; ++size) {
        for (std::size_t i = 0; i < run.size(); ++i)
            placed[i] = run[i] + (run[i].sizeOffsets.empty() ? Point2D() : run[i].sizeOffsets.at(size));
        drawn[size] = drawings->along(placed, size);
    }
    return drawn;
}

/// The walk along one line, which fills one contour.
class Walk
{
public:
    Walk(const BuildOptions& options, std::size_t sizeCount, const SizeDrawings* drawings)
        : m_options(options), m_sizeCount(sizeCount), m_drawings(drawings)
    {}

    std::shared_ptr<OrvelContour> outline(const Polyline& line)
    {
        m_line = &line;
        m_goesRound = true;
        followKeyPoints(line, m_options.outlineCorner, m_options.splitOutlineLoops);
        if (!m_run.empty() && !m_points.empty()) {
            convertToCurve(m_points.front(), m_run);
        } else if (startOnRun()) {
            endOnRun();
        }
        return contour();
    }

    std::shared_ptr<OrvelContour> innerLine(const Polyline& line)
    {
        m_line = &line;
        followKeyPoints(line, Category::Key, true);
        if (!m_run.empty() && m_points.size() > 1) {
            auto end = std::make_shared<OrvelPoint>(m_points.front()->x, m_points.front()->y, Category::Key);
            end->offsets = m_points.front()->offsets;
            if (const Point* first = vertexOf(m_points.front()))
                m_vertexOf.emplace_back(end.get(), first);
            convertToCurve(end, m_run);
            m_points.push_back(end);
        } else if (startOnRun()) {
            endOnRun();
        }
        return contour();
    }

private:
    using Run = std::span<const Point* const>;

    /// A line that turns by more than this at a vertex has a corner there, in radians.
    static constexpr double kSharpTurn = std::numbers::pi / 4;

    /// Leaves in the run the curve points that follow the last key point.
    void followKeyPoints(const Polyline& line, Category category, bool splitLoops)
    {
        for (const Point& vertex : line.vertices) {
            if (isCurvePoint(vertex))
                m_run.push_back(&vertex);
            if (!isKeyPoint(vertex))
                continue;
            const ContourPoint point = pointOf(vertex, category);
            if (vertex.type == PointType::Notch)
                m_options.setNotch(*point, vertex);
            if (!m_run.empty())
                closeRun(point, splitLoops);
            m_points.push_back(point);
        }
    }

    void closeRun(const ContourPoint& end, bool splitLoops)
    {
        startOnRun();
        if (splitLoops && coincide(m_points.back()->position(), end->position()))
            dealCloseCurve(end, m_run);
        else
            convertToCurve(end, m_run);
        m_run.clear();
    }

    /// A line that begins with curve points starts on the first of them. True when some of the run is left.
    bool startOnRun()
    {
        if (m_points.empty() && !m_run.empty()) {
            m_points.push_back(pointOf(*m_run.front(), Category::OnCurve));
            m_run.erase(m_run.begin());
        }
        return !m_run.empty();
    }

    void endOnRun()
    {
        const ContourPoint end = pointOf(*m_run.back(), Category::OnCurve);
        convertToCurve(end, Run(m_run).first(m_run.size() - 1));
        m_points.push_back(end);
    }

    /// A loop has no chord to fit a curve over, so it is cut at its middle point.
    void dealCloseCurve(const ContourPoint& end, Run run)
    {
        if (run.size() < kSmallestLoop) {
            for (const Point* vertex : run)
                m_points.push_back(pointOf(*vertex, Category::Key));
            return;
        }
        const std::size_t half = run.size() / 2;
        const ContourPoint middle = pointOf(*run[half], Category::OnCurve);
        convertToCurve(middle, run.first(half));
        m_points.push_back(middle);
        convertToCurve(end, run.subspan(half + 1));
    }

    /// Fits from the latest point to `end`, which is taken by value since the list of points grows here.
    void convertToCurve(const ContourPoint end, Run run)
    {
        CurveChain chain = convertToCurveList(m_points.back(), end, run);
        for (const ContourPoint& point : chain.points) {
            point->setCategory(Category::OnCurve);
            m_points.push_back(point);
        }
        m_curves.insert(m_curves.end(), chain.curves.begin(), chain.curves.end());
    }

    CurveChain convertToCurveList(const ContourPoint& start, const ContourPoint& end, Run run) const
    {
        std::vector<Point> points{fittingPoint(start->position(), start->offsets)};
        for (const Point* vertex : run)
            points.push_back(fittingPoint(*vertex, vertex->sizeOffsets, vertex->fromValidationCurve));
        points.push_back(fittingPoint(end->position(), end->offsets));
        // The fit sees only the run; whether the line turns sharply at an end of it, it learns from the end's type.
        const Point2D afterStart = run.empty() ? end->position() : Point2D(*run.front());
        const Point2D beforeEnd = run.empty() ? start->position() : Point2D(*run.back());
        RunSurroundings around;
        if (const Point* before = goesOnPast(vertexOf(start), afterStart))
            around.beforeStart = fittingPoint(*before, before->sizeOffsets);
        if (const Point* after = goesOnPast(vertexOf(end), beforeEnd))
            around.afterEnd = fittingPoint(*after, after->sizeOffsets);
        // An end is a turn point at a corner; where the line goes on, a plain point if the file marks the vertex as no
        // curve point, since the seam's direction breaks a little there, and else a curve point. A notch on a turn
        // point breaks it as the turn point does.
        const auto endType = [&](const ContourPoint& at, bool goesOn) {
            if (!goesOn)
                return PointType::Turn;
            const Point* vertex = vertexOf(at);
            const bool breaks =
                vertex && (vertex->type == PointType::Plain || vertex->type == PointType::Turn ||
                           (vertex->type == PointType::Notch && vertex->seamAtNotch == PointType::Turn));
            return breaks ? PointType::Plain : PointType::Curve;
        };
        points.front().type = endType(start, around.beforeStart.has_value());
        points.back().type = endType(end, around.afterEnd.has_value());
        // A fit follows its run from one end, so each run is fitted the one way that its points choose, and the
        // curves are the same whichever way the file draws the line.
        const bool backwards = runsBackwards(points);
        if (backwards) {
            std::ranges::reverse(points);
            std::swap(around.beforeStart, around.afterEnd);
        }
        around.drawnInSizes = drawnInSizes(points, m_drawings, m_sizeCount);
        if (!backwards)
            return m_options.fitRun(start, end, runOf(points), m_sizeCount, around);
        return reversed(m_options.fitRun(end, start, runOf(points), m_sizeCount, around));
    }

    /// The line's next vertex past `vertex` on the side away from `inner`, where the line coming from `inner` turns
    /// there by no more than kSharpTurn; nothing at a corner, and at a vertex with no other side, at an end of an open
    /// line.
    const Point* goesOnPast(const Point* vertex, Point2D inner) const
    {
        const Point* beyond = nextPast(vertex, inner);
        if (!beyond)
            return nullptr;
        const Point2D in = *vertex - inner;
        const Point2D out = *beyond - *vertex;
        return std::atan2(std::abs(in.cross(out)), in.dot(out)) > kSharpTurn ? nullptr : beyond;
    }

    /// The line's next vertex past `vertex` on the side away from `inner`, stepping over points drawn on the vertex or
    /// so close to it that the step to them shows no direction (Geometry::kShortStepShare of the step from `inner`).
    const Point* nextPast(const Point* vertex, Point2D inner) const
    {
        if (!vertex || !m_line || m_line->vertices.empty())
            return nullptr;
        const std::vector<Point>& vertices = m_line->vertices;
        const auto count = static_cast<std::ptrdiff_t>(vertices.size());
        const std::ptrdiff_t at = vertex - vertices.data();
        if (at < 0 || at >= count)
            return nullptr;
        const bool closed = m_goesRound || isClosed(*m_line);
        const double shortest = Geometry::kShortStepShare * Geometry::Distance(*vertex, inner);
        for (const std::ptrdiff_t direction : {-1, 1}) {
            for (std::ptrdiff_t step = 1; step < count; ++step) {
                std::ptrdiff_t index = at + direction * step;
                if (index < 0 || index >= count) {
                    if (!closed)
                        break;
                    index = (index + count) % count;
                }
                const Point& beyond = vertices[static_cast<std::size_t>(index)];
                if (coincide(beyond, *vertex) || Geometry::Distance(beyond, *vertex) < shortest)
                    continue;
                if (coincide(beyond, inner))
                    break;
                return &beyond;
            }
        }
        return nullptr;
    }

    /// A contour point at a vertex, which remembers the vertex so that a curve from it can see where the line goes on.
    ContourPoint pointOf(const Point& vertex, Category category)
    {
        ContourPoint point = makePoint(vertex, category);
        m_vertexOf.emplace_back(point.get(), &vertex);
        return point;
    }

    const Point* vertexOf(const ContourPoint& point) const
    {
        // The points asked for are mostly the latest, at the ends of the run being fitted.
        const auto found = std::ranges::find(m_vertexOf | std::views::reverse, point.get(), &VertexOf::first);
        return found == std::ranges::rend(m_vertexOf) ? nullptr : found->second;
    }

    std::shared_ptr<OrvelContour> contour() const
    {
        auto result = std::make_shared<OrvelContour>();
        for (const ContourPoint& point : m_points)
            result->addPoint(point, nullptr);
        for (const auto& curve : m_curves)
            result->addCurve(curve);
        return result;
    }

    const BuildOptions& m_options;
    std::size_t m_sizeCount;
    const SizeDrawings* m_drawings;
    std::vector<ContourPoint> m_points;
    std::vector<std::shared_ptr<OrvelCurve>> m_curves;
    std::vector<const Point*> m_run;
    /// Each contour point made at a vertex, with the vertex, in the order made; a point is made once.
    using VertexOf = std::pair<const OrvelPoint*, const Point*>;
    std::vector<VertexOf> m_vertexOf;
    const Polyline* m_line = nullptr;
    /// An outline closes by itself, so its first vertex follows its last.
    bool m_goesRound = false;
};

} // namespace

void setNotchByAngle(OrvelPoint& point, const Point& vertex)
{
    point.setNotch(vertex.angle, vertex.notchFlag ? Notch::Wedge : Notch::Slit);
}

ContourBuilder::ContourBuilder(const BuildOptions& options, std::size_t sizeCount, Grader grade)
    : m_options(options), m_sizeCount(sizeCount), m_grade(std::move(grade))
{}

std::shared_ptr<OrvelContour> ContourBuilder::convertToContour(const PolylineMap& outline,
                                                               const SizeDrawings* drawings) const
{
    bool goesRound = false;
    Polyline line = resetPolyline(outline, &goesRound);
    grade(line);
    // Where the file draws the outline round, it has no start of its own: started at one of its key points, it keeps
    // its curves whole wherever the file starts it.
    if (std::vector<Point>& vertices = line.vertices; goesRound && !vertices.empty() && !isKeyPoint(vertices.front()))
        std::rotate(vertices.begin(), std::ranges::find_if(vertices, isKeyPoint), vertices.end());
    return Walk(m_options, m_sizeCount, drawings).outline(line);
}

ContourList ContourBuilder::convertToContourList(const PolylineMap& outline, PolylineMap lines, LineKind kind,
                                                 const SizeDrawings* drawings) const
{
    // A seam has to stay in one piece, whereas guide lines may meet in the sample size by mere chance.
    ChainRules chaining = m_options.chaining;
    chaining.inEverySize = kind == LineKind::Internal;
    std::vector<Polyline> chains = sortPolyline(std::move(lines), chaining);
    std::ranges::for_each(chains, startAtAKeyPoint);
    if (kind == LineKind::Sewing)
        revertSewingLine(outline, chains);
    else
        changeLineEndPointType(chains);
    changeTypePointOfIntersection(chains);

    BuildOptions lineOptions = m_options;
    if (m_options.fitLineRun)
        lineOptions.fitRun = m_options.fitLineRun;
    ContourList contours;
    for (Polyline& chain : chains) {
        grade(chain);
        contours.push_back(Walk(lineOptions, m_sizeCount, drawings).innerLine(chain));
    }
    return contours;
}

void ContourBuilder::grade(Polyline& line) const
{
    if (m_grade)
        m_grade(line.vertices);
}

} // namespace OrvelSystem::Building
