/*
 * Fits a run again as it lies in each size, and stores the movement of the control point from its
 * base position as that size's offset. GradedRun moves the points for grading and for checking
 * alike, so with the same repeat rule a size is checked on the points it was graded on. Grading
 * has to come first: the check walks the control point's offsets, and passes when there are none.
 */
#include "Source/CrbeCreateurs/CurveGrading.h"

#include "Source/CrbeLissage/Lissage.h"
#include "Source/CrbeLissage/RunFollowing.h"
#include "Source/Errors.h"
#include "garmentry/model/OrvelCurve.h"
#include "garmentry/model/OrvelPoint.h"

#include <optional>

namespace OrvelSystem::Geometry {
namespace {

/// A graded point this near the one kept before it, on both axes, repeats it.
constexpr double kRepeatDistance = 0.0006;

Point2D offsetIn(const Point& point, std::size_t size)
{
    return point.sizeOffsets.empty() ? Point2D() : point.sizeOffsets.at(size);
}

/// A run as it lies in one size after another. The points are made once and moved for each size.
class GradedRun
{
public:
    GradedRun(PointRun base, RepeatsInSize repeats) : m_base(base), m_repeats(repeats), m_points(base.size())
    {
        m_run.reserve(base.size());
    }

    /// Empty when the size is given up because two of its points fall together.
    PointRun inSize(std::size_t size)
    {
        // The returned run is a view of storage that the next call overwrites, so one size must be
        // finished with before another is asked for.
        m_run.clear();
        for (const Point* base : m_base) {
            const Point2D moved = *base + offsetIn(*base, size);
            if (m_repeats == RepeatsInSize::ZeroOffset && findSamePointFromList(m_run, moved))
                return {};
            // The comparison is with the last point kept, not the last one seen. Points at x = 0,
            // 0.0005 and 0.001 lose the second, but the third is 0.001 from the first and stays.
            if (m_repeats == RepeatsInSize::Dropped && !m_run.empty() &&
                isSamePos(moved, *m_run.back(), kRepeatDistance))
                continue;
            // Counting the points kept so far closes the gaps that dropped points leave, and can
            // never run past the base count.
            Point& point = m_points[m_run.size()];
            point.moveTo(moved);
            point.t = 0.0;
            m_run.push_back(&point);
        }
        return m_run;
    }

private:
    PointRun m_base;
    RepeatsInSize m_repeats;
    std::vector<Point> m_points;
    std::vector<Point*> m_run;
};

/// None when the fit fails.
std::optional<Point2D> fitControl(PointRun run, double tolerance)
{
    const double length = Longueur_Du_Chemin(run);
    if (run.size() == 2 || length == 0.0)
        return chordMiddle(run);
    return Lissage::controlOfBestFit(run, {.length = length, .tolerance = tolerance});
}

} // namespace

void Grader_Cette_Courbe(PointRun run, OrvelCurve* curve, double tolerance, std::size_t sizeCount,
                         RepeatsInSize repeats)
{
    ORVEL_REQUIRE(curve);
    if (std::ranges::all_of(run, [](const Point* point) { return point->sizeOffsets.empty(); }))
        return;

    const Point2D baseControl = curve->control()->position();
    GradedRun graded(run, repeats);
    std::vector<Point2D> offsets(sizeCount);
    for (std::size_t size = 0; size < sizeCount; ++size) {
        const PointRun moved = graded.inSize(size);
        // A size that is given up keeps the zero offset its slot was created with.
        if (moved.size() < 2)
            continue;
        const std::optional<Point2D> control = fitControl(moved, tolerance);
        // A base control at (5, 5) and a fitted one at (6, 7) give the offset (1, 2). Without a
        // fit, the control moves by the mean of the end offsets: (2, 0) and (4, 0) give (3, 0).
        offsets[size] =
            control ? *control - baseControl : midpoint(offsetIn(*run.front(), size), offsetIn(*run.back(), size));
    }
    curve->control()->offsets = std::move(offsets);
}

bool keepsToRunInEverySize(PointRun run, const OrvelCurve& curve, double tolerance, RepeatsInSize repeats,
                           Between between, RunCorners corners)
{
    const OrvelPoint& control = *curve.control();
    GradedRun graded(run, repeats);
    for (std::size_t size = 0; size < control.offsets.size(); ++size) {
        const PointRun moved = graded.inSize(size);
        if (moved.size() >= 2 && !keepsToRun(moved, control.position() + control.offsets[size],
                                             {.line = tolerance, .between = between, .corners = corners}))
            return false;
    }
    return true;
}

} // namespace OrvelSystem::Geometry
