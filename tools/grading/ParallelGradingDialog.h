// Asks how far each size is to lie from the medium size, and which sizes take part.
#pragma once

#include "tools/framework/DialogFields.h"
#include "tools/framework/SizeTable.h"
#include "ui_ParallelGrading.h"

#include <QMap>

namespace OrvelSystem {

class ParallelGradingDialog : public FormDialog<Ui::ParallelGrading>
{
    Q_DECLARE_TR_FUNCTIONS(OrvelSystem::ParallelGradingDialog)

public:
    ParallelGradingDialog(const GradingNest& nest, QWidget* parent);

    /// Of the checked sizes only.
    QMap<SizeNumber, double> distances() const;
    bool calculateExtremities() const { return checkCalculate->isChecked(); }

private:
    enum Column { DistanceColumn = SizeTable::FirstLengthColumn, StepColumn };

    void setUpRow(int row);
    void showSteps(bool steps);
    QTableWidgetItem* sizeCell(int row) const { return tableDistance->item(row, SizeTable::SizeColumn); }
    bool selectionHasUnchecked() const;
    void updateCheckButton();
    void checkOrUncheckSelection();

    SizeTable m_sizes;
};

} // namespace OrvelSystem
