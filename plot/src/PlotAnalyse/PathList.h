#pragma once

#include "Building/PositionIndex.h"
#include "Chemin2D/Chemin.h"

#include <memory>
#include <vector>

namespace OrvelSystem::Import {

/// The paths that a new stroke may meet. A marker has up to a hundred thousand, so they are found by their vertices.
class PathList
{
public:
    /// Points meet when they are at most `tolerance` apart in x and in y.
    explicit PathList(double tolerance);

    bool isEmpty() const { return m_count == 0; }
    void append(std::unique_ptr<Chemin> path);
    void append(OwningList<Chemin> paths);
    OwningList<Chemin> takeAll();

    /// Takes out the first path that was plotted exactly like the stroke; null when there is none.
    std::unique_ptr<Chemin> Path_Existant(const PlotPath& stroke);
    /// The paths that have an end on a vertex of the stroke, or a vertex on one of its ends, from the last to the
    /// first.
    std::vector<Chemin*> touching(const PlotPath& stroke);

private:
    void indexNewPaths();

    double m_tolerance;
    std::vector<std::unique_ptr<Chemin>> m_paths; ///< Null where a path was taken out.
    std::size_t m_count = 0;
    std::size_t m_indexed = 0;
    Building::PositionIndex m_ends;
    Building::PositionIndex m_innerVertices;
};

} // namespace OrvelSystem::Import
