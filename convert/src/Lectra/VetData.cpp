#include "Lectra/VetData.h"

#include "Lectra/LectraBytes.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <map>
#include <optional>
#include <variant>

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

/// The articles, up to a zero length or to the first that the end of the file cuts; where that is, is `cutAt`. Where
/// the zero length that closes the list stands before more that is not blank, `endsEarlyAt` is where it stands.
std::vector<tag_vetdata_piece> vetdata_load_vet(const ByteCursor& file, std::optional<std::size_t>& cutAt,
                                                std::optional<std::size_t>& endsEarlyAt)
{
    constexpr std::size_t kWord = 2;
    std::vector<tag_vetdata_piece> articles;
    std::size_t offset = iba_get_unsigned_word(file, 0);
    while (const std::size_t length = iba_get_unsigned_word(file, offset)) {
        if (offset + Article::kFabric + Article::kLongestFabric > file.size()) {
            cutAt = offset;
            return articles;
        }
        articles.push_back(vetdata_load_piece_article(file, offset));
        offset += length;
    }
    // A file that ends before the zero length that closes the list has lost what came after.
    if (offset + kWord > file.size()) {
        cutAt = std::min(offset, file.size());
        return articles;
    }
    // The list closes the file: articles that follow a zero length, as where a part of the file is written twice,
    // are not read.
    ByteCursor rest = file.at(offset + kWord);
    while (!rest.atEnd())
        if (rest.readPadded<std::uint8_t>() != 0) {
            endsEarlyAt = offset;
            break;
        }
    return articles;
}

} // namespace

LectraResult VETDataLoadFile(const QString& path, const IbaTolerances& tolerances, std::vector<iba_file_data>& pieces,
                             std::vector<IbaArticle>& articles, std::vector<FailedPiece>& failedPieces,
                             std::optional<IbaProblem>* cut)
{
    const std::optional<QByteArray> bytes = readWholeFile(path);
    if (!bytes)
        return LectraResult::VariantNotOpened;

    const QString folder = QFileInfo(path).path();
    std::optional<std::size_t> cutAt, endsEarlyAt;
    const std::vector<tag_vetdata_piece> listed = vetdata_load_vet({*bytes, std::endian::big}, cutAt, endsEarlyAt);
    if (cutAt)
        *cut = {QCoreApplication::translate("VetData", "byte %1").arg(*cutAt),
                QCoreApplication::translate("VetData", "the file breaks off inside its list of articles, so the "
                                                       "pieces from here on are missing")};
    if (endsEarlyAt)
        *cut = {QCoreApplication::translate("VetData", "byte %1").arg(*endsEarlyAt),
                QCoreApplication::translate("VetData",
                                            "the list of articles ends here, yet %n bytes follow it "
                                            "that are not all blank, so the articles among them were not read",
                                            nullptr, static_cast<int>(bytes->size() - *endsEarlyAt - 2))};
    // A variant names few piece files, most of them many times: each is read once, its outcome kept by its name.
    std::map<QByteArray, std::variant<std::size_t, IbaProblem>> loaded;
    for (const tag_vetdata_piece& article : listed) {
        auto [known, isNew] = loaded.try_emplace(article.name);
        // A packed name cannot hold a separator, so the path stays in the folder.
        const QString piecePath = folder + '/' + QString::fromLatin1(article.name) + ".IBA";
        if (isNew) {
            IbaProblem why;
            if (IBADataLoadFile(piecePath, tolerances, pieces, &why) == LectraResult::Loaded)
                known->second = pieces.size() - 1;
            else
                known->second = why;
        }
        if (const auto* why = std::get_if<IbaProblem>(&known->second))
            failedPieces.push_back({piecePath, *why});
        else
            articles.push_back({std::get<std::size_t>(known->second), decodeText(article.fabric), article.quantity});
    }
    return LectraResult::Loaded;
}

} // namespace OrvelSystem::Converter
