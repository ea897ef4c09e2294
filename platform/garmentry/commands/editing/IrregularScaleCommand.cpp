#include "garmentry/commands/editing/IrregularScaleCommand.h"

#include "garmentry/commands/DocumentEdit.h"
#include "garmentry/commands/Runs.h"
#include "garmentry/model/Grading.h"
#include "garmentry/scene/PatternSelection.h"

#include <algorithm>

namespace OrvelSystem {
namespace {

bool isVertex(const PatternSelection& pick)
{
    return pick.kind() == Selection::Kind::Point && pick.path();
}

std::vector<Id> verticesBetween(const PatternSelection& first, const PatternSelection& second)
{
    if (!isVertex(first) || !isVertex(second) || first.path() != second.path())
        return {};
    if (first.id() == second.id())
        return {first.id()};
    const Shape& shape = first.piece()->base();
    return shape.verticesOf(shorterWay(shape, first.id(), second.id()));
}

/// A copy of the edges that touch these vertices, which are neighbours on the path.
Path edgesTouching(const Path& path, const std::vector<Id>& vertices)
{
    const auto touches = [&](std::size_t edge) {
        return std::ranges::any_of(
            vertices, [&](Id id) { return id == path.vertices[edge].id || id == path.vertices[path.next(edge)].id; });
    };
    std::size_t first = 0;
    while (path.closed && first < path.edgeCount() && touches(first))
        ++first;

    Chain chain;
    for (std::size_t i = 0; i < path.edgeCount(); ++i) {
        if (const std::size_t edge = (first + i) % path.edgeCount(); touches(edge))
            chain.edges.push_back(path.edge(edge));
    }
    return Path::along(chain, Path::Role::Internal, first == path.edgeCount());
}

} // namespace

bool IrregularScaleCommand::isValidClick(const std::shared_ptr<Selection>& pick)
{
    return isVertex(PatternSelection::of(pick));
}

QList<Point2D> IrregularScaleCommand::getSelectedPoints(const std::shared_ptr<Selection>& first,
                                                        const std::shared_ptr<Selection>& second)
{
    QList<Point2D> points;
    for (const Id vertex : verticesBetween(PatternSelection::of(first), PatternSelection::of(second)))
        points << *first->piece()->base().position(vertex);
    return points;
}

IrregularScaleCommand* IrregularScaleCommand::create(const std::shared_ptr<Document>& document,
                                                     const std::shared_ptr<Selection>& first,
                                                     const std::shared_ptr<Selection>& second,
                                                     const QList<Point2D>& offsets, bool permanent)
{
    const std::vector<Id> vertices =
        verticesBetween(PatternSelection::validIn(*document, first), PatternSelection::validIn(*document, second));
    const auto isZero = [](Point2D offset) { return offset.equals(Point2D::origin()); };
    if (std::ssize(vertices) != offsets.size() || std::ranges::all_of(offsets, isZero))
        return nullptr;

    DocumentEdit edit(document);
    editInEverySize(edit.contents(first->piece()), [&](Shape& shape, std::size_t) {
        Shape moved = shape;
        for (qsizetype i = 0; i < offsets.size(); ++i)
            moved.movePoint(vertices[i], *shape.position(vertices[i]) + offsets[i]);
        if (permanent)
            shape = std::move(moved);
        else
            shape.paths.push_back(edgesTouching(*moved.pathOf(vertices.front()), vertices));
        return true;
    });
    return edit.finish<IrregularScaleCommand>(tr("Irregular Scale"));
}

} // namespace OrvelSystem
