// Asks how the length of one segment is to change: to a length, by a measure, by a percentage, or along the axes.
#pragma once

#include "tools/editing/MoveOptions.h"
#include "tools/framework/DialogFields.h"
#include "ui_SegmentLength.h"

namespace OrvelSystem {

class SegmentLengthDialog : public FormDialog<Ui::SegmentLength>
{
public:
    SegmentLengthDialog(bool readOnly, double actualLength, QWidget* parent);

    SegmentLengthCommand::Param param() const;

private:
    void updateChecksState() { m_options.updateChecksState(checkDistanceAxis->isChecked()); }

    double m_actualLength;
    MoveOptions m_options{*this};
};

} // namespace OrvelSystem
