// Checks a line edit's text with one of OrvelLocale's pairs of parse and format functions.
// It never rejects a keystroke, and repairs a text by cutting off what follows its number.
#pragma once

#include "mainstay/OrvelLocale.h"
#include "mainstay/OrvelValidatorBase.h"

#include <limits>

namespace OrvelSystem {

// Parse and Format must be a matching pair, because fixup() writes with one what it read with the
// other. Limits and values are in the model's scale, centimetres, degrees or ratios, so a
// percentage limit of 1 means 100 %.
template <OrvelLocale::ParseResult (OrvelLocale::*Parse)(const QString&) const,
          QString (OrvelLocale::*Format)(double, OrvelLocale::Options) const, int DefaultMinimum, int DefaultMaximum>
class OrvelValidator : public OrvelValidatorBase
{
public:
    explicit OrvelValidator(QObject* parent = nullptr, double minimum = DefaultMinimum, double maximum = DefaultMaximum)
        : OrvelValidatorBase(minimum, maximum, parent)
    {}

    State validate(QString& input, int& /*position*/) const override
    {
        // A number out of range is acceptable here. OrvelDialog tests the range on OK and can then
        // say what is wrong.
        return validAndInRange(input).valid ? Acceptable : Intermediate;
    }

    void fixup(QString& input) const override
    {
        // Shortens the text from the end until it parses, so the longest usable start wins. In
        // centimetres, "5 inches" is cut to "5 in" and becomes "12.7". If nothing parses, the
        // input stays as it is.
        for (QString text = input.trimmed(); !text.isEmpty(); text.chop(1)) {
            if (const auto number = parse(text); number.ok()) {
                input = format(number.value);
                return;
            }
        }
    }

    Verdict validAndInRange(const QString& text) const override
    {
        // Converting units can overshoot a limit by a rounding error: 3 mm becomes 3 * 0.1 =
        // 0.30000000000000004 cm, which must still pass a maximum of 0.3.
        constexpr double kSlack = 1e-12;
        const QString trimmed = text.trimmed();
        if (trimmed.isEmpty())
            return {allowEmpty, allowEmpty};
        const auto number = parse(trimmed);
        // ok() is asked first, because a failed parse has the value 0, which may well lie in the
        // range.
        return {number.ok(), number.ok() && number.value >= minimum - kSlack && number.value <= maximum + kSlack};
    }

    std::pair<QString, QString> valueRangeStr() const override { return {format(minimum), format(maximum)}; }
    std::pair<double, double> valueRange() const override { return {minimum, maximum}; }
    std::optional<double> valueOf(const QString& text) const override
    {
        // An empty text has no value, even where allowEmpty lets it pass as valid.
        const auto number = parse(text.trimmed());
        return number.ok() ? std::optional(number.value) : std::nullopt;
    }

private:
    // A fresh locale for each call picks up the current default length unit, so a validator that
    // already exists follows a change of unit.
    OrvelLocale::ParseResult parse(const QString& text) const { return (OrvelLocale(locale()).*Parse)(text); }
    QString format(double value) const { return (OrvelLocale(locale()).*Format)(value, OrvelLocale::Compact); }
};

/// `new LengthValidator(dialog)` takes any length, `new LengthValidator(dialog, 0)` none below zero.
using LengthValidator = OrvelValidator<&OrvelLocale::parseLength, &OrvelLocale::formatLength,
                                       std::numeric_limits<int>::min(), std::numeric_limits<int>::max()>;
using AngleValidator = OrvelValidator<&OrvelLocale::parseAngle, &OrvelLocale::formatAngle, -360, 360>;
using PercentageValidator =
    OrvelValidator<&OrvelLocale::parsePercentage, &OrvelLocale::formatPercentage, 0, std::numeric_limits<int>::max()>;

} // namespace OrvelSystem
