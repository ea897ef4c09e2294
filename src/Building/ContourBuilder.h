// Turns the typed polylines of a piece into contours of the document: every vertex but a curve point becomes a point,
// and each run of curve points becomes fitted curves.
#pragma once

#include "Building/CurveChain.h"
#include "Building/LineChains.h"
#include "Building/Polyline.h"
#include "garmentry/model/OrvelContour.h"
#include "garmentry/model/OrvelPoint.h"

#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <vector>

namespace OrvelSystem::Building {

using ContourList = std::list<std::shared_ptr<OrvelContour>>;

/// Gives a point the notch of its vertex: by the vertex's angle, and of the kind that its flag chooses.
void setNotchByAngle(OrvelPoint& point, const Point& vertex);

/// Where the importers differ.
struct BuildOptions {
    RunFitter fitRun = nullptr;
    /// For the other lines of a piece, where they are fitted otherwise than its outline.
    RunFitter fitLineRun = nullptr;
    OrvelPoint::Category outlineCorner = OrvelPoint::Category::Key;
    /// A run of the outline that comes back to the key point it left is fitted in two halves, as on any other line.
    bool splitOutlineLoops = false;
    ChainRules chaining = {};
    void (*setNotch)(OrvelPoint&, const Point&) = setNotchByAngle;
};

enum class LineKind { Internal, Sewing };

/// Reads nothing but its arguments and its own options, so that the pieces of a file can be built on several threads
/// at once: keep it, and the fitting under it, free of state that calls share.
class ContourBuilder
{
public:
    /// Gives the vertices of a joined line their offsets, just before the line becomes a contour.
    using Grader = std::function<void(std::vector<Point>& vertices)>;

    explicit ContourBuilder(const BuildOptions& options, std::size_t sizeCount = 0, Grader grade = {});

    /// Never null; without usable vertices the contour has no points. Where a file draws every size apart,
    /// `drawings` holds each size's own lines, which each size's curves follow.
    std::shared_ptr<OrvelContour> convertToContour(const PolylineMap& outline,
                                                   const SizeDrawings* drawings = nullptr) const;

    /// One contour for each chain of lines that touch. The outline gives a lone sew line its direction.
    ContourList convertToContourList(const PolylineMap& outline, PolylineMap lines, LineKind kind,
                                     const SizeDrawings* drawings = nullptr) const;

private:
    void grade(Polyline& line) const;

    BuildOptions m_options;
    std::size_t m_sizeCount;
    Grader m_grade;
};

} // namespace OrvelSystem::Building
