// Why an apparel file gives no piece: what it holds instead, so that the user can tell a file of another kind, or
// one written in a form that is not read, from an empty one.
#pragma once

#include "Model.h"

#include <QString>

#include <cstddef>
#include <list>
#include <map>
#include <string>

namespace OrvelSystem::DXF {

/// What the blocks draw, on which layers, and which entities the file holds that are not read.
QString whatTheFileHoldsInstead(const std::list<Section>& sections,
                                const std::map<std::string, std::size_t>& unreadEntities);

} // namespace OrvelSystem::DXF
