// Reads the radio buttons "In X and Y", "In X" and "In Y" that several grading forms share.
#pragma once

#include "garmentry/commands/grading/GradingAxis.h"

namespace OrvelSystem {

template <typename Form>
GradingAxis chosenAxis(const Form& form)
{
    return form.checkX->isChecked() ? GradingAxis::X : form.checkY->isChecked() ? GradingAxis::Y : GradingAxis::XAndY;
}

} // namespace OrvelSystem
