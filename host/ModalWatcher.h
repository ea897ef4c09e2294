// Calls a function for every modal dialog that opens while it lives, so that something other than a user can answer.
#pragma once

#include <QObject>

#include <functional>

class QDialog;

namespace OrvelSystem {

class ModalWatcher : public QObject
{
public:
    /// The function runs inside the dialog's own event loop. Where watchers overlap, the youngest answers.
    explicit ModalWatcher(std::function<void(QDialog&)> answer);
    ~ModalWatcher() override;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;

    std::function<void(QDialog&)> m_answer;
};

} // namespace OrvelSystem
