// The first click of the tools that rework the grading of one point or path.
#pragma once

#include "garmentry/commands/grading/GradingManipulator.h"
#include "mainstay/DocumentView.h"

#include <memory>

namespace OrvelSystem {

/// A manipulator that is active on what lies at the position; null if nothing graded does.
inline std::shared_ptr<GradingManipulator> gradingSubjectAt(DocumentView* view, const QPoint& position)
{
    auto manipulator = std::make_shared<GradingManipulator>();
    return manipulator->activateSubject(*view->scene(), view->pick(position)) ? manipulator : nullptr;
}

} // namespace OrvelSystem
