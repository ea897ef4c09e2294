// Expands what an IBA file stores compactly: a series into its sizes, and a few deltas into one for each size.
// Whatever cannot be expanded throws DamagedRecord.
#pragma once

#include "Lectra/IbaFile.h"

namespace OrvelSystem::Converter {

struct iba_size_entry {
    bool numeric = false; ///< the name is the number, for want of a stored one
    int number = 0;       ///< in the main dimension only
    QByteArray name;
};

struct iba_dimension {
    std::size_t base_index = 0;
    std::size_t break_index = 0;
    std::vector<iba_size_entry> sizes; ///< never empty
};

iba_dimension ibadata_construct_main_dimension(const iba_file& file);
iba_dimension ibadata_construct_extra_dimension(const iba_extra_grading& grading);

/// The record's movement in each size of the dimension.
Deltas ibadata_expand_deltas(const tag_iba_grade_record& record, const iba_dimension& dimension);

} // namespace OrvelSystem::Converter
