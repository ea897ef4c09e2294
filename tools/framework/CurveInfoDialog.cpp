// The viewer of a curve: its length and depth, of which the one typed last is changed.
#include "garmentry/info/CurveInfo.h"
#include "garmentry/info/ShapeInfoViewer.h"
#include "tools/framework/DialogFields.h"
#include "tools/framework/OrvelToolFactory.h"
#include "ui_CurveInfo.h"

namespace OrvelSystem {
namespace {

class CurveInfoDialog : public FormDialog<Ui::CurveInfo>
{
public:
    CurveInfoDialog(const OrvelSystem::CurveInfo& info, QWidget* parent) : FormDialog(parent)
    {
        setUpLengthField(editLength, info.length, kNotNegative);
        setUpLengthField(editDepth, info.depth, kNotNegative);
        (info.modifyLength ? checkLength : checkDepth)->setChecked(true);
        setOkEnabled(buttonBox, !info.readOnly);
        focusAndSelect(editLength);
    }

    double length() const { return lengthOf(editLength); }
    double depth() const { return lengthOf(editDepth); }
    bool modifyLength() const { return checkLength->isChecked(); }
};

bool showCurveInfo(CurveInfo& info, QWidget* parent)
{
    CurveInfoDialog dialog(info, parent);
    if (!confirmed(dialog))
        return false;
    info.length = dialog.length();
    info.depth = dialog.depth();
    info.modifyLength = dialog.modifyLength();
    return true;
}

ORVEL_RUN_ONCE(ShapeInfoViewer::instance()->registerViewer<CurveInfo>(showCurveInfo));

} // namespace
} // namespace OrvelSystem
