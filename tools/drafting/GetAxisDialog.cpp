/*
 * Asks for an axis through a given point, horizontal, vertical or at an angle, and shifts it
 * sideways by the entered offset.
 */
#include "tools/drafting/GetAxisDialog.h"

namespace OrvelSystem {

GetAxisDialog::GetAxisDialog(const Point2D& point, const QString& title, QWidget* parent)
    : GetAxisDialog(point, 0.0, title, parent)
{
    checkHorizontal->setChecked(true);
}

GetAxisDialog::GetAxisDialog(const Point2D& point, double angle, const QString& title, QWidget* parent)
    : FormDialog(parent), m_point(point)
{
    setWindowTitle(title);
    checkAngled->setChecked(true);
    setUpAngleField(editAngle, angle);
    setUpLengthField(editOffset, 0.0);
    focusAndSelect(editOffset);
}

Line2D GetAxisDialog::inputAxis() const
{
    // The direction also settles the normal, and so the side to which a positive offset moves the
    // axis; 90 instead of -90 would swap the sides.
    constexpr double kDownwards = -90.0;
    const Line2D axis(checkVertical->isChecked() ? kDownwards
                      : checkAngled->isChecked() ? angleOf(editAngle)
                                                 : 0.0,
                      m_point);
    return axis.translated(axis.normal().normalized() * lengthOf(editOffset));
}

} // namespace OrvelSystem
