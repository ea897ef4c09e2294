/*
 * Builds the weight table at compile time and hands out the same constant table on each call.
 */
#include "Source/CrbeLissage/BezierFactorr.h"

namespace OrvelSystem::Geometry {
namespace {

constexpr BezierFactorr makeTable()
{
    // Column 0 is t = 1/9, whose weights 64/81, 16/81 and 1/81 add up to 1. The loop starts at t =
    // 2/9.
    BezierFactorr table{{64.0 / 81.0}, {16.0 / 81.0}, {1.0 / 81.0}};
    for (int column = 1; column < BezierFactorr::kInnerSamples; ++column) {
        const double t = (column + 1) * (1.0 / 9.0);
        const double rest = 1.0 - t;
        table.start[column] = rest * rest;
        table.control[column] = (t + t) * rest;
        table.end[column] = t * t;
    }
    return table;
}

} // namespace

const BezierFactorr* BezierFactorr::instance()
{
    static constexpr BezierFactorr kTable = makeTable();
    return &kTable;
}

} // namespace OrvelSystem::Geometry
