/*
 * Turns jugs into guide, fold and cut lines, notches and punch holes, appended to the decorations
 * of one size under the id of one feature. The mark bits given at construction decide which holes
 * and notches appear, and all of them pass through addOnce(), so that coinciding marks become one.
 * reachCutLine() has to be called before addNotches() and addCut() if these are to extend over the
 * seam allowance; without it the cut line is empty and points stay on the outline.
 */
#include "garmentry/commands/features/JugDrawing.h"

#include "garmentry/commands/features/CutLine.h"
#include "garmentry/commands/features/SeamAllowance.h"
#include "garmentry/commands/features/Sides.h"

#include <algorithm>
#include <array>
#include <optional>

namespace OrvelSystem {
namespace {

using LineStyle = Decorations::LineStyle;

/// As parts of the jug's width.
constexpr double kArrowMargin = 0.2;
constexpr double kArrowHead = 0.15;

Chain straight(Point2D from, Point2D to)
{
    return {{{from, to}}};
}

/// Where the line through the point crosses the edge of the mouth.
Point2D onEdge(const Chain& edge, Point2D point, Point2D direction)
{
    const std::vector<Chain::Place> crossings = edge.intersections(Line2D(point, point + direction));
    return crossings.empty() ? point : edge.pointAt(crossings.front());
}

/// The depth at which the jug has narrowed to the width, or its length if it never does.
double depthOfWidth(const Jug& jug, double width)
{
    if (jug.end.width() >= width)
        return jug.length();
    // The width must be below that of the mouth, which keeps the divisor above zero. A mouth of 4
    // that closes to a point reaches width 1 at 3/4 of the taper: with a length of 12 and a
    // parallel stretch of 4, that is depth 10.
    const double tapered = (jug.mouth.width() - width) / (jug.mouth.width() - jug.end.width());
    return std::lerp(std::min(jug.parallelLength, jug.length()), jug.length(), tapered);
}

/// Marks of one row fall together where the jug has no width, and the cutter is to make only one.
template <class Mark>
void addOnce(std::vector<Mark>& marks, const Mark& mark)
{
    // Marks of different features may share a place; only those of the same feature are merged.
    if (std::ranges::none_of(marks, [&](const Mark& other) {
            return other.feature == mark.feature && other.position.equals(mark.position, kSamePlace);
        }))
        marks.push_back(mark);
}

} // namespace

void JugDrawing::reachCutLine(const PieceContents& piece, const Shape& shape)
{
    if (boundsCloth(shape.outline()) && !piece.featuresOf<SeamAllowance>().empty())
        m_cutLine = cutLineOf(piece, shape, *shape.outline()).chain;
}

Point2D JugDrawing::onCutLine(Point2D point, Point2D inwards) const
{
    if (m_cutLine.empty() || m_cutLine.distanceFrom(point) <= 2.0 * kFlatness)
        return point;
    std::optional<double> nearest;
    for (const Chain::Place place : m_cutLine.intersections(Line2D(point, point + inwards))) {
        // Positive distances lie against the inward direction, out in the allowance. Crossings on
        // the far side of the piece come out negative and are passed over, and of the rest the
        // nearest counts.
        if (const double distance = (point - m_cutLine.pointAt(place)).dot(inwards); distance > 0.0)
            nearest = std::min(distance, nearest.value_or(distance));
    }
    return point - inwards * nearest.value_or(0.0);
}

void JugDrawing::addLines(const Jug& jug)
{
    addLine(LineStyle::Guide, jug.firstSide());
    addLine(LineStyle::Guide, jug.secondSide());
    addLine(LineStyle::Fold, straight(jug.mouth.middle(), jug.end.middle()));
}

void JugDrawing::addArrow(const Jug& jug, double depth)
{
    const Jug::Row row = jug.rowAt(depth);
    // The head is at the first side. On a row 10 wide the shaft starts and stops 2 from the sides,
    // and the barbs reach back 1.5 and 0.75 to either side.
    const auto [head, tail] = row.narrowed(row.width() * kArrowMargin);
    const Point2D back = (row.second - row.first) * kArrowHead;
    const Point2D aside = back.perpendicular() / 2.0;
    addLine(LineStyle::Guide, straight(tail, head));
    addLine(LineStyle::Guide, Chain::through(std::array{head + back + aside, head, head + back - aside}));
}

void JugDrawing::addTaper(const Jug& jug, const Taper& taper)
{
    if (jug.length() <= kSamePlace)
        return;
    if (jug.parallelLength > 0.0)
        addHoles(jug.rowAt(jug.parallelLength), taper.pleatRow);
    // A finished length replaces the hole near the apex by a line across the jug with its own row
    // of holes, so the punch distance then has no effect.
    if (taper.finishedLength > 0.0) {
        const Jug::Row finish = jug.rowAt(taper.finishedLength);
        addLine(LineStyle::Guide, straight(finish.first, finish.second));
        addHoles(finish, taper.finishedRow);
    } else if (m_marks & taper.pointBit) {
        // A punch distance longer than the jug puts the hole at the mouth.
        addHole(jug.rowAt(std::max(jug.length() - taper.punchDistance, 0.0)).middle());
    }
}

void JugDrawing::addHoles(const Jug::Row& row, quint32 firstBit)
{
    // Where the row is narrower than twice the distance, all three holes meet in the middle, and
    // one is kept.
    const Jug::Row holes = row.narrowed(m_holesFromSide);
    quint32 bit = firstBit;
    for (const Point2D position : {holes.first, holes.middle(), holes.second}) {
        if (m_marks & bit)
            addHole(position);
        bit <<= 1;
    }
}

void JugDrawing::addNotches(const Jug& jug, const Chain& edge, quint32 firstBit)
{
    if (m_marks & firstBit)
        addNotch(jug.mouth.first, jug.firstSide().tangentAt(0.0));
    // The outline across the mouth need not be straight, so the middle notch is moved along the
    // axis onto it.
    if (m_marks & (firstBit << 1))
        addNotch(onEdge(edge, jug.mouth.middle(), jug.axis()), jug.axis());
    if (m_marks & (firstBit << 2))
        addNotch(jug.mouth.second, jug.secondSide().tangentAt(0.0));
}

void JugDrawing::addCut(const Jug& jug, const Chain& edge, double allowance, double depth)
{
    // The allowance is square to the sides, which lean towards the middle; the rows are square to the middle.
    const Point2D lean = jug.firstSide().edges.back().tangentAt(0.0);
    // Measured along a row, an allowance takes more room the more the side leans: with an
    // allowance of 1 and a cosine of 0.8, the inset is 1.25.
    const double inset = allowance / std::max(lean.dot(jug.axis()), kSamePlace);
    if (allowance <= 0.0 || 2.0 * inset >= jug.mouth.width())
        return;

    // Where the jug is just two insets wide the two cut lines meet, so the cut goes no deeper.
    depth = std::min(depth, depthOfWidth(jug, 2.0 * inset));
    const Jug::Row mouth = jug.mouth.narrowed(inset);
    const Jug::Row bend = jug.rowAt(std::min(jug.parallelLength, depth)).narrowed(inset);
    const Jug::Row bottom = jug.rowAt(depth).narrowed(inset);
    const auto entry = [&](Point2D point, const Chain& side) {
        return onCutLine(onEdge(edge, point, side.tangentAt(0.0)), side.tangentAt(0.0));
    };
    std::vector points{entry(mouth.first, jug.firstSide()), bottom.first, bottom.second,
                       entry(mouth.second, jug.secondSide())};
    // Parallel sides turn towards the end at the bend, and the cut has to turn with them.
    if (jug.parallelLength > 0.0)
        points = {points.front(), bend.first, bottom.first, bottom.second, bend.second, points.back()};
    addLine(LineStyle::Cut, Chain::through(points));
}

void JugDrawing::addLine(LineStyle style, Chain chain)
{
    // Edges without length are dropped, as in a jug that ends in a point, and a chain left with
    // none is not drawn.
    std::erase_if(chain.edges, [](const Bezier& edge) { return edge.length() <= kSamePlace; });
    if (!chain.empty())
        m_decorations.lines.push_back({m_feature, style, std::move(chain)});
}

void JugDrawing::addHole(Point2D position)
{
    addOnce(m_decorations.holes, {m_feature, position});
}

void JugDrawing::addNotch(Point2D position, Point2D direction)
{
    addOnce(m_decorations.notches, {m_feature, position, direction});
    // Without an allowance at this place both positions are the same, and addOnce() keeps a single
    // notch.
    addOnce(m_decorations.notches, {m_feature, onCutLine(position, direction), direction});
}

} // namespace OrvelSystem
