/*
 * Turns the shapes of a piece into painter paths, one per kind of stroke, and paints them from
 * back to front: cloth, other sizes, base size, points, texts, selection. refresh() recomputes
 * bounds and texts at once but only drops the paths; drawing() rebuilds them at the next paint and
 * keeps them. So refresh() must follow a change to the piece's contents, whereas the selection and
 * the view filter are read anew at each paint.
 */
#include "garmentry/scene/PieceItem.h"

#include "garmentry/scene/PatternSelection.h"
#include "garmentry/scene/TextIconItem.h"
#include "mainstay/DocumentScene.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <algorithm>

namespace OrvelSystem {
namespace {

// In centimetres.
constexpr double kNotchDepth = 0.6;
constexpr double kHoleRadius = 0.25;
constexpr double kMargin = 1.0;

// In pixels.
constexpr double kBoldWidth = 1.8;
constexpr double kKeyPointSize = 5.0;
constexpr double kSmallPointSize = 3.0;
constexpr double kSelectedPointSize = 7.0;
/// A piece narrower than this on the screen would be hidden by its own points.
constexpr double kLeastWidthForPoints = 40.0;

// QColor's constructor from a QRgb ignores the alpha byte, so the colours written without one come
// out opaque. kCloth has a real alpha and must go through QColor::fromRgba() to stay translucent.
constexpr QRgb kInk = 0x202020;
constexpr QRgb kCloth = qRgba(0xf4, 0xe9, 0xd0, 0x70);
constexpr QRgb kLettering = 0x505a6e;
constexpr QRgb kImportPoint = 0x18a0a0;

// A cosmetic pen keeps its width in pixels at any zoom. Because of the square cap, drawPoints()
// makes square dots as wide as the pen.
QPen cosmeticPen(const QColor& color, double width, Qt::PenStyle style = Qt::SolidLine)
{
    QPen pen(color, width, style, Qt::SquareCap, Qt::RoundJoin);
    pen.setCosmetic(true);
    return pen;
}

// Only the start of the chain is moved to: each edge is taken to begin where the one before it
// ended. An empty chain adds nothing.
void addChain(QPainterPath& path, const Chain& chain)
{
    if (chain.empty())
        return;
    path.moveTo(chain.start().toQPointF());
    for (const Bezier& edge : chain.edges) {
        if (edge.control)
            path.quadTo(edge.control->toQPointF(), edge.end.toQPointF());
        else
            path.lineTo(edge.end.toQPointF());
    }
}

// The direction must have length 1 for the notch to be kNotchDepth deep. A wedge runs from 0.2 on
// one side of the position to the tip at 0.6 and back to 0.2 on the other side. For other kinds
// the half width is 0, so the line goes to the tip and returns on itself as a single slit.
void addNotch(QPainterPath& path, Point2D position, Point2D direction, short kind)
{
    const Point2D tip = position + direction * kNotchDepth;
    const Point2D halfWidth = direction.perpendicular() * (kind == Notch::Wedge ? kNotchDepth / 3.0 : 0.0);
    addChain(path, Chain::through(std::array{position - halfWidth, tip, position + halfWidth}));
}

void addNotches(QPainterPath& marks, const Path& path)
{
    // The perpendicular lies on a fixed side of the path, which is the inner side of a closed path
    // for only one sense of rotation, so a negative area flips it. An open path keeps the plain
    // perpendicular, and a notch with its own angle ignores the flip.
    const double inwards = path.closed && path.chain().signedArea() < 0.0 ? -1.0 : 1.0;
    for (std::size_t i = 0; i < path.vertices.size(); ++i) {
        if (const auto& notch = path.vertices[i].notch) {
            const Point2D direction = notch->hasAngle() ? Point2D::xAxis().rotated(notch->angle)
                                                        : path.directionAt(i).perpendicular() * inwards;
            addNotch(marks, path.vertices[i].position, direction, notch->kind);
        }
    }
}

// The arm is half a stroke: {0.25, 0} gives an upright cross 0.5 wide, {0.25, 0.25} a diagonal
// one.
void addCross(QPainterPath& path, Point2D centre, Point2D arm)
{
    addChain(path, {{{centre - arm, centre + arm}}});
    addChain(path, {{{centre - arm.perpendicular(), centre + arm.perpendicular()}}});
}

void addHole(QPainterPath& path, Point2D centre)
{
    path.addEllipse(centre.toQPointF(), kHoleRadius, kHoleRadius);
    addCross(path, centre, {kHoleRadius, 0.0});
}

void drawDots(QPainter& painter, const QPolygonF& points, const QColor& color, double size)
{
    painter.setPen(cosmeticPen(color, size));
    painter.drawPoints(points);
}

} // namespace

PieceItem::PieceItem(std::shared_ptr<Piece> piece) : m_piece(std::move(piece))
{
    refresh();
}

void PieceItem::refresh()
{
    // Qt must hear of the change before m_bounds is altered, because boundingRect() returns it.
    // refreshTexts() comes last, since it widens the new bounds.
    prepareGeometryChange();
    m_drawing.reset();
    m_bounds = m_piece->boundingRect().expanded(kMargin).toQRectF();
    refreshTexts();
}

void PieceItem::refreshTexts()
{
    const Shape& base = m_piece->base();
    m_texts.clear();
    QStringList unplaced;
    for (const PieceText& text : base.texts) {
        if (text.isPlaced())
            m_texts.emplace_back(text.id, TextLayout(text, base));
        else
            unplaced.append(text.text);
    }
    // Information that is lettered on the piece says its name already.
    const auto namesPiece = [](const PieceText& text) { return text.isPieceInfo && text.isPlaced(); };
    if (!m_piece->name().isEmpty() && std::ranges::none_of(base.texts, namesPiece))
        m_texts.emplace_back(
            Id(),
            TextLayout(
                {.position = base.bounds().center(), .text = m_piece->name(), .alignment = Qt::AlignCenter, .id = {}},
                base));
    // Lettering can reach beyond the piece, and an item must not paint outside its bounding
    // rectangle.
    for (const auto& [id, layout] : m_texts)
        m_bounds |= layout.outline().boundingRect();

    // The icon is made when first needed and belongs to this item as its child. When no unplaced
    // text is left it is hidden and kept for later.
    if (!m_textIcon && !unplaced.isEmpty())
        m_textIcon = new TextIconItem({}, this);
    if (m_textIcon) {
        m_textIcon->setText(unplaced.join('\n'));
        m_textIcon->setPos(base.bounds().leftTop().toQPointF());
        m_textIcon->setVisible(!unplaced.isEmpty());
    }
}

PieceItem::SizeDrawing PieceItem::drawingOf(const Shape& shape, const Decorations& decorations, const QColor& color)
{
    // The lookups with at() throw for a key without an entry, so a new role or line style needs
    // one in these tables.
    static const std::map<Path::Role, Stroke> kPathStrokes{{Path::Role::Outline, Stroke::Outline},
                                                           {Path::Role::SewLine, Stroke::Sew},
                                                           {Path::Role::Internal, Stroke::Internal},
                                                           {Path::Role::Mirror, Stroke::Fold}};
    static const std::map<Decorations::LineStyle, Stroke> kLineStrokes{{Decorations::LineStyle::Cut, Stroke::Cut},
                                                                       {Decorations::LineStyle::Fold, Stroke::Fold},
                                                                       {Decorations::LineStyle::Guide, Stroke::Guide}};
    SizeDrawing drawing{color, {}};
    // The reference stays valid while other strokes are added, as inserting into a std::map moves
    // no element.
    QPainterPath& marks = drawing.strokes[Stroke::Marks];
    for (const Path& path : shape.paths) {
        addChain(drawing.strokes[kPathStrokes.at(path.role)], path.chain());
        addNotches(marks, path);
    }
    for (const Mark& mark : shape.marks) {
        if (mark.role == Mark::Role::Hole)
            addHole(marks, mark.position);
        else if (mark.role == Mark::Role::Point)
            addCross(marks, mark.position, Point2D(kHoleRadius, kHoleRadius));
    }

    for (const Decorations::Line& line : decorations.lines)
        addChain(drawing.strokes[kLineStrokes.at(line.style)], line.chain);
    for (const Decorations::NotchMark& notch : decorations.notches)
        addNotch(marks, notch.position, notch.direction, notch.kind);
    for (const Decorations::Hole& hole : decorations.holes)
        addHole(marks, hole.position);
    return drawing;
}

const PieceItem::Drawing& PieceItem::drawing()
{
    if (m_drawing)
        return *m_drawing;

    const PieceContents& contents = m_piece->contents();
    m_drawing = Drawing{drawingOf(contents.base, m_piece->decorations(), kInk), {}};
    for (const GradingSize& size : contents.nest.sizeList()) {
        // The base size is left out because it is already drawn in ink. Visibility is read here
        // and not at each paint, so a size that is switched on or off shows only after refresh().
        if (contents.isGraded() && size.visible && contents.indexOf(size.number) != contents.baseIndex()) {
            const Shape shape = contents.shape(size.number);
            m_drawing->otherSizes.push_back(drawingOf(shape, contents.decorations(shape), size.color));
        }
    }
    return *m_drawing;
}

const DocumentScene& PieceItem::documentScene() const
{
    // The cast is unchecked, and scene() is null for an item that was not added to one, so this
    // may be called only while the item lies in a DocumentScene.
    return *static_cast<const DocumentScene*>(scene());
}

void PieceItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const Drawing& sizes = drawing();
    // All outlines share one path, which Qt fills by the odd-even rule unless told otherwise, so
    // an outline inside another leaves a gap in the cloth. A piece without an outline gets no
    // cloth.
    if (const auto outline = sizes.base.strokes.find(Stroke::Outline); outline != sizes.base.strokes.end())
        painter->fillPath(outline->second, QColor::fromRgba(kCloth));

