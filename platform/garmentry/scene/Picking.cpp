/*
 * Things near the pointer are measured by a Picker, which keeps the nearest point, line and text
 * apart in three Nearest objects and chooses between them only after the last piece has been
 * visited. The order of the pieces settles ties, so pickAt() for a document sorts them first.
 * Picking within a polygon compares no candidates: it tests positions, and turns a piece whose
 * shown points are all inside into a whole selection.
 */
#include "garmentry/scene/Picking.h"

#include "garmentry/scene/TextLayout.h"

#include <algorithm>
#include <limits>

namespace OrvelSystem {
namespace {

using Hit = PatternSelection::Hit;
using Kind = Selection::Kind;

/// The joints of a curve can lie so close that they would hide it, so they answer within only this share of the
/// tolerance.
constexpr double kJointReach = 0.4;
/// Of lines that share a point, the pointer means the one that it is nearer to. This weight lets that decide ties only.
constexpr double kTieWeight = 1e-3;

class Nearest
{
public:
    // An offer must be nearer by more than kEpsilon to replace the one before, so of equal
    // distances the first offered stays.
    void offer(double distance, Hit hit)
    {
        if (distance < m_distance - kEpsilon) {
            m_distance = distance;
            m_hit = std::move(hit);
        }
    }
    const Hit& hit() const { return m_hit; }

private:
    double m_distance = std::numeric_limits<double>::max();
    Hit m_hit;
};

// The filter is held by reference and must outlive the picker. All visits come before result(),
// which moves the nearby edges out and so can be called only once.
class Picker
{
public:
    Picker(const ViewFilter& filter, Point2D position, double tolerance)
        : m_filter(filter), m_position(position), m_tolerance(tolerance)
    {}

    void visit(const std::shared_ptr<Piece>& piece)
    {
        for (const Path& path : piece->base().paths) {
            if (isShown(path.role, m_filter))
                visitPath(piece, path);
        }
        for (const Mark& mark : piece->base().marks) {
            if (!mark.isImportPoint())
                offerIfNear(m_points, {Kind::Point, piece, mark.id, {}, mark.position});
        }
        visitDecorations(piece);
        for (const PieceText& text : piece->base().texts) {
            // The outline decides whether a text is hit, the distance to its position which of two
            // overlapping texts wins: at 3 from one and 1 from the other, the second.
            if (m_filter.isVisible(ViewFilter::Texts) && text.isPlaced() &&
                TextLayout(text, piece->base()).outline().containsPoint(m_position.toQPointF(), Qt::OddEvenFill))
                m_texts.offer(m_position.distance(text.position), {Kind::Text, piece, text.id, {}, m_position});
        }
    }

    std::shared_ptr<PatternSelection> result(std::span<const std::shared_ptr<Piece>> pieces)
    {
        return std::make_shared<PatternSelection>(m_position, m_tolerance, bestHit(pieces), std::move(m_nearbyEdges));
    }

private:
    Hit bestHit(std::span<const std::shared_ptr<Piece>> pieces) const
    {
        for (const Nearest* nearest : {&m_points, &m_lines, &m_texts}) {
            if (nearest->hit().kind != Kind::None)
                return nearest->hit();
        }
        const auto around =
            std::ranges::find_if(pieces, [&](const auto& piece) { return piece->base().encloses(m_position); });
        return around == pieces.end() ? Hit() : Hit{Kind::Piece, *around, {}, {}, m_position};
    }

    void offerIfNear(Nearest& nearest, Hit hit) const
    {
        if (const double distance = m_position.distance(hit.point); distance <= m_tolerance)
            nearest.offer(distance, std::move(hit));
    }

    void visitPath(const std::shared_ptr<Piece>& piece, const Path& path)
    {
        // A path of one vertex is offered directly, since the loop below reaches vertices only
        // through edges. It answers within the full tolerance, key point or not.
        if (path.vertices.size() == 1)
            offerIfNear(m_points, {Kind::Point, piece, path.vertices[0].id, {}, path.vertices[0].position});

        for (std::size_t i = 0; i < path.edgeCount(); ++i) {
            const Bezier edge = path.edge(i);
            if (!edge.bounds().expanded(m_tolerance).contains(m_position))
                continue;
            const EdgePlace place{path.vertices[i].edge, edge.nearest(m_position)};
            const double distance = m_position.distance(edge.pointAt(place.t));
            // Skipping a distant edge can't lose its ends: they lie on the edge, so they are at
            // least as far away as its nearest place.
            if (distance > m_tolerance)
                continue;
            // The edge is kept for the result even if a point or another line wins.
            m_nearbyEdges.push_back(edge);
            m_lines.offer(distance, {Kind::Edge, piece, place.edge, place, edge.pointAt(place.t)});
            visitEnd(piece, path.vertices[i], {place.edge, 0.0}, distance);
            visitEnd(piece, path.vertices[path.next(i)], {place.edge, 1.0}, distance);
        }
    }

