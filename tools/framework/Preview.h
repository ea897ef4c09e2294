// What a tool draws in a scene while it works. The scene may die first, or delete the item's parent:
// a preview then simply is no longer there.
#pragma once

#include "mainstay/Segment2D.h"

#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QPen>

#include <memory>
#include <utility>

namespace OrvelSystem {

/// One pixel wide at every zoom. A default pen would be a centimetre wide.
inline QPen cosmeticPen(const QColor& color, Qt::PenStyle style = Qt::SolidLine)
{
    return {color, 0, style, Qt::SquareCap, Qt::BevelJoin};
}

/// Owns at most one item of a scene.
template <typename Item>
class Preview
{
public:
    Preview() = default;
    Preview(Preview&&) noexcept = default;
    Preview& operator=(Preview&&) = delete;
    ~Preview() { reset(); }

    /// Replaces the item by a new one. Without a scene, give it a parent item.
    template <typename... Arguments>
    Item& create(QGraphicsScene* scene, Arguments&&... arguments)
    {
        reset();
        auto* item = new Watched(std::forward<Arguments>(arguments)...);
        m_item = item->self;
        if (scene && item->scene() != scene)
            scene->addItem(item);
        return *item;
    }

    void reset() { delete get(); }
    /// Leaves the item to its scene or parent.
    Item* release() { return std::exchange(m_item, {}).lock().get(); }

    Item* get() const { return m_item.lock().get(); }
    Item* operator->() const { return get(); }
    explicit operator bool() const { return !m_item.expired(); }

private:
    struct Watched final : Item {
        using Item::Item;
        const std::shared_ptr<Item> self{this, [](Item*) {}}; ///< Owns nothing; it expires with the item.
    };

    std::weak_ptr<Item> m_item;
};

/// A line from a fixed point to one that follows the mouse. It shows only while its ends differ.
class PreviewLine : public Preview<QGraphicsLineItem>
{
public:
    void begin(QGraphicsScene* scene, Point2D start, const QPen& pen)
    {
        create(scene, QLineF(start.toQPointF(), start.toQPointF())).setPen(pen);
        get()->hide();
    }

    void setEnd(Point2D end)
    {
        get()->setLine({get()->line().p1(), end.toQPointF()});
        get()->setVisible(hasLength());
    }

    Point2D start() const { return Point2D(get()->line().p1()); }
    Point2D end() const { return Point2D(get()->line().p2()); }
    Point2D vector() const { return end() - start(); }
    Segment2D segment() const { return {start(), end()}; }
    bool hasLength() const { return !start().equals(end()); }
};

} // namespace OrvelSystem
