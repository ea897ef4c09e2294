// How each size of a piece draws its lines, where a file draws every size apart, and what one size draws of a run.
#pragma once

#include "Source/Positions.h"

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace OrvelSystem::Building {

/// What one size draws along a run: the stretch of that size's own line that the run follows, from the vertex at or
/// before the run's start to the one at or after its end, and where each point of the run lies along it, counted in
/// vertices from the stretch's first (2.5 is halfway from its third vertex to its fourth). The places rise along the
/// run.
struct SizeRun {
    std::vector<Point2D> line;
    std::vector<double> places;
};

/// For each size in nest order, what it draws of its own along a run; nothing for a size that draws none there, as
/// the sample size, a size graded by rules, or one whose line leaves the run.
using SizeRuns = std::vector<std::optional<SizeRun>>;

/// The lines that each size of a piece draws itself, for each size in nest order; none for the sample size and for a
/// size that the file does not draw.
class SizeDrawings
{
public:
    void addLine(std::size_t size, std::vector<Point2D> vertices);
    bool empty() const { return m_lines.empty(); }

    /// What `size` draws along the run whose points lie, in that size, at `placed`: the stretch of the first of its
    /// lines that passes through every one of them in turn, one way or the other, a closed line over its first vertex
    /// too. Nothing where no line does.
    std::optional<SizeRun> along(std::span<const Point2D> placed, std::size_t size) const;

private:
    /// A size's line, and the corners of the box round it.
    struct Line {
        std::vector<Point2D> vertices;
        Point2D low;
        Point2D high;
    };

    std::vector<std::vector<Line>> m_lines;
};

} // namespace OrvelSystem::Building
