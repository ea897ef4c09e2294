// A small tag at a piece's corner that stands for the information which has no place on the piece. While it is held
// down, the information is shown beside it.
#pragma once

#include <QGraphicsObject>
#include <QString>

namespace OrvelSystem {

class TextIconItem : public QGraphicsObject
{
public:
    enum { Type = UserType + 1 };

    TextIconItem(QString text, QGraphicsItem* parent);

    bool isPressed() const { return m_pressed; }
    void setPressed(bool pressed);
    void setText(const QString& text);

    int type() const override { return Type; }
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QRectF noteRect() const;

    QString m_text;
    bool m_pressed = false;
};

} // namespace OrvelSystem
