// Shows the lengths of two seams that have been walked against each other, and takes the lengths they should have.
#pragma once

#include "tools/editing/MoveOptions.h"
#include "tools/framework/DialogFields.h"
#include "tools/framework/SizeTable.h"
#include "ui_PieceWalking.h"

namespace OrvelSystem {

class PieceWalkingDialog : public FormDialog<Ui::PieceWalking>
{
public:
    /// One length for each size of the nest, or a single one for its medium size.
    struct Seam {
        QList<double> lengths;
        bool fixed = false;
    };

    PieceWalkingDialog(const GradingNest& nest, Seam a, Seam b, QWidget* parent);
    ~PieceWalkingDialog() override;

    /// The options only: the length to add differs from seam to seam.
    SegmentLengthCommand::Param param() const { return m_options.param(); }
    bool keepPiecePosition() const { return checkKeepOriginal->isChecked(); }
    QList<double> adjustedLengthA() const { return m_a.lengths; }
    QList<double> adjustedLengthB() const { return m_b.lengths; }

private:
    void spreadEdit(int row, int column);
    /// Refuses a value that would leave a seam no length.
    bool updateValue(int row, int column, double value);
    void showRow(int row);

    Seam m_a;
    Seam m_b;
    SizeTable m_table;
    MoveOptions m_options{*this};
};

} // namespace OrvelSystem
