// The widths and notches of a seam allowance: for a new one, and for those that are inspected, which may differ.
#pragma once

#include "garmentry/commands/features/SeamAllowance.h"
#include "mainstay/OrvelDialog.h"

#include <memory>

class Ui_SeamAllowance;
class Ui_SewingInfo;

namespace OrvelSystem {

class SeamAllowanceDialog : public OrvelDialog
{
    Q_OBJECT

public:
    SeamAllowanceDialog(const SeamAllowanceInfo& info, QWidget* parent);
    ~SeamAllowanceDialog() override;

    SeamAllowanceInfo info() const;

private slots:
    void on_checkConstant_toggled(bool checked);
    void on_checkVariable_toggled(bool checked);

private:
    std::unique_ptr<Ui_SeamAllowance> m_ui;
};

class SewingInfoDialog : public OrvelDialog
{
    Q_OBJECT

public:
    SewingInfoDialog(const SewingInfo& info, QWidget* parent);
    ~SewingInfoDialog() override;

    /// Leaves the record's other fields as they are.
    void getInfo(SewingInfo& info) const;

protected:
    /// A width may stay empty for as long as the type that needs it is undetermined.
    QWidget* doValidateInputs(QString& message) override;

private slots:
    void on_checkConstant_stateChanged(int state);
    void on_checkVariable_stateChanged(int state);

private:
    std::unique_ptr<Ui_SewingInfo> m_ui;
};

} // namespace OrvelSystem
