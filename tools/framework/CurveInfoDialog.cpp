// The viewer of a curve: its length and depth, of which the one typed last is changed. Where several curves differ,
// a field stands empty, and one that is left so changes none of them.
#include "garmentry/info/CurveInfo.h"
#include "garmentry/info/ShapeInfoViewer.h"
#include "tools/framework/DialogFields.h"
#include "tools/framework/OptionalLength.h"
#include "tools/framework/OrvelToolFactory.h"
#include "ui_CurveInfo.h"

namespace OrvelSystem {
namespace {

class CurveInfoDialog : public FormDialog<Ui::CurveInfo>
{
public:
    CurveInfoDialog(const OrvelSystem::CurveInfo& info, QWidget* parent) : FormDialog(parent)
    {
        for (auto [field, value] : {std::pair(editLength, info.length), std::pair(editDepth, info.depth)}) {
            setUpOptionalLengthField(field, value, kNotNegative);
            allowEmpty(field, value == kUndeterminedLength);
        }
        (info.modifyLength ? checkLength : checkDepth)->setChecked(true);
        setOkEnabled(buttonBox, !info.readOnly);
        focusAndSelect(editLength);
    }

    double length() const { return optionalLengthOf(editLength); }
    double depth() const { return optionalLengthOf(editDepth); }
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
