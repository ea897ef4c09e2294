// Takes an offset for each numbered point, as X and Y or as a distance and an angle; the other pair follows.
#pragma once

#include "mainstay/Point2D.h"
#include "tools/framework/DialogFields.h"
#include "ui_IrregularScale.h"

#include <QList>

namespace OrvelSystem {

class IrregularScaleDialog : public FormDialog<Ui::IrregularScale>
{
public:
    IrregularScaleDialog(int rows, QWidget* parent);

    QList<Point2D> offsets() const;
    bool permanent() const { return checkPermanent->isChecked(); }

private:
    void spreadEdit(int row, int column);
};

} // namespace OrvelSystem
