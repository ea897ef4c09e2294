// What the user chose for an import, apart from the page that shows the choices: a batch import takes them from the
// settings and never builds the page.
#pragma once

#include "Building/ImportUnit.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace OrvelSystem::Building {

/// The unit of the file's lengths and a scale.
class ImportChoices
{
public:
    ImportChoices();

    /// Inch until another is set or offered.
    ImportUnit unit() const { return m_unit; }
    /// The unit to keep for the next import, without choosing it for this file.
    void setUnit(ImportUnit unit);
    /// The unit that the file says its lengths are in. It is the file's, so the settings do not keep it.
    void offerUnit(ImportUnit unit);
    /// The unit that the user picks: kept, and chosen for this import.
    void chooseUnit(ImportUnit unit);
    /// Whether the unit was chosen for this import rather than left as it was: only then does it win over the unit
    /// that a file declares.
    bool unitChosen() const { return m_unitChosen; }
    /// The unit's name, as the page lists it.
    QString unitText() const;
    /// The units in the order the page lists them, each with its name.
    static const std::vector<std::pair<ImportUnit, const char*>>& units();

    /// 1.0 is 100 %; a text that is no percentage gives `fallback`.
    double scale(double fallback = 0.0) const;
    void setScale(double scale);
    /// The scale as typed, which the scale is read from, so that the page and the settings give the same number.
    const QString& scaleText() const { return m_scaleText; }
    void setScaleText(const QString& text) { m_scaleText = text; }

    /// The length in centimetres that one unit of the file gets.
    double importFactor(double fallback = 0.0) const { return scale(fallback) * centimetersPer(m_unit); }
    /// Whether that leaves the file's lengths a size. If not, it tells the running import why.
    bool hasUsableScale(double fallback = 0.0) const;

    /// The unit and the scale as the settings keep them; the unit is empty while none was ever chosen. A unit chosen
    /// for one file is the start value of the next, but no choice for it.
    QStringList storedUnitAndScale(double fallback = 0.0) const;
    /// A unit or a scale that is no number leaves the choice as it was. A unit that is `given` is chosen for this
    /// import.
    void restoreUnitAndScale(const QString& unit, const QString& scale, bool given = false);

private:
    ImportUnit m_unit = ImportUnit::Inch;
    /// What the settings keep: the last unit that was chosen or restored, whatever a file declared since.
    std::optional<ImportUnit> m_keptUnit;
    bool m_unitChosen = false;
    QString m_scaleText;
};

} // namespace OrvelSystem::Building
