// One contour of a piece in one size: vertices in order, each with the edge that leaves it.
#pragma once

#include "garmentry/geometry/Chain.h"
#include "garmentry/model/Id.h"
#include "garmentry/model/OrvelPoint.h"

#include <optional>
#include <vector>

namespace OrvelSystem {

struct Vertex {
    Point2D position;
    OrvelPoint::Category category = OrvelPoint::Category::Key;
    std::optional<Notch> notch = std::nullopt;
    /// Of the edge that leaves this vertex; none when that is straight.
    std::optional<Point2D> control = std::nullopt;
    Id id = Id::create();
    /// Names the edge that leaves this vertex, and that edge's control point.
    Id edge = Id::create();

    bool isKey() const { return category == OrvelPoint::Category::Key; }

    friend bool operator==(const Vertex&, const Vertex&) = default;
};

/// A directed stretch of one path between two of its vertices. It stays true when its edges are split or the path is
/// reversed. From a vertex to itself it is the whole loop.
struct Run {
    Id from;
    Id to;
    /// Any edge of the stretch, which tells the two ways round a loop apart.
    Id via;

    Run reversed() const { return {to, from, via}; }

    friend bool operator==(const Run&, const Run&) = default;
};

struct Path {
    enum class Role { Outline, SewLine, Internal, Mirror };

    Role role = Role::Internal;
    /// A closed path has an edge from its last vertex to its first, which it does not repeat.
    bool closed = false;
    std::vector<Vertex> vertices = {};
    Id id = Id::create();

    /// The last edge of a closed path is made from the chain's last. Joints are key points unless a curve runs smoothly
    /// through.
    static Path along(const Chain& chain, Role role, bool closed);

    // Edge i leaves vertex i.
    std::size_t edgeCount() const;
    Bezier edge(std::size_t index) const;
    Chain chain() const;
    /// These two go round, also on an open path.
    std::size_t next(std::size_t index) const { return (index + 1) % vertices.size(); }
    std::size_t previous(std::size_t index) const { return (index + vertices.size() - 1) % vertices.size(); }
    std::optional<std::size_t> indexOfVertex(Id vertex) const;
    std::optional<std::size_t> indexOfEdge(Id edge) const;

    /// Forwards from one vertex to another.
    Run run(std::size_t from, std::size_t to) const
    {
        return {vertices[from].id, vertices[to].id, vertices[from].edge};
    }
    /// The whole path, which must have an edge.
    Run run() const { return run(0, closed ? 0 : vertices.size() - 1); }
    /// The edge with its neighbours as far as the next key points: what a pattern maker calls a segment.
    Run runAround(std::size_t edge) const;

    /// By how many degrees the path turns left at a vertex; 0 at the ends of an open one.
    double turnAt(std::size_t vertex) const;
    /// The unit vector along the path at a vertex, halving the turn.
    Point2D directionAt(std::size_t vertex) const;

    /// Adds a vertex without changing the shape, and gives its index. The first half keeps the edge's id.
    std::size_t splitEdge(std::size_t edge, double t);
    /// Every vertex and edge keeps its id.
    void reverse();
    /// Makes another vertex of a closed path the first.
    void startAt(std::size_t vertex);

    friend bool operator==(const Path&, const Path&) = default;
};

} // namespace OrvelSystem
