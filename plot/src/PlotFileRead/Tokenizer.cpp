/*
 * Reads coordinate pairs from command text and scales them at once, so the stored point is already
 * in centimetres.
 */
#include "PlotFileRead/Tokenizer.h"

#include "PlotFileRead/PlotText.h"

#include <algorithm>
#include <array>

namespace OrvelSystem::Import {

std::optional<Point> Tokenizer::Creer_Point2D(std::string_view pair) const
{
    std::array<double, 2> coordinates{};
    std::size_t fields = 0;
    // Empty fields are skipped and fields after the second are checked but not used: with a factor
    // of 0.5, "10,,20,30" gives (5, 10), while "10," has one field and gives nothing.
    for (; !pair.empty(); pair = textFrom(pair, 1)) {
        const std::string_view field = takeWhile(pair, isNumberCharacter);
        if (std::ranges::count(field, '.') > 1 || !(pair.empty() || pair.starts_with(',')))
            return std::nullopt;
        if (!field.empty() && fields < coordinates.size())
            coordinates[fields++] = toNumber(field) * m_factor;
    }
    if (fields < coordinates.size())
        return std::nullopt;
    return Point(coordinates[0], coordinates[1]);
}

PlotFileDef::Token Tokenizer::withPoint(Token token, std::string_view pair)
{
    const std::optional<Point> point = Creer_Point2D(pair);
    m_point = point.value_or(Point());
    return point ? token : Token::None;
}

} // namespace OrvelSystem::Import
