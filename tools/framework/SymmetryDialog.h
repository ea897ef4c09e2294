// Asks for the direction of a mirror axis through a given point.
#pragma once

#include "mainstay/Line2D.h"
#include "tools/framework/DialogFields.h"
#include "ui_Symmetry.h"

namespace OrvelSystem {

class SymmetryDialog : public FormDialog<Ui::Symmetry>
{
public:
    /// The axis goes through the first point, and at first through the second too.
    SymmetryDialog(const Point2D& first, const Point2D& second, QWidget* parent);

    Line2D axis() const;

private:
    Point2D m_origin;
};

} // namespace OrvelSystem
