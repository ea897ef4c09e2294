// The choice of a corner's finish, and of an allowance's end. Each may stand for several corners that differ.
#pragma once

#include "garmentry/commands/features/SeamCorner.h"
#include "mainstay/OrvelDialog.h"

#include <QList>
#include <QMap>

#include <memory>

class QCheckBox;
class Ui_SeamCorner;

namespace OrvelSystem {

/// What both dialogs are: one exclusive group of check boxes, one for each type.
class CornerTypeDialog : public OrvelDialog
{
    Q_OBJECT

public:
    using OrvelDialog::OrvelDialog;

    /// None unless exactly one box is fully checked.
    CornerType::Type cornerType() const;

protected:
    /// Checks the box of the corners' one type, or partially those of their several.
    void offer(QMap<CornerType::Type, QCheckBox*> boxes, const QList<CornerType::Type>& types);

private slots:
    void onTypeChanged(int state);

private:
    QMap<CornerType::Type, QCheckBox*> m_boxes;
};

class SeamCornerDialog : public CornerTypeDialog
{
    Q_OBJECT

public:
    SeamCornerDialog(CornerType::Type type, double distance, QWidget* parent);
    /// The distance may be null.
    SeamCornerDialog(const QList<CornerType::Type>& types, const double* distance, bool readOnly, QWidget* parent);
    ~SeamCornerDialog() override;

    /// Negative unless a cut that takes a distance is chosen.
    double cutDistance() const;

protected:
    QWidget* doValidateInputs(QString& message) override;

private slots:
    void on_editCutDistance_textEdited(const QString& text);
    void on_editCutBias_textEdited(const QString& text);

private:
    std::unique_ptr<Ui_SeamCorner> m_ui;
};

class SeamEndCornerDialog : public CornerTypeDialog
{
    Q_OBJECT

public:
    SeamEndCornerDialog(const QList<CornerType::Type>& types, bool readOnly, QWidget* parent);
};

} // namespace OrvelSystem