    // drawPath() fills as well as strokes, so a brush left in the painter would cover the cloth.
    painter->setBrush(Qt::NoBrush);
    if (documentScene().filter().isVisible(ViewFilter::OtherSizes)) {
        for (const SizeDrawing& size : sizes.otherSizes)
            paintSize(*painter, size, false);
    }
    paintSize(*painter, sizes.base, true);
    if (documentScene().decorationEnabled()) {
        paintPoints(*painter);
        paintTexts(*painter);
    }
    paintSelection(*painter);
}

void PieceItem::paintSize(QPainter& painter, const SizeDrawing& size, bool isBase) const
{
    const ViewFilter& filter = documentScene().filter();
    // The map is sorted by its key, so the strokes come in the order of the enum and the marks lie
    // on top.
    for (const auto& [stroke, path] : size.strokes) {
        if ((stroke == Stroke::Sew && !isShown(Path::Role::SewLine, filter)) ||
            (stroke == Stroke::Internal && !isShown(Path::Role::Internal, filter)))
            continue;
        const Qt::PenStyle style = stroke == Stroke::Sew    ? Qt::DashLine
                                   : stroke == Stroke::Fold ? Qt::DashDotLine
                                                            : Qt::SolidLine;
        const bool isBold = isBase && (stroke == Stroke::Outline || stroke == Stroke::Marks);
        painter.setPen(cosmeticPen(size.color, isBold ? kBoldWidth : 1.0, style));
        painter.drawPath(path);
    }
}

