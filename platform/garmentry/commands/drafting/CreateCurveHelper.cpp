#include "garmentry/commands/drafting/CreateCurveHelper.h"

#include "garmentry/commands/Refusal.h"
#include "garmentry/geometry/Bulge.h"
#include "garmentry/model/Grading.h"
#include "garmentry/scene/PatternSelection.h"

#include <algorithm>

namespace OrvelSystem {
namespace {

/// A grab nearer to an end than this share of the length would fling the curve's middle far out.
constexpr double kNearestGrab = 0.1;

/// The parabola s (1 - s) for s = from = to, and the control of its stretch from one to the other.
double arch(double from, double to)
{
    return (from + to) / 2.0 - from * to;
}

Chain bent(Chain chain, const std::vector<double>& joints, Point2D pull)
{
    for (std::size_t i = 0; i < chain.edges.size(); ++i) {
        Bezier& edge = chain.edges[i];
        edge.control = edge.controlOrMiddle() + pull * arch(joints[i], joints[i + 1]);
        edge.start += pull * arch(joints[i], joints[i]);
        edge.end += pull * arch(joints[i + 1], joints[i + 1]);
    }
    return chain;
}

} // namespace

bool CreateCurveHelper::begin(const std::shared_ptr<Selection>& pick)
{
    const PatternSelection& picked = PatternSelection::validIn(*m_edit.document(), pick);
    const auto run = picked.run();
    if (!run || picked.path()->role == Path::Role::Mirror)
        return false;
    const Chain chain = picked.piece()->base().chain(*run);
    const double length = chain.length();
    if (length <= kSamePlace)
        return false;

    m_piece = picked.piece();
    m_run = *run;
    m_joints = {0.0};
    for (const Bezier& edge : chain.edges)
        m_joints.push_back(m_joints.back() + edge.length() / length);
    m_joints.back() = 1.0;
    const Chain::Place place = chain.nearest(picked.point());
    m_grabbed = std::clamp(std::lerp(m_joints[place.edge], m_joints[place.edge + 1], place.t), kNearestGrab,
                           1.0 - kNearestGrab);
    // The working copy is taken now, while the run is known to be in it.
    m_folds.emplace(m_edit.contents(m_piece));
    return true;
}

void CreateCurveHelper::addOffset(Point2D offset, double& length, double& depth)
{
    m_offset += offset;
    m_edit.restart();
    PieceContents& contents = m_edit.contents(m_piece);
    if (!m_offset.equals(Point2D::origin())) {
        editInEverySize(contents, [this](Shape& shape, std::size_t) {
            return shape.replaceRun(m_run, bent(shape.chain(m_run), m_joints, m_offset / arch(m_grabbed, m_grabbed)));
        });
    }
    m_edit.preview();

    const Chain curve = contents.base.chain(m_run);
    length = curve.length();
    depth = depthOf(curve);
}

QUndoCommand* CreateCurveHelper::end(QString* refusal)
{
    // A fold that lies along more than the bent segment in some size cannot bend with it.
    if (const QString why = m_folds ? foldRefusal(m_edit.contents(m_piece), *m_folds, tr("No curve")) : QString();
        !why.isEmpty()) {
        if (refusal)
            *refusal = why;
        m_edit.restart();
        m_edit.preview();
        return nullptr;
    }
    return m_edit.finish(tr("Curve"));
}

} // namespace OrvelSystem
