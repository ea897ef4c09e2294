// An interactive tool, as a DocumentView drives it. Mouse events arrive ignored; a tool accepts those it uses.
#pragma once

#include <QObject>
#include <QString>

#include <string>
#include <vector>

class QCursor;
class QMouseEvent;
class QWheelEvent;

namespace OrvelSystem {

class DocumentView;

class AbstractTool : public QObject
{
    Q_OBJECT

public:
    virtual std::string id() const = 0;
    virtual QString iconPath() const = 0;
    virtual QString toolTip() const = 0;
    /// The keys that, held together, borrow this tool from the active one.
    virtual std::vector<Qt::Key> hotkey() const = 0;

    virtual void start() = 0;
    /// Abandons whatever is under way. The tool may be used again without another start().
    virtual void stop() = 0;

    virtual void mousePressEvent(DocumentView* view, QMouseEvent* event) = 0;
    /// A press given in device coordinates, outside any view. Returns whether it was used.
    virtual bool mousePressEvent(short /*x*/, short /*y*/, QMouseEvent* /*event*/) { return false; }
    virtual void mouseReleaseEvent(DocumentView* view, QMouseEvent* event) = 0;
    virtual void mouseMoveEvent(DocumentView* view, QMouseEvent* event) = 0;
    virtual void mouseDoubleClickEvent(DocumentView* view, QMouseEvent* event) = 0;

    virtual void activeCursor(QCursor& cursor) const = 0;
    /// Returns whether the tool used the key.
    virtual bool onKeyChanged(bool pressed, unsigned key) = 0;
    /// Returns whether the tool used the wheel.
    virtual bool wheelEvent(DocumentView* view, QWheelEvent* event) = 0;

    /// Whether an operation is under way that no other tool may interrupt.
    virtual bool running() const = 0;
    /// Whether the tool's button stays down.
    virtual bool checkable() = 0;
};

} // namespace OrvelSystem
