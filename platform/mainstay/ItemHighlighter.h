// Numbers places of the pattern for as long as it lives, so that a dialog can speak of "side 1" or "point 3".
#pragma once

#include "mainstay/Point2D.h"

#include <QGraphicsObject>
#include <QList>
#include <QPointer>

#include <utility>

namespace OrvelSystem {

class DocumentView;

/// One number, of the same size at every zoom.
class NumberItem : public QGraphicsObject
{
    Q_OBJECT

public:
    NumberItem(int number, bool centred);

    int number() const { return m_number; }
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QRectF badge() const;

    int m_number;
    bool m_centred;
};

class ItemHighlighter
{
public:
    ItemHighlighter() = default;
    ~ItemHighlighter();
    Q_DISABLE_COPY_MOVE(ItemHighlighter)

    /// Numbers the points from 1. A centred number covers its place; otherwise it stands beside a dot that marks it.
    void numberPoints(DocumentView* view, const QList<Point2D>& points, bool centred);
    void numberPoints(DocumentView* view, const QList<std::pair<Point2D, int>>& points, bool centred);

private:
    QList<QPointer<NumberItem>> m_items;
};

} // namespace OrvelSystem
