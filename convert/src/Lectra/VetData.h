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

/// One article of a variant: the piece it cuts, in what fabric and how many.
struct IbaArticle {
    std::size_t piece = 0; ///< its index among the loaded pieces
    QString fabric;
    IbaQuantity quantity;
};

/// Appends each piece file that the articles name to `pieces`, once however many articles name it, and each article
/// whose piece loaded to `articles`; each article whose piece does not load goes to `failedPieces`. Those do not fail
/// the variant, nor does a variant that breaks off: `cut` says where.
LectraResult VETDataLoadFile(const QString& path, const IbaTolerances& tolerances, std::vector<iba_file_data>& pieces,
                             std::vector<IbaArticle>& articles, std::vector<FailedPiece>& failedPieces,
                             std::optional<IbaProblem>* cut);

} // namespace OrvelSystem::Converter
