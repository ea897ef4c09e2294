// Works a real DocumentView with real mouse and key events, in centimetres.
//
// The view shows 40 pixels to the centimetre and 500 cm to each side of the origin: positions are exact to
// 0.025 cm, the snap zone reaches 0.2 cm, and no gesture scrolls by accident.
#pragma once

#include "mainstay/DocumentView.h"
#include "support/DialogAnswers.h"

#include <QEvent>
#include <QWidget>

#include <memory>
#include <vector>

namespace OrvelSystem::Testing {

class ViewDriver
{
public:
    static constexpr double kPixelsPerCentimeter = 40;

    explicit ViewDriver(std::shared_ptr<DocumentScene> scene);

    DocumentView& view() const { return *m_view; }
    /// The tool that has the view's input.
    AbstractTool& tool() const { return *m_view->tools().active(); }
    ViewDriver& choose(std::shared_ptr<AbstractTool> tool);

    // Answers are given before the gesture that opens the dialog; see DialogAnswers.
    ViewDriver& answer(Fields fields = {});
    ViewDriver& answerWith(DialogScript script);
    ViewDriver& cancel(DialogScript script = {});
    ViewDriver& cancelAny();

    /// Moves there, presses and releases. As on a desktop, a dialog that the press opens swallows the release.
    ViewDriver& click(Point2D at, Qt::MouseButton button = Qt::LeftButton);
    /// A click with a key held for just that long: `click({0, 0}, Qt::Key_Alt)`.
    ViewDriver& click(Point2D at, Qt::Key key);
    ViewDriver& doubleClick(Point2D at, Qt::MouseButton button = Qt::LeftButton);
    /// Presses at one point, moves to the other by way of the middle, and releases.
    ViewDriver& drag(Point2D from, Point2D to);

    /// Presses without moving there first.
    ViewDriver& press(Point2D at, Qt::MouseButton button = Qt::LeftButton);
    ViewDriver& move(Point2D to);
    ViewDriver& release(Point2D at, Qt::MouseButton button = Qt::LeftButton);
    /// One notch is 120.
    ViewDriver& wheel(Point2D at, int delta);

    /// A held Shift, Control or Alt is also among the modifiers of the mouse events that follow.
    ViewDriver& hold(Qt::Key key);
    ViewDriver& letGo(Qt::Key key);
    ViewDriver& tap(Qt::Key key) { return hold(key).letGo(key); }

    QCursor cursor() const { return m_view->viewport()->cursor(); }
    /// The places that carry a number for the open dialog, ordered by number.
    std::vector<Point2D> numberedPoints() const;
    /// Saves the scene with the tool's previews as NAME.png, if ORVEL_PICTURES names a folder.
    ViewDriver& picture(const QString& name);

private:
    void sendMouse(QEvent::Type type, Point2D at, Qt::MouseButton button);
    void sendKey(QEvent::Type type, Qt::Key key);

    DialogAnswers m_dialogs;
    QWidget m_window;
    DocumentView* m_view;
    Qt::MouseButtons m_buttons;
    Qt::KeyboardModifiers m_modifiers;
};

} // namespace OrvelSystem::Testing
