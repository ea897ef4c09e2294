// Header variables: loose texts of the form "NAME: value" that describe a whole file.
#pragma once

#include "Building/Entities.h"

#include <list>
#include <string>

namespace OrvelSystem::Building {

bool isSpaceOrColon(char c);

/// True when the text begins with `name` (given in upper case, matched in any); `value` then receives the rest.
bool parseVariable(const std::string& text, const std::string& name, std::string& value);

/// Finds a variable among the loose texts of the ENTITIES sections and takes its text out of the section.
bool extractVariable(const std::string& name, std::list<Section>& sections, std::string& value);

/// Multiplies `factor` by the centimetres that a unit word stands for; false for an unknown word.
bool parseUnitFactor(const std::string& unit, double& factor);

} // namespace OrvelSystem::Building
