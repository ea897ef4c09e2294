// The values that table cells hold, so that OrvelItemDelegate knows how to show and edit them.
#pragma once

#include <QMetaType>

namespace OrvelSystem {

/// A length in centimetres, typed so that a table cell is shown and edited in the user's unit.
struct Length {
    double value = 0;
    bool operator==(const Length&) const = default;
};

/// An angle in degrees, typed so that a table cell is shown and edited as one.
struct Angle {
    double value = 0;
    bool operator==(const Angle&) const = default;
};

} // namespace OrvelSystem

Q_DECLARE_METATYPE(OrvelSystem::Length)
Q_DECLARE_METATYPE(OrvelSystem::Angle)
