#include "garmentry/scene/PatternScene.h"

#include "garmentry/scene/Picking.h"
#include "garmentry/scene/PieceItem.h"

#include <QPainter>

#define BOOST_ALLOW_DEPRECATED_HEADERS
#include <boost/geometry/algorithms/comparable_distance.hpp>
#include <boost/geometry/algorithms/disjoint.hpp>
#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/point.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/geometry/strategies/strategies.hpp>

#include <algorithm>

namespace OrvelSystem {
namespace {

namespace bg = boost::geometry;
using Box = bg::model::box<bg::model::point<double, 2, bg::cs::cartesian>>;
/// A piece's box, and its position in the document's list.
using IndexEntry = std::pair<Box, qsizetype>;

constexpr QRgb kFrameColor = 0x0f8f9f;

Box boxOf(const Rectangle& rectangle)
{
    return {{rectangle.xMin, rectangle.yMin}, {rectangle.xMax, rectangle.yMax}};
}

void drawFrameElement(QPainter& painter, const QLineF& line, const FrameElement& element)
{
    painter.setPen(QPen(QColor(kFrameColor), 0,
                        element.type == FrameElement::Type::CenterSegment ? Qt::DashDotLine : Qt::DashLine));
    painter.drawLine(line);

    const QPointF label = painter.worldTransform().map(line.center()) + QPointF(4, -4);
    painter.save();
    painter.setWorldMatrixEnabled(false);
    painter.drawText(label, element.name);
    painter.restore();
}

} // namespace

class PatternScene::Index : public bg::index::rtree<IndexEntry, bg::index::linear<16>>
{
public:
    using rtree::rtree;
};

PatternScene::PatternScene(std::shared_ptr<Document> document) : m_document(std::move(document))
{
    // Qt's own index would be kept up for every preview item, and picking has a better one.
    setItemIndexMethod(NoIndex);
    for (const auto& piece : m_document->pieces())
        addPiece(piece);

    const auto redraw = [this] { update(); };
    connect(m_document.get(), &Document::pieceAdded, this, &PatternScene::addPiece);
    connect(m_document.get(), &Document::pieceRemoved, this, &PatternScene::removePiece);
    connect(m_document.get(), &Document::pieceChanged, this, &PatternScene::refreshPiece);
    connect(m_document.get(), &Document::frameSetsChanged, this, redraw);
    connect(m_document.get(), &Document::redrawRequested, this, redraw);
}

PatternScene::~PatternScene()
{
    m_document->disconnect(this);
}

void PatternScene::addPiece(const std::shared_ptr<Piece>& piece)
{
    auto* item = new PieceItem(piece);
    m_items[piece.get()] = item;
    addItem(item);
    m_index.reset();
}

void PatternScene::removePiece(const std::shared_ptr<Piece>& piece)
{
    if (const auto entry = m_items.extract(piece.get()))
        delete entry.mapped();
    m_index.reset();
}

void PatternScene::refreshPiece(const std::shared_ptr<Piece>& piece)
{
    if (const auto found = m_items.find(piece.get()); found != m_items.end())
        found->second->refresh();
    m_index.reset();
    update();
}

QGraphicsItem* PatternScene::itemOf(const std::shared_ptr<Piece>& piece) const
{
    const auto found = m_items.find(piece.get());
    return found == m_items.end() ? nullptr : found->second;
}

Rectangle PatternScene::extent() const
{
    const auto& all = m_document->pieces();
    Rectangle extent = all.isEmpty() ? Rectangle() : all.front()->boundingRect();
    for (const auto& piece : all)
        extent = extent.united(piece->boundingRect());
    return extent;
}

std::shared_ptr<Selection> PatternScene::currentSelection() const
{
    return PatternSelection::selectedObjects(*m_document, filter());
}

std::shared_ptr<Selection> PatternScene::pick(Point2D position, double tolerance) const
{
    auto found = pickAt(piecesNear(Rectangle(position, position).expanded(tolerance)), filter(), position, tolerance);
    found->setDocument(m_document);
    return found;
}

std::shared_ptr<Selection> PatternScene::pickInside(const QPolygonF& polygon, double tolerance) const
{
    return pickWithin(piecesNear(Rectangle(polygon.boundingRect()).expanded(tolerance)), filter(), polygon, tolerance);
}

std::vector<std::shared_ptr<Piece>> PatternScene::piecesNear(const Rectangle& area) const
{
    const auto& all = m_document->pieces();
    if (!m_index) {
        std::vector<IndexEntry> entries;
        for (qsizetype i = 0; i < all.size(); ++i)
            entries.emplace_back(boxOf(Rectangle(itemOf(all[i])->boundingRect())), i);
        m_index = std::make_unique<Index>(entries);
    }

    std::vector<IndexEntry> found;
    m_index->query(bg::index::intersects(boxOf(area)), std::back_inserter(found));
    std::ranges::sort(found, std::greater(), [&](const IndexEntry& entry) {
        return std::pair(!all[entry.second]->selected().isEmpty(), entry.second);
    });
    std::vector<std::shared_ptr<Piece>> near;
    std::ranges::transform(found, std::back_inserter(near), [&](const IndexEntry& entry) { return all[entry.second]; });
    return near;
}

void PatternScene::afterCreate(const std::shared_ptr<Piece>& piece, bool makeCurrent)
{
    if (!makeCurrent)
        return;
    for (const auto& other : m_document->pieces())
        PatternSelection::setGroupSelection(other, other == piece, true);
    emitSelectionChanged();
}

void PatternScene::drawForeground(QPainter* painter, const QRectF&)
{
    if (!filter().isVisible(ViewFilter::FrameSets))
        return;
    for (const FrameSet& set : m_document->frameSets()) {
        for (const FrameElement& element : set.elements) {
            const QLineF line(m_document->positionOf(element.ends[0]).toQPointF(),
                              m_document->positionOf(element.ends[1]).toQPointF());
            drawFrameElement(*painter, line, element);
        }
    }
}

} // namespace OrvelSystem
