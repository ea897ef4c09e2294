/*
 * Gathers what is said between begin() and end() into a read-only list of lines. Two sources feed
 * add(): the signals of Output, and the message boxes that an event filter on the whole
 * application sees opening. Both are ignored unless m_gathering is set, so every begin() needs its
 * end(). The gravity of what came in decides whether end() brings the panel forward.
 */
#include "host/ImportMessages.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPlainTextEdit>

namespace OrvelSystem {
namespace {

InfoLevel levelOf(const QMessageBox& box)
{
    switch (box.icon()) {
    case QMessageBox::Critical:
        return InfoLevel::Error;
    case QMessageBox::Warning:
        return InfoLevel::Warning;
    default:
        return InfoLevel::Notice;
    }
}

/// A few lines high, so that the pattern keeps most of the window; the user may drag it taller.
class MessageLines : public QPlainTextEdit
{
public:
    QSize sizeHint() const override
    {
        constexpr int kLinesShown = 8;
        const int frame = 2 * frameWidth() + contentsMargins().top() + contentsMargins().bottom();
        return {QPlainTextEdit::sizeHint().width(), kLinesShown * fontMetrics().lineSpacing() + frame};
    }
};

} // namespace

QString wholeText(const QMessageBox& box)
{
    // The detailed text replaces the other two. Without an informative text, trimming removes the
    // line break left at the end.
    if (!box.detailedText().isEmpty())
        return box.detailedText();
    return (box.text() + '\n' + box.informativeText()).trimmed();
}

ImportMessages::ImportMessages(QWidget* parent) : QDockWidget(tr("Import Messages"), parent), m_lines(new MessageLines)
{
    setObjectName("importMessagesPanel");
    setFeatures(QDockWidget::DockWidgetClosable);
    m_lines->setObjectName("importMessages");
    m_lines->setReadOnly(true);
    m_lines->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_lines->setPlaceholderText(tr("The messages of the last import are kept here."));
    setWidget(m_lines);
    hide();

    connect(Output::instance(), &Output::helpShown, this, [this](InfoLevel level, const QString& line) {
        if (m_gathering && !line.isEmpty())
            add(level, line);
    });
    connect(Output::instance(), &Output::detailGiven, this, [this](InfoLevel level, const QString& line) {
        if (m_gathering)
            add(level, line);
    });
    // Installed on the application, the filter sees a box whichever object opened it.
    QApplication::instance()->installEventFilter(this);
}

void ImportMessages::begin()
{
    m_lines->clear();
    m_gathering = true;
    m_worthShowing = false;
}

void ImportMessages::end(bool imported)
{
    m_gathering = false;
    // A successful import that gave only notices leaves the panel as it was, shown or hidden.
    if (!imported || m_worthShowing) {
        show();
        raise();
    }
    m_lines->moveCursor(QTextCursor::Start);
}

QString ImportMessages::text() const
{
    return m_lines->toPlainText();
}

void ImportMessages::add(InfoLevel level, const QString& message)
{
    // Once set, this stays set until begin(), whatever milder messages follow.
    m_worthShowing |= level == InfoLevel::Error || level == InfoLevel::Warning;
    m_lines->appendPlainText(message);
}

// Spontaneous show events come from the window system, as when a minimized window returns, and
// would enter the same box twice.
bool ImportMessages::eventFilter(QObject* watched, QEvent* event)
{
    // A box is kept as the user first sees it, before anyone answers it.
    if (m_gathering && event->type() == QEvent::Show && !event->spontaneous()) {
        if (const auto* box = qobject_cast<QMessageBox*>(watched)) {
            add(levelOf(*box), wholeText(*box));
        }
    }
    return QDockWidget::eventFilter(watched, event);
}

} // namespace OrvelSystem
