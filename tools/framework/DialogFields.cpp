#include "tools/framework/DialogFields.h"

#include "mainstay/OrvelValidator.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>

namespace OrvelSystem {
namespace {

template <typename Validator>
OrvelValidatorBase* validate(QLineEdit* field, FieldRange range)
{
    auto* validator = new Validator(field, range.minimum, range.maximum);
    field->setValidator(validator);
    return validator;
}

} // namespace

OrvelValidatorBase* setUpLengthField(QLineEdit* field, double centimeters, FieldRange range)
{
    setLength(field, centimeters);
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
    buttons->button(QDialogButtonBox::Ok)->setEnabled(enabled);
}

void setAvailable(QAbstractButton* option, bool available)
{
    option->setEnabled(available);
    if (!available)
        option->setChecked(false);
}

} // namespace OrvelSystem
