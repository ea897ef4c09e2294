// Asks how much of a dart is to be moved: a percentage of its width, or a length.
#pragma once

#include "tools/framework/DialogFields.h"

#include <algorithm>

namespace OrvelSystem {

template <class Form>
class DartShareDialog : public FormDialog<Form>
{
public:
    DartShareDialog(double dartWidth, QWidget* parent)
        : FormDialog<Form>(parent), m_dartWidth(dartWidth),
          m_percentValidator(setUpPercentageField(this->editPercent, 0.0, {0.0, 1.0})),
          m_valueValidator(setUpLengthField(this->editValue, 0.0, {0.0, kLongestValue}))
    {
        focusAndSelect(this->editPercent);
    }

    bool isFraction() const { return this->checkPercent->isChecked(); }
    /// No more than the whole dart.
    double value() const
    {
        return isFraction() ? percentageOf(this->editPercent) : std::min(lengthOf(this->editValue), m_dartWidth);
    }

protected:
    QWidget* doValidateInputs(QString& message) override
    {
        m_percentValidator->allowEmpty = !isFraction();
        m_valueValidator->allowEmpty = isFraction();
        return OrvelDialog::doValidateInputs(message);
    }

private:
    static constexpr double kLongestValue = 100.0;

    double m_dartWidth;
    OrvelValidatorBase* m_percentValidator;
    OrvelValidatorBase* m_valueValidator;
};

} // namespace OrvelSystem
