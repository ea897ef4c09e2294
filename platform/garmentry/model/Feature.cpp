/*
 * Decides from ids alone whether a feature still has its footing in a shape and whether an element
 * belongs to it.
 */
#include "garmentry/model/Feature.h"

#include <algorithm>

namespace OrvelSystem {

bool Feature::standsOn(const Shape& shape) const
{
    const auto isThere = [&](const auto& anchor) { return shape.contains(anchor); };
    // A feature without anchors and runs passes, since all_of is true for an empty list.
    return std::ranges::all_of(anchors, isThere) && std::ranges::all_of(runs, isThere);
}

bool Feature::covers(const Shape& shape, Id element) const
{
    const Path* path = shape.pathOf(element);
    return std::ranges::any_of(anchors, [&](Id anchor) { return anchor == element || (path && anchor == path->id); }) ||
           std::ranges::any_of(runs,
                               [&](const Run& run) { return std::ranges::count(shape.edgesOf(run), element) > 0; });
}

void Feature::decorate(const PieceContents&, const Shape&, Decorations&) const {}

} // namespace OrvelSystem
