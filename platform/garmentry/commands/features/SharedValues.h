// For inspectors: what several objects have in common, and what a viewer's answer means for each of them.
#pragma once

#include "mainstay/OrvelLocale.h"

#include <Qt>

#include <algorithm>
#include <functional>
#include <optional>
#include <type_traits>

namespace OrvelSystem {

/// A length in a record on which the objects differ, or that the user left empty.
inline constexpr double kUndeterminedLength = -1.0;

/// Nothing where the objects, of which there is at least one, differ.
template <class Objects, class Property>
auto sharedValue(const Objects& objects, const Property& property)
{
    const auto first = std::invoke(property, *objects.begin());
    const bool shared =
        std::ranges::all_of(objects, [&](const auto& object) { return std::invoke(property, object) == first; });
    return shared ? std::optional(first) : std::nullopt;
}

template <class Objects, class Property>
Qt::CheckState sharedState(const Objects& objects, const Property& property)
{
    const std::optional<bool> value = sharedValue(objects, property);
    return !value ? Qt::PartiallyChecked : *value ? Qt::Checked : Qt::Unchecked;
}

inline bool editedFlag(bool current, Qt::CheckState answer)
{
    return answer == Qt::PartiallyChecked ? current : answer == Qt::Checked;
}

/// A field rounds what it shows, so an answer that reads the same leaves the length exactly as it is.
inline double editedLength(double current, double answer)
{
    const OrvelLocale locale;
    return answer < 0.0 || locale.formatLength(answer) == locale.formatLength(current) ? current : answer;
}

} // namespace OrvelSystem
