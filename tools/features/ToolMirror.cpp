/*
 * Adds a mirror where the user clicks, and lets the settings of a mirror be edited through
 * ShapeInfoViewer. Both paths share one dialog: the tool asks it for the cut alone, while the
 * viewer also offers to close the piece. Without the option, a press creates the mirror at once
 * with a cut distance of 0; with it, the pick is validated first and the dialog supplies the cut.
 */
#include "garmentry/commands/features/AddMirrorCommand.h"
#include "garmentry/commands/features/Mirror.h"
#include "garmentry/info/ShapeInfoViewer.h"
#include "tools/framework/DialogFields.h"
#include "tools/framework/PatternTool.h"
#include "ui_Mirror.h"

namespace OrvelSystem {
namespace {

class MirrorDialog : public FormDialog<Ui::Mirror>
{
public:
    MirrorDialog(MirrorCut cut, bool offersClosing, QWidget* parent) : FormDialog(parent)
    {
        loadPreviousState();
        // Follows loadPreviousState() so that the box starts unchecked whatever that call put
        // there; closing the piece has to be asked for each time.
        checkClosePiece->setChecked(false);
        checkClosePiece->setVisible(offersClosing);
        line->setVisible(offersClosing);
        // Hidden widgets do not count in a layout's size hint, so the resize must come after the
        // visibility is set.
        resize(layout()->sizeHint());
        setUpLengthField(editCutDistance, cut.cutDistance, kNotNegative);
        checkSameValue->setChecked(cut.sameValue);
        focusAndSelect(editCutDistance);
    }

    MirrorCut cut() const { return {lengthOf(editCutDistance), checkSameValue->isChecked()}; }

    static bool showMirror(MirrorInfo& info, QWidget* parent)
    {
        MirrorDialog dialog(info.cut, true, parent);
        dialog.setWindowTitle(QCoreApplication::translate("OrvelSystem::MirrorInfo", "Mirror Info"));
        // With OK disabled, a read-only mirror can be looked at but never reaches the assignments
        // below.
        setOkEnabled(dialog.buttonBox, !info.readOnly);
        if (!confirmed(dialog))
            return false;
        info.cut = dialog.cut();
        info.closePiece = dialog.checkClosePiece->isChecked();
        return true;
    }
};

} // namespace

class ToolMirror : public PatternTool
{
    Q_DECLARE_TR_FUNCTIONS(ToolMirror)

public:
    using PatternTool::PatternTool;

    QString toolTip() const override { return tr("Mirror"); }

    void mousePressEvent(DocumentView* view, QMouseEvent* event) override
    {
        if (!acceptLeftPress(event))
            return;
        const auto pick = view->pick(event->pos());
        QString refusal;
        if (!option()) {
            push(view, AddMirrorCommand::create(view->document(), pick, 0.0, false, &refusal));
        } else if (AddMirrorCommand::isValidClick(pick, &refusal)) {
            MirrorDialog dialog({}, false, view);
            if (confirmed(dialog))
                push(view, AddMirrorCommand::create(view->document(), pick, dialog.cut().cutDistance,
                                                    dialog.cut().sameValue, &refusal));
        }
        // Still empty when a valid pick was followed by Cancel, so no reason is given then.
        sayWhy(refusal);
    }

protected:
    bool takesOption() const override { return true; }
};

ORVEL_RUN_ONCE(ShapeInfoViewer::instance()->registerViewer<MirrorInfo>(MirrorDialog::showMirror));
ORVEL_REGISTER_TOOL(ToolMirror, "miror", ":/images/tool_mirror.png");

} // namespace OrvelSystem
