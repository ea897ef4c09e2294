/*
 * Adds up the selected edges once for each size of the document, by looking up the same edge ids
 * in each piece's shape of that size.
 */
#include "garmentry/scene/RulerHelper.h"

#include "garmentry/scene/PatternSelection.h"

#include <algorithm>

namespace OrvelSystem::RulerHelper {
namespace {

double selectedLength(const Shape& shape, const Piece::Selected& selected)
{
    double length = 0.0;
    for (const Path& path : shape.paths) {
        // The inner lines of a whole piece count only where they are selected themselves.
        const bool wholePath = selected.whole && path.role == Path::Role::Outline;
        for (std::size_t i = 0; i < path.edgeCount(); ++i) {
            if (wholePath || selected.parts.contains(path.vertices[i].edge))
                length += path.edge(i).length();
        }
    }
    return length;
}

} // namespace

QList<double> selectionLengths(const DocumentScene& scene)
{
    const auto selection = scene.currentSelection();
    QList<double> lengths;
    for (const SizeNumber size : scene.document()->gradingNest().sizeNumberList()) {
        double total = 0.0;
        for (const auto& [piece, selected] : PatternSelection::of(selection).entries())
            total += selectedLength(piece->shape(size), selected);
        lengths << total;
    }
    // Zeros stay beside a positive length, so that an index still matches its size: 0 and 12.5
    // remain two entries.
    return std::ranges::any_of(lengths, [](double length) { return length > 0.0; }) ? lengths : QList<double>();
}

} // namespace OrvelSystem::RulerHelper
