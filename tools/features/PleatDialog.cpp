/*
 * Sets up the form of a pleat from a record. The constructors all end in the one that takes a
 * PleatInfo, whose init ties the toggle buttons to the mark bits and the fields to members of the
 * record.
 */
#include "tools/features/PleatDialog.h"

namespace OrvelSystem {
namespace {

constexpr const char* kDefaultKey = "default_pleat";

} // namespace

PleatDialog::PleatDialog(QWidget* parent) : PleatDialog(savedDefault(kDefaultKey), false, parent)
{
    // A new pleat has no characteristics to remove yet.
    checkRemove->hide();
}

PleatDialog::PleatDialog(double widthA, double widthB, QWidget* parent) : PleatDialog(parent)
{
    // The saved default has filled the whole form by now, so these two calls replace its widths
    // and leave the rest.
    setLength(editWidthA, widthA);
    setLength(editWidthB, widthB);
    focusAndSelect(editWidthA);
}

PleatDialog::PleatDialog(const PleatInfo& info, bool readOnly, QWidget* parent) : FoldDialog(kDefaultKey, parent)
{
    init(info);
    setOkEnabled(buttonBox, !readOnly);
}

void PleatDialog::init(const PleatInfo& info)
{
    preview().addRow({buttonPunch01, buttonPunch02, buttonPunch03}, PleatInfo::NotchFirstA);
    preview().addRow({buttonPunch04, buttonPunch05, buttonPunch06}, PleatInfo::PunchFirstA);
    preview().addRow({buttonPunch07, buttonPunch08, buttonPunch09}, PleatInfo::PunchFirstB);
    preview().addRow({buttonPunch10, buttonPunch11, buttonPunch12}, PleatInfo::NotchFirstB);
    // Each entry pairs a field with the member it stands for; only width A is given the positive
    // range.
    fill(info, {{editWidthA, &PleatInfo::widthA, kPositive},
                {editPunchDistA, &PleatInfo::punchDistanceA},
                {editWidthB, &PleatInfo::widthB},
                {editPunchDistB, &PleatInfo::punchDistanceB},
                {editDistFromEdge, &PleatInfo::punchDistanceFromSide},
                {editCutJug, &PleatInfo::jugCut}});
}

QString PleatDialog::picture() const
{
    return "pleat";
}

} // namespace OrvelSystem
