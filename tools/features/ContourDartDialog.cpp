/*
 * Fills the dart form from a record and leaves reading it back to the base class. The constructors
 * for a new dart lead to the one that takes a record, so init() runs once for each dialog, with
 * either the saved default or the existing dart.
 */
#include "tools/features/ContourDartDialog.h"

namespace OrvelSystem {
namespace {

// Both reading the default and saving it on accept use this key, so they must not drift apart.
constexpr const char* kDefaultKey = "default_contour_dart";

} // namespace

ContourDartDialog::ContourDartDialog(QWidget* parent) : ContourDartDialog(savedDefault(kDefaultKey), false, parent)
{
    // A new dart has no characteristics to remove yet.
    checkRemove->hide();
}

ContourDartDialog::ContourDartDialog(double width, double length, QWidget* parent) : ContourDartDialog(parent)
{
    setLength(editWidth, width);
    setLength(editLength, length);
    // The field is selected again because its text was replaced after fill() had selected it.
    focusAndSelect(editWidth);
}

ContourDartDialog::ContourDartDialog(const ContourDartInfo& info, bool readOnly, QWidget* parent)
    : FoldDialog(kDefaultKey, parent)
{
    init(info);
    setOkEnabled(buttonBox, !readOnly);
}

void ContourDartDialog::init(const ContourDartInfo& info)
{
    using Info = ContourDartInfo;
    // The rows must exist before fill(), which sets the record's marks on them.
    preview().addApex(buttonPunchPivot, Info::PunchPoint, editFinishedLength);
    preview().addRow({buttonPunchFL1, buttonPunchFL2, buttonPunchFL3}, Info::PunchFinishedFirst, editFinishedLength);
    preview().addRow({buttonPunchPleat1, buttonPunchPleat2, buttonPunchPleat3}, Info::PunchPleatFirst, editPleatLength);
    preview().addRow({buttonNotch1, buttonNotch2, buttonNotch3}, Info::NotchFirst);
    fill(info, {{editWidth, &Info::width, kPositive},
                {editPunchDist, &Info::punchDistance},
                {editLength, &Info::length, kPositive},
                {editFinishedLength, &Info::finishedLength},
                {editPleatLength, &Info::pleatLength},
                {editDistFromEdge, &Info::punchDistanceFromSide},
                {editJugCutDist, &Info::jugCut}});
}

QString ContourDartDialog::picture() const
{
    // A pleat length of 1.5 gives "dart_wpleat", to which the base class adds "_inv" when the
    // closing side is clockwise.
    return lengthOf(editPleatLength) > 0.0 ? "dart_wpleat" : "dart";
}

} // namespace OrvelSystem
