/*
 * Samples two seams in equal steps and turns the pairs of samples into key frames. along() must
 * come first: it brings both lists to the same count and refuses empty ones, and animate() relies
 * on that when it reads the first sample and walks both lists by one index. Each pair gives the
 * shift and the turn that lay the second seam's sample on the first's.
 */
#include "tools/editing/Walk.h"

#include <QPropertyAnimation>

#include <cmath>

namespace OrvelSystem {
namespace {

using Samples = QList<SegmentLengthCommand::Sample>;

constexpr double kSampleStep = 0.1;
// Time follows the number of samples, so the walk keeps one pace: a seam 30 long has about 300
// samples and takes about 6 seconds.
constexpr int kMillisecondsPerSample = 20;

Samples mergeSegments(const QList<Samples>& segments)
{
    Samples all;
    for (const Samples& segment : segments)
        all << segment;
    return all;
}

/// The shorter seam's last step is only what was left of it, so the longer one's is made as short.
void cutToMatch(Samples& longer, const Samples& shorter)
{
    // The shorter list needs at least two samples, because its last step is measured between the
    // final two; along() checks this. If that step is 0.04, the longer seam's last point is put
    // 0.04 past its previous one, along its own last direction.
    const qsizetype last = shorter.size() - 1;
    longer.resize(shorter.size());
    longer[last].first =
        longer[last - 1].first + longer[last].second * shorter[last].first.distance(shorter[last - 1].first);
}

/// The same direction, without the jump of a whole turn that would spin the piece round.
double nextTo(double previous, double degrees)
{
    if (std::abs(degrees - previous) < 180.0)
        return degrees;
    // After 170 degrees, a new value of -175 differs by 345, so it becomes 185 and the piece turns
    // 15 degrees onward instead of almost all the way back.
    return degrees >= previous ? degrees - 360.0 : degrees + 360.0;
}

} // namespace

std::optional<Walk> Walk::along(const std::shared_ptr<Selection>& seamA, const std::shared_ptr<Selection>& seamB)
{
    Walk walk;
    walk.m_a = mergeSegments(SegmentLengthCommand::digitizePath(seamA, kSampleStep, true));
    walk.m_b = mergeSegments(SegmentLengthCommand::digitizePath(seamB, kSampleStep, true));
    if (walk.m_a.size() > walk.m_b.size() && walk.m_b.size() > 1)
        cutToMatch(walk.m_a, walk.m_b);
    else if (walk.m_b.size() > walk.m_a.size() && walk.m_a.size() > 1)
        cutToMatch(walk.m_b, walk.m_a);
    // A single sample against several is not cut, so the counts differ and there is no walk.
    return walk.m_a.size() == walk.m_b.size() && !walk.m_a.isEmpty() ? std::optional(walk) : std::nullopt;
}

void Walk::animate(QAnimationGroup& group, ItemWithProperty& walker, ItemWithProperty& tracer) const
{
    // Time 0 holds the piece unmoved and unturned. The samples follow at (i + 1) / count, so with
    // four of them the first pair is met at 0.25 and the last at 1.
    QVariantAnimation::KeyValues offsets{{0.0, QLineF()}};
    QVariantAnimation::KeyValues rotations{{0.0, 0.0}};
    QVariantAnimation::KeyValues contacts{{0.0, m_a.first().first.toQPointF()}};
    double degrees = 0.0;
    for (qsizetype i = 0; i < m_a.size(); ++i) {
        const double time = static_cast<double>(i + 1) / static_cast<double>(m_a.size());
        const auto [a, directionA] = m_a[i];
        const auto [b, directionB] = m_b[i];
        degrees = nextTo(degrees, directionB.angle(directionA));
        // The line is only a carrier for two points: first the shift from b to a, then b itself.
        offsets.append({time, QLineF((a - b).toQPointF(), b.toQPointF())});
        rotations.append({time, degrees});
        contacts.append({time, a.toQPointF()});
    }

    const auto add = [&](ItemWithProperty& target, const char* property, const QVariantAnimation::KeyValues& keys) {
        auto* animation = new QPropertyAnimation(&target, property);
        animation->setKeyValues(keys);
        animation->setDuration(static_cast<int>(m_a.size()) * kMillisecondsPerSample);
        group.addAnimation(animation);
    };
    // Clearing deletes the animations of an earlier walk; the group owns the ones added next.
    group.clear();
    add(walker, "offset", offsets);
    add(walker, "rotation", rotations);
    add(tracer, "pos", contacts);
}

} // namespace OrvelSystem
