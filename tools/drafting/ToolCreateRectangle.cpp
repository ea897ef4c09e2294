// Draws an upright rectangle from a corner, or with Control from its centre.
#include "garmentry/commands/drafting/ShapeCommands.h"
#include "tools/drafting/BoxTool.h"
#include "tools/framework/DialogFields.h"
#include "ui_CreateRect.h"

namespace OrvelSystem {
namespace {

class CreateRectDialog : public FormDialog<Ui::CreateRect>
{
public:
    CreateRectDialog(const Size2D& size, QWidget* parent) : FormDialog(parent)
    {
        setUpLengthField(editWidth, size.width);
        setUpLengthField(editHeight, size.height);
        focusAndSelect(editWidth);
        excludeWhileChecked(checkInternal, checkPieces);
    }

    Size2D inputRectSize() const { return {lengthOf(editWidth), lengthOf(editHeight)}; }
    bool asInternalLines() const { return checkInternal->isChecked(); }
    bool asPiece() const { return checkPieces->isChecked(); }
};

class ToolCreateRectangle : public BoxTool
{
    Q_DECLARE_TR_FUNCTIONS(ToolCreateRectangle)

public:
    using BoxTool::BoxTool;

    QString toolTip() const override { return tr("Rectangle"); }

private:
    // Control is followed as it is held, with no state kept here.
    bool isCentred(bool controlHeld) const override { return controlHeld; }
    bool staysSquareAfterShift() const override { return m_squareAtCancel; }

    QString hint() const override
    {
        return tr("Use %1 and/or %2 key to control rectangle's position and shape")
            .arg(keyToString(Qt::ControlModifier), keyToString(Qt::ShiftModifier));
    }

    QPainterPath shapeIn(const QRectF& box) const override
    {
        QPainterPath shape;
        shape.addRect(box);
        return shape;
    }

    void draw(DocumentView* view, const Rectangle& box, Point2D drawnFrom) override
    {
        // The false stands where the dialog's answer goes in drawByMeasures(), so a dragged
        // rectangle is not asked for as a piece.
        pushAndShow(view, CreateRectCommand::create(view->document(), box, false, drawnFrom));
    }

    // The corner stays fixed and the typed size is laid off from it: from (10, 20), 30 by 40
    // reaches to (40, 60). Gives a reason only where no piece was found to draw in; cancelling
    // gives an empty string, just as success does.
    QString drawByMeasures(DocumentView* view, Point2D corner, Size2D size) override
    {
        // Noted before the dialog opens, and left standing if it is cancelled.
        m_squareAtCancel = isSquare();
        CreateRectDialog dialog(size, view);
        if (!confirmed(dialog))
            return {};
        // Once the dialog is confirmed, the square no longer has to outlast Shift.
        m_squareAtCancel = false;

        const auto [width, height] = dialog.inputRectSize();
        if (!dialog.asInternalLines()) {
            pushAndShow(view, CreateRectCommand::create(view->document(), {corner, corner.translated(width, height)},
                                                        dialog.asPiece(), corner));
            return {};
        }
        // Internal lines need a piece to lie in, so this comes before the selection's pieces are
        // read for the command.
        if (QString refusal = findPieceToDrawIn(view, corner); !refusal.isEmpty())
            return refusal;
        pushAndShow(view, CreateRectCommand::createAsInternalLines(
                              view->document(), view->scene()->currentSelection()->pieces(),
                              view->scene()->pick(corner, view->pickTolerance()), width, height, dialog.asPiece()));
        return {};
    }

    // Holds the answer of staysSquareAfterShift(). Only a cancelled dialog can leave it true.
    bool m_squareAtCancel = false;
};

ORVEL_REGISTER_TOOL(ToolCreateRectangle, "rect", ":/images/tool_rectangle.png");

} // namespace
} // namespace OrvelSystem
