// Line edits that hold a length, an angle or a percentage, in the user's locale and unit.
#pragma once

#include "mainstay/OrvelDialog.h"
#include "mainstay/OrvelValidatorBase.h"

#include <limits>

class QAbstractButton;
class QDialogButtonBox;
class QLineEdit;

namespace OrvelSystem {

/// What OK accepts in a field.
struct FieldRange {
    double minimum = std::numeric_limits<int>::min();
    double maximum = std::numeric_limits<int>::max();
};

inline constexpr FieldRange kAnyValue{};
inline constexpr FieldRange kNotNegative{.minimum = 0.0};
inline constexpr FieldRange kPositive{.minimum = OrvelValidatorBase::kTinyNonNull};
inline constexpr FieldRange kFullTurn{-360.0, 360.0};

/// Each shows the value and gives the field a validator of its own, which refuses an empty text. A length field also
/// shows the symbol of the user's unit.
OrvelValidatorBase* setUpLengthField(QLineEdit* field, double centimeters, FieldRange range = kAnyValue);
OrvelValidatorBase* setUpAngleField(QLineEdit* field, double degrees, FieldRange range = kFullTurn);
OrvelValidatorBase* setUpPercentageField(QLineEdit* field, double ratio, FieldRange range = kNotNegative);

/// For a label: the length in the user's unit, followed by the unit's symbol.
QString lengthWithUnit(double centimeters);

void setLength(QLineEdit* field, double centimeters);
void setAngle(QLineEdit* field, double degrees);
void setPercentage(QLineEdit* field, double ratio);

/// Each gives 0 for a text that does not parse.
double lengthOf(const QLineEdit* field);
double angleOf(const QLineEdit* field);
double percentageOf(const QLineEdit* field);

/// Makes the field the one that the first keystroke replaces.
void focusAndSelect(QLineEdit* field);

void setOkEnabled(QDialogButtonBox* buttons, bool enabled);

/// An option that does not apply is also unchecked.
void setAvailable(QAbstractButton* option, bool available);

/// A dialog whose form's widgets are its members: `FormDialog<Ui::Rotation> dialog(view); dialog.editAngle...`.
template <typename Form>
class FormDialog : public OrvelDialog, public Form
{
public:
    explicit FormDialog(QWidget* parent) : OrvelDialog(parent) { this->setupUi(this); }
};

/// Runs the dialog modally; true for OK.
inline bool confirmed(QDialog& dialog)
{
    return dialog.exec() == QDialog::Accepted;
}

} // namespace OrvelSystem
