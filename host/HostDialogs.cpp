/*
 * Asks the host's own questions in small modal dialogs. Each function hands a widget to ask(),
 * which frames it with OK and Cancel, and stores or goes on only if that returns true; after
 * Cancel the settings stay as they were.
 */
#include "host/HostDialogs.h"

#include "mainstay/DocumentView.h"
#include "mainstay/OrvelDialog.h"
#include "mainstay/OrvelValidator.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSettings>
#include <QVBoxLayout>

namespace OrvelSystem::HostDialogs {
namespace {

constexpr auto kTextListKey = "text_list";

// Free functions have no tr() of their own; this gives them one, with HostDialogs as the
// translation context.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(HostDialogs)
};

/// Shows the widget above OK and Cancel. It stays the caller's.
bool ask(const QString& title, const QString& prompt, QWidget& content, QWidget* parent)
{
    OrvelDialog dialog(parent);
    dialog.setObjectName(content.objectName() + "Dialog");
    dialog.setWindowTitle(title);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    auto* layout = new QVBoxLayout(&dialog);
    if (!prompt.isEmpty())
        layout->addWidget(new QLabel(prompt));
    layout->addWidget(&content);
    layout->addWidget(buttons);
    // Changing a widget's parent hides it, so a panel that was shown and handed back before may
    // need this to appear again.
    content.show();

    const bool accepted = dialog.exec() == QDialog::Accepted;
    // The dialog deletes its children when it goes out of scope. The content belongs to the
    // caller, often on its stack, and must be taken out first.
    content.setParent(nullptr);
    return accepted;
}

} // namespace

bool confirmImportOptions(QWidget& panel, const QString& formatName, QWidget* parent)
{
    return ask(Texts::tr("Import %1").arg(formatName), {}, panel, parent);
}

void editGridSize(QWidget* parent)
{
    const OrvelLocale locale;
    QLineEdit field(locale.formatLength(DocumentView::gridStep()));
    field.setObjectName("editGridSize");
    field.setValidator(new LengthValidator(&field, OrvelValidatorBase::kTinyNonNull));
    field.selectAll();
    // The length is converted from centimetres, so the setting is kept in the user's own unit:
    // with millimetres, 0.5 cm is stored as 5.
    if (ask(Texts::tr("Grid"), Texts::tr("Grid size (%1):").arg(locale.lengthUnit().symbol()), field, parent))
        DocumentView::settings().gridSize = locale.lengthUnit().fromCentimeter(locale.parseLength(field.text()).value);
}

void editTextList(QWidget* parent)
{
    QSettings settings;
    QPlainTextEdit field(settings.value(kTextListKey).toStringList().join('\n'));
    field.setObjectName("editTextList");
    // Empty lines are dropped, so "a", a blank line and "b" become two texts, and an emptied field
    // stores an empty list.
    if (ask(Texts::tr("Text List"), Texts::tr("One text on each line:"), field, parent))
        settings.setValue(kTextListKey, field.toPlainText().split('\n', Qt::SkipEmptyParts));
}

} // namespace OrvelSystem::HostDialogs
