#pragma once

#include "CourbePolyg2D/FileRectangle.h"

#include <memory>
#include <vector>

namespace OrvelSystem::Import {

/// Finds rectangles by where they lie. Each is known by its rank, the order in which it was added, and answers come
/// in that order, as a search through a list would give them. Rectangles are not placed in a tree one at a time:
/// those added since the last search wait in a short list, and once there are enough of them they are packed into a
/// tree of their own, together with the smaller trees, so that there are never many trees to search.
class RectangleIndex
{
public:
    RectangleIndex();
    ~RectangleIndex();

    void add(const FileRectangle& rectangle);
    /// The other rectangles keep their ranks.
    void remove(int rank);

    /// The ranks of the rectangles that hold `inner`, or that lie within `outer`; edges included.
    std::vector<int> holding(const FileRectangle& inner) const;
    std::vector<int> within(const FileRectangle& outer) const;
    /// The ranks of the rectangles that share a point with `area`.
    std::vector<int> overlapping(const FileRectangle& area) const;

private:
    struct Tree;
    struct Grids;

    template <typename Predicate>
    std::vector<int> meeting(const FileRectangle& area, Predicate accepts) const;
    /// Packs the waiting rectangles into a tree once there are too many to look through one by one.
    void settle() const;

    std::vector<FileRectangle> m_rectangles;
    /// The ranks of the rectangles in no tree yet.
    mutable std::vector<int> m_waiting;
    /// From the largest tree to the smallest.
    mutable std::vector<std::unique_ptr<Tree>> m_trees;
    /// Whether a rectangle holds something and has not been removed.
    std::vector<bool> m_present;
    /// Answers which rectangles hold a point; made by the first such search and kept up to date after it, for a
    /// search follows each addition there and trees would be packed again and again.
    mutable std::unique_ptr<Grids> m_grids;
};

} // namespace OrvelSystem::Import
