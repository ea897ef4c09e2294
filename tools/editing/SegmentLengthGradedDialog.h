// A segment's length in every size. The dialog changes nothing itself: it hands each change, typed or pasted, to the
// modifier, and shows the lengths that come back.
#pragma once

#include "garmentry/commands/editing/SegmentLengthCommand.h"
#include "tools/framework/DialogFields.h"
#include "tools/framework/SizeTable.h"
#include "ui_SegmentLengthGraded.h"

namespace OrvelSystem {

class SegmentLengthGradedDialog : public FormDialog<Ui::SegmentLengthGraded>
{
public:
    /// Without a modifier, or without the medium size among its rows, the dialog only shows the lengths.
    SegmentLengthGradedDialog(const GradingNest& nest, const QList<double>& lengths,
                              SegmentLengthCommand::Modifier modify, QWidget* parent);

private:
    void allowChanges();
    void modifyItem(int row);
    void paste(int column, const SizeTable::Entries& entries);
    void modify(const SegmentLengthCommand::Param& param, int row);

    SegmentLengthCommand::Modifier m_modify;
    SizeTable m_table;
};

} // namespace OrvelSystem
