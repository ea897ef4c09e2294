// The length units that a user can choose for an imported file.
#pragma once

namespace OrvelSystem::Building {

/// The numbers are kept in the settings.
enum class ImportUnit { Inch = 0, Centimeter = 1, Millimeter = 2, ThirtySecondInch = 3 };

/// The importers' inch. It is not 2.54, and patterns that were imported earlier have to match.
inline constexpr double kCentimetersPerInch = 2.5396825396825;

constexpr double centimetersPer(ImportUnit unit)
{
    switch (unit) {
    case ImportUnit::Inch:
        return kCentimetersPerInch;
    case ImportUnit::Millimeter:
        return 0.1;
    case ImportUnit::ThirtySecondInch:
        return kCentimetersPerInch / 32;
    case ImportUnit::Centimeter:
        break;
    }
    return 1.0;
}

} // namespace OrvelSystem::Building
