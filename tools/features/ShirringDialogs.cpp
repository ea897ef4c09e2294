/*
 * Asks for the new length of a shirring's sides, or for the measure to add to digitized ones. Each
 * dialog keeps a list of Side records, which point to the widgets of one side: show fills them,
 * and param or added computes the result from whichever entry is chosen. Side A is put in first
 * and side B, if the form has one, after it; the results are read in that order.
 */
#include "tools/features/ShirringDialogs.h"

#include "mainstay/OrvelLocale.h"
#include "tools/framework/DialogFields.h"
#include "ui_Shirring.h"
#include "ui_Shirring2.h"
#include "ui_ShirringDigitized.h"
#include "ui_ShirringDigitized2.h"

namespace OrvelSystem {
namespace {

/// As a ratio, like every percentage.
constexpr FieldRange kDigitizedRatios{0.0, 100.0};

/// Sums are done with the length that the user sees.
double shownLength(const QLabel* label)
{
    // Reads the label back, so a result agrees with the figure on screen even where the display
    // has rounded it.
    return OrvelLocale().parseLength(label->text()).value;
}

} // namespace

void ShirringDialog::Side::show(const ShirringInfo::Param& param) const
{
    length->setText(lengthWithUnit(param.length));
    added->setText(lengthWithUnit(param.added));
    setUpLengthField(value, param.length, kNotNegative);
    // Adding 0 and taking a ratio of 1 both leave the length as it is, so switching to either
    // entry changes nothing until the user types.
    setUpLengthField(add, 0.0);
    setUpPercentageField(percent, 1.0);
    (param.smoothing == ShirringInfo::Tangents ? tangents : bestFit)->setChecked(true);
    checkValue->setChecked(true);
}

ShirringInfo::Param ShirringDialog::Side::param() const
{
    // From a shown length of 20, a value of 25, an addition of 5 and a ratio of 1.25 all give 25.
    const double newLength = checkValue->isChecked() ? lengthOf(value)
                             : checkAdd->isChecked() ? shownLength(length) + lengthOf(add)
                                                     : shownLength(length) * percentageOf(percent);
    return {newLength, 0.0, tangents->isChecked() ? ShirringInfo::Tangents : ShirringInfo::BestFit};
}

// Works for both forms because the widgets of side A have the same names in each.
template <typename Form>
void ShirringDialog::setUpWithSideA(Form& form, const ShirringInfo::Param& sideA, bool readOnly)
{
    form.setupUi(this);
    // The order must be that of the members of Side. Neighbours of the same type, such as the two
    // labels, could be swapped without an error from the compiler.
    m_sides.push_back({form.labelLength, form.labelAdded, form.checkValue, form.editValue, form.checkAdd, form.editAdd,
                       form.editPercent, form.checkTangents, form.checkBestFit});
    m_sides.back().show(sideA);
    setOkEnabled(form.buttonBox, !readOnly);
    focusAndSelect(form.editValue);
}

ShirringDialog::ShirringDialog(const ShirringInfo::Param& sideA, bool readOnly, QWidget* parent) : OrvelDialog(parent)
{
    Ui_Shirring form;
    setUpWithSideA(form, sideA, readOnly);
}

ShirringDialog::ShirringDialog(const ShirringInfo::Param& sideA, const ShirringInfo::Param& sideB, bool readOnly,
                               QWidget* parent)
    : OrvelDialog(parent)
{
    Ui_Shirring2 form;
    // Must come first: it runs setupUi, and until then the form's pointers for side B are not set.
    setUpWithSideA(form, sideA, readOnly);
    m_sides.push_back({form.labelLength_2, form.labelAdded_2, form.checkValue_2, form.editValue_2, form.checkAdd_2,
                       form.editAdd_2, form.editPercent_2, form.checkTangents_2, form.checkBestFit_2});
    m_sides.back().show(sideB);
}

std::pair<ShirringInfo::Param, ShirringInfo::Param> ShirringDialog::parameters() const
{
    // With one side, front and back are the same record, so the size has to be tested before side
    // B is read.
    return {m_sides.front().param(), m_sides.size() > 1 ? m_sides.back().param() : ShirringInfo::Param()};
}

void ShirringDigitizedDialog::Side::show(double actual) const
{
    length->setText(lengthWithUnit(actual));
    // The measure to add may not exceed the actual length of the side.
    setUpLengthField(value, 0.0, {0.0, actual});
    setUpPercentageField(percent, 0.0, kDigitizedRatios);
}

double ShirringDigitizedDialog::Side::added() const
{
    // On a shown length of 20, a ratio of 0.1 adds 2.
    return checkValue->isChecked() ? lengthOf(value) : shownLength(length) * percentageOf(percent);
}

template <typename Form>
void ShirringDigitizedDialog::setUpWithSideA(Form& form, double actualA)
{
    form.setupUi(this);
    m_sides.push_back({form.labelLength, form.checkValue, form.editValue, form.editPercent});
    m_sides.back().show(actualA);
    focusAndSelect(form.editValue);
}

ShirringDigitizedDialog::ShirringDigitizedDialog(double actualA, QWidget* parent) : OrvelDialog(parent)
{
    Ui_ShirringDigitized form;
    setUpWithSideA(form, actualA);
}

ShirringDigitizedDialog::ShirringDigitizedDialog(double actualA, double actualB, QWidget* parent) : OrvelDialog(parent)
{
    Ui_ShirringDigitized2 form;
    setUpWithSideA(form, actualA);
    m_sides.push_back({form.labelLength_2, form.checkValue_2, form.editValue_2, form.editPercent_2});
    m_sides.back().show(actualB);
}

std::pair<double, double> ShirringDigitizedDialog::addedValues() const
{
    return {m_sides.front().added(), m_sides.size() > 1 ? m_sides.back().added() : 0.0};
}

} // namespace OrvelSystem
