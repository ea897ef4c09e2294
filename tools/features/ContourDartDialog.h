// The characteristics of a dart that opens onto the outline.
#pragma once

#include "garmentry/info/FoldInfo.h"
#include "tools/features/FoldDialog.h"
#include "ui_ContourDart.h"

namespace OrvelSystem {

class ContourDartDialog : public FoldDialog<Ui::ContourDart, ContourDartInfo>
{
public:
    /// For a new one: both start from the saved default.
    explicit ContourDartDialog(QWidget* parent);
    ContourDartDialog(double width, double length, QWidget* parent);
    /// For one that exists.
    ContourDartDialog(const ContourDartInfo& info, bool readOnly, QWidget* parent);

    ContourDartInfo dartInfo() const { return info(); }
    /// Whether the user wants the characteristics removed.
    bool toBeClosed() const { return checkRemove->isChecked(); }

private:
    void init(const ContourDartInfo& info);
    QString picture() const override;
    /// The picture has the mouth on the right, where clockwise is downwards.
    bool firstOnTop() const override { return !isClockwise(); }
};

} // namespace OrvelSystem
