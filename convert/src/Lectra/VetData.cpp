#include "Lectra/VetData.h"

#include "Lectra/LectraBytes.h"

#include <QFileInfo>

namespace OrvelSystem::Converter {
namespace {

namespace Article {
constexpr std::size_t kName = 2;
constexpr std::size_t kFirstQuantity = 8;
constexpr std::size_t kSecondQuantity = 10;
constexpr std::size_t kFabric = 12;
constexpr std::size_t kLongestFabric = 19;
} // namespace Article

struct tag_vetdata_piece {
    QByteArray name;
    IbaQuantity quantity;
    QByteArray fabric;
};

tag_vetdata_piece vetdata_load_piece_article(const ByteCursor& file, std::size_t offset)
{
    return {base40_get_name(file, offset + Article::kName),
            {iba_get_unsigned_word(file, offset + Article::kFirstQuantity),
             iba_get_unsigned_word(file, offset + Article::kSecondQuantity)},
            file.at(offset + Article::kFabric).readPaddedText(Article::kLongestFabric)};
}

std::vector<tag_vetdata_piece> vetdata_load_vet(const ByteCursor& file)
{
    std::vector<tag_vetdata_piece> articles;
    std::size_t offset = iba_get_unsigned_word(file, 0);
    while (const std::size_t length = iba_get_unsigned_word(file, offset)) {
        articles.push_back(vetdata_load_piece_article(file, offset));
        offset += length;
    }
    return articles;
}

} // namespace

LectraResult VETDataLoadFile(const QString& path, const IbaTolerances& tolerances, std::vector<iba_file_data>& pieces,
                             std::vector<FailedPiece>& failedPieces)
{
    const std::optional<QByteArray> bytes = readWholeFile(path);
    if (!bytes)
        return LectraResult::VariantNotOpened;

    const QString folder = QFileInfo(path).path();
    for (const tag_vetdata_piece& article : vetdata_load_vet({*bytes, std::endian::big})) {
        // A packed name cannot hold a separator, so the path stays in the folder.
        const QString piecePath = folder + '/' + QString::fromLatin1(article.name) + ".IBA";
        IbaProblem why;
        if (IBADataLoadFile(piecePath, tolerances, pieces, &why) != LectraResult::Loaded) {
            failedPieces.push_back({piecePath, why});
            continue;
        }
        pieces.back().fabric = decodeText(article.fabric);
        pieces.back().quantity = article.quantity;
    }
    return LectraResult::Loaded;
}

} // namespace OrvelSystem::Converter
