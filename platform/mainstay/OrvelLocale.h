// Turns lengths (centimetres), angles (degrees) and ratios (1.0 is 100 %) into the user's texts and back.
// Whatever is formatted here parses back.
#pragma once

#include "mainstay/LengthUnit.h"

#include <QFlags>
#include <QLocale>
#include <QString>

namespace OrvelSystem {

class OrvelLocale
{
public:
    enum Option {
        WithUnit = 1, ///< A length is followed by its unit's symbol. Angles and percentages always carry their sign.
        Compact = 2,  ///< No trailing zeros: the form for fields, tables and the clipboard.
    };
    Q_DECLARE_FLAGS(Options, Option)

    struct ParseResult {
        bool hasNumber = false;  ///< The text starts with a number.
        bool isComplete = false; ///< Nothing but a fitting unit follows it.
        double value = 0;        ///< 0 unless ok().

        bool ok() const { return hasNumber && isComplete; }
    };

    explicit OrvelLocale(const QLocale& locale = QLocale());

    LengthUnit lengthUnit() const { return m_unit; }
    /// Chooses the unit of every locale that is made from now on.
    static void setDefaultLengthUnit(LengthUnit unit);

    QString formatLength(double centimeters, Options options = Compact) const;
    QString formatAngle(double degrees, Options options = Compact) const;
    QString formatPercentage(double ratio, Options options = Compact) const;

    /// A number in the user's unit, unless the symbol of another unit follows it.
    ParseResult parseLength(const QString& text) const;
    ParseResult parseAngle(const QString& text) const;
    ParseResult parsePercentage(const QString& text) const;

private:
    QString formatNumber(double value, int decimals, Options options) const;
    ParseResult parseNumber(const QString& text, const QString& optionalSuffix) const;

    QLocale m_locale;
    LengthUnit m_unit;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(OrvelLocale::Options)

} // namespace OrvelSystem
