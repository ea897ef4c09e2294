/*
 * Fills a form for a vector and turns its fields back into one. Clicking a button or editing a
 * field selects a mode through showMode(), and the check marks it sets are the state that accept()
 * and inputOffset() read later. accept() narrows the range of the opening before it hands over to
 * the base class, and inputOffset() computes the vector from the fields of the checked mode alone.
 */
#include "tools/drafting/GetOffsetDialog.h"

#include "tools/drafting/Sign.h"

#include <algorithm>
#include <cmath>

namespace OrvelSystem {

GetOffsetDialog::GetOffsetDialog(const QString& title, const Point2D& offset, QWidget* parent)
    : FormDialog(parent), m_openingValidator(setUpLengthField(editOpening, 0.0))
{
    setWindowTitle(title);
    setUpLengthField(editLength, offset.module());
    setUpAngleField(editAngle, offset.angle());
    setUpLengthField(editDistanceX, 0.0);
    setUpLengthField(editDistanceY, 0.0);
    focusAndSelect(editLength);

    const auto onChoosing = [this](QAbstractButton* button, const QList<QLineEdit*>& fields, const auto& choose) {
        connect(button, &QAbstractButton::clicked, this, choose);
        for (QLineEdit* field : fields)
            connect(field, &QLineEdit::textEdited, this, choose);
    };
    // The handler records the partner of the length before showMode() reads it, so a later click
    // on the length alone brings back the partner used last.
    const auto polarBy = [this](bool angle) {
        return [this, angle] {
            m_byAngle = angle;
            showMode(true);
        };
    };
    onChoosing(checkLength, {editLength}, [this] { showMode(true); });
    onChoosing(checkAngle, {editAngle}, polarBy(true));
    onChoosing(checkOpening, {editOpening}, polarBy(false));
    onChoosing(checkDistance, {editDistanceX, editDistanceY}, [this] { showMode(false); });
}

void GetOffsetDialog::showMode(bool polar)
{
    checkLength->setChecked(polar);
    checkAngle->setChecked(polar && m_byAngle);
    checkOpening->setChecked(polar && !m_byAngle);
    checkDistance->setChecked(!polar);
}

void GetOffsetDialog::accept()
{
    // An opening is a chord of the circle that the length describes.
    const double diameter = 2.0 * std::abs(lengthOf(editLength));
    // Below the threshold at which inputOffset() gives a zero vector the opening has no effect, so
    // no limit is set.
    const FieldRange range =
        checkLength->isChecked() && diameter > 2.0 * kEpsilon ? FieldRange{-diameter, diameter} : kAnyValue;
    m_openingValidator->minimum = range.minimum;
    m_openingValidator->maximum = range.maximum;
    FormDialog::accept();
}

Point2D GetOffsetDialog::inputOffset() const
{
    if (!checkLength->isChecked())
        return {lengthOf(editDistanceX), lengthOf(editDistanceY)};
    const double length = lengthOf(editLength);
    if (checkAngle->isChecked())
        return Point2D(length, 0.0).rotated(angleOf(editAngle));
    if (std::abs(length) <= kEpsilon)
        return {};

    const double opening = lengthOf(editOpening);
    // The law of cosines for two sides of the same length: length 10 and opening 10 give 1 - 100 /
    // 2 / 100 = 0.5, hence 60 degrees. The clamp keeps a rounding error at the full diameter from
    // making acos() return NaN.
    const double cosine = std::clamp(1.0 - opening * opening / 2.0 / length / length, -1.0, 1.0);
    // acos() gives 0 to 180 degrees only, so the side to turn to comes from the signs: a negative
    // opening turns the other way.
    return Point2D(length, 0.0).rotated(sign(opening) * sign(length) * toDegrees(std::acos(cosine)));
}

} // namespace OrvelSystem
