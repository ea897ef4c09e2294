// The new length of each side of a shirring, and the measure to add to each side of a digitized one. Both dialogs have
// a form for one side and a form for two.
#pragma once

#include "garmentry/commands/features/Shirring.h"
#include "mainstay/OrvelDialog.h"

#include <utility>
#include <vector>

class QLabel;
class QLineEdit;
class QRadioButton;

namespace OrvelSystem {

class ShirringDialog : public OrvelDialog
{
    Q_OBJECT

public:
    ShirringDialog(const ShirringInfo::Param& sideA, bool readOnly, QWidget* parent);
    ShirringDialog(const ShirringInfo::Param& sideA, const ShirringInfo::Param& sideB, bool readOnly, QWidget* parent);

    /// For sides A and B. Their added measures are 0, and so is all of a side that the form does not have.
    std::pair<ShirringInfo::Param, ShirringInfo::Param> parameters() const;

private:
    struct Side {
        QLabel* length;
        QLabel* added;
        QRadioButton* checkValue;
        QLineEdit* value;
        QRadioButton* checkAdd;
        QLineEdit* add;
        QLineEdit* percent;
        QRadioButton* tangents;
        QRadioButton* bestFit;

        void show(const ShirringInfo::Param& param) const;
        ShirringInfo::Param param() const;
    };

    template <typename Form>
    void setUpWithSideA(Form& form, const ShirringInfo::Param& sideA, bool readOnly);

    std::vector<Side> m_sides;
};

class ShirringDigitizedDialog : public OrvelDialog
{
    Q_OBJECT

public:
    ShirringDigitizedDialog(double actualA, QWidget* parent);
    ShirringDigitizedDialog(double actualA, double actualB, QWidget* parent);

    /// For sides A and B; 0 for a side that the form does not have.
    std::pair<double, double> addedValues() const;

private:
    struct Side {
        QLabel* length;
        QRadioButton* checkValue;
        QLineEdit* value;
        QLineEdit* percent;

        void show(double actual) const;
        double added() const;
    };

    template <typename Form>
    void setUpWithSideA(Form& form, double actualA);

    std::vector<Side> m_sides;
};

} // namespace OrvelSystem
