/*
 * Watches the whole application for modal dialogs being shown and queues the answer to each. A
 * shared list, in order of creation, tells which watcher is the youngest; the others let the event
 * pass.
 */
#include "host/ModalWatcher.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QList>
#include <QPointer>

namespace OrvelSystem {
namespace {

QList<const ModalWatcher*>& livingWatchers()
{
    static QList<const ModalWatcher*> watchers;
    return watchers;
}

} // namespace

ModalWatcher::ModalWatcher(std::function<void(QDialog&)> answer) : m_answer(std::move(answer))
{
    livingWatchers().append(this);
    QCoreApplication::instance()->installEventFilter(this);
}

ModalWatcher::~ModalWatcher()
{
    livingWatchers().removeOne(this);
}

bool ModalWatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Show || event->spontaneous() || livingWatchers().last() != this)
        return false;
    const QPointer<QDialog> dialog = qobject_cast<QDialog*>(watched);
    if (dialog && dialog->isModal()) {
        // The answer runs later, when the dialog may be closed or deleted; the QPointer is null in
        // the second case.
        const auto answerIfStillOpen = [this, dialog] {
            if (dialog && dialog->isVisible())
                m_answer(*dialog);
        };
        QMetaObject::invokeMethod(this, answerIfStillOpen, Qt::QueuedConnection);
    }
    return false;
}

} // namespace OrvelSystem
