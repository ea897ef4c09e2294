// A validator with a range. Typing is never hindered by the range: OrvelDialog asks for it when OK is pressed.
#pragma once

#include <QString>
#include <QValidator>

#include <optional>
#include <utility>

namespace OrvelSystem {

class OrvelValidatorBase : public QValidator
{
    Q_OBJECT

public:
    /// The minimum of a field that must be greater than zero.
    static constexpr double kTinyNonNull = 1e-6;

    struct Verdict {
        bool valid = false;
        bool inRange = false;
        bool operator==(const Verdict&) const = default;
    };

    OrvelValidatorBase(double minimum, double maximum, QObject* parent)
        : QValidator(parent), minimum(minimum), maximum(maximum)
    {}

    virtual Verdict validAndInRange(const QString& text) const = 0;
    virtual std::pair<QString, QString> valueRangeStr() const = 0;
    virtual std::pair<double, double> valueRange() const = 0;
    /// The number that the text reads as, if it is one.
    virtual std::optional<double> valueOf(const QString& text) const = 0;

    bool allowEmpty = false;
    double minimum;
    double maximum;
};

} // namespace OrvelSystem
