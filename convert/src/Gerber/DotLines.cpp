#include "Gerber/DotLines.h"

#include "Building/Polyline.h"
#include "Building/PositionIndex.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <utility>

namespace OrvelSystem::Converter {
namespace {

using Geometry::PointType;

constexpr int kNeverMergedBit = 0x8000;
constexpr double kPi = 3.1415926;
constexpr double kSharpestCurveTurn = 80.0;
constexpr double kNearCentimeters = 0.1;
/// In file units, a little more than that.
constexpr double kNearReach = 400.0;

bool ggtpiece_is_last_point_closing(const tag_ggtpiece_line& line)
{
    return line.dots.size() > 1 && line.dots.front().position == line.dots.back().position;
}

bool mayMerge(const tag_ggtpiece_line& line)
{
    return !line.dots.empty() && !(line.number & kNeverMergedBit) && !ggtpiece_is_last_point_closing(line);
}

/// What the end of one line and the start of another must agree in.
using Junction = std::tuple<int, double, double, int, int, PointType>;

Junction junctionAt(const tag_ggtpiece_line& line, const tag_ggtpiece_dot& dot)
{
    return {line.type, dot.position.x, dot.position.y, dot.ungraded, dot.rule, dot.type};
}

/// The angle between two vectors in degrees; 0 where it cannot be told.
double Avoir_Angle(Point2D u, Point2D v)
{
    const double cosine = u.dot(v) / (u.module() * v.module());
    return std::abs(cosine) <= 1.0 ? std::acos(cosine) * 180.0 / kPi : 0.0;
}

/// Dots that crowd out the curve points near them.
class NearDots
{
public:
    void insert(Point2D position)
    {
        m_index.insert(position, m_positions.size());
        m_positions.push_back(position);
    }

    bool isNear(Point2D position) const
    {
        return m_index.find(position, [&](std::size_t id) {
            return ggtpiece_get_cm(std::trunc(position.distance(m_positions[id]))) < kNearCentimeters;
        });
    }

private:
    Building::PositionIndex m_index{kNearReach};
    std::vector<Point2D> m_positions;
};

void dropCrowdedCurvePoints(std::vector<tag_ggtpiece_dot>& dots)
{
    NearDots corners;
    for (const tag_ggtpiece_dot& dot : dots) {
        if (dot.type != PointType::Curve)
            corners.insert(dot.position);
    }
    NearDots curvePoints;
    std::vector<tag_ggtpiece_dot> kept;
    for (const tag_ggtpiece_dot& dot : dots) {
        if (dot.type == PointType::Curve) {
            if (curvePoints.isNear(dot.position))
                continue;
            // It crowds out later ones even if it gives way to a corner itself.
            curvePoints.insert(dot.position);
            if (corners.isNear(dot.position))
                continue;
        }
        kept.push_back(dot);
    }
    dots = std::move(kept);
}

} // namespace

void mergeContinuingLines(std::vector<tag_ggtpiece_line>& lines)
{
    const auto startOf = [&lines](std::size_t i) { return std::pair(junctionAt(lines[i], lines[i].dots.front()), i); };
    std::set<std::pair<Junction, std::size_t>> starts;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (mayMerge(lines[i]))
            starts.insert(startOf(i));
    }

    // A merge changes no start, so a line that found nothing to continue it never will.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        tag_ggtpiece_line& line = lines[i];
        if (!mayMerge(line))
            continue;
        starts.erase(startOf(i));
        while (mayMerge(line)) {
            const Junction end = junctionAt(line, line.dots.back());
            const auto found = starts.lower_bound({end, 0});
            if (found == starts.end() || found->first != end) {
                starts.insert(startOf(i));
                break;
            }
            const std::vector<tag_ggtpiece_dot> dots = std::exchange(lines[found->second].dots, {});
            line.dots.insert(line.dots.end(), dots.begin() + 1, dots.end());
            starts.erase(found);
        }
    }
    lines.erase(std::remove_if(lines.begin() + 1, lines.end(), [](const auto& line) { return line.dots.empty(); }),
                lines.end());
}

void findCurvePoints(std::vector<tag_ggtpiece_dot>& dots, bool closesByItself)
{
    // Where a closed line starts says nothing of its shape, so it starts at a corner, and its curves run round.
    const bool repeatsStart =
        !closesByItself && dots.size() > Building::kSmallestLoop && dots.front().position == dots.back().position;
    const auto corner = std::ranges::find_if(dots, &tag_ggtpiece_dot::corner);
    const bool goesRound = (closesByItself || repeatsStart) && corner != dots.end();
    if (goesRound) {
        if (repeatsStart) {
            dots.pop_back();
            std::ranges::rotate(dots, std::ranges::find_if(dots, &tag_ggtpiece_dot::corner));
        } else {
            std::ranges::rotate(dots, corner);
        }
    }
    const std::size_t count = dots.size();
    for (std::size_t i = 1; i + (goesRound ? 0 : 1) < count; ++i) {
        const Point2D here = dots[i].position;
        const double turn = Avoir_Angle(here - dots[i - 1].position, dots[(i + 1) % count].position - here);
        if (!dots[i].corner && turn > 0.0 && turn <= kSharpestCurveTurn)
            dots[i].type = PointType::Curve;
    }
    if (repeatsStart && goesRound)
        dots.push_back(dots.front());
    dropCrowdedCurvePoints(dots);
}

} // namespace OrvelSystem::Converter
