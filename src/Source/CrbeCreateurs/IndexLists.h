// Scans of lists of run indices. The lists need not be sorted, and each scan takes them in their own order.
#pragma once

#include <algorithm>
#include <vector>

namespace OrvelSystem::Geometry {

using Indices = std::vector<int>;

inline constexpr int kNoIndex = -1;

/// The element met just before the first one that reaches `index`.
inline int Trouver_Indice_Inf(const Indices& list, int index)
{
    const auto stop = std::find_if(list.begin(), list.end(), [index](int other) { return other >= index; });
    return stop == list.begin() ? kNoIndex : *(stop - 1);
}

/// The first element that is greater than `index`.
inline int Trouver_Indice_Sup(const Indices& list, int index)
{
    const auto found = std::find_if(list.begin(), list.end(), [index](int other) { return other > index; });
    return found == list.end() ? kNoIndex : *found;
}

inline bool Contient(const Indices& list, int index)
{
    return std::find(list.begin(), list.end(), index) != list.end();
}

} // namespace OrvelSystem::Geometry
