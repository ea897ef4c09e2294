// Turns the grading of the point or path under the pivot. Nothing moves until the release.
#include "garmentry/commands/grading/GradeRotateCommand.h"
#include "garmentry/scene/PatternSelection.h"
#include "mainstay/OrvelLocale.h"
#include "tools/framework/DialogFields.h"
#include "tools/framework/RotationTool.h"
#include "tools/grading/GradingSubject.h"
#include "ui_RotateGrading.h"

namespace OrvelSystem {
namespace {

// Supplies the subject, the angle dialog and the command, while the base class runs the gesture
// around the pivot. The manipulator taken at the pivot is the one that doRotate() turns.
class ToolGradeRotate : public RotationTool
{
    Q_DECLARE_TR_FUNCTIONS(ToolGradeRotate)

public:
    explicit ToolGradeRotate(const QString& iconPath) : RotationTool("ToolGradeRotate", Snap::kAll, iconPath) {}

    QString toolTip() const override { return tr("Rotate Grading"); }

    void stop() override
    {
        m_manipulator.reset();
        RotationTool::stop();
    }

private:
    bool takeSubject(DocumentView* view, const QPoint& position) override
    {
        m_manipulator = gradingSubjectAt(view, position);
        const Selection::Kind picked = PatternSelection::of(view->pick(position)).kind();
        // Only a point or an edge without grading earns a notice; a click on anything else fails
        // silently.
        if (!m_manipulator && (picked == Selection::Kind::Point || picked == Selection::Kind::Edge))
            say(InfoLevel::Notice, tr("Nothing to turn: it has no grading"));
        return m_manipulator != nullptr;
    }

    Point2D snappedPointer(DocumentView* view, const QPoint& position) const override
    {
        return snappedPoint(view, position, pivot(), Snap::kAll).point;
    }

    Turn follow(Point2D /*pointer*/, double degrees) override
    {
        // The end is found by turning the base point, not by taking the pointer. It therefore
        // keeps its distance from the pivot: a base point 10 away stays 10 away, wherever the
        // pointer is.
        const Point2D end = basePoint().rotated(degrees, pivot());
        return {end, degrees, (end - pivot()).opening()};
    }

    std::optional<double> askAngle(DocumentView* view) override
    {
        FormDialog<Ui::RotateGrading> dialog(view);
        setUpAngleField(dialog.editAngle, 0.0);
        focusAndSelect(dialog.editAngle);
        // No value means cancelled, which differs from a confirmed angle of zero.
        if (!confirmed(dialog))
            return std::nullopt;
        // The fixed choices go before the field, so a typed 30 is ignored while 45 or 90 is
        // checked.
        return dialog.check45->isChecked() ? 45.0 : dialog.check90->isChecked() ? 90.0 : angleOf(dialog.editAngle);
    }

    QString doRotate(const Point2D& /*pivot*/, double degrees) override
    {
        QString refusal;
        // An empty text tells the caller that there is nothing to explain.
        if (push(scene(), GradeRotateCommand::create(scene()->document(), m_manipulator, degrees, &refusal)))
            return {};
        if (!refusal.isEmpty())
            return refusal;
        // Without a refusal from the command two causes remain: grading that looks the same after
        // the turn, such as after a full one, or no grading at all.
        return m_manipulator->hasGrading() ? tr("Nothing changed: the grading is the same turned by %1")
                                                 .arg(OrvelLocale().formatAngle(degrees, OrvelLocale::Compact))
                                           : tr("Nothing to turn: it has no grading");
    }

    std::shared_ptr<GradingManipulator> m_manipulator;
};

ORVEL_REGISTER_TOOL(ToolGradeRotate, "grrotate", ":/images/tool_grrotate.png");

} // namespace
} // namespace OrvelSystem
