// What the importers' option pages have in common: the file's unit, a scale and a text encoding.
#pragma once

#include "Building/ImportUnit.h"

#include <QByteArray>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QLineEdit;

namespace OrvelSystem::Building {

class ImportOptionsPage : public QWidget
{
public:
    /// Inch while no unit is selected.
    ImportUnit unit() const;
    void setUnit(ImportUnit unit);
    /// The unit as the page shows it.
    QString unitText() const;
    /// Whether the user picked the unit, here or on an earlier import, rather than leaving the page's start value.
    bool unitChosen() const { return m_unitChosen; }

    /// 1.0 is 100 %; a text that is no percentage gives the page's fallback.
    double scale() const;
    void setScale(double scale);

    QByteArray textEncoding() const;

    /// The length in centimetres that one unit of the file gets.
    double importFactor() const { return scale() * centimetersPer(unit()); }
    /// Whether that leaves the file's lengths a size. If not, it tells the running import why.
    bool hasUsableScale() const;

    /// The unit and the scale as the settings keep them; the unit is empty while none was chosen.
    QStringList storedUnitAndScale() const;
    /// A unit or a scale that is no number leaves the page's own.
    void restoreUnitAndScale(const QString& unit, const QString& scale);

protected:
    /// Fills the fields of the page's form and gives them their start values, inch and 100 %.
    void setUpFields(QComboBox* unit, QLineEdit* scale, QComboBox* encoding);
    virtual double fallbackScale() const { return 0.0; }

private:
    QComboBox* m_unit = nullptr;
    QLineEdit* m_scale = nullptr;
    QComboBox* m_encoding = nullptr;
    bool m_unitChosen = false;
};

} // namespace OrvelSystem::Building
