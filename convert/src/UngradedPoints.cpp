/*
 * Walks the graded vertices pair by pair and interpolates the stretches that hold a curve point.
 */
#include "UngradedPoints.h"

#include "Building/VertexGrading.h"

#include <algorithm>

namespace OrvelSystem::Converter {

using namespace Building;

void setPointGrand(std::vector<Point>& vertices)
{
    const auto isGraded = [](const Point& vertex) { return !vertex.sizeOffsets.empty(); };
    const auto first = std::ranges::find_if(vertices, isGraded);
    if (first == vertices.end())
        return;

    auto opening = first;
    for (auto closing = first + 1; closing != vertices.end(); ++closing) {
        if (!isGraded(*closing))
            continue;
        // The opening vertex counts only for the first pair, since later it was already tested as
        // a closing one: with graded vertices 0, 3 and 5, the ranges are 0 to 3, then 4 to 5.
        if (std::any_of(opening == first ? opening : opening + 1, closing + 1, isCurvePoint))
            interpolateBetween(opening, closing);
        opening = closing;
    }

    if (isCurvePoint(vertices.back()))
        interpolateRoundEnds(vertices, opening, first);
}

} // namespace OrvelSystem::Converter
