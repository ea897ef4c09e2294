// What the importers' option pages have in common: the file's unit, a scale and a text encoding.
#pragma once

#include "Building/ImportChoices.h"
#include "Building/ImportUnit.h"

#include <QByteArray>
#include <QStringList>
#include <QWidget>

#include <optional>

class QComboBox;
class QLineEdit;

namespace OrvelSystem::Building {

class ImportOptionsPage : public QWidget
{
public:
    /// Inch while no unit is selected.
    ImportUnit unit() const;
    /// Selects the unit as the one to keep for the next import, without choosing it for this file.
    void setUnit(ImportUnit unit);
    /// Shows the unit that the file says its lengths are in. It is the file's, so the settings do not keep it.
    void offerUnit(ImportUnit unit);
    /// The unit as the page shows it.
    QString unitText() const;
    /// Whether the unit was chosen for this import, in the page or given with the import, rather than left as the
    /// page opened: only then does it win over the unit that a file declares.
    bool unitChosen() const { return m_choices.unitChosen(); }

    /// 1.0 is 100 %; a text that is no percentage gives the page's fallback.
    double scale() const;
    void setScale(double scale);

    QByteArray textEncoding() const;

    /// The length in centimetres that one unit of the file gets.
    double importFactor() const { return scale() * centimetersPer(unit()); }
    /// Whether that leaves the file's lengths a size. If not, it tells the running import why.
    bool hasUsableScale() const;

    /// The unit and the scale as the settings keep them; the unit is empty while none was ever chosen. A unit chosen
    /// for one file is the start value of the next, but no choice for it.
    QStringList storedUnitAndScale() const;
    /// A unit or a scale that is no number leaves the page's own. A unit that is `given` is chosen for this import.
    void restoreUnitAndScale(const QString& unit, const QString& scale, bool given = false);

    /// What the page shows, and what the user changes on it.
    const ImportChoices& choices() const { return m_choices; }
    void setChoices(const ImportChoices& choices);

protected:
    /// Fills the fields of the page's form and gives them their start values, inch and 100 %.
    void setUpFields(QComboBox* unit, QLineEdit* scale, QComboBox* encoding);
    virtual double fallbackScale() const { return 0.0; }
    void showEvent(QShowEvent* event) override;

private:
    /// The encodings are listed once the page is shown or its encoding is asked for: an import run without the page
    /// has no use for the hundreds of them.
    void listEncodings() const;

    /// Shows the choices in the fields.
    void showChoices();

    QComboBox* m_unit = nullptr;
    QLineEdit* m_scale = nullptr;
    QComboBox* m_encoding = nullptr;
    ImportChoices m_choices;
};

} // namespace OrvelSystem::Building
