/*
 * Draws the tools' cursors from a few line shapes and keeps the results. Each public function
 * combines shapes such as sight(), hairs() and the badges into one path and hands it to cached(),
 * which calls draw() when the name is new. The shapes have the hot spot as their origin, and
 * draw() moves them into the pixmap.
 */
#include "mainstay/OrvelCursor.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <map>
#include <string>

namespace OrvelSystem::OrvelCursor {
namespace {

// Shapes are drawn in pixels around the hot spot.
constexpr int kSide = 32;
// Leaves room for hairs that reach 10 to the left and up, and more room to the right and below,
// where the badges and the lens handle go.
constexpr int kHotSpot = 12;
constexpr QPointF kBadgeCentre(12, 12);

QPainterPath stroke(QPointF from, QPointF to)
{
    QPainterPath path(from);
    path.lineTo(to);
    return path;
}

// The parts stay separate subpaths, so no line is drawn from the end of one to the start of the
// next.
QPainterPath joined(std::initializer_list<QPainterPath> parts)
{
    QPainterPath path;
    for (const QPainterPath& part : parts)
        path.addPath(part);
    return path;
}

QPainterPath ring(double radius)
{
    QPainterPath path;
    path.addEllipse(QPointF(), radius, radius);
    return path;
}

QPainterPath hairs(double inner, double outer)
{
    return joined({stroke({inner, 0}, {outer, 0}), stroke({-inner, 0}, {-outer, 0}), stroke({0, inner}, {0, outer}),
                   stroke({0, -inner}, {0, -outer})});
}

QPainterPath sight()
{
    return joined({ring(4), hairs(4, 9)});
}

QPainterPath plusBadge()
{
    return hairs(0, 3).translated(kBadgeCentre);
}

QPainterPath dialogBadge()
{
    // A small window: the stroke is its title bar, two pixels below the top edge of the frame.
    QPainterPath path = stroke({-4, -1}, {5, -1});
    path.addRect(-4, -3, 9, 8);
    return path.translated(kBadgeCentre);
}

QPainterPath lens()
{
    return joined({ring(7), stroke({5, 5}, {13, 13})});
}

QCursor draw(const QPainterPath& shape)
{
    QPixmap pixmap(kSide, kSide);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The extra half puts the origin in the middle of pixel 12. A line one pixel wide then fills
    // one row of pixels instead of half covering two.
    painter.translate(kHotSpot + 0.5, kHotSpot + 0.5);
    painter.strokePath(shape, QPen(Qt::white, 3)); // keeps the cursor visible over dark lines
    // Black must come second: the white line is three wide and leaves a rim of one pixel on both
    // sides.
    painter.strokePath(shape, QPen(Qt::black, 1));
    painter.end();
    return QCursor(pixmap, kHotSpot, kHotSpot);
}

// The name alone is the key: a second shape under the same name would be ignored. Callers pass
// __func__, which differs for each of them.
QCursor cached(const std::string& name, const QPainterPath& shape)
{
    static std::map<std::string, QCursor> cursors;
    // An empty map means the first call, or the first since the routine cleared it, so the routine
    // is registered once for each filling.
    if (cursors.empty())
        qAddPostRoutine([] { cursors.clear(); }); // pixmaps must not outlive the application
    if (!cursors.contains(name))
        cursors.emplace(name, draw(shape));
    return cursors.at(name);
}

} // namespace

QCursor ufo()
{
    return cached(__func__, sight());
}

QCursor ufoplus()
{
    return cached(__func__, joined({sight(), plusBadge()}));
}

QCursor cross()
{
    return cached(__func__, hairs(2, 10));
}

QCursor crossplus()
{
    return cached(__func__, joined({hairs(2, 10), plusBadge()}));
}

QCursor target()
{
    return cached(__func__, joined({ring(3), ring(7), hairs(7, 10)}));
}

QCursor option()
{
    return cached(__func__, joined({sight(), dialogBadge()}));
}

QCursor zoomplus()
{
    return cached(__func__, joined({lens(), hairs(0, 3)}));
}

QCursor zoomminus()
{
    return cached(__func__, joined({lens(), stroke({-3, 0}, {3, 0})}));
}

} // namespace OrvelSystem::OrvelCursor
