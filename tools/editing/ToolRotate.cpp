// Turns the selection about a pivot, showing it live.
#include "garmentry/commands/InteractiveTransformer.h"
#include "tools/framework/DialogFields.h"
#include "tools/framework/RotationTool.h"
#include "ui_Rotation.h"

namespace OrvelSystem {
namespace {

// The preview and the final command both go through turnTo(): follow() keeps one transformer alive
// across mouse moves, while doRotate() starts a fresh one and ends it to get the command.
class ToolRotate : public RotationTool
{
    Q_DECLARE_TR_FUNCTIONS(ToolRotate)

public:
    explicit ToolRotate(const QString& iconPath) : RotationTool("ToolRotate", Snap::kAllButGrid, iconPath) {}

    QString toolTip() const override { return tr("Rotation"); }

    void stop() override
    {
        // Dropping the transformer here makes the next turnTo() begin again with its own pivot.
        m_transformer.reset();
        RotationTool::stop();
    }

private:
    Point2D snappedPointer(DocumentView* view, const QPoint& position) const override
    {
        const Point2D point = snappedPoint(view, position, Snap::kAllButGrid).point;
        // The extra rounding needs a pivot and a base point, so it applies only while turning;
        // before that the snapped point is used as it is.
        return turning() ? roundedToGridChord(point, pivot(), basePoint()) : point;
    }

    Turn follow(Point2D pointer, double degrees) override
    {
        // On the pivot itself the mouse has no direction, so the selection waits where it is.
        if (!pointer.equals(pivot()))
            turnTo(pivot(), degrees);
        // The last value is the straight distance from the base point, not the arc: a quarter turn
        // at radius 10 gives about 14.14.
        return {pointer, withoutNoise(degrees), withoutNoise(pointer.distance(basePoint()))};
    }

    std::optional<double> askAngle(DocumentView* view) override
    {
        FormDialog<Ui::Rotation> dialog(view);
        setUpAngleField(dialog.editAngle, 0.0);
        focusAndSelect(dialog.editAngle);
        return confirmed(dialog) ? std::optional(angleOf(dialog.editAngle)) : std::nullopt;
    }

    QString doRotate(const Point2D& pivot, double degrees) override
    {
        // turnTo() ignores its pivot once a transformer exists, so one left from the preview would
        // turn about the old point.
        m_transformer.reset();
        turnTo(pivot, degrees);
        QString refusal;
        push(scene(), m_transformer->end(&refusal));
        return refusal;
    }

    void turnTo(Point2D pivot, double degrees)
    {
        if (!m_transformer) {
            m_transformer.emplace(*scene(), nullptr);
            m_transformer->beginRotation(pivot);
        }
        // The angle travels as the first coordinate of the offset; the second stays zero.
        m_transformer->setOffset({degrees, 0.0});
    }

    std::optional<InteractiveTransformer> m_transformer;
};

ORVEL_REGISTER_TOOL(ToolRotate, "rotate", ":/images/tool_rotate.png");

} // namespace
} // namespace OrvelSystem
