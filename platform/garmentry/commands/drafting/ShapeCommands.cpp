/*
 * Turns rectangles and ellipses into closed loops of vertices and adds them to a document. A
 * create call opens a DocumentEdit, passes the loop to one of three helpers and finishes the edit
 * as a command. A loop ends up either as the outline of a new piece or as an internal line that is
 * written size by size into an existing one. For a drafted shape the piece is picked first and the
 * loop is then tested against its base outline, and a failed test leads to a new piece.
 */
#include "garmentry/commands/drafting/ShapeCommands.h"

#include "garmentry/commands/DocumentEdit.h"
#include "garmentry/commands/drafting/Anchor.h"
#include "garmentry/model/Grading.h"
#include "garmentry/model/LinesOnEdges.h"
#include "garmentry/scene/Picking.h"

#include <algorithm>

namespace OrvelSystem {
namespace {

// The corners go round the box, so that neighbours in the list share a side and closing the path
// gives the fourth side.
std::vector<Vertex> cornersOf(const Rectangle& box)
{
    return {{{box.xMin, box.yMin}}, {{box.xMax, box.yMin}}, {{box.xMax, box.yMax}}, {{box.xMin, box.yMax}}};
}

/// The ends of the axes are key points. Each control lies where the tangents at its curve's ends meet.
std::vector<Vertex> ellipse(const Transform2D& fromUnitCircle)
{
    // Eight curves of 45 degrees put the even vertices at 0, 90, 180 and 270 degrees, which are
    // the ends of the axes.
    constexpr int kCurves = 8;
    constexpr double kSweep = 360.0 / kCurves;
    // The tangent at (1, 0) is the line x = 1, and the one at 45 degrees meets it at height
    // tan(22.5°), about 0.414.
    const Point2D control = Point2D(1.0, std::tan(toRadians(kSweep / 2.0)));
    std::vector<Vertex> vertices;
    for (int i = 0; i < kCurves; ++i) {
        // A vertex carries the control of the curve that starts at it, so both turn by the same
        // angle. The control can be mapped like a point because an affine map keeps tangents and
        // the places where they meet.
        vertices.push_back({.position = fromUnitCircle.map(Point2D::xAxis().rotated(i * kSweep)),
                            .category = i % 2 == 0 ? OrvelPoint::Category::Key : OrvelPoint::Category::OnCurve,
                            .control = fromUnitCircle.map(control.rotated(i * kSweep))});
    }
    return vertices;
}

void addAsPiece(DocumentEdit& edit, std::vector<Vertex> vertices)
{
    edit.contents(edit.addPiece()).base.paths.push_back({Path::Role::Outline, true, std::move(vertices)});
}

/// The loop moves from size to size with the place that it was drawn from.
void addAsInternalLine(DocumentEdit& edit, const QList<std::shared_ptr<Piece>>& selected, const PatternSelection& pick,
                       std::vector<Vertex> vertices)
{
    const auto piece = pieceToDrawIn(pick, selected);
    // Without a piece to draw in, the edit is left as it was.
    if (!piece)
        return;
    // The anchor ties the loop to the picked place. If that place is at (10, 5) in the base and at
    // (12, 5) in another size, the loop is shifted by (2, 0) there.
    const Anchor anchor = Anchor::on(piece, pick);
    const Path loop{Path::Role::Internal, true, std::move(vertices)};
    editInEverySize(edit.contents(piece), [&](Shape& shape, std::size_t) {
        // Each size starts from a fresh copy of the loop, so the shifts do not add up.
        Shape drawn{{loop}, {}, {}};
        drawn.transform(Transform2D::translation(anchor.positionIn(shape) - anchor.position));
        shape.paths.push_back(drawn.paths.front());
        return true;
    });
}

/// Whether the loop lies in the cloth of the shape, touching its outlines at most.
bool liesWithin(const Shape& shape, const std::vector<Vertex>& vertices)
{
    const Chain loop = Path{Path::Role::Internal, true, vertices}.chain();
    const std::vector<const Path*> outlines = shape.pathsOf(Path::Role::Outline);
    // An outline without edges is passed over before its distance is asked for.
    const auto onOutline = [&](Point2D point) {
        return std::ranges::any_of(outlines, [&](const Path* outline) {
            return outline->edgeCount() > 0 && outline->chain().distanceFrom(point) <= kDrawnToEdge;
        });
    };
    const auto inCloth = [&](Point2D point) { return shape.encloses(point) || onOutline(point); };
    // Nor may a corner of the outline reach into the loop from outside.
    const auto reachesIn = [&](const Path* outline) {
        // The loop's own points do not show this. A rectangle laid across a narrow V-shaped cut
        // can have its corners in the cloth while the tip of the cut lies inside it.
        return std::ranges::any_of(outline->vertices, [&](const Vertex& corner) {
            return loop.contains(corner.position) && loop.distanceFrom(corner.position) > kDrawnToEdge;
        });
    };
    // The test for no outlines stands by itself, because none_of is true for an empty list.
    return !outlines.empty() && std::ranges::all_of(loop.flattened(), inCloth) &&
           std::ranges::none_of(outlines, reachesIn);
}

/// As a segment drawn from that place would go: into the piece there, where it lies within the piece's outline, or
/// else into a piece of its own.
void addAsDrafted(DocumentEdit& edit, const Document& document, Point2D drawnFrom, std::vector<Vertex> vertices)
{
    // The base size alone decides. No selected pieces are passed on, since the pick already has a
    // piece when the loop goes inside.
    const auto pick = pickAt(document, ViewFilter(), drawnFrom, kSamePlace);
    if (pick->piece() && liesWithin(pick->piece()->base(), vertices))
        addAsInternalLine(edit, {}, *pick, std::move(vertices));
    else
        addAsPiece(edit, std::move(vertices));
}

} // namespace

CreateRectCommand* CreateRectCommand::create(const std::shared_ptr<Document>& document, const Rectangle& rectangle,
                                             bool asPiece, Point2D drawnFrom)
{
    DocumentEdit edit(document);
    // An empty rectangle adds nothing, and the edit then reaches finish unchanged.
    if (!rectangle.empty() && asPiece)
        addAsPiece(edit, cornersOf(rectangle));
    else if (!rectangle.empty())
        addAsDrafted(edit, *document, drawnFrom, cornersOf(rectangle));
    return edit.finish<CreateRectCommand>(tr("Draw Rectangle"));
}

CreateRectCommand* CreateRectCommand::createAsInternalLines(const std::shared_ptr<Document>& document,
                                                            const QList<std::shared_ptr<Piece>>& selected,
                                                            const std::shared_ptr<Selection>& pick, double width,
                                                            double height, bool /*asPiece*/)
{
    const PatternSelection& corner = PatternSelection::of(pick);
    // The pick is one corner and the size leads to the opposite one: from (3, 4), a width of 10
    // and a height of 5 give (13, 9).
    const Rectangle rectangle(corner.position(), corner.position().translated(width, height));
    DocumentEdit edit(document);
    if (!rectangle.empty() && corner.isValidIn(*document))
        addAsInternalLine(edit, selected, corner, cornersOf(rectangle));
    return edit.finish<CreateRectCommand>(tr("Draw Rectangle"));
}

CreateEllipseCommand* CreateEllipseCommand::create(const std::shared_ptr<Document>& document, Point2D centre, double rx,
                                                   double ry, double angle, bool asPiece, bool asInternalSegments,
                                                   std::optional<Point2D> drawnFrom)
{
    // Written as a negated comparison so that a radius that is not a number is declined too.
    if (!(rx > kEpsilon && ry > kEpsilon))
        return nullptr;
    // The order matters. Scaling comes first, while the axes still lie along x and y, and turning
    // comes before the move because it goes about the origin. With rx = 3 and a quarter turn, (1,
    // 0) goes to (3, 0), then onto the y axis, and then to its place beside the centre.
    const std::vector<Vertex> vertices =
        ellipse(Transform2D::scaling(rx, ry).then(Transform2D::rotation(angle)).then(Transform2D::translation(centre)));

    DocumentEdit edit(document);
    // This choice comes before asPiece, so it wins when both are set.
    if (asInternalSegments) {
        const ViewFilter everything;
        addAsInternalLine(edit, PatternSelection::selectedObjects(*document, everything)->pieces(),
                          *pickAt(*document, everything, centre, kSamePlace), vertices);
    } else if (asPiece) {
        addAsPiece(edit, vertices);
    } else {
        addAsDrafted(edit, *document, drawnFrom.value_or(centre), vertices);
    }
    return edit.finish<CreateEllipseCommand>(tr("Draw Ellipse"));
}

} // namespace OrvelSystem
