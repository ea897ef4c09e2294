// Asks for an axis near a point: its direction, and how far beside the point it runs. No tool opens it at present.
#pragma once

#include "mainstay/Line2D.h"
#include "tools/framework/DialogFields.h"
#include "ui_GetAxis.h"

namespace OrvelSystem {

class GetAxisDialog : public FormDialog<Ui::GetAxis>
{
public:
    GetAxisDialog(const Point2D& point, const QString& title, QWidget* parent);
    GetAxisDialog(const Point2D& point, double angle, const QString& title, QWidget* parent);

    Line2D inputAxis() const;

private:
    Point2D m_point;
};

} // namespace OrvelSystem
