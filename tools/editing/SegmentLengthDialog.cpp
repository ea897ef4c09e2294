/*
 * Fills the form from the segment's present length and turns the chosen entry into one request.
 * param() starts from the shared move options, then adds either a length along the segment or an
 * offset in X and Y.
 */
#include "tools/editing/SegmentLengthDialog.h"

namespace OrvelSystem {

SegmentLengthDialog::SegmentLengthDialog(bool readOnly, double actualLength, QWidget* parent)
    : FormDialog(parent), m_actualLength(actualLength)
{
    setUpLengthField(editNewLength, actualLength, kNotNegative);
    labelActualLength->setText(lengthWithUnit(actualLength));
    for (QLineEdit* field : {editAddMesure, editDistanceX, editDistanceY})
        setUpLengthField(field, 0.0);
    setUpPercentageField(editPercentage, 1.0);
    focusAndSelect(editNewLength);

    for (const QCheckBox* box : m_options.boxes())
        connect(box, &QCheckBox::clicked, this, &SegmentLengthDialog::updateChecksState);
    connect(checkDistanceAxis, &QRadioButton::toggled, this, &SegmentLengthDialog::updateChecksState);
    setOkEnabled(buttonBox, !readOnly);
}

SegmentLengthCommand::Param SegmentLengthDialog::param() const
{
    SegmentLengthCommand::Param param = m_options.param();
    if (checkNewLength->isChecked()) {
        // The request is a difference: 120 typed for a segment of 100 adds 20, and 90 gives -10.
        param.lengthToAdd = lengthOf(editNewLength) - m_actualLength;
    } else if (checkAddMesure->isChecked()) {
        param.lengthToAdd = lengthOf(editAddMesure);
    } else if (checkPercentage->isChecked()) {
        // The percentage acts as a factor: 1.1 on 200 adds 20, and the initial 1.0 adds nothing.
        param.lengthToAdd = m_actualLength * percentageOf(editPercentage) - m_actualLength;
    } else {
        param.alongSegment = false;
        param.distanceX = lengthOf(editDistanceX);
        param.distanceY = lengthOf(editDistanceY);
    }
    return param;
}

} // namespace OrvelSystem
