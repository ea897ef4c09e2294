/*
 * Holds the unit and scale of an import and converts them to and from the form the settings store.
 * The scale lives only as text, which scale() parses at each call. The unit is held twice: m_unit
 * applies to the current file, while m_keptUnit is what storedUnitAndScale() writes out.
 */
#include "Building/ImportChoices.h"

#include "Building/ImportStatus.h"
#include "mainstay/OrvelLocale.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace OrvelSystem::Building {

ImportChoices::ImportChoices()
{
    setScale(1.0);
}

const std::vector<std::pair<ImportUnit, const char*>>& ImportChoices::units()
{
    static const std::vector<std::pair<ImportUnit, const char*>> names{
        {ImportUnit::Inch, "Inch"},
        {ImportUnit::Centimeter, "Centimeter"},
        {ImportUnit::Millimeter, "Millimeter"},
        {ImportUnit::ThirtySecondInch, "1/32 Inch"},
    };
    return names;
}

void ImportChoices::setUnit(ImportUnit unit)
{
    // m_unitChosen stays as it is; callers that mean a choice set it afterwards.
    m_unit = unit;
    m_keptUnit = unit;
}

void ImportChoices::offerUnit(ImportUnit unit)
{
    // m_keptUnit is left alone, so a file that declares millimetres does not change the unit
    // stored for the next import.
    m_unit = unit;
    m_unitChosen = false;
}

void ImportChoices::chooseUnit(ImportUnit unit)
{
    setUnit(unit);
    m_unitChosen = true;
}

QString ImportChoices::unitText() const
{
    const auto& all = units();
    const auto named = std::ranges::find(all, m_unit, &std::pair<ImportUnit, const char*>::first);
    return named == all.end() ? QString() : QCoreApplication::translate("ImportOptionsPage", named->second);
}

double ImportChoices::scale(double fallback) const
{
    const auto parsed = OrvelLocale().parsePercentage(m_scaleText);
    return parsed.ok() ? parsed.value : fallback;
}

void ImportChoices::setScale(double scale)
{
    m_scaleText = OrvelLocale().formatPercentage(scale, OrvelLocale::Compact);
}

bool ImportChoices::hasUsableScale(double fallback) const
{
    // Text that is no percentage, with a fallback of 0.0, gives a factor of 0 and ends in the
    // error below.
    if (importFactor(fallback) > 0.0)
        return true;
    ImportReasons::current().add(QCoreApplication::translate("ImportOptionsPage",
                                                             "The scale \"%1\" makes every length 0: give a scale "
                                                             "above 0%.")
                                     .arg(m_scaleText),
                                 InfoLevel::Error);
    return false;
}

QStringList ImportChoices::storedUnitAndScale(double fallback) const
{
    return {m_keptUnit ? QString::number(static_cast<int>(*m_keptUnit)) : QString(), QString::number(scale(fallback))};
}

void ImportChoices::restoreUnitAndScale(const QString& unit, const QString& scale, bool given)
{
    bool isNumber = false;
    const int stored = unit.toInt(&isNumber);
    // Only numbers listed in units() may be cast to the enum; a stored "7" leaves the unit alone,
    // and the scale is still restored.
    if (isNumber &&
        std::ranges::any_of(units(), [&](const auto& each) { return static_cast<int>(each.first) == stored; })) {
        setUnit(static_cast<ImportUnit>(stored));
        m_unitChosen = given;
    }
    const double value = scale.toDouble(&isNumber);
    if (isNumber && std::isfinite(value))
        setScale(value);
}

} // namespace OrvelSystem::Building
