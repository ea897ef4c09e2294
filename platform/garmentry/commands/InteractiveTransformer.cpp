/*
 * Turns an offset into one transform and applies it to the working copies of the selected pieces,
 * or to the selected points of a piece in all its sizes. A begin function sets the mode and
 * anchor, setOffset() rebuilds and shows the result from the starting state, and end() checks the
 * fold lines before it makes the command. All drafts live in m_edit, whose destructor takes an
 * unfinished preview back.
 */
#include "garmentry/commands/InteractiveTransformer.h"

#include "garmentry/commands/PointMoves.h"
#include "garmentry/commands/Refusal.h"
#include "garmentry/model/Grading.h"

#include <QCoreApplication>

#include <cmath>
#include <set>

namespace OrvelSystem {
namespace {

/// An edge stands for its ends, and a feature for what it is anchored to.
std::set<Id> pointsOf(const PieceContents& piece, std::set<Id> parts)
{
    // Features come first, because their anchors join the set that the loop over the paths then
    // searches for edges.
    for (const auto& feature : piece.features) {
        if (parts.contains(feature->id))
            parts.insert(feature->anchors.begin(), feature->anchors.end());
    }
    for (const Path& path : piece.base.paths) {
        for (std::size_t i = 0; i < path.edgeCount(); ++i) {
            if (parts.contains(path.id) || parts.contains(path.vertices[i].edge))
                parts.insert({path.vertices[i].id, path.vertices[path.next(i)].id});
        }
    }
    return parts;
}

void transformParts(PieceContents& piece, const std::set<Id>& parts, const Transform2D& transform)
{
    // Worked out once on the base size; the same ids then pick the points in each size.
    const std::set<Id> points = pointsOf(piece, parts);
    editInEverySize(piece, [&](Shape& shape, std::size_t /*size*/) {
        transformPoints(shape, points, transform);
        return true;
    });
}

} // namespace

InteractiveTransformer::InteractiveTransformer(const DocumentScene& scene, const std::shared_ptr<Selection>& handle)
    : m_edit(scene.document())
{
    // With a handle on a piece of which nothing is selected, the targets stay empty: setOffset()
    // then changes nothing and end() refuses.
    if (!handle || handle->isEmpty() || !handle->piece()->selected().isEmpty())
        m_targets = PatternSelection::of(scene.currentSelection()).entries();
    for (const auto& [piece, selected] : m_targets) {
        // A piece that moves whole takes its fold lines along, so only pieces with moving parts
        // need the check.
        if (!selected.whole)
            m_folds.emplace_back(piece, FoldsOnEdges(piece->contents()));
    }
}

void InteractiveTransformer::setOffset(Point2D total)
{
    m_offset = total;
    // The offset is a total, so each step starts again from the untouched contents. Applying it to
    // the last result would add up the steps and their rounding.
    m_edit.restart();
    if (const auto map = transform()) {
        for (const auto& [piece, selected] : m_targets) {
            if (selected.whole)
                m_edit.contents(piece).transform(*map);
            else
                transformParts(m_edit.contents(piece), selected.parts, *map);
        }
    }
    m_edit.preview();
}

QUndoCommand* InteractiveTransformer::end(QString* refusal)
{
    if (m_targets.empty()) {
        if (refusal) {
            const char* why =
                m_mode == Mode::Rotation
                    ? QT_TRANSLATE_NOOP("OrvelSystem::InteractiveTransformer", "Nothing to turn: nothing is selected")
                : m_mode == Mode::Symmetry
                    ? QT_TRANSLATE_NOOP("OrvelSystem::InteractiveTransformer", "Nothing to mirror: nothing is selected")
                    : QT_TRANSLATE_NOOP("OrvelSystem::InteractiveTransformer", "Nothing to move: nothing is selected");
            *refusal = QCoreApplication::translate("OrvelSystem::InteractiveTransformer", why);
        }
        return nullptr;
    }
    for (const auto& [piece, folds] : m_folds) {
        const QString outcome = QCoreApplication::translate("OrvelSystem::InteractiveTransformer", "No move");
        if (const QString why = foldRefusal(m_edit.contents(piece), folds, outcome); !why.isEmpty()) {
            if (refusal)
                *refusal = why;
            // The working copies go back first and are then shown, so the document displays the
            // old shape even while this object lives on.
            m_edit.restart();
            m_edit.preview();
            return nullptr;
        }
    }
    return m_edit.finish(commandText());
}

void InteractiveTransformer::begin(Mode mode, Point2D anchor)
{
    m_mode = mode;
    m_anchor = anchor;
    m_offset = {};
}

// Nothing where the steps have cancelled out, so that their rounding noise is no change.
std::optional<Transform2D> InteractiveTransformer::transform() const
{
    if (m_mode == Mode::Rotation) {
        // Brings the angle between -180 and 180: 370 becomes 10, 350 becomes -10, and 720 becomes
        // 0, which counts as no turn.
        const double degrees = std::remainder(m_offset.x, 360.0);
        return std::abs(degrees) > kEpsilon ? std::optional(Transform2D::rotation(degrees, m_anchor)) : std::nullopt;
    }
    // For a mirror axis this also rules out an offset of no length, which would give no direction.
    if (m_offset.equals(Point2D::origin()))
        return std::nullopt;
    return m_mode == Mode::Translation ? Transform2D::translation(m_offset)
                                       : Transform2D::reflection({m_anchor, m_anchor + m_offset});
}

QString InteractiveTransformer::commandText() const
{
    constexpr const char* kContext = "OrvelSystem::InteractiveTransformer";
    if (m_mode == Mode::Translation)
        return QCoreApplication::translate(kContext, "Move");
    return m_mode == Mode::Rotation ? QCoreApplication::translate(kContext, "Rotate")
                                    : QCoreApplication::translate(kContext, "Symmetry");
}

} // namespace OrvelSystem
