#include "tools/framework/P2PDistanceDialog.h"

#include "mainstay/OrvelApplication.h"
#include "mainstay/OrvelLocale.h"

namespace OrvelSystem {
namespace {

constexpr Qt::GlobalColor kActiveColor = Qt::red;
constexpr Qt::GlobalColor kInactiveColor = Qt::lightGray;

} // namespace

P2PDistanceDialog::P2PDistanceDialog(const Point2D& p1, const Point2D& p2, Preview<QGraphicsItemGroup> drawing,
                                     QWidget* parent)
    : FormDialog(parent), m_drawing(std::move(drawing))
{
    const Point2D vector = p2 - p1;
    m_rows = {{checkDistance, labelDistance, vector.module()},
              {checkDistanceX, labelDistanceX, vector.x},
              {checkDistanceY, labelDistanceY, vector.y},
              {checkAngle, labelAngle, vector.angle(), true},
              {checkOpening, labelOpening, vector.opening()}};
    for (const Row& row : m_rows)
        row.label->setText(row.isAngle ? row.text() : lengthWithUnit(row.value));

    connect(buttonCopy, &QPushButton::clicked, this, &P2PDistanceDialog::copyCheckedRows);
    setFocusPolicy(Qt::StrongFocus);
    setColorGroup(kActiveColor);
}

void P2PDistanceDialog::setColorGroup(const QColor& color)
{
    if (!m_drawing)
        return;
    for (QGraphicsItem* part : m_drawing->childItems()) {
        if (auto* arrowhead = dynamic_cast<QAbstractGraphicsShapeItem*>(part))
            arrowhead->setBrush(color);
        else if (auto* line = dynamic_cast<QGraphicsLineItem*>(part))
            line->setPen(cosmeticPen(color));
    }
}

void P2PDistanceDialog::focusInEvent(QFocusEvent* /*event*/)
{
    setColorGroup(kActiveColor);
}

void P2PDistanceDialog::focusOutEvent(QFocusEvent* /*event*/)
{
    setColorGroup(kInactiveColor);
}

// The clipboard takes the bare number, which pastes into a table of lengths.
QString P2PDistanceDialog::Row::text() const
{
    return isAngle ? OrvelLocale().formatAngle(value) : OrvelLocale().formatLength(value);
}

void P2PDistanceDialog::copyCheckedRows() const
{
    QStringList texts;
    for (const Row& row : m_rows) {
        if (row.check->isChecked())
            texts << row.text();
    }
    OrvelApplication::instance()->clipboard()->setText(texts.join('\t'));
}

} // namespace OrvelSystem
