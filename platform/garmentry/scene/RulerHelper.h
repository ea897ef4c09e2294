// Measures what is selected.
#pragma once

#include "mainstay/DocumentScene.h"

#include <QList>

namespace OrvelSystem::RulerHelper {

/// The total length of the selected edges in each of the document's sizes; a whole piece counts with its outlines.
/// Empty when no edge is selected.
QList<double> selectionLengths(const DocumentScene& scene);

} // namespace OrvelSystem::RulerHelper
