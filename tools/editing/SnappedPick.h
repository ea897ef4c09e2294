// A pick at the place that a click has snapped to, and not where the mouse happened to be.
#pragma once

#include "tools/framework/ToolBase.h"

#include <memory>

namespace OrvelSystem {

inline std::shared_ptr<Selection> pickAtPlace(const DocumentView* view, Point2D place)
{
    return view->pick(view->mapFromScene(place.toQPointF()));
}

struct SnappedPick {
    Point2D point;
    /// Null unless the click is on a point or a line of the pattern.
    std::shared_ptr<Selection> pick;
};

inline SnappedPick pickOnPattern(DocumentView* view, const QMouseEvent* event)
{
    const SnapResult snap = ToolBase::snappedPoint(view, event->pos(), Snap::kPattern);
    return {snap.point, snap.kind == Snap::kPattern ? pickAtPlace(view, snap.point) : nullptr};
}

} // namespace OrvelSystem
