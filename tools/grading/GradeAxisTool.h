// The axis gesture for grading: its first point picks the subject, and only its direction counts.
#pragma once

#include "garmentry/scene/PatternSelection.h"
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

    /// Why a point or a segment without grading gives the tool nothing to do.
    virtual QString ungraded() const = 0;
    /// Why the command changes nothing, where it says nothing itself.
    virtual QString unchanged() const = 0;

    /// The command's own refusal, or else why it changes nothing.
    QString whyNothing(QUndoCommand* command, const QString& refusal) const
    {
        return command || !refusal.isEmpty() ? refusal : unchanged();
    }

private:
    bool takeSubject(DocumentView* view, const QPoint& position) override
    {
        m_manipulator = gradingSubjectAt(view, position);
        const Selection::Kind picked = PatternSelection::of(view->pick(position)).kind();
        m_whyNoSubject = !m_manipulator && (picked == Selection::Kind::Point || picked == Selection::Kind::Edge)
                             ? ungraded()
                             : QString();
        if (!m_whyNoSubject.isEmpty())
            say(InfoLevel::Notice, m_whyNoSubject);
        return m_manipulator != nullptr;
    }

    QString whyNoSubject() const override { return m_whyNoSubject; }

    void doInteractive(DocumentView* view, const QMouseEvent* event) override
    {
        const Point2D start = axisLine().start();
        setAxisEnd(hasShift(event) ? roundedDirection(view->scenePoint(event->pos()), start)
                                   : snappedPoint(view, event->pos(), start, Snap::kAll).point);
    }

    std::shared_ptr<GradingManipulator> m_manipulator;
    QString m_whyNoSubject;
};

} // namespace OrvelSystem
