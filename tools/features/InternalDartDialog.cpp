/*
 * Connects the form of a two-sided dart with its record: the preview gets its mark buttons, each
 * length field is tied to a member, and the base class reads them back. New darts start from the
 * saved default and existing ones from their own record, and both run through the same init(). On
 * top of the checks for single fields, the dialog requires that at least one side has a length.
 */
#include "tools/features/InternalDartDialog.h"

#include "mainstay/Utility.h"

#include <QCoreApplication>

namespace OrvelSystem {
namespace {

constexpr const char* kDefaultKey = "default_internal_dart";

} // namespace

InternalDartDialog::InternalDartDialog(QWidget* parent) : InternalDartDialog(savedDefault(kDefaultKey), false, parent)
{}

InternalDartDialog::InternalDartDialog(double lengthA, double lengthB, QWidget* parent) : InternalDartDialog(parent)
{
    // The given lengths replace those of the default, which the delegated constructor has already
    // put into the fields; the other fields keep the default.
    setLength(editLengthA, lengthA);
    setLength(editLengthB, lengthB);
}

InternalDartDialog::InternalDartDialog(const InternalDartInfo& info, bool readOnly, QWidget* parent)
    : FoldDialog(kDefaultKey, parent)
{
    init(info);
    setOkEnabled(buttonBox, !readOnly);
}

void InternalDartDialog::init(const InternalDartInfo& info)
{
    using Info = InternalDartInfo;
    MarksPreview& marks = preview();
    // The marks are added from the tip of side A through the centre to the tip of side B, and all
    // of them before fill() sets their states.
    marks.addApex(buttonPunchPivotA, Info::PunchPointA, editFinishedLengthA);
    marks.addRow({buttonPunchFLA1, buttonPunchFLA2, buttonPunchFLA3}, Info::PunchFinishedFirstA, editFinishedLengthA);
    marks.addRow({buttonPunchPleatA1, buttonPunchPleatA2, buttonPunchPleatA3}, Info::PunchPleatFirstA,
                 editPleatLengthA);
    marks.addRow({buttonPunchCenter1, buttonPunchCenter2, buttonPunchCenter3}, Info::PunchCenterFirst);
    marks.addRow({buttonPunchPleatB1, buttonPunchPleatB2, buttonPunchPleatB3}, Info::PunchPleatFirstB,
                 editPleatLengthB);
    marks.addRow({buttonPunchFLB1, buttonPunchFLB2, buttonPunchFLB3}, Info::PunchFinishedFirstB, editFinishedLengthB);
    marks.addApex(buttonPunchPivotB, Info::PunchPointB, editFinishedLengthB);
    // Only the width has to be positive by itself. Either side's length may be zero, as a rule
    // about the pair cannot be put into one field's range; doValidateInputs() checks it.
    fill(info, {{editWidth, &Info::width, kPositive},
                {editLengthA, &Info::lengthA},
                {editLengthB, &Info::lengthB},
                {editFinishedLengthA, &Info::finishedLengthA},
                {editFinishedLengthB, &Info::finishedLengthB},
                {editPleatLengthA, &Info::pleatLengthA},
                {editPleatLengthB, &Info::pleatLengthB},
                {editPunchDistA, &Info::punchDistanceA},
                {editPunchDistB, &Info::punchDistanceB},
                {editDistFromEdge, &Info::punchDistanceFromSide}});
}

QString InternalDartDialog::picture() const
{
    // Each side adds its own part: a pleat on A alone gives "indart_pa", pleats on both give
    // "indart_pa_pb".
    return QString("indart") + (lengthOf(editPleatLengthA) > 0.0 ? "_pa" : "") +
           (lengthOf(editPleatLengthB) > 0.0 ? "_pb" : "");
}

QWidget* InternalDartDialog::doValidateInputs(QString& message)
{
    // The single fields are checked first, so the lengths below are read from input that has
    // passed.
    if (QWidget* atFault = OrvelDialog::doValidateInputs(message))
        return atFault;
    // One side is enough: 0 and 5 pass, 0 and 0 do not.
    if (lengthOf(editLengthA) > kEpsilon || lengthOf(editLengthB) > kEpsilon)
        return nullptr;
    // The context is spelled out because this class declares none of its own for translation.
    message = QCoreApplication::translate("OrvelSystem::InternalDartDialog",
                                          "Side A's length and side B's length cannot be both null");
    // Both fields are at fault, but only one can be returned, so side A stands for the pair.
    return editLengthA;
}

} // namespace OrvelSystem
