#pragma once

#include <vector>

namespace OrvelSystem::Import {

/// The array of the plot import.
template <typename T>
class t_Tableau : public std::vector<T>
{
public:
    using std::vector<T>::vector;
};

} // namespace OrvelSystem::Import
