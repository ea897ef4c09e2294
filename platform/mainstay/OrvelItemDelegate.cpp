/*
 * Gives Length and Angle cells their own text, editor and way back into the model, and leaves
 * other cells to the base class. The view calls createEditor(), then setEditorData(), and
 * setModelData() when the user is done. Each of them looks at the type of the cell's value again,
 * so that type must not change while an editor is open.
 */
#include "mainstay/OrvelItemDelegate.h"

#include "mainstay/Length.h"
#include "mainstay/OrvelValidator.h"

#include <QLineEdit>

namespace OrvelSystem {
namespace {

template <typename Value>
bool holds(const QVariant& variant)
{
    // Compares the exact type and accepts no conversion, so a plain double is not taken for a
    // measure.
    return variant.metaType() == QMetaType::fromType<Value>();
}

bool holdsMeasure(const QModelIndex& index)
{
    return holds<Length>(index.data()) || holds<Angle>(index.data());
}

} // namespace

OrvelItemDelegate* OrvelItemDelegate::create(QObject* parent)
{
    return new OrvelItemDelegate(parent);
}

QString OrvelItemDelegate::displayText(const QVariant& value, const QLocale& locale) const
{
    if (holds<Length>(value))
        return OrvelLocale(locale).formatLength(value.value<Length>().value);
    if (holds<Angle>(value))
        return OrvelLocale(locale).formatAngle(value.value<Angle>().value);
    return QStyledItemDelegate::displayText(value, locale);
}

QWidget* OrvelItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const
{
    if (!holdsMeasure(index))
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    // The editor owns its validator, which goes when the editor does.
    if (holds<Length>(index.data()))
        editor->setValidator(new LengthValidator(editor));
    else
        editor->setValidator(new AngleValidator(editor));
    return editor;
}

void OrvelItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // The cast relies on createEditor() having made a QLineEdit for the same kind of cell. The
    // text is formatted in the editor's locale, the one that setModelData() compares and parses
    // with.
    if (holdsMeasure(index))
        static_cast<QLineEdit*>(editor)->setText(displayText(index.data(), editor->locale()));
    else
        QStyledItemDelegate::setEditorData(editor, index);
}

void OrvelItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (!holdsMeasure(index)) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    // Merely passing through a cell must not round its value to the decimals shown.
    const auto* edit = static_cast<QLineEdit*>(editor);
    // A length of 1.23456 cm is shown as 1.235, and writing that back would change it. The text is
    // compared as well, because setText() clears the modified flag and a text set that way must
    // still be stored.
    if (!edit->isModified() && edit->text() == displayText(index.data(), edit->locale()))
        return;

    const OrvelLocale locale(edit->locale());
    const bool isLength = holds<Length>(index.data());
    const auto number = isLength ? locale.parseLength(edit->text()) : locale.parseAngle(edit->text());
    // A text that does not parse leaves the cell as it was. The value is wrapped in its type
    // again, or the cell would no longer be recognised as a measure.
    if (number.ok())
        model->setData(index,
                       isLength ? QVariant::fromValue(Length{number.value}) : QVariant::fromValue(Angle{number.value}),
                       Qt::DisplayRole);
}

} // namespace OrvelSystem
