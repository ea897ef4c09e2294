// A VET file: one variant of a model, as a list of articles that name the IBA files beside it.
#pragma once

#include "Lectra/IbaData.h"

#include <QStringList>

namespace OrvelSystem::Converter {

/// Appends the piece of each article to `pieces`, with the article's fabric and quantity, and the path of each piece
/// that does not load to `failedPaths`. Those do not fail the variant.
LectraResult VETDataLoadFile(const QString& path, const IbaTolerances& tolerances, std::vector<iba_file_data>& pieces,
                             QStringList& failedPaths);

} // namespace OrvelSystem::Converter
