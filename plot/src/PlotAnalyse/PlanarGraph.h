// The strokes of a plot as a graph in the plane, and the areas that they enclose.
//
// A plotter draws in whatever order, direction and pen runs are fastest for it, so nothing about a stroke but where it
// runs tells what it is. Cut every stroke where another one crosses it or passes through one of its points, and take
// a stretch that several strokes run along once: the strokes then meet only at nodes, and going round the graph always
// by the sharpest turn to the left finds each area that they enclose exactly once, whatever way they were plotted.
#pragma once

#include "mainstay/Point2D.h"

#include <cstdint>
#include <span>
#include <vector>

namespace OrvelSystem::Import {

/// How near the strokes of a drawing are taken to meet, in centimetres.
struct DrawingTolerances {
    /// An end or a point of one stroke this close to another stroke lies on it, and two stretches that keep this close
    /// to each other all along are one line, drawn as often as they were.
    double snap = 0.0;
    /// Points of two strokes this close are one point, whatever else they are.
    double onePoint = 0.0;
    /// The step of the file, to whose grid every point is rounded first; none where 0.
    double step = 0.0;
    /// The cutting stops, and the drawing is left empty, once the strokes have crossed each other this often.
    std::size_t mostCrossings = static_cast<std::size_t>(-1);
};

class PlanarGraph
{
public:
    /// A stretch of stroke between two nodes, through no other.
    struct Edge {
        std::vector<Point2D> points; ///< From `from` to `to`.
        std::uint32_t from = 0;
        std::uint32_t to = 0;
        std::uint32_t strokes = 1; ///< How many strokes run along it.
    };
    /// One way along an edge: 2 e leaves its `from`, 2 e + 1 its `to`.
    using Side = std::uint32_t;
    /// The sides that keep an area on their left, in the order of going round it.
    struct Face {
        std::vector<Side> sides;
        double doubleArea = 0.0; ///< Twice the area; no more than zero round the outside of a part of the drawing.

        bool encloses() const { return doubleArea > 0.0; }
    };

    /// Where two different strokes cross each other.
    struct Meeting {
        std::uint32_t first = 0;
        std::uint32_t second = 0;
        Point2D at;
    };
    struct CutStrokes {
        /// Each stroke with its own points, and one added wherever another stroke crosses it between two of them.
        std::vector<std::vector<Point2D>> strokes;
        std::vector<Meeting> meetings;
    };
    /// Where different strokes cross each other away from their ends, found as the graph finds its nodes. Where an end
    /// lies on another stroke, or two strokes run along each other, is left to the joining of the strokes.
    static CutStrokes cutWhereTheyCross(const std::vector<std::vector<Point2D>>& strokes, double tolerance);

    /// `tolerance` (cm): a crossing that lies this close to a point of either stroke is taken to lie on that point, so
    /// that rounding makes no stretches too short to plot.
    PlanarGraph(const std::vector<std::vector<Point2D>>& strokes, double tolerance);
    /// The drawing that the strokes make: cut where they cross, where a point of one lies on another, and where they
    /// run along each other, every stretch drawn by several strokes one edge that counts them, and edges joined through
    /// every node where just two of them meet and were drawn as often. Strokes whose `groups` differ meet too; the
    /// graph tells whether any did.
    PlanarGraph(const std::vector<std::vector<Point2D>>& strokes, const DrawingTolerances& tolerances,
                const std::vector<int>& groups = {});
    /// A graph whose strokes are already cut at its nodes and meet nowhere else. Ways that leave a node in one
    /// direction are told apart by `tie`, one value for each side, lowest first counter-clockwise.
    PlanarGraph(std::vector<Point2D> nodes, std::vector<Edge> edges, std::vector<double> tie);

    /// Whether the strokes cross each other more often than the tolerances allow, found without building the graph,
    /// and as soon as they have crossed so often.
    static bool crossesTooOften(const std::vector<std::vector<Point2D>>& strokes, const DrawingTolerances& tolerances);

    const std::vector<Point2D>& nodes() const { return m_nodes; }
    /// Whether the strokes crossed each other more often than the tolerances allow; the graph is then empty.
    bool tooTangled() const { return m_tooTangled; }
    /// How often strokes crossed each other away from their points.
    std::size_t crossings() const { return m_crossings; }
    /// Each stroke as it runs through the drawing: through every point of another stroke that lies on it, and with each
    /// point where it meets others moved to the one place that stands for them all, but not cut where it crosses
    /// another. Empty where a stroke had fewer than two points.
    const std::vector<std::vector<Point2D>>& drawnStrokes() const { return m_drawnStrokes; }
    /// Whether strokes of two different groups met.
    bool groupsMeet() const { return m_groupsMeet; }
    const std::vector<Edge>& edges() const { return m_edges; }
    /// Every side goes round exactly one face.
    const std::vector<Face>& faces() const { return m_faces; }
    std::size_t faceOf(Side side) const { return m_faceOf[side]; }

    static Side twin(Side side) { return side ^ 1U; }
    const Edge& edgeOf(Side side) const { return m_edges[side / 2]; }
    std::uint32_t nodeOf(Side side) const { return side % 2 == 0 ? edgeOf(side).from : edgeOf(side).to; }
    /// The points of a side, from its node on.
    std::vector<Point2D> pointsOf(Side side) const;
    /// The points round a face, its first point repeated at its end.
    std::vector<Point2D> ringOf(const Face& face) const;
    /// After arriving by `side`, the way on that turns sharpest to the left.
    Side next(Side side) const;
    /// The sides that leave a node, counter-clockwise.
    std::span<const Side> sidesLeaving(std::uint32_t node) const
    {
        return std::span(m_around).subspan(m_firstAround[node], m_firstAround[node + 1] - m_firstAround[node]);
    }

private:
    PlanarGraph() = default;
    void draw(const std::vector<std::vector<Point2D>>& strokes, const DrawingTolerances& tolerances,
              const std::vector<int>& groups);
    void orderSides();
    void findFaces();

    std::vector<Point2D> m_nodes;
    std::vector<Edge> m_edges;
    std::vector<double> m_tie;
    /// The sides that leave each node, counter-clockwise, one node after the other.
    std::vector<Side> m_around;
    std::vector<std::uint32_t> m_firstAround;
    std::vector<std::uint32_t> m_rankAround;
    std::vector<Face> m_faces;
    std::vector<std::size_t> m_faceOf;
    std::vector<std::vector<Point2D>> m_drawnStrokes;
    std::size_t m_crossings = 0;
    bool m_tooTangled = false;
    bool m_groupsMeet = false;
};

} // namespace OrvelSystem::Import
