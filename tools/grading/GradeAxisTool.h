// The axis gesture for grading: its first point picks the subject, and only its direction counts.
#pragma once

#include "tools/framework/AxisTool.h"
#include "tools/grading/GradingSubject.h"

namespace OrvelSystem {

class GradeAxisTool : public AxisTool
{
public:
    void stop() override
    {
        m_manipulator.reset();
        AxisTool::stop();
    }

protected:
    GradeAxisTool(const char* context, const QString& iconPath) : AxisTool(context, Snap::kAll, iconPath) {}

    const std::shared_ptr<GradingManipulator>& manipulator() const { return m_manipulator; }

private:
    bool takeSubject(DocumentView* view, const QPoint& position) override
    {
        m_manipulator = gradingSubjectAt(view, position);
        return m_manipulator != nullptr;
    }

    void doInteractive(DocumentView* view, const QMouseEvent* event) override
    {
        const Point2D start = axisLine().start();
        setAxisEnd(hasShift(event) ? roundedDirection(view->scenePoint(event->pos()), start)
                                   : snappedPoint(view, event->pos(), start, Snap::kAll).point);
    }

    std::shared_ptr<GradingManipulator> m_manipulator;
};

} // namespace OrvelSystem
