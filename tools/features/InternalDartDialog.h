// The characteristics of a dart inside a piece, with its halves A and B.
#pragma once

#include "garmentry/info/FoldInfo.h"
#include "tools/features/FoldDialog.h"
#include "ui_InternalDart.h"

namespace OrvelSystem {

class InternalDartDialog : public FoldDialog<Ui::InternalDart, InternalDartInfo>
{
public:
    /// For a new one: both start from the saved default.
    explicit InternalDartDialog(QWidget* parent);
    InternalDartDialog(double lengthA, double lengthB, QWidget* parent);
    /// For one that exists.
    InternalDartDialog(const InternalDartInfo& info, bool readOnly, QWidget* parent);

    InternalDartInfo dartInfo() const { return info(); }

private:
    void init(const InternalDartInfo& info);
    QString picture() const override;
    QWidget* doValidateInputs(QString& message) override;
};

} // namespace OrvelSystem
