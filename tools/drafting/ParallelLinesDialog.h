// Asks how many parallels to draw, how far apart, and what becomes of their ends, or whether the line itself is to
// move.
#pragma once

#include "garmentry/commands/drafting/ParallelLinesCommand.h"
#include "tools/framework/DialogFields.h"
#include "ui_ParallelLines.h"

namespace OrvelSystem {

class ParallelLinesDialog : public FormDialog<Ui::ParallelLines>
{
public:
    ParallelLinesDialog(bool isLoop, bool isMovable, bool startPermanent, bool isAlone, QWidget* parent);

    /// A box that is checked counts, even while it is disabled.
    ParallelLinesCommand::Param parameters() const;

private:
    void pair(QAbstractButton* button, QAbstractButton* other);
    void uncheckIf(bool condition, QAbstractButton* option);
    void updateEnabled();

    bool m_isLoop;
    bool m_mayMove;
};

} // namespace OrvelSystem
