// What lies under the pointer, inside a rubber band, or is selected: the view's side of it. The document model says
// what the things are.
#pragma once

#include "mainstay/Point2D.h"

#include <QList>

#include <memory>

namespace OrvelSystem {

class Piece;

/// The places to which a position can be drawn, as bits.
namespace Snap {
/// A point or a line of the pattern.
inline constexpr unsigned kPattern = 0x1;
/// The foot of the perpendicular from the reference point.
inline constexpr unsigned kPerpendicular = 0x100;
inline constexpr unsigned kMiddle = 0x200;
inline constexpr unsigned kIntersection = 0x400;
/// Places that are constructed and not drawn.
inline constexpr unsigned kConstructed = 0xFF00;
/// The grid, where the pattern offers nothing. It never comes back as a kind.
inline constexpr unsigned kGrid = 0x10000;
inline constexpr unsigned kAll = ~0U;
inline constexpr unsigned kAllButGrid = ~kGrid;
} // namespace Snap

struct SnapResult {
    Point2D point;
    /// One of the Snap bits, or 0 when the point is where it was asked for.
    unsigned kind = 0;
};

class Selection
{
public:
    enum class Kind { None = 0, Point = 1, Edge = 2, Text = 3, Feature = 4, Piece = 5, Several = 6 };

    virtual ~Selection() = default;

    virtual bool isEmpty() const = 0;
    virtual Kind kind() const = 0;
    /// The piece of a pick, or the first of several; null when there is none.
    virtual std::shared_ptr<Piece> piece() const = 0;
    virtual QList<std::shared_ptr<Piece>> pieces() const = 0;

    // These three change the standing selection, and tell whether it is now different.

    /// Adds to it; with wholeRuns an edge brings along its neighbours as far as the next key points.
    virtual bool select(bool wholeRuns) = 0;
    virtual bool toggle() = 0;
    /// Selects or deselects the pieces as wholes; withChildren also forgets their singly selected parts.
    virtual bool groupSelect(bool selected, bool withChildren) = 0;

    /// The nearest place of the allowed kinds, or else the position of the pick with kind 0.
    virtual SnapResult snap(unsigned flags, Point2D reference) const = 0;
};

} // namespace OrvelSystem
