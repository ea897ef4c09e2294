#pragma once

#include "PlotFileRead/PlotPath.h"

#include <memory>

namespace OrvelSystem::Import {

/// Collects the points that a tool passes while it is down, and makes a stroke of them when it comes up.
class PathMaker
{
public:
    virtual ~PathMaker() = default;

    /// Starts a stroke; the previous one must have been ended.
    void Begin(const Point& point);
    /// Adds the point, unless it repeats the last one.
    void MoveTo(const Point& point);
    /// Whether the stroke under way has not left its first point.
    bool stillAtItsStart() const { return m_points.size() == 1; }
    /// The stroke, or null when the tool never moved. The arguments are for cut files.
    virtual std::unique_ptr<PlotPath> End(short piece, bool outline);

protected:
    static void begin(t_Tableau<Point>& points, const Point& point);

    /// Empties `points` into a new stroke of type `Path`, if they make one. The stroke gets a block of its own size;
    /// `points` keeps its block for the next stroke, so that a file of many short strokes costs one block each.
    template <typename Path, typename... Extra>
    static std::unique_ptr<PlotPath> end(t_Tableau<Point>& points, Extra... extra)
    {
        auto path = points.size() > 1 ? std::make_unique<Path>(t_Tableau<Point>(points.begin(), points.end()), extra...)
                                      : nullptr;
        points.clear();
        return path;
    }

    t_Tableau<Point>& points() { return m_points; }

private:
    t_Tableau<Point> m_points;
};

/// Collects a cut (through the base's operations) and a pen line (through its own) side by side.
class PathMakerCutFile : public PathMaker
{
public:
    void Begin(const Point& point);
    /// A pen line keeps repeated points.
    void MoveTo(const Point& point);
    /// Ends the cut when `outline` is true, the pen line otherwise.
    std::unique_ptr<PlotPath> End(short piece, bool outline) override;

private:
    t_Tableau<Point> m_penPoints;
};

} // namespace OrvelSystem::Import