    void visitEnd(const std::shared_ptr<Piece>& piece, const Vertex& vertex, EdgePlace place, double edgeDistance)
    {
        const double distance = m_position.distance(vertex.position);
        // With a tolerance of 10, a key vertex answers within 10 and a joint within 4. Two edges
        // that meet 2.0 away and pass at 0.5 and 1.5 offer the shared vertex at 2.0005 and 2.0015,
        // so the hit names the nearer edge, as long as kEpsilon is below that difference.
        if (distance <= m_tolerance * (vertex.isKey() ? 1.0 : kJointReach))
            m_points.offer(distance + edgeDistance * kTieWeight,
                           {Kind::Point, piece, vertex.id, place, vertex.position});
    }

    void visitDecorations(const std::shared_ptr<Piece>& piece)
    {
        for (const Decorations::Line& line : piece->decorations().lines) {
            if (!line.chain.empty() && line.chain.bounds().expanded(m_tolerance).contains(m_position))
                offerIfNear(
                    m_lines,
                    {Kind::Feature, piece, line.feature, {}, line.chain.pointAt(line.chain.nearest(m_position))});
        }
        for (const Decorations::Hole& hole : piece->decorations().holes)
            offerIfNear(m_lines, {Kind::Feature, piece, hole.feature, {}, hole.position});
    }

    const ViewFilter& m_filter;
    Point2D m_position;
    double m_tolerance;
    Nearest m_points;
    Nearest m_lines;
    Nearest m_texts;
    std::vector<Bezier> m_nearbyEdges;
};

Piece::Selected partsWithin(const Shape& shape, const ViewFilter& filter, const auto& isInside)
{
    // Starts as whole and loses that with the first shown vertex outside. The &= for vertices
    // doesn't short-circuit, so take() still runs for the rest and collects those inside.
    Piece::Selected selected{true, {}};
    const auto take = [&](Id id, Point2D position) {
        const bool inside = isInside(position);
        if (inside)
            selected.parts.insert(id);
        return inside;
    };

    for (const Path& path : shape.paths) {
        if (!isShown(path.role, filter))
            continue;
        for (const Vertex& vertex : path.vertices)
            selected.whole &= take(vertex.id, vertex.position);
        // An edge counts as inside when both its ends do, even if its curve bulges out between
        // them. The ends must have been taken before, hence the separate loop.
        for (std::size_t i = 0; i < path.edgeCount(); ++i) {
            if (selected.parts.contains(path.vertices[i].id) && selected.parts.contains(path.vertices[path.next(i)].id))
                selected.parts.insert(path.vertices[i].edge);
        }
    }
    // An import point neither joins the parts nor stops the piece from being whole.
    for (const Mark& mark : shape.marks)
        selected.whole &= mark.isImportPoint() || take(mark.id, mark.position);
    for (const PieceText& text : shape.texts) {
        if (filter.isVisible(ViewFilter::Texts) && text.isPlaced())
            take(text.id, text.position);
    }
    // A whole piece stands for its parts, so they are dropped. If nothing was taken and nothing
    // lay outside, whole is still true here, and the test for empty parts makes the selection
    // empty.
    return selected.whole ? Piece::Selected{!selected.parts.empty(), {}} : selected;
}

} // namespace

std::shared_ptr<PatternSelection> pickAt(std::span<const std::shared_ptr<Piece>> pieces, const ViewFilter& filter,
                                         Point2D position, double tolerance)
{
    Picker picker(filter, position, tolerance);
    for (const auto& piece : pieces)
        picker.visit(piece);
    return picker.result(pieces);
}

std::shared_ptr<PatternSelection> pickAt(const Document& document, const ViewFilter& filter, Point2D position,
                                         double tolerance)
{
    std::vector<std::shared_ptr<Piece>> near;
    // Later pieces go first, and then those with a selection before the others: A, B, C with only
    // A selected becomes C, B, A and then A, C, B. The partition must be stable to keep the
    // reverse order within both groups.
    std::copy_if(document.pieces().rbegin(), document.pieces().rend(), std::back_inserter(near),
                 [&](const auto& piece) { return piece->boundingRect().expanded(tolerance).contains(position); });
    std::ranges::stable_partition(near, [](const auto& piece) { return !piece->selected().isEmpty(); });
    return pickAt(near, filter, position, tolerance);
}

std::shared_ptr<PatternSelection> pickWithin(std::span<const std::shared_ptr<Piece>> pieces, const ViewFilter& filter,
                                             const QPolygonF& polygon, double tolerance)
{
    Chain border;
    for (qsizetype i = 0; i < polygon.size(); ++i)
        border.edges.push_back({Point2D(polygon[i]), Point2D(polygon[(i + 1) % polygon.size()])});
    const auto isInside = [&](Point2D point) {
        // The test for an empty border comes first, so that a polygon without corners contains
        // nothing. A point outside by no more than the tolerance still counts as inside.
        return !border.empty() && (border.contains(point) || border.distanceFrom(point) <= tolerance);
    };

    std::vector<PatternSelection::Entry> entries;
    for (const auto& piece : pieces) {
        if (Piece::Selected selected = partsWithin(piece->base(), filter, isInside); !selected.isEmpty())
            entries.push_back({piece, std::move(selected)});
    }
    return std::make_shared<PatternSelection>(std::move(entries));
}

} // namespace OrvelSystem
