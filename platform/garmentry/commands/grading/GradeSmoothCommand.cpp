/*
 * Builds a new line for a picked segment in each size but the base, from the base size's chain and
 * the size's present one. `create` chooses among an even blend, a blend that holds the end
 * directions and a stretched base line, all of which run between the ends that the size has now.
 * `onAxis` then restores the axis that is not being worked on, and `regradeRun` writes the chains
 * back or refuses them. The base chain is copied before the edit begins, so every size is computed
 * from the same line.
 */
#include "garmentry/commands/grading/GradeSmoothCommand.h"

#include "garmentry/commands/grading/Regrading.h"
#include "garmentry/geometry/Bulge.h"

namespace OrvelSystem {
namespace {

/// Makes the chain leave its start exactly in the direction, without turning it at its next joint.
void aimStart(Chain& chain, Point2D direction, Point2D arrival)
{
    Bezier& first = chain.edges.front();
    const Line2D ray(first.start, first.start + direction);
    // A straight edge has no control to aim with, so its far joint moves onto the ray, and the
    // next edge's start moves with it to keep the chain joined. This needs a second edge: `create`
    // turns away a lone straight edge.
    if (!first.isCurve()) {
        chain.edges[1].start = first.end = ray.project(first.end);
        return;
    }
    // A quadratic curve leaves towards its control and arrives from it, so a control where the two
    // tangents meet gives both directions at once. That holds only if the corner lies ahead of the
    // start and before the end; otherwise the control is projected onto the ray and only the
    // start's direction is held.
    const auto corner = ray.intersect({first.end - arrival, first.end});
    const bool liesBetween =
        corner && (*corner - first.start).dot(direction) > 0.0 && (first.end - *corner).dot(arrival) > 0.0;
    first.control = liesBetween ? *corner : ray.project(*first.control);
}

Chain keepingAngles(const Chain& base, const Chain& present)
{
    const Point2D leaving = base.edges.front().tangentAt(0.0);
    const Point2D arriving = base.edges.back().tangentAt(1.0);
    const Point2D first = present.start() - base.start();
    const Point2D gain = present.end() - base.end() - first;
    // A cubic blend: near each end the offset changes only along the line, which therefore does not turn there.
    Chain chain = displaced(base, [&](double s, Point2D /*tangent*/) {
        // At s = 0 this gives `first` and at s = 1 `first + gain`, so both ends land on the
        // present ones. At s = 0.5 the first term gives half the gain, and where the two
        // directions are the same the other terms cancel.
        return first + gain * (s * s * (3 - 2 * s)) + leaving * (gain.dot(leaving) * s * (1 - s) * (1 - s)) -
               arriving * (gain.dot(arriving) * s * s * (1 - s));
    });
    // A single curve has one control for both ends, so one call aims both. In a longer chain each
    // end is aimed by itself, towards the tangent at its nearest joint.
    if (chain.edges.size() == 1) {
        aimStart(chain, leaving, arriving);
        return chain;
    }
    aimStart(chain, leaving, chain.edges.front().tangentAt(1.0));
    chain = chain.reversed();
    // Seen from the reversed chain, the end is a start that is left against the arriving
    // direction.
    aimStart(chain, -arriving, chain.edges.front().tangentAt(1.0));
    return chain.reversed();
}

Chain fillingRectangle(const Chain& base, const Chain& present)
{
    const Rectangle from = base.bounds();
    const Rectangle to = present.bounds();
    // A line that is flat on one axis has no extent to divide by there and keeps its scale. A base
    // width of 40 and a present width of 50 give 1.25.
    const auto ratio = [](double now, double before) { return before > kSamePlace ? now / before : 1.0; };
    const Transform2D stretch =
        Transform2D::scaling(ratio(to.width(), from.width()), ratio(to.height(), from.height()), from.center())
            .then(Transform2D::translation(to.center() - from.center()));
    // An end that lies in no corner of the rectangle must still be met.
    return gradedProgressively(base.transformed(stretch), present);
}

} // namespace

bool GradeSmoothCommand::isValidClick(const std::shared_ptr<Selection>& pick, bool& perpendicularAllowed)
{
    const auto run = pickedSegment(PatternSelection::of(pick));
    const Chain chain = run ? pick->piece()->base().chain(*run) : Chain();
    // Written whether or not the click is valid, so the caller can read it after either answer.
    perpendicularAllowed = depthOf(chain) > kSamePlace;
    return hasInnerPoints(chain);
}

QUndoCommand* GradeSmoothCommand::create(const std::shared_ptr<Document>& document,
                                         const std::shared_ptr<Selection>& pick, Algorithm algorithm, Axis axis,
                                         bool keepOther, bool perpendicular, QString* refusal)
{
    const auto run = pickedSegment(PatternSelection::validIn(*document, pick));
    const Chain base = run ? pick->piece()->base().chain(*run) : Chain();
    // An empty chain has no inner points, so this also covers a pick without a run, and `run`
    // holds a value from here on.
    if (!hasInnerPoints(base))
        return nullptr;

    DocumentEdit edit(document);
    const bool regraded = regradeRun(
        edit.contents(pick->piece()), *run,
        [&](const Chain& present, std::size_t /*size*/) {
            // Without `keepOther` the other axis takes the inner points of the base line, so their
            // grading on that axis is lost. With both axes chosen the second chain has no effect.
            if (algorithm == Algorithm::Progressive)
                return onAxis(axis, gradedProgressively(base, present, perpendicular), keepOther ? present : base);
            const auto smooth = algorithm == Algorithm::KeepAngles ? keepingAngles : fillingRectangle;
            return onAxis(axis, smooth(base, present), present);
        },
        refusal);
    if (!regraded)
        return nullptr;
    QUndoCommand* command = edit.finish<GradeSmoothCommand>(tr("Smooth Path Grading"));
    if (!command && refusal)
        *refusal = tr("Nothing changed: the grading of the path is smooth that way already");
    return command;
}

} // namespace OrvelSystem
