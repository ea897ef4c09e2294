// The base of the tools' dialogs. OK closes one only when its inputs pass; otherwise the field at fault
// gets the focus, with the reason in a balloon below it.
#pragma once

#include <QDialog>
#include <QString>

namespace OrvelSystem {

class OrvelDialog : public QDialog
{
    Q_OBJECT

public:
    explicit OrvelDialog(QWidget* parent = nullptr);

    void accept() override;

    /// Gives the named check boxes and radio buttons the states in which this dialog was last accepted,
    /// and has them stored again on OK. Call it once the form is set up.
    void loadPreviousState();

signals:
    void inputRefused(QWidget* field, const QString& message);

protected:
    /// Returns the widget at fault and says why, or null. The base judges every enabled line edit by its validator.
    virtual QWidget* doValidateInputs(QString& message);

private:
    void refuse(QWidget* field, const QString& message);
    void saveState() const;
    QString settingsGroup() const;

    bool m_remembersState = false;
};

} // namespace OrvelSystem
