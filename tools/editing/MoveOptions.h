// The four check boxes that say which points a change of length may move. Two forms have them, under the same names.
#pragma once

#include "garmentry/commands/editing/SegmentLengthCommand.h"

#include <QCheckBox>

#include <array>

namespace OrvelSystem {

class MoveOptions
{
public:
    template <typename Form>
    explicit MoveOptions(const Form& form)
        : m_keepExtremes(form.checkNoMoveExtreme), m_endPointOnly(form.checkEndPointOnly), m_xOnly(form.checkXOnly),
          m_yOnly(form.checkYOnly)
    {}

    std::array<QCheckBox*, 4> boxes() const { return {m_keepExtremes, m_endPointOnly, m_xOnly, m_yOnly}; }

    /// Disables the boxes that contradict those checked, or a change given as distances on the axes.
    /// A disabled box keeps its state.
    void updateChecksState(bool onAxes) const;

    /// A change of nothing along the segment, with these options.
    SegmentLengthCommand::Param param() const;

private:
    QCheckBox* m_keepExtremes;
    QCheckBox* m_endPointOnly;
    QCheckBox* m_xOnly;
    QCheckBox* m_yOnly;
};

} // namespace OrvelSystem