void PieceItem::paintPoints(QPainter& painter) const
{
    const double pixelsPerCentimeter = QStyleOptionGraphicsItem::levelOfDetailFromTransform(painter.worldTransform());
    // The width includes the margin on both sides: a piece 30 wide counts as 32 if no text widens
    // it, which at 1 pixel per centimetre is under 40 and hides the points, and at 2 gives 64 and
    // shows them. A piece without an outline keeps its points at any zoom.
    if (m_piece->base().outline() && m_bounds.width() * pixelsPerCentimeter < kLeastWidthForPoints)
        return;

    QPolygonF keyPoints;
    QPolygonF joints;
    QPolygonF importPoints;
    for (const Path& path : m_piece->base().paths) {
        for (const Vertex& vertex : path.vertices) {
            if (isShown(path.role, documentScene().filter()))
                (vertex.isKey() && path.role == Path::Role::Outline ? keyPoints : joints)
                    .append(vertex.position.toQPointF());
        }
    }
    for (const Mark& mark : m_piece->base().marks) {
        if (mark.isImportPoint())
            importPoints.append(mark.position.toQPointF());
    }
    drawDots(painter, joints, kInk, kSmallPointSize);
    drawDots(painter, keyPoints, kInk, kKeyPointSize);
    drawDots(painter, importPoints, kImportPoint, kSmallPointSize);
}

void PieceItem::paintTexts(QPainter& painter) const
{
    if (!documentScene().filter().isVisible(ViewFilter::Texts))
        return;
    for (const auto& [id, layout] : m_texts) {
        painter.setPen(m_piece->selected().contains(id) ? DocumentScene::selectionColor() : QColor(kLettering));
        layout.draw(painter);
    }
}

void PieceItem::paintSelection(QPainter& painter) const
{
    const Piece::Selected& selected = m_piece->selected();
    if (selected.isEmpty())
        return;

    QPainterPath lines;
    QPolygonF points;
    for (const Path& path : m_piece->base().paths) {
        for (std::size_t i = 0; i < path.vertices.size() && isShown(path.role, documentScene().filter()); ++i) {
            // Vertices are looked up in the parts themselves. partsWithin() leaves these empty for
            // a whole piece, which then shows coloured lines but no vertex dots.
            if (selected.parts.contains(path.vertices[i].id))
                points.append(path.vertices[i].position.toQPointF());
            // Of a whole piece the inner lines keep their own look, where there is an outline to show the selection.
            const bool standsForPiece =
                selected.whole && (path.role == Path::Role::Outline || !m_piece->base().outline());
            // A path can have fewer edges than vertices, so the index is checked before the edge
            // is read.
            if (i < path.edgeCount() && (standsForPiece || selected.parts.contains(path.vertices[i].edge)))
                addChain(lines, {{path.edge(i)}});
        }
    }
    for (const Mark& mark : m_piece->base().marks) {
        if (!mark.isImportPoint() && selected.contains(mark.id))
            points.append(mark.position.toQPointF());
    }
    for (const Decorations::Line& line : m_piece->decorations().lines) {
        if (selected.parts.contains(line.feature))
            addChain(lines, line.chain);
    }
    // At 2.8 pixels the line covers the bold one of 1.8 beneath it.
    painter.strokePath(lines, cosmeticPen(DocumentScene::selectionColor(), kBoldWidth + 1.0));
    drawDots(painter, points, DocumentScene::selectionColor(), kSelectedPointSize);
}

} // namespace OrvelSystem
