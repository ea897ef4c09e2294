/*
 * Formats and parses numbers with the user's decimal point and a unit or sign behind them. The
 * public functions convert between the model's scale and the user's, and leave the text to
 * formatNumber() and parseNumber(). Each locale copies the default length unit when it is made, so
 * one that is kept does not follow a later change.
 */
#include "mainstay/OrvelLocale.h"

#include <QRegularExpression>

#include <cmath>

namespace OrvelSystem {
namespace {

constexpr int kAngleDecimals = 2;
constexpr int kPercentDecimals = 4;
constexpr double kPercent = 100;
constexpr QChar kDegreeSign{0xB0};
constexpr QChar kPercentSign{'%'};

LengthUnit defaultLengthUnit;

} // namespace

OrvelLocale::OrvelLocale(const QLocale& locale) : m_locale(locale), m_unit(defaultLengthUnit) {}

void OrvelLocale::setDefaultLengthUnit(LengthUnit unit)
{
    defaultLengthUnit = unit;
}

QString OrvelLocale::formatLength(double centimeters, Options options) const
{
    const QString number = formatNumber(m_unit.fromCentimeter(centimeters), m_unit.decimals(), options);
    return options.testFlag(WithUnit) ? number + ' ' + m_unit.symbol() : number;
}

QString OrvelLocale::formatAngle(double degrees, Options options) const
{
    return formatNumber(degrees, kAngleDecimals, options) + kDegreeSign;
}

QString OrvelLocale::formatPercentage(double ratio, Options options) const
{
    return formatNumber(ratio * kPercent, kPercentDecimals, options) + kPercentSign;
}

OrvelLocale::ParseResult OrvelLocale::parseLength(const QString& text) const
{
    LengthUnit unit = m_unit;
    // The symbols in the table do not end in one another, so at most one fits. With centimetres as
    // the user's unit, "5 in" gives 5 * 2.54 = 12.7.
    for (const LengthUnit named : LengthUnit::kAll) {
        if (text.trimmed().endsWith(named.symbol(), Qt::CaseInsensitive))
            unit = named;
    }
    ParseResult result = parseNumber(text, unit.symbol());
    // A failed parse has the value 0, which the conversion leaves at 0.
    result.value = unit.toCentimeter(result.value);
    return result;
}

OrvelLocale::ParseResult OrvelLocale::parseAngle(const QString& text) const
{
    return parseNumber(text, kDegreeSign);
}

OrvelLocale::ParseResult OrvelLocale::parsePercentage(const QString& text) const
{
    ParseResult result = parseNumber(text, kPercentSign);
    result.value /= kPercent;
    return result;
}

QString OrvelLocale::formatNumber(double value, int decimals, Options options) const
{
    QString text = QString::number(value, 'f', decimals);
    // A small negative number can round to "-0.00", which would show a minus sign before zero.
    if (text.toDouble() == 0)
        text.remove('-');
    // Without a decimal point the zeros belong to the number: 100 must not become 1. With one,
    // "2.500" becomes "2.5" and "2.000" becomes "2".
    if (options.testFlag(Compact) && text.contains('.')) {
        while (text.endsWith('0'))
            text.chop(1);
        if (text.endsWith('.'))
            text.chop(1);
    }
    return text.replace('.', m_locale.decimalPoint());
}

// Thousands are never grouped, so a full stop can only be a decimal point, which is what a numeric keypad types. A
// number may carry a power of ten, as calculators write it: 1e6 is a number, and the range then says whether it fits.
OrvelLocale::ParseResult OrvelLocale::parseNumber(const QString& text, const QString& optionalSuffix) const
{
    // The exponent counts only when digits follow the e, so "2e" is the number 2 with the rest
    // "e", which is incomplete.
    static const QRegularExpression numberThenRest(
        R"(^([+-]?(?:[0-9]+\.?[0-9]*|\.[0-9]+)(?:[eE][+-]?[0-9]+)?)\s*(.*)$)");
    const auto match = numberThenRest.match(text.trimmed().replace(m_locale.decimalPoint(), "."));
    bool isNumber = false;
    const double value = match.captured(1).toDouble(&isNumber);
    // A text without a leading number captures nothing and fails here, as does one too large for a
    // double, such as 1e999.
    if (!isNumber || !std::isfinite(value))
        return {};

    const QString rest = match.captured(2);
    const bool isComplete = rest.isEmpty() || rest.compare(optionalSuffix, Qt::CaseInsensitive) == 0;
    // "5 c" has a number but is not complete, and its value is held at 0 so that a half-typed unit
    // yields no length.
    return {.hasNumber = true, .isComplete = isComplete, .value = isComplete ? value : 0};
}

} // namespace OrvelSystem
