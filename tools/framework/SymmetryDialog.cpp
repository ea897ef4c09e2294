#include "tools/framework/SymmetryDialog.h"

namespace OrvelSystem {

SymmetryDialog::SymmetryDialog(const Point2D& first, const Point2D& second, QWidget* parent)
    : FormDialog(parent), m_origin(first)
{
    const Line2D line = first.equals(second) ? Line2D::xAxis() : Line2D(first, second);
    setUpAngleField(editAngle, line.angle());
    (line.isHorizontal() ? radioHorizontal : line.isVertical() ? radioVertical : radioAngled)->setChecked(true);
    focusAndSelect(editAngle);
}

Line2D SymmetryDialog::axis() const
{
    const double degrees = radioHorizontal->isChecked() ? 0.0 : radioVertical->isChecked() ? 90.0 : angleOf(editAngle);
    return {m_origin, m_origin + Point2D::xAxis().rotated(degrees)};
}

} // namespace OrvelSystem
