// The unit in which a user reads and types lengths. The model itself is always in centimetres.
#pragma once

#include <QString>

#include <array>

namespace OrvelSystem {

class LengthUnit
{
public:
    enum Kind { Centimeter, Millimeter, Inch };
    static constexpr std::array kAll{Centimeter, Millimeter, Inch};

    constexpr LengthUnit(Kind kind = Centimeter) : m_kind(kind) {}

    Kind kind() const { return m_kind; }
    double toCentimeter(double value) const;
    double fromCentimeter(double centimeters) const;

    QString name() const;
    QString symbol() const;
    /// How many decimals it takes to show a hundredth of a millimetre or better.
    int decimals() const;

    bool operator==(const LengthUnit&) const = default;

private:
    Kind m_kind;
};

} // namespace OrvelSystem
