/*
 * Turns gestures in centimetres into Qt events and sends them directly to the view or its
 * viewport. The larger gestures are chains of move, press and release, which share sendMouse. The
 * driver keeps the pressed buttons and held modifiers itself and puts them into the events, since
 * no real device supplies them. Answers to dialogs must be set up beforehand, because a modal
 * dialog runs inside the call that sends the event.
 */
#include "support/ViewDriver.h"

#include "mainstay/ItemHighlighter.h"

#include <QApplication>
#include <QMouseEvent>

#include <algorithm>

namespace OrvelSystem::Testing {
namespace {

constexpr int kViewSide = 40000;
constexpr QSize kWindowSize(64, 64);
constexpr QSize kPictureSize(1100, 800);

Qt::KeyboardModifier modifierOf(Qt::Key key)
{
    switch (key) {
    case Qt::Key_Shift:
        return Qt::ShiftModifier;
    case Qt::Key_Control:
        return Qt::ControlModifier;
    case Qt::Key_Alt:
        return Qt::AltModifier;
    // Other keys send their events but leave the modifiers alone.
    default:
        return Qt::NoModifier;
    }
}

} // namespace

// The huge view is the child of a tiny window, so that hardly any of it is ever painted.
ViewDriver::ViewDriver(std::shared_ptr<DocumentScene> scene) : m_view(new DocumentView(std::move(scene), &m_window))
{
    m_window.resize(kWindowSize);
    m_view->resize(kViewSide, kViewSide);
    m_window.show();
    // 40000 pixels at 40 to the centimetre are 1000 cm, so 500 to each side.
    const double reach = kViewSide / kPixelsPerCentimeter / 2;
    m_view->zoomTo({-reach, reach, -reach, reach});
}

ViewDriver& ViewDriver::choose(std::shared_ptr<AbstractTool> tool)
{
    m_view->tools().choose(std::move(tool));
    return *this;
}

ViewDriver& ViewDriver::answer(Fields fields)
{
    m_dialogs.answer(std::move(fields));
    return *this;
}

ViewDriver& ViewDriver::answerWith(DialogScript script)
{
    m_dialogs.answerWith(std::move(script));
    return *this;
}

ViewDriver& ViewDriver::cancel(DialogScript script)
{
    m_dialogs.cancel(std::move(script));
    return *this;
}

ViewDriver& ViewDriver::cancelAny()
{
    m_dialogs.cancelAny();
    return *this;
}

ViewDriver& ViewDriver::click(Point2D at, Qt::MouseButton button)
{
    move(at).press(at, button);
    // If the press opened a dialog, sendMouse has cleared the buttons, and no release follows.
    return m_buttons.testFlag(button) ? release(at, button) : *this;
}

ViewDriver& ViewDriver::click(Point2D at, Qt::Key key)
{
    return hold(key).click(at).letGo(key);
}

ViewDriver& ViewDriver::doubleClick(Point2D at, Qt::MouseButton button)
{
    click(at, button);
    // Qt reports the second press of a double click as this event, in place of a plain press.
    sendMouse(QEvent::MouseButtonDblClick, at, button);
    return m_buttons.testFlag(button) ? release(at, button) : *this;
}

ViewDriver& ViewDriver::drag(Point2D from, Point2D to)
{
    // From (0, 0) to (10, 4) the tool gets moves at (0, 0), (5, 2) and (10, 4).
    return move(from).press(from).move(midpoint(from, to)).move(to).release(to);
}

ViewDriver& ViewDriver::press(Point2D at, Qt::MouseButton button)
{
    sendMouse(QEvent::MouseButtonPress, at, button);
    return *this;
}

ViewDriver& ViewDriver::move(Point2D to)
{
    sendMouse(QEvent::MouseMove, to, Qt::NoButton);
    return *this;
}

ViewDriver& ViewDriver::release(Point2D at, Qt::MouseButton button)
{
    sendMouse(QEvent::MouseButtonRelease, at, button);
    return *this;
}

ViewDriver& ViewDriver::wheel(Point2D at, int delta)
{
    const QPoint position = m_view->mapFromScene(at.toQPointF());
    QWheelEvent event(position, m_view->mapToGlobal(position), {}, {0, delta}, m_buttons, m_modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(m_view->viewport(), &event);
    return *this;
}

ViewDriver& ViewDriver::hold(Qt::Key key)
{
    // Set before the event is built, so the press of Shift already carries Shift; its release no
    // longer does.
    m_modifiers |= modifierOf(key);
    sendKey(QEvent::KeyPress, key);
    return *this;
}

ViewDriver& ViewDriver::letGo(Qt::Key key)
{
    m_modifiers &= ~Qt::KeyboardModifiers(modifierOf(key));
    sendKey(QEvent::KeyRelease, key);
    return *this;
}

std::vector<Point2D> ViewDriver::numberedPoints() const
{
    std::vector<const NumberItem*> items;
    for (const QGraphicsItem* item : m_view->scene()->items(Qt::AscendingOrder)) {
        // A plain item gives null here, which the cast passes on, so it is skipped.
        if (const auto* number = qobject_cast<const NumberItem*>(item->toGraphicsObject()))
            items.push_back(number);
    }
    // Stable, so items with the same number keep their stacking order, lowest first.
    std::ranges::stable_sort(items, {}, &NumberItem::number);
    std::vector<Point2D> points;
    for (const NumberItem* item : items)
        points.emplace_back(item->pos());
    return points;
}

ViewDriver& ViewDriver::picture(const QString& name)
{
    if (!qEnvironmentVariableIsSet("ORVEL_PICTURES"))
        return *this;
    // The deleter does nothing: the camera only borrows the scene, which must outlive it.
    DocumentView camera(std::shared_ptr<DocumentScene>(m_view->scene(), [](DocumentScene*) {}));
    // Lets the view be shown and laid out without a window appearing.
    camera.setAttribute(Qt::WA_DontShowOnScreen);
    camera.resize(kPictureSize);
    camera.show();
    camera.zoomToFit();
    savePicture(camera, name);
    return *this;
}

void ViewDriver::sendMouse(QEvent::Type type, Point2D at, Qt::MouseButton button)
{
    // As in Qt's own events, a press already counts its button as down and a release no longer
    // does. A move passes NoButton and keeps the set as it is.
    if (button != Qt::NoButton)
        m_buttons.setFlag(button, type != QEvent::MouseButtonRelease);
    const QPoint position = m_view->mapFromScene(at.toQPointF());
    QMouseEvent event(type, position, m_view->mapToGlobal(position), button, m_buttons, m_modifiers);
    const int dialogsBefore = m_dialogs.dialogsSeen();
    QApplication::sendEvent(m_view->viewport(), &event);
    // A dialog that opened has taken the release, so nothing counts as pressed any more.
    if (m_dialogs.dialogsSeen() != dialogsBefore)
        m_buttons = {};
}

void ViewDriver::sendKey(QEvent::Type type, Qt::Key key)
{
    QKeyEvent event(type, key, m_modifiers);
    QApplication::sendEvent(m_view, &event);
}

} // namespace OrvelSystem::Testing
