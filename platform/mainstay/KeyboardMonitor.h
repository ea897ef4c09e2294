// Knows which keys are down, whichever of the application's widgets has the focus.
#pragma once

#include <QObject>
#include <QSet>

namespace OrvelSystem {

class KeyboardMonitor : public QObject
{
    Q_OBJECT

public:
    static KeyboardMonitor* instance();

    bool isKeyPressed(unsigned key) const { return m_pressed.contains(key); }
    /// Takes Shift, Control and Alt from a mouse event: they may have changed while another application had the focus.
    void setModifiers(Qt::KeyboardModifiers modifiers);
    void releaseAll();

signals:
    void keyChanged(bool pressed, unsigned key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setPressed(unsigned key, bool pressed);

    QSet<unsigned> m_pressed;
};

} // namespace OrvelSystem
