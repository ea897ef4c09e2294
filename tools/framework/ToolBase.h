// The base of every tool: neutral answers to the host, and the services that tools share.
// A tool that works on the pattern derives from PatternTool, which adds their common habits.
//
// The view asks for the cursor again after every event, so a tool never has to.
#pragma once

#include "mainstay/AbstractTool.h"
#include "mainstay/DocumentView.h"
#include "mainstay/Selection.h"
#include "tools/framework/OrvelToolFactory.h"
#include "tools/framework/Preview.h"

#include <QCoreApplication>
#include <QGraphicsRectItem>
#include <QList>
#include <QMouseEvent>

#include <string>
#include <utility>
#include <vector>

class QDialog;

namespace OrvelSystem {

class ToolBase : public AbstractTool
{
public:
    /// The small dark red square that marks a pivot or a first point.
    class PointPivotItem : public QGraphicsRectItem
    {
    public:
        PointPivotItem();
        void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    };

    explicit ToolBase(QString iconPath) : m_iconPath(std::move(iconPath)) {}
    ~ToolBase() override;

    void setId(const std::string& id) { m_id = id; }
    std::string id() const override { return m_id; }
    QString iconPath() const override { return m_iconPath; }
    QString toolTip() const override { return {}; }
    std::vector<Qt::Key> hotkey() const override { return {}; }

    void start() override {}
    void stop() override { deletePivot(); }

    using AbstractTool::mousePressEvent;
    void mousePressEvent(DocumentView* /*view*/, QMouseEvent* /*event*/) override {}
    void mouseReleaseEvent(DocumentView* /*view*/, QMouseEvent* /*event*/) override {}
    void mouseMoveEvent(DocumentView* /*view*/, QMouseEvent* /*event*/) override {}
    void mouseDoubleClickEvent(DocumentView* /*view*/, QMouseEvent* event) override { event->ignore(); }

    void activeCursor(QCursor& /*cursor*/) const override {}
    bool onKeyChanged(bool /*pressed*/, unsigned /*key*/) override { return false; }
    bool wheelEvent(DocumentView* /*view*/, QWheelEvent* /*event*/) override { return false; }
    bool running() const override { return false; }
    bool checkable() override { return true; }

    void createPivot(DocumentScene* scene, const Point2D& point);
    void deletePivot() { m_pivot.reset(); }
    bool hasPivot() const { return bool(m_pivot); }
    /// (0, 0) without a marker.
    Point2D pivotPos() const { return m_pivot ? Point2D(m_pivot->pos()) : Point2D(); }

    /// Scrolls towards a mouse that has left the view, and then returns true and reports the pixels in `shift`.
    static bool ensureVisible(DocumentView* view, const QMouseEvent* event, QPoint* shift = nullptr);

    /// Runs the dialog while the points are numbered in the view, from 1 or as given; see ItemHighlighter.
    static int numberAndExec(DocumentView* view, const QList<Point2D>& points, bool centred, QDialog& dialog);
    static int numberAndExec(DocumentView* view, const QList<std::pair<Point2D, int>>& points, bool centred,
                             QDialog& dialog);

    static bool keyPressed(unsigned key);

    /// Snaps to the pattern and labels the place in the view; where the pattern offers nothing, to the grid.
    static SnapResult snappedPoint(DocumentView* view, const QPoint& position, const Point2D& reference,
                                   unsigned flags);
    static SnapResult snappedPoint(DocumentView* view, const QPoint& position, unsigned flags = Snap::kAll);

protected:
    /// Each accepts the event, and returns true, if it is of the left button.
    static bool acceptLeftPress(QMouseEvent* event);
    static bool acceptLeftRelease(QMouseEvent* event) { return acceptLeftPress(event); }
    static bool hasShift(const QMouseEvent* event) { return event->modifiers().testFlag(Qt::ShiftModifier); }

    /// The whole of an onKeyChanged() that keeps `held` in step with one key.
    static bool trackKey(Qt::Key tracked, bool& held, bool pressed, unsigned key);

    static void scrollBy(DocumentView* view, QPoint pixels);

private:
    std::string m_id;
    QString m_iconPath;
    Preview<PointPivotItem> m_pivot;
};

} // namespace OrvelSystem
