// The key frames that roll one piece along a seam of another, as a pattern maker walks two paper pieces edge to edge.
#pragma once

#include "garmentry/commands/editing/SegmentLengthCommand.h"
#include "tools/editing/ItemWithProperty.h"

#include <QAnimationGroup>
#include <QList>

#include <memory>
#include <optional>

namespace OrvelSystem {

class Walk
{
public:
    /// As far as the shorter seam goes. Nothing when the seams are too short to be matched.
    static std::optional<Walk> along(const std::shared_ptr<Selection>& seamA, const std::shared_ptr<Selection>& seamB);

    /// Gives the group its animations: the walker keeps seam B on seam A, and the tracer shows where they touch.
    void animate(QAnimationGroup& group, ItemWithProperty& walker, ItemWithProperty& tracer) const;

private:
    using Samples = QList<SegmentLengthCommand::Sample>;

    Samples m_a;
    Samples m_b;
};

} // namespace OrvelSystem
