/*
 * Changes the shape of seam corners, either by a click with the tool or through ShapeInfoViewer.
 * Both paths place labels beside the corner along its two tangents, so that the user can tell the
 * sides apart while the dialog is open. The viewer may cover several corners at once and has a
 * separate dialog for end corners; the tool works on the one corner picked.
 */
#include "garmentry/commands/features/SeamCornerCommand.h"
#include "garmentry/info/ShapeInfoViewer.h"
#include "mainstay/Output.h"
#include "tools/features/SeamCornerDialogs.h"
#include "tools/framework/DialogFields.h"
#include "tools/framework/PatternTool.h"

namespace OrvelSystem {
namespace {

constexpr double kLabelPixels = 20.0;

// The tangent is normalized, so its length has no effect on the gap. At scale 4 the label stands
// 20 / 4 = 5 scene units from the corner, which is 20 pixels on screen.
Point2D labelPlace(const DocumentView& view, Point2D corner, Point2D tangent)
{
    return corner + tangent.normalized() * (kLabelPixels / view.getScale().x);
}

bool confirmedWithSides(QDialog& dialog, DocumentView* view, const SeamCornerInfo& info)
{
    // Without a view there is nowhere to draw the numbers, but the dialog can still be used.
    if (!view) {
        DefaultLogger(LogLevel::Error) << "DocumentView is expected as parent";
        return confirmed(dialog);
    }
    QList<std::pair<Point2D, int>> labels;
    // Each corner adds a 1 and a 2, so three corners give six labels and the same number marks the
    // same side at all of them.
    for (const auto& [corner, tangent1, tangent2] : info.corners)
        labels.append({{labelPlace(*view, corner, tangent1), 1}, {labelPlace(*view, corner, tangent2), 2}});
    return ToolBase::numberAndExec(view, labels, true, dialog) == QDialog::Accepted;
}

bool showSeamCornerInfo(SeamCornerInfo& info, QWidget* parent)
{
    // An end corner has only its type to choose: the distance in the info is left untouched.
    if (info.endCorner) {
        SeamEndCornerDialog dialog(info.types, info.readOnly, parent);
        if (!confirmed(dialog))
            return false;
        info.types = {dialog.cornerType()};
        return true;
    }

    // A negative distance is handed over as a null pointer, not as a value: -1 gives null, while 0
    // is a real distance and is passed on.
    SeamCornerDialog dialog(info.types, info.distance >= 0.0 ? &info.distance : nullptr, info.readOnly, parent);
    if (!confirmedWithSides(dialog, qobject_cast<DocumentView*>(parent), info))
        return false;
    // The one type chosen replaces all those the info held, even if they differed.
    info.types = {dialog.cornerType()};
    info.distance = dialog.cutDistance();
    return true;
}

} // namespace

class ToolSeamCorner : public PatternTool
{
    Q_DECLARE_TR_FUNCTIONS(ToolSeamCorner)

public:
    using PatternTool::PatternTool;

    QString toolTip() const override { return tr("Seam Corner"); }

    void mousePressEvent(DocumentView* view, QMouseEvent* event) override
    {
        if (!acceptLeftPress(event))
            return;
        const auto pick = view->pick(event->pos());
        CornerType::Type type = CornerType::Standard;
        double distance = 0.0;
        // Also fills in the type and distance with which the dialog opens.
        if (!SeamCornerCommand::isValidClick(pick, type, distance))
            return;

        const auto [tangent1, tangent2] = SeamCornerCommand::getSewingTangents(pick);
        const Point2D corner = snappedPoint(view, event->pos()).point;
        const QList<Point2D> labels{labelPlace(*view, corner, tangent1), labelPlace(*view, corner, tangent2)};
        SeamCornerDialog dialog(type, distance, view);
        if (numberAndExec(view, labels, true, dialog) != QDialog::Accepted)
            return;
        QString refusal;
        push(view,
             SeamCornerCommand::create(view->document(), pick, dialog.cornerType(), dialog.cutDistance(), &refusal));
        sayWhy(refusal);
    }
};

ORVEL_RUN_ONCE(ShapeInfoViewer::instance()->registerViewer<SeamCornerInfo>(showSeamCornerInfo));
ORVEL_REGISTER_TOOL(ToolSeamCorner, "scorner", ":/images/tool_seamcorner.png");

} // namespace OrvelSystem
