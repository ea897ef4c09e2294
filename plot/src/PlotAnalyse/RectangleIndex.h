#pragma once

#include "CourbePolyg2D/FileRectangle.h"

#include <memory>
#include <vector>

namespace OrvelSystem::Import {

/// Finds rectangles by where they lie. Each is known by its rank, the order in which it was added, and answers come
/// in that order, as a search through a list would give them.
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

    template <typename Predicate>
    std::vector<int> meeting(const FileRectangle& area, Predicate accepts) const;

    std::vector<FileRectangle> m_rectangles;
    std::unique_ptr<Tree> m_tree;
};

} // namespace OrvelSystem::Import
