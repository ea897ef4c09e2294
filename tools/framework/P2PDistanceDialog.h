// The read-out of one measurement. It owns the measurement's drawing, which is red while the dialog has the focus.
#pragma once

#include "mainstay/Point2D.h"
#include "tools/framework/DialogFields.h"
#include "tools/framework/Preview.h"
#include "ui_ToolRuler1.h"

#include <QGraphicsItemGroup>

#include <vector>

namespace OrvelSystem {

class P2PDistanceDialog : public FormDialog<Ui::ToolRuler1>
{
public:
    P2PDistanceDialog(const Point2D& p1, const Point2D& p2, Preview<QGraphicsItemGroup> drawing, QWidget* parent);

    void setColorGroup(const QColor& color);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    struct Row {
        QCheckBox* check;
        QLabel* label;
        double value;
        bool isAngle = false;

        QString text() const;
    };

    void copyCheckedRows() const;

    Preview<QGraphicsItemGroup> m_drawing;
    std::vector<Row> m_rows;
};

} // namespace OrvelSystem
