// Stands in for the user at modal dialogs. Answers are given beforehand and used in order. A dialog that nobody
// expected, one that will not close and an answer that is never used each fail the test; nothing ever waits.
#pragma once

#include "host/ModalWatcher.h"

#include <QDialog>
#include <QString>
#include <QVariant>

#include <deque>
#include <functional>
#include <stdexcept>
#include <vector>

namespace OrvelSystem::Testing {

/// What to do with the widget of that object name:
/// - a line or text edit is typed over: `{"editLength", "12.5"}`;
/// - a check box or radio button is clicked into the state, a push button just clicked: `{"checkXOnly", true}`;
/// - a combo box takes an index or an entry's text, a spin box a number;
/// - a table's cell is typed into through its editor: `{"tableLength[2,3]", "31"}` (row, column).
struct Field {
    QString name;
    QVariant value;
};
using Fields = std::vector<Field>;
using DialogScript = std::function<void(QDialog&)>;

/// Does what a user could do, and fails the test where the widget is missing, disabled or hidden.
void fill(QWidget& form, const Fields& fields);
/// What a label, edit, combo box or table cell (named as in Field) shows.
QString shownText(const QWidget& form, const QString& name);
/// Presses OK. Returns whether the dialog closed, which it does not when OK is disabled or an input is refused.
bool pressOk(QDialog& dialog);
/// Saves the widget's picture as NAME.png if the environment variable ORVEL_PICTURES names a folder.
void savePicture(QWidget& widget, const QString& name);

/// The widget of that object name; throws when there is none.
template <typename Widget>
Widget& child(const QWidget& form, const QString& name)
{
    if (auto* widget = form.findChild<Widget*>(name))
        return *widget;
    throw std::runtime_error("no such widget: " + name.toStdString());
}

class DialogAnswers
{
public:
    DialogAnswers();
    ~DialogAnswers();

    /// Fills in the next dialog and presses OK.
    DialogAnswers& answer(Fields fields = {});
    /// Lets the script look at the next dialog and work it, then presses OK unless the script closed it.
    DialogAnswers& answerWith(DialogScript script);
    /// Likewise, but cancels.
    DialogAnswers& cancel(DialogScript script = {});
    /// From now on a dialog that nobody expected is cancelled without complaint.
    void cancelAny() { m_cancelsAny = true; }

    int dialogsSeen() const { return m_dialogsSeen; }

private:
    void onDialog(QDialog& dialog);

    std::deque<DialogScript> m_scripts;
    int m_dialogsSeen = 0;
    bool m_cancelsAny = false;
    ModalWatcher m_watcher;
};

} // namespace OrvelSystem::Testing
