/*
 * Lets the user choose one corner type from a group of check boxes, starting from the types of one
 * or more corners. The base class holds the map from type to box, which offer fills, onTypeChanged
 * keeps exclusive and cornerType reads. A derived dialog must therefore set up its form before it
 * calls offer. Corners that differ start with partial checks, which count as no choice until the
 * user makes one.
 */
#include "tools/features/SeamCornerDialogs.h"

#include "mainstay/DialogUtility.h"
#include "tools/framework/OptionalLength.h"
#include "ui_SeamCorner.h"
#include "ui_SeamEndCorner.h"

namespace OrvelSystem {
namespace {

// None stands both for an empty list and for types that differ, so callers need no separate test
// for either.
CornerType::Type sharedType(const QList<CornerType::Type>& types)
{
    return types.isEmpty() ? CornerType::None : sharedValue(types, std::identity()).value_or(CornerType::None);
}

bool isChosen(const QCheckBox* box)
{
    return box->checkState() == Qt::Checked;
}

} // namespace

CornerType::Type CornerTypeDialog::cornerType() const
{
    QList<CornerType::Type> chosen = m_boxes.keys();
    // Drops the types whose box is unchecked or only partially checked; what remains is a single
    // type or gives None.
    chosen.removeIf([this](CornerType::Type type) { return !isChosen(m_boxes[type]); });
    return sharedType(chosen);
}

void CornerTypeDialog::offer(QMap<CornerType::Type, QCheckBox*> boxes, const QList<CornerType::Type>& types)
{
    m_boxes = std::move(boxes);
    for (const QCheckBox* box : std::as_const(m_boxes))
        connect(box, &QCheckBox::stateChanged, this, &CornerTypeDialog::onTypeChanged);
    // Corners of the types Standard and HemSide1 get two partial checks; corners that are all
    // Standard get one full check.
    const Qt::CheckState state = sharedType(types) == CornerType::None ? Qt::PartiallyChecked : Qt::Checked;
    for (const CornerType::Type type : types) {
        // A type without a box in this form, such as None, yields a null pointer and is passed
        // over.
        if (QCheckBox* box = m_boxes.value(type))
            DialogUtility::setState(box, state, true);
    }
}

void CornerTypeDialog::onTypeChanged(int state)
{
    // One slot serves all the boxes, so it depends on sender() and does nothing when called
    // directly.
    if (auto* box = qobject_cast<QCheckBox*>(sender()))
        DialogUtility::handleExclusiveCheck(box, state, m_boxes.values());
}

// The pointer to the parameter is used only while the other constructor runs, so it does not
// outlive the value.
SeamCornerDialog::SeamCornerDialog(CornerType::Type type, double distance, QWidget* parent)
    : SeamCornerDialog({type}, &distance, false, parent)
{}

SeamCornerDialog::SeamCornerDialog(const QList<CornerType::Type>& types, const double* distance, bool readOnly,
                                   QWidget* parent)
    : CornerTypeDialog(parent), m_ui(std::make_unique<Ui_SeamCorner>())
{
    m_ui->setupUi(this);
    offer({{CornerType::Standard, m_ui->checkStandard},
           {CornerType::HemSide1, m_ui->checkHemSide1},
           {CornerType::HemSide2, m_ui->checkHemSide2},
           {CornerType::SquareSide1, m_ui->check90Side1},
           {CornerType::SquareSide2, m_ui->check90Side2},
           {CornerType::SquareBoth, m_ui->check90Both},
           {CornerType::CutOnNotches, m_ui->checkCutNotches},
           {CornerType::CutAtDistance, m_ui->checkCutDistance},
           {CornerType::CutOnBias, m_ui->checkCutBias}},
          types);

    const CornerType::Type type = sharedType(types);
    const auto distanceOf = [&](CornerType::Type cut) {
        // For a bias cut of 5 the bias field gets 5 and the distance field 0. Where the types
        // differ or no distance is given, both are undetermined.
        return !distance || type == CornerType::None ? kUndeterminedLength : type == cut ? *distance : 0.0;
    };
    setUpOptionalLengthField(m_ui->editCutDistance, distanceOf(CornerType::CutAtDistance), kNotNegative);
    setUpOptionalLengthField(m_ui->editCutBias, distanceOf(CornerType::CutOnBias), kNotNegative);
    focusAndSelect(type == CornerType::CutOnBias ? m_ui->editCutBias : m_ui->editCutDistance);
    setOkEnabled(m_ui->buttonBox, !readOnly);
}

SeamCornerDialog::~SeamCornerDialog() = default;

double SeamCornerDialog::cutDistance() const
{
    if (isChosen(m_ui->checkCutDistance))
        return optionalLengthOf(m_ui->editCutDistance);
    return isChosen(m_ui->checkCutBias) ? optionalLengthOf(m_ui->editCutBias) : kUndeterminedLength;
}

QWidget* SeamCornerDialog::doValidateInputs(QString& message)
{
    // Only the field of the fully checked cut must be filled in; the other one may stay empty.
    allowEmpty(m_ui->editCutDistance, !isChosen(m_ui->checkCutDistance));
    allowEmpty(m_ui->editCutBias, !isChosen(m_ui->checkCutBias));
    return OrvelDialog::doValidateInputs(message);
}

void SeamCornerDialog::on_editCutDistance_textEdited(const QString& /*text*/)
{
    // Typing a distance also chooses its cut. The signal comes from the user's edits and not from
    // setText, so filling the field in code does not change the choice.
    m_ui->checkCutDistance->setCheckState(Qt::Checked);
}

void SeamCornerDialog::on_editCutBias_textEdited(const QString& /*text*/)
{
    m_ui->checkCutBias->setCheckState(Qt::Checked);
}

SeamEndCornerDialog::SeamEndCornerDialog(const QList<CornerType::Type>& types, bool readOnly, QWidget* parent)
    : CornerTypeDialog(parent)
{
    // The form can be local because its widgets belong to the dialog, and the base class keeps the
    // pointers to the boxes.
    Ui_SeamEndCorner ui;
    ui.setupUi(this);
    offer({{CornerType::EndPerpendicular, ui.check90},
           {CornerType::EndExtension, ui.checkExtension},
           {CornerType::EndHem, ui.checkHem}},
          types);
    setOkEnabled(ui.buttonBox, !readOnly);
}

} // namespace OrvelSystem
