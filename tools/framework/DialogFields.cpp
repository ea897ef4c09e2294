/*
 * Fills line edits with lengths, angles and percentages and reads them back, always through
 * OrvelLocale, so that display and parsing follow the same conventions. The set-up functions write
 * the value, then install a validator for the range; the length one also adds a unit symbol that
 * follows the field's size. The remaining functions adjust focus and the state of buttons.
 */
#include "tools/framework/DialogFields.h"

#include "mainstay/OrvelLocale.h"
#include "mainstay/OrvelValidator.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace OrvelSystem {
namespace {

template <typename Validator>
OrvelValidatorBase* validate(QLineEdit* field, FieldRange range)
{
    auto* validator = new Validator(field, range.minimum, range.maximum);
    // Replaces the validator in force, so setting a field up again changes its range.
    field->setValidator(validator);
    return validator;
}

/// Keeps the symbol of the user's unit at the right end of a length field, clear of the text.
class UnitSuffix : public QObject
{
public:
    // Both this object and the label are children of the field, which deletes them with itself.
    explicit UnitSuffix(QLineEdit* field) : QObject(field), m_field(field), m_symbol(new QLabel(field))
    {
        constexpr int kGap = 4;
        // setUpLengthField() finds the suffix by this name. The class has no Q_OBJECT, so the type
        // in findChild() matches any QObject and the name alone singles it out: the two strings
        // must stay equal.
        setObjectName("unitSuffix");
        m_symbol->setObjectName(field->objectName() + "Unit");
        m_symbol->setText(OrvelLocale().lengthUnit().symbol());
        // Lets a click on the symbol reach the field beneath it.
        m_symbol->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_symbol->setForegroundRole(QPalette::PlaceholderText);
        // Must come before the margin and place(), which both use the label's width. A symbol 12
        // pixels wide reserves 12 + 4 = 16 pixels on the right.
        m_symbol->adjustSize();
        field->setTextMargins(0, 0, m_symbol->width() + kGap, 0);
        field->installEventFilter(this);
        place();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            place();
        // The base filter returns false, so the field still handles its own resize.
        return QObject::eventFilter(watched, event);
    }

private:
    void place()
    {
        constexpr int kMargin = 5;
        // In a field of 100 by 24 with a symbol of 12 by 14, x is 100 - 12 - 5 = 83 and y is (24 -
        // 14) / 2 = 5.
        m_symbol->move(m_field->width() - m_symbol->width() - kMargin, (m_field->height() - m_symbol->height()) / 2);
    }

    QLineEdit* m_field;
    QLabel* m_symbol;
};

} // namespace

OrvelValidatorBase* setUpLengthField(QLineEdit* field, double centimeters, FieldRange range)
{
    setLength(field, centimeters);
    // A field set up a second time keeps its first suffix; another would lay a second label over
    // it.
    if (!field->findChild<UnitSuffix*>("unitSuffix", Qt::FindDirectChildrenOnly))
        new UnitSuffix(field);
    return validate<LengthValidator>(field, range);
}

OrvelValidatorBase* setUpAngleField(QLineEdit* field, double degrees, FieldRange range)
{
    setAngle(field, degrees);
    return validate<AngleValidator>(field, range);
}

OrvelValidatorBase* setUpPercentageField(QLineEdit* field, double ratio, FieldRange range)
{
    setPercentage(field, ratio);
    return validate<PercentageValidator>(field, range);
}

QString lengthWithUnit(double centimeters)
{
    return OrvelLocale().formatLength(centimeters, OrvelLocale::WithUnit | OrvelLocale::Compact);
}

void setLength(QLineEdit* field, double centimeters)
{
    field->setText(OrvelLocale().formatLength(centimeters));
}

void setAngle(QLineEdit* field, double degrees)
{
    field->setText(OrvelLocale().formatAngle(degrees));
}

void setPercentage(QLineEdit* field, double ratio)
{
    field->setText(OrvelLocale().formatPercentage(ratio));
}

double lengthOf(const QLineEdit* field)
{
    return OrvelLocale().parseLength(field->text()).value;
}

double angleOf(const QLineEdit* field)
{
    return OrvelLocale().parseAngle(field->text()).value;
}

double percentageOf(const QLineEdit* field)
{
    return OrvelLocale().parsePercentage(field->text()).value;
}

void focusAndSelect(QLineEdit* field)
{
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
}

void setOkEnabled(QDialogButtonBox* buttons, bool enabled)
{
    // The box must have an OK button, since button() returns null for one it lacks.
    buttons->button(QDialogButtonBox::Ok)->setEnabled(enabled);
}

void setAvailable(QAbstractButton* option, bool available)
{
    option->setEnabled(available);
    // Making the option available again does not restore its check; it comes back unchecked.
    if (!available)
        option->setChecked(false);
}

} // namespace OrvelSystem
