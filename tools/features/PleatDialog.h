// The characteristics of a pleat, with its ends A and B.
#pragma once

#include "garmentry/info/FoldInfo.h"
#include "tools/features/FoldDialog.h"
#include "ui_Pleat.h"

namespace OrvelSystem {

class PleatDialog : public FoldDialog<Ui::Pleat, PleatInfo>
{
public:
    /// For a new one: both start from the saved default.
    explicit PleatDialog(QWidget* parent);
    PleatDialog(double widthA, double widthB, QWidget* parent);
    /// For one that exists.
    PleatDialog(const PleatInfo& info, bool readOnly, QWidget* parent);

    PleatInfo pleatInfo() const { return info(); }
    /// Whether the user wants the characteristics removed.
    bool toBeClosed() const { return checkRemove->isChecked(); }

private:
    void init(const PleatInfo& info);
    QString picture() const override;
};

} // namespace OrvelSystem
