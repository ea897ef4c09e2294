// Gives the clicked segment another direction; with Alt, slashes the piece along the clicked line and spreads it.
#include "garmentry/commands/editing/SegmentAngleCommand.h"
#include "garmentry/commands/editing/SlashAndSpreadCommand.h"
#include "mainstay/OrvelLocale.h"
#include "mainstay/Output.h"
#include "tools/editing/SnappedPick.h"
#include "tools/framework/DialogFields.h"
#include "tools/framework/PatternTool.h"
#include "ui_SegmentAngle.h"
#include "ui_SlashSpread.h"

#include <cmath>

namespace OrvelSystem {
namespace {

/// Roughly what a half turn can open, in whole centimetres.
FieldRange openingRange(double length)
{
    return {std::trunc(-2.0 * length) - 1.0, std::trunc(2.0 * length) - 1.0};
}

using SlashSpreadDialog = FormDialog<Ui::SlashSpread>;

// Offers two ways to state one turn, a new direction or the opening between the old and new
// position of the segment's end. The caller sees neither and reads rotation().
class SegmentAngleDialog : public FormDialog<Ui::SegmentAngle>
{
public:
    SegmentAngleDialog(Point2D segment, bool readOnly, QWidget* parent) : FormDialog(parent), m_segment(segment)
    {
        labelActualAngle->setText(OrvelLocale().formatAngle(segment.angle()));
        setUpAngleField(editAngle, segment.angle());
        // The angle starts at the present direction and the opening at zero, so confirming
        // untouched fields asks for no turn beyond display rounding.
        setUpLengthField(editOpening, 0.0, openingRange(segment.module()));
        focusAndSelect(editAngle);
        setOkEnabled(buttonBox, !readOnly);
    }

    /// In degrees. No number for an opening that not even a half turn gives: the command declines that.
    double rotation() const
    {
        // The field holds the new direction, not the turn: a segment at 30 degrees set to 45 gives
        // 15.
        if (checkAngle->isChecked())
            return angleOf(editAngle) - m_segment.angle();
        // The opening is the chord that the segment's end spans, 2 * length * sin(turn / 2),
        // solved here for the turn. With length 10, an opening of 10 gives 2 * asin(0.5) = 60
        // degrees and -10 gives -60; 21 would need asin(1.05), which is NaN.
        return toDegrees(2.0 * std::asin(lengthOf(editOpening) / (2.0 * m_segment.module())));
    }

private:
    Point2D m_segment;
};

class ToolSegmentAngle : public PatternTool
{
    Q_DECLARE_TR_FUNCTIONS(ToolSegmentAngle)

public:
    using PatternTool::PatternTool;

    QString toolTip() const override { return tr("Segment Angle"); }

    void mousePressEvent(DocumentView* view, QMouseEvent* event) override
    {
        if (!acceptLeftPress(event))
            return;
        const auto pick = pickOnPattern(view, event).pick;
        // The option is read at the press and decides which dialog opens; an empty pick opens
        // neither.
        if (pick && !pick->isEmpty())
            push(view, option() ? askSpread(view, pick) : askAngle(view, pick));
    }

private:
    bool takesOption() const override { return true; }

    QUndoCommand* askAngle(DocumentView* view, const std::shared_ptr<Selection>& pick)
    {
        Segment2D segment;
        bool readOnly = false;
        // The click check also delivers the segment's ends and the read-only flag, which the
        // dialog needs before it can be built.
        if (!SegmentAngleCommand::isValidClick(pick, &segment.p1, &segment.p2, &readOnly)) {
            say(InfoLevel::Error, tr("Invalid path"));
            return nullptr;
        }
        SegmentAngleDialog dialog(segment.vector(), readOnly, view);
        // A read-only segment still gets the dialog, so its angle can be looked up, but no command
        // comes of it.
        if (!confirmed(dialog) || readOnly)
            return nullptr;
        QString refusal;
        QUndoCommand* command = SegmentAngleCommand::create(view->document(), pick, dialog.rotation(), &refusal);
        sayWhy(refusal);
        return command;
    }

    static QUndoCommand* askSpread(DocumentView* view, const std::shared_ptr<Selection>& pick)
    {
        Segment2D slash;
        // Unlike askAngle(), a click that does not fit ends here without a message.
        if (!SlashAndSpreadCommand::isValidClick(pick, &slash.p1, &slash.p2))
            return nullptr;
        SlashSpreadDialog dialog(view);
        setUpLengthField(dialog.editMesure, 0.0, openingRange(slash.length()));
        focusAndSelect(dialog.editMesure);
        if (!confirmed(dialog))
            return nullptr;
        return SlashAndSpreadCommand::create(view->document(), pick, lengthOf(dialog.editMesure));
    }
};

ORVEL_REGISTER_TOOL(ToolSegmentAngle, "sangle", ":/images/tool_segmentangle.png");

} // namespace
} // namespace OrvelSystem
