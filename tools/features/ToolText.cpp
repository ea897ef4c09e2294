/*
 * Adds a text where the user clicks, and edits existing texts through ShapeInfoViewer with the
 * same dialog. The press validates the place, which gives the initial TextInfo, lets the dialog
 * change it, then turns it into one of two kinds of command. The gesture is stopped on each way
 * out once the place is validated, before any reason for failure is shown.
 */
#include "garmentry/commands/features/AddTextCommand.h"
#include "garmentry/info/ShapeInfoViewer.h"
#include "tools/features/TextDialog.h"
#include "tools/framework/DialogFields.h"
#include "tools/framework/PatternTool.h"

namespace OrvelSystem {
namespace {

bool showTextInfo(TextInfo& info, QWidget* parent)
{
    TextDialog dialog(info, parent);
    if (!confirmed(dialog))
        return false;
    // Written only after OK, so a cancelled dialog leaves the caller's info as it was.
    info.text = dialog.text();
    info.letterSize = dialog.letterSize();
    info.alignment = dialog.alignment();
    info.angle = dialog.angle();
    info.segmentAlign = dialog.segmentAlign();
    info.reverse = dialog.reverse();
    return true;
}

AddTextCommand* commandFor(const DocumentView& view, const TextInfo& info, Point2D position)
{
    // A text aligned with its segment is placed from the info alone and ignores the clicked
    // position. Unless the box is fully checked and there are pieces, the text goes to the clicked
    // position; a partially checked box counts as not aligned.
    if (!info.pieces.isEmpty() && info.segmentAlign == Qt::Checked)
        return AddTextCommand::create(view.document(), info);
    return AddTextCommand::create(view.document(), view.scene()->currentSelection(), position, info.text,
                                  info.letterSize, info.alignment, info.angle);
}

} // namespace

class ToolText : public PatternTool
{
    Q_DECLARE_TR_FUNCTIONS(ToolText)

public:
    using PatternTool::PatternTool;

    QString toolTip() const override { return tr("Text"); }
    void activeCursor(QCursor& cursor) const override { cursor = Qt::IBeamCursor; }

    void mousePressEvent(DocumentView* view, QMouseEvent* event) override
    {
        if (!acceptLeftPress(event))
            return;
        const Point2D position(view->mapToScene(event->pos()));
        Point2D anchor;
        TextInfo info =
            AddTextCommand::validateClick(view->scene()->currentSelection(), view->pick(event->pos()), &anchor);
        // The anchor is used only when the click fell on a segment; otherwise no pivot is shown.
        if (info.onSegment)
            createPivot(view->scene(), anchor);
        if (!showTextInfo(info, view)) {
            stop();
            return;
        }
        // The result is kept so that stop() can run before the hint is given.
        const bool added = pushAndShow(view, commandFor(*view, info, position));
        stop();
        if (!added)
            sayWhy(info.text.trimmed().isEmpty() ? tr("No text added: the text is empty")
                                                 : tr("No text added: it lies on no piece"));
    }
};

ORVEL_RUN_ONCE(ShapeInfoViewer::instance()->registerViewer<TextInfo>(showTextInfo));
ORVEL_REGISTER_TOOL(ToolText, "text", ":/images/tool_text.png");

} // namespace OrvelSystem
