// What a DXF import tells the user of the unit that it read a file's lengths in, where the file does not settle it.
#pragma once

#include "Building/ImportUnit.h"

#include <QString>

#include <optional>
#include <string>

namespace OrvelSystem::Building {
class ImportChoices;
}

namespace OrvelSystem::DXF {

/// `units` is the word of the file's "UNITS" text, if it has one. A file that names no unit is read in the unit of
/// the options, and the user is told which, unless they chose it for this import; one that broke off before its
/// unit text may have named another, so that is said as a warning. A unit chosen against the file's own is said.
/// The unit that the file at `fileName` names in its "UNITS" text, read when the file is chosen so that the options
/// open on it; none where it names none or is no file that can be read.
std::optional<Building::ImportUnit> unitNamedIn(const QString& fileName);

void sayUnitTaken(const QString& fileName, const std::optional<std::string>& units,
                  const Building::ImportChoices& options, bool readWhole);

} // namespace OrvelSystem::DXF
