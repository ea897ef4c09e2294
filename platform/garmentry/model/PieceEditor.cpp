/*
 * Turns contours, points and texts as read from a file into the paths, marks and texts of a
 * piece's base shape. Each call reaches the contents through contentsForWriting, so it takes
 * effect at once and clears the cached bounds and decorations. Contours go through addPath and
 * single points through addMark; both hand the grading to takeGrading, which reads it by the
 * piece's nest. That nest must therefore be set before anything graded is added.
 */
#include "garmentry/model/PieceEditor.h"

#include <algorithm>

namespace OrvelSystem {
namespace {

/// A turn of this many degrees or more is a corner, whatever the file called the point.
constexpr double kCornerTurn = 10.0;

/// Stores the point's offsets and gives its position. A file may grade from another size than the nest's base, so both
/// are measured from the base.
Point2D takeGrading(PieceContents& contents, Id id, const OrvelPoint& point)
{
    // An ungraded point stores nothing and stays where it is.
    if (point.offsets.empty())
        return point.position();
    // With offsets 0, 2, 4 along x and the base at index 1, toBase is 2: the stored offsets become
    // -2, 0, 2 and the position moves by 2. Every size thus keeps its place.
    const Point2D toBase = point.offset(contents.baseIndex());
    std::vector<Point2D> offsets(contents.sizeCount());
    for (std::size_t size = 0; size < offsets.size(); ++size)
        offsets[size] = point.offset(size) - toBase;
    contents.setOffsets(id, std::move(offsets));
    return point.position() + toBase;
}

bool coincide(const OrvelPoint& a, const OrvelPoint& b)
{
    return a.position().equals(b.position(), kSamePlace);
}

/// For each point of the contour, the curve that leaves it, or null.
std::vector<const OrvelCurve*> curvesByStart(const OrvelContour& contour)
{
    const auto& points = contour.points();
    std::vector<const OrvelCurve*> curves(points.size());
    std::size_t expected = 0;
    for (const auto& curve : contour.curves()) {
        // Curves come in line order, so the search starts behind the last one found.
        for (std::size_t step = 0; step < points.size(); ++step) {
            // Wrapping round lets the last point pair with the first, which is how a curve that
            // closes the contour is found.
            const std::size_t i = (expected + step) % points.size();
            const OrvelPoint& start = *points[i];
            const OrvelPoint& end = *points[(i + 1) % points.size()];
            // A place that is taken is passed over, so two curves with the same ends do not land
            // on one edge. A curve that runs against the order of the points matches only if its
            // own ends fit that way round, and one that fits nowhere is left out.
            if (!curves[i] && coincide(start, *curve->p1()) && coincide(end, *curve->p2())) {
                curves[i] = curve.get();
                expected = i + 1;
                break;
            }
        }
    }
    return curves;
}

/// A curve whose control was never graded keeps its place between its ends.
OrvelPoint gradedControl(const OrvelCurve& curve, const OrvelPoint& start, const OrvelPoint& end)
{
    OrvelPoint control = *curve.control();
    if (control.offsets.empty()) {
        // If the start moves by (2, 0) in a size and the end by (4, 2), the control moves by (3,
        // 1). With both ends ungraded the loop does not run and the control stays ungraded.
        for (std::size_t size = 0; size < std::max(start.offsets.size(), end.offsets.size()); ++size)
            control.offsets.push_back(midpoint(start.offset(size), end.offset(size)));
    }
    return control;
}

/// The first point of a loop, with what only its repetition at the end was given.
OrvelPoint merged(OrvelPoint first, const OrvelPoint& repeat)
{
    if (!first.notch)
        first.notch = repeat.notch;
    if (first.offsets.empty())
        first.offsets = repeat.offsets;
    first.category = std::min(first.category, repeat.category);
    return first;
}

OrvelContour segment(const OrvelPoint& start, const OrvelPoint& end)
{
    OrvelContour contour;
    contour.addPoint(std::make_shared<OrvelPoint>(start));
    contour.addPoint(std::make_shared<OrvelPoint>(end));
    return contour;
}

} // namespace

void PieceEditor::setGradingNest(const GradingNest& nest)
{
    contents().nest = nest;
}

void PieceEditor::addContour(const std::shared_ptr<OrvelContour>& outline)
{
    addPath(*outline, Path::Role::Outline, true);
}

void PieceEditor::addContourAndSewing(const std::shared_ptr<OrvelContour>& outline,
                                      const std::list<std::shared_ptr<OrvelContour>>& sewLines, bool& anyClosed,
                                      bool& anyOpen)
{
    addContour(outline);
    // The reference from addPath is read at once, because the next path added may move the
    // vector's elements.
    for (const auto& line : sewLines)
        (addPath(*line, Path::Role::SewLine, false).closed ? anyClosed : anyOpen) = true;
}

void PieceEditor::addInternalSegment(const std::shared_ptr<OrvelContour>& line, bool closed)
{
    addPath(*line, Path::Role::Internal, closed);
}

void PieceEditor::addInternalSegment(const std::shared_ptr<OrvelPoint>& start, const std::shared_ptr<OrvelPoint>& end,
                                     bool closed)
{
    addPath(segment(*start, *end), Path::Role::Internal, closed);
}

void PieceEditor::addInternalPoint(const std::shared_ptr<OrvelPoint>& point)
{
    addMark(*point, Mark::Role::Point);
}

void PieceEditor::addPunchHole(const OrvelPoint& point)
{
    addMark(point, Mark::Role::Hole);
}

void PieceEditor::addTemPoint(const std::shared_ptr<OrvelPoint>& point, bool inner)
{
    addMark(*point, inner ? Mark::Role::InnerImportPoint : Mark::Role::ImportPoint);
}

void PieceEditor::addMinitor(const OrvelPoint& start, const OrvelPoint& end)
{
    // A piece has one fold line at most, so a new one takes the place of the old.
    std::erase_if(contents().base.paths, [](const Path& path) { return path.role == Path::Role::Mirror; });
    addPath(segment(start, end), Path::Role::Mirror, false);
}

void PieceEditor::addPieceInfo(const QList<OrvelText>& texts)
{
    addTexts(texts, true);
}

void PieceEditor::addPieceText(const QList<OrvelText>& texts)
{
    addTexts(texts, false);
}

void PieceEditor::changePointType()
{
    for (Path& path : contents().base.paths) {
        for (std::size_t i = 0; path.role == Path::Role::Outline && i < path.vertices.size(); ++i) {
            // Left and right turns count alike. Gentler points keep the category they have, so
            // nothing is demoted here.
            if (std::abs(path.turnAt(i)) >= kCornerTurn)
                path.vertices[i].category = OrvelPoint::Category::Key;
        }
    }
}

void PieceEditor::addSymmetry(SymmetryType type)
{
    // Mirroring about the x axis negates y, and about the y axis x: (3, 2) becomes (3, -2) or (-3,
    // 2), and (-3, -2) with both.
    const bool aboutX = type == AboutXAxis || type == AboutBothAxes;
    const bool aboutY = type == AboutYAxis || type == AboutBothAxes;
    contents().transform(Transform2D::scaling(aboutY ? -1.0 : 1.0, aboutX ? -1.0 : 1.0));
}

void PieceEditor::rotationGroupe(double radians)
{
    contents().transform(Transform2D::rotation(-toDegrees(radians)));
}

void PieceEditor::layoutPiece(const OrvelPoint& vector)
{
    // Laying out measures a piece after every move, and measuring all its sizes is what costs.
    const std::optional<Rectangle> bounds = m_piece->m_bounds;
    // A shift leaves the offsets as they are, so moving the base moves every size. This call also
    // clears m_bounds, which is why the bounds were copied before it.
    contents().base.transform(Transform2D::translation(vector.position()));
    // Bounds that were not known stay unknown, and boundingRect measures them when asked.
    if (bounds)
        m_piece->m_bounds = {bounds->xMin + vector.x, bounds->xMax + vector.x, bounds->yMin + vector.y,
                             bounds->yMax + vector.y};
}

const Path& PieceEditor::addPath(const OrvelContour& contour, Path::Role role, bool closed)
{
    PieceContents& piece = contents();
    const auto& points = contour.points();
    const std::vector<const OrvelCurve*> curves = curvesByStart(contour);
    // Two points in the same place are still a line of two points; from three on, a last point
    // that repeats the first is dropped and closes the path.
    const bool repeatsFirst = points.size() > 2 && coincide(*points.front(), *points.back());
    // A curve at the last index leads from the last point back to the first.
    const bool curvesBack = points.size() > 1 && curves.back();
    const std::size_t count = points.size() - (repeatsFirst ? 1 : 0);

    Path path{role, closed || repeatsFirst || curvesBack};
    // Each new vertex gets its own ids here, under which takeGrading then files the offsets.
    // edgeCount below also relies on the final number of vertices.
    path.vertices.resize(count);
    const OrvelPoint first = count == 0     ? OrvelPoint()
                             : repeatsFirst ? merged(*points.front(), *points.back())
                                            : *points.front();
    for (std::size_t i = 0; i < count; ++i) {
        const OrvelPoint& point = i == 0 ? first : *points[i];
        Vertex& vertex = path.vertices[i];
        vertex.position = takeGrading(piece, vertex.id, point);
        // Edits lay the joints of a segment anew, so a notch has to be the end of one.
        vertex.category = point.notch ? OrvelPoint::Category::Key : point.category;
        vertex.notch = point.notch;
        // The last vertex of an open path has no edge and must get no control, since
        // Path::previous goes round there too and movePoint looks at that control. On a closed
        // path the last edge ends at first, with what was merged into it.
        if (curves[i] && i < path.edgeCount())
            vertex.control = takeGrading(piece, vertex.edge,
                                         gradedControl(*curves[i], point, i + 1 < count ? *points[i + 1] : first));
    }
    // The reference holds until another path is added.
    return piece.base.paths.emplace_back(std::move(path));
}

void PieceEditor::addMark(const OrvelPoint& point, Mark::Role role)
{
    PieceContents& piece = contents();
    Mark mark{{}, role};
    mark.position = takeGrading(piece, mark.id, point);
    piece.base.marks.push_back(mark);
}

void PieceEditor::addTexts(const QList<OrvelText>& texts, bool arePieceInfo)
{
    for (const OrvelText& text : texts) {
        // No offsets are stored for a text, and an angle that was not given becomes 0.
        contents().base.texts.push_back({.position = {text.x, text.y},
                                         .text = text.text,
                                         .height = text.height,
                                         .angle = text.angle == kAngleNotGiven ? 0.0 : text.angle,
                                         .isPieceInfo = arePieceInfo});
    }
}

} // namespace OrvelSystem
