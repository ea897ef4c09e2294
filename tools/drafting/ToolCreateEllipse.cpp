// Draws an ellipse or a circle from its centre, or with Control from a corner of its box.
#include "garmentry/commands/drafting/ShapeCommands.h"
#include "tools/drafting/BoxTool.h"
#include "tools/framework/DialogFields.h"
#include "ui_CreateCircle.h"
#include "ui_CreateEllipse.h"

#include <numbers>

namespace OrvelSystem {
namespace {

/// The eight curves of a drawn circle run slightly outside the true one, so its radius is taken this much shorter.
constexpr double kDrawnCircleFactor = 0.998634914;

// Starts from the size that was passed in, with height and width as full axes unless the user
// checks the half option. The caller reads the result only after the dialog is confirmed.
class CreateEllipseDialog : public FormDialog<Ui::CreateEllipse>
{
public:
    CreateEllipseDialog(const Size2D& size, QWidget* parent) : FormDialog(parent)
    {
        setUpLengthField(editHeight, size.height, kNotNegative);
        setUpLengthField(editWidth, size.width, kNotNegative);
        setUpAngleField(editAngle, 0.0);
        focusAndSelect(editHeight);
        excludeWhileChecked(checkInternal, checkPieces);
    }

    /// The full axes.
    Size2D inputRectSize() const
    {
        // With the half option the fields hold half axes, so a typed width of 30 gives a full axis
        // of 60. Callers need not know which way it was typed.
        const double factor = checkHalf->isChecked() ? 2.0 : 1.0;
        return {lengthOf(editWidth) * factor, lengthOf(editHeight) * factor};
    }
    double inputAngle() const { return angleOf(editAngle); }
};

class CreateCircleDialog : public FormDialog<Ui::CreateCircle>
{
public:
    // Only the radius is filled in from the caller; the diameter and the circumference start at 0
    // and are not kept in step with it.
    CreateCircleDialog(double radius, QWidget* parent) : FormDialog(parent)
    {
        setUpLengthField(editRadius, radius, kNotNegative);
        setUpLengthField(editDiameter, 0.0, kNotNegative);
        setUpLengthField(editCircumference, 0.0, kNotNegative);
        focusAndSelect(editRadius);
        excludeWhileChecked(checkInternal, checkPieces);
    }

    // Reads just the field whose button is checked, with the circumference as the remaining case.
    // A circumference of 100 gives about 15.894 instead of 15.915, because only this case applies
    // the factor for the drawn curves; a typed radius or diameter is taken as it is.
    double inputRadius() const
    {
        if (checkRadius->isChecked())
            return lengthOf(editRadius);
        if (checkDiameter->isChecked())
            return lengthOf(editDiameter) / 2.0;
        return lengthOf(editCircumference) * kDrawnCircleFactor / (2.0 * std::numbers::pi);
    }
};

// Serves as two tools, told apart by m_circle, which is fixed at construction. BoxTool supplies
// the box or the measures; the overrides here decide how the box is laid out, what is shown and
// which command is made.
class ToolCreateEllipse : public BoxTool
{
    Q_DECLARE_TR_FUNCTIONS(ToolCreateEllipse)

public:
    ToolCreateEllipse(bool circle, const QString& iconPath) : BoxTool(iconPath), m_circle(circle) {}

    QString toolTip() const override { return m_circle ? tr("Circle") : tr("Ellipse"); }

private:
    bool isCentred(bool controlHeld) const override { return !controlHeld; }
    // A square box is what lets showSize() and drawByMeasures() take the radius of a circle from
    // the width alone.
    bool alwaysSquare() const override { return m_circle; }

    QString hint() const override
    {
        if (m_circle)
            return tr("Use %1 key to control circle's position").arg(keyToString(Qt::ControlModifier));
        return tr("Use %1 and/or %2 key to control ellipse's position and shape")
            .arg(keyToString(Qt::ControlModifier), keyToString(Qt::ShiftModifier));
    }

    QPainterPath shapeIn(const QRectF& box) const override
    {
        QPainterPath shape;
        shape.addEllipse(box);
        return shape;
    }

    void showSize(Size2D size) const override
    {
        if (m_circle)
            showLength(InfoField::Radius, size.width / 2.0);
        else
            BoxTool::showSize(size);
    }

    void draw(DocumentView* view, const Rectangle& box, Point2D drawnFrom) override
    {
        // The command takes half axes, hence the halved width and height. A dragged shape is not
        // rotated, and both options that the dialogs offer are off.
        pushAndShow(view, CreateEllipseCommand::create(view->document(), box.center(), box.width() / 2.0,
                                                       box.height() / 2.0, 0.0, false, false, drawnFrom));
    }

    QString drawByMeasures(DocumentView* view, Point2D centre, Size2D size) override
    {
        // Generic because the two dialogs share no base with these check boxes, only their names.
        // It expects full axes and halves them for the command.
        const auto drawAsAsked = [&](const auto& dialog, Size2D axes, double angle) {
            const bool internal = dialog.checkInternal->isChecked();
            // A piece is looked for only if the shape is to be internal. A refusal returns before
            // anything is pushed, so the document stays as it was.
            if (QString refusal = internal ? findPieceToDrawIn(view, centre) : QString(); !refusal.isEmpty())
                return refusal;
            pushAndShow(view,
                        CreateEllipseCommand::create(view->document(), centre, axes.width / 2.0, axes.height / 2.0,
                                                     angle, dialog.checkPieces->isChecked(), internal));
            // Spelled out as a QString, because the return type is deduced and must match that of
            // the refusal above.
            return QString();
        };
        if (m_circle) {
            // The radius is doubled to fit the full axes that drawAsAsked() expects: a radius of 5
            // goes in as 10 by 10 and reaches the command as 5 again.
            if (CreateCircleDialog dialog(size.width / 2.0, view); confirmed(dialog))
                return drawAsAsked(dialog, {2.0 * dialog.inputRadius(), 2.0 * dialog.inputRadius()}, 0.0);
        } else if (CreateEllipseDialog dialog(size, view); confirmed(dialog)) {
            return drawAsAsked(dialog, dialog.inputRectSize(), dialog.inputAngle());
        }
        // Cancelling is no refusal, so the result is empty, as after a successful drawing.
        return {};
    }

    bool m_circle;
};

// The last argument becomes m_circle and is the only difference in behaviour between the two
// tools.
ORVEL_REGISTER_TOOL(ToolCreateEllipse, "ellipse", ":/images/tool_ellipse.png", false);
ORVEL_REGISTER_TOOL(ToolCreateEllipse, "circle", ":/images/tool_circle.png", true);

} // namespace
} // namespace OrvelSystem
