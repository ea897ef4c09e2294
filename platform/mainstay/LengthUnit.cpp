/*
 * Converts lengths between centimetres and the user's unit, and names that unit, by looking up one
 * fixed table with the unit's kind as index.
 */
#include "mainstay/LengthUnit.h"

#include <QCoreApplication>

namespace OrvelSystem {
namespace {

struct UnitFacts {
    const char* name;
    const char* symbol;
    double centimeters;
    int decimals;
};

// The rows must keep the order of LengthUnit::Kind, since m_kind is the index. The third column is
// centimetres per unit: 2 in is 2 * 2.54 = 5.08 cm.
constexpr std::array<UnitFacts, LengthUnit::kAll.size()> kFacts{{
    {QT_TRANSLATE_NOOP("LengthUnit", "Centimeter"), "cm", 1.0, 3},
    {QT_TRANSLATE_NOOP("LengthUnit", "Millimeter"), "mm", 0.1, 2},
    {QT_TRANSLATE_NOOP("LengthUnit", "Inch"), "in", 2.54, 4},
}};

} // namespace

double LengthUnit::toCentimeter(double value) const
{
    return value * kFacts[m_kind].centimeters;
}

double LengthUnit::fromCentimeter(double centimeters) const
{
    return centimeters / kFacts[m_kind].centimeters;
}

QString LengthUnit::name() const
{
    return QCoreApplication::translate("LengthUnit", kFacts[m_kind].name);
}

QString LengthUnit::symbol() const
{
    return QString::fromLatin1(kFacts[m_kind].symbol);
}

int LengthUnit::decimals() const
{
    return kFacts[m_kind].decimals;
}

} // namespace OrvelSystem
