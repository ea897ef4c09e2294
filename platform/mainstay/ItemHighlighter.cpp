#include "mainstay/ItemHighlighter.h"

#include "mainstay/DocumentView.h"

#include <QPainter>

namespace OrvelSystem {
namespace {

// In pixels.
constexpr double kBadgeRadius = 9;
constexpr double kDotRadius = 3;
constexpr QPointF kBesideOffset(11, -11);
constexpr int kFontSize = 11;
constexpr QColor kColor(200, 60, 20);

} // namespace

NumberItem::NumberItem(int number, bool centred) : m_number(number), m_centred(centred)
{
    setFlag(ItemIgnoresTransformations);
    setZValue(DocumentScene::kTopMostZValue);
}

QRectF NumberItem::badge() const
{
    const QRectF around(-kBadgeRadius, -kBadgeRadius, 2 * kBadgeRadius, 2 * kBadgeRadius);
    return m_centred ? around : around.translated(kBesideOffset);
}

QRectF NumberItem::boundingRect() const
{
    return badge().united({-kDotRadius, -kDotRadius, 2 * kDotRadius, 2 * kDotRadius}).adjusted(-1, -1, 1, 1);
}

void NumberItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* /*option*/, QWidget* /*widget*/)
{
    painter->setPen(Qt::NoPen);
    painter->setBrush(kColor);
    painter->drawEllipse(QPointF(), kDotRadius, kDotRadius);
    painter->drawEllipse(badge());

    QFont font = painter->font();
    font.setPixelSize(kFontSize);
    font.setWeight(QFont::Bold);
    painter->setFont(font);
    painter->setPen(Qt::white);
    painter->drawText(badge(), Qt::AlignCenter | Qt::TextDontClip, QString::number(m_number));
}

ItemHighlighter::~ItemHighlighter()
{
    qDeleteAll(m_items);
}

void ItemHighlighter::numberPoints(DocumentView* view, const QList<Point2D>& points, bool centred)
{
    QList<std::pair<Point2D, int>> numbered;
    for (const Point2D point : points)
        numbered.append({point, static_cast<int>(numbered.size()) + 1});
    numberPoints(view, numbered, centred);
}

void ItemHighlighter::numberPoints(DocumentView* view, const QList<std::pair<Point2D, int>>& points, bool centred)
{
    for (const auto& [point, number] : points) {
        auto* item = new NumberItem(number, centred);
        item->setPos(point.toQPointF());
        view->scene()->addItem(item);
        m_items.append(item);
    }
}

} // namespace OrvelSystem
