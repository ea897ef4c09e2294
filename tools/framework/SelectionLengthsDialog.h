// Lists a length in every size, with its differences and steps, for reading and copying.
#pragma once

#include "tools/framework/DialogFields.h"
#include "tools/framework/SizeTable.h"
#include "ui_GradedSelectionLengths.h"

namespace OrvelSystem {

class SelectionLengthsDialog : public FormDialog<Ui::GradedSelectionLengths>
{
public:
    SelectionLengthsDialog(const GradingNest& nest, const QList<double>& lengths, QWidget* parent);

private:
    enum Column { LengthColumn = SizeTable::FirstLengthColumn, DifferenceColumn, StepColumn };

    void updateCopyButton();
    void copySelection() const;

    SizeTable m_sizes;
};

} // namespace OrvelSystem
