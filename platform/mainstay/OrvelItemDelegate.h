// Shows and edits table cells that hold a Length or an Angle, and writes back a value of the same type.
#pragma once

#include <QStyledItemDelegate>

namespace OrvelSystem {

class OrvelItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static OrvelItemDelegate* create(QObject* parent);

    QString displayText(const QVariant& value, const QLocale& locale) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    using QStyledItemDelegate::QStyledItemDelegate;
};

} // namespace OrvelSystem
