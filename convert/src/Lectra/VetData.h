// A VET file: one variant of a model, as a list of articles that name the IBA files beside it.
#pragma once

#include "Lectra/IbaData.h"

#include <QStringList>

namespace OrvelSystem::Converter {

/// A piece file of a variant that did not load, and why.
struct FailedPiece {
    QString path;
    IbaProblem why;
};

/// Appends the piece of each article to `pieces`, with the article's fabric and quantity, and each piece that does
/// not load to `failedPieces`. Those do not fail the variant, nor does a variant that breaks off: `cut` says where.
LectraResult VETDataLoadFile(const QString& path, const IbaTolerances& tolerances, std::vector<iba_file_data>& pieces,
                             std::vector<FailedPiece>& failedPieces, std::optional<IbaProblem>* cut);

} // namespace OrvelSystem::Converter
