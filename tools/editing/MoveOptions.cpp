/*
 * Works out which of the four options can still be chosen beside those already checked, and reads
 * them into the command's parameters.
 */
#include "tools/editing/MoveOptions.h"

namespace OrvelSystem {

void MoveOptions::updateChecksState(bool onAxes) const
{
    // Unchecked before the state is read, so that it no longer counts against the end point box
    // below.
    if (onAxes)
        m_keepExtremes->setChecked(false);
    const SegmentLengthCommand::Param chosen = param();
    m_keepExtremes->setEnabled(!onAxes && !chosen.endPointOnly && !chosen.xOnly && !chosen.yOnly);
    m_endPointOnly->setEnabled(!chosen.keepExtremes);
    m_xOnly->setEnabled(!onAxes && !chosen.keepExtremes && !chosen.yOnly);
    m_yOnly->setEnabled(!onAxes && !chosen.keepExtremes && !chosen.xOnly);
}

SegmentLengthCommand::Param MoveOptions::param() const
{
    return {.xOnly = m_xOnly->isChecked(),
            .yOnly = m_yOnly->isChecked(),
            .keepExtremes = m_keepExtremes->isChecked(),
            .endPointOnly = m_endPointOnly->isChecked()};
}

} // namespace OrvelSystem
