#include "mainstay/KeyboardMonitor.h"

#include <QKeyEvent>

namespace OrvelSystem {

KeyboardMonitor* KeyboardMonitor::instance()
{
    static KeyboardMonitor monitor;
    return &monitor;
}

void KeyboardMonitor::setModifiers(Qt::KeyboardModifiers modifiers)
{
    setPressed(Qt::Key_Shift, modifiers.testFlag(Qt::ShiftModifier));
    setPressed(Qt::Key_Control, modifiers.testFlag(Qt::ControlModifier));
    setPressed(Qt::Key_Alt, modifiers.testFlag(Qt::AltModifier));
}

void KeyboardMonitor::releaseAll()
{
    for (const unsigned key : m_pressed.values())
        setPressed(key, false);
}

bool KeyboardMonitor::eventFilter(QObject* /*watched*/, QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const auto* keyEvent = static_cast<QKeyEvent*>(event);
        if (!keyEvent->isAutoRepeat())
            setPressed(static_cast<unsigned>(keyEvent->key()), event->type() == QEvent::KeyPress);
    } else if (event->type() == QEvent::ApplicationStateChange) {
        // The releases will go to whichever application comes to the front.
        if (static_cast<QApplicationStateChangeEvent*>(event)->applicationState() != Qt::ApplicationActive)
            releaseAll();
    }
    return false;
}

void KeyboardMonitor::setPressed(unsigned key, bool pressed)
{
    if (pressed == isKeyPressed(key))
        return;
    if (pressed)
        m_pressed.insert(key);
    else
        m_pressed.remove(key);
    emit keyChanged(pressed, key);
}

} // namespace OrvelSystem
