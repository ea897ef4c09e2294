// Everything that is drawn of a piece in one size, as a plain value. Commands edit shapes; see Grading.h.
#pragma once

#include "garmentry/model/Path.h"

#include <QString>

#include <optional>
#include <vector>

namespace OrvelSystem {

/// A point that lies on no path.
struct Mark {
    /// Import points show where the file's own vertices lay. They are drawn, but never picked or cut.
    enum class Role { Point, Hole, ImportPoint, InnerImportPoint };

    Point2D position;
    Role role = Role::Point;
    Id id = Id::create();

    bool isImportPoint() const { return role == Role::ImportPoint || role == Role::InnerImportPoint; }

    friend bool operator==(const Mark&, const Mark&) = default;
};

struct PieceText {
    Point2D position;
    QString text = {};
    /// Of the capitals, in centimetres; 0 when none was given.
    double height = 0.0;
    double angle = 0.0;
    /// Which side of the text lies at its position.
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignBottom;
    /// Says what the piece is (name, quantity, fabric), where other texts say something about a place on it.
    bool isPieceInfo = false;
    /// The line that the letters follow, in its direction, from its place nearest to the position. Without one, or once
    /// it is gone, they stand at the angle.
    std::optional<Run> along = std::nullopt;
    /// Whether that direction was chosen against the one in which a text reads best.
    bool isReversed = false;
    Id id = Id::create();

    /// Piece information that came without lettering has no place on the piece.
    bool isPlaced() const { return !isPieceInfo || height > 0.0; }

    friend bool operator==(const PieceText&, const PieceText&) = default;
};

/// A parameter on an edge: chosen in the base size, it is the same place in every other.
struct EdgePlace {
    Id edge;
    double t = 0.0;

    friend bool operator==(const EdgePlace&, const EdgePlace&) = default;
};

struct Shape {
    std::vector<Path> paths;
    std::vector<Mark> marks;
    std::vector<PieceText> texts;

    // Looking up by id gives null, nothing or an empty result when the id is not here.

    /// The path with this id, or the one that holds this vertex or edge.
    const Path* pathOf(Id id) const;
    Path* pathOf(Id id);
    const Vertex* vertex(Id id) const;
    Vertex* vertex(Id id);
    std::optional<Bezier> edge(Id id) const;
    /// Of a vertex, a mark, a text, or the control point of a curved edge.
    std::optional<Point2D> position(Id id) const;
    bool contains(Id id) const;
    bool contains(const Run& run) const { return !edgesOf(run).empty(); }

    /// The first outline.
    const Path* outline() const;
    Path* outline();
    std::vector<const Path*> pathsOf(Path::Role role) const;
    /// Whether the point lies inside an outline.
    bool encloses(Point2D point) const;
    /// Texts count only where there is nothing else; all zeros for an empty shape.
    Rectangle bounds() const;

    // All three follow the run's direction. The vertices include both ends.
    Chain chain(const Run& run) const;
    std::vector<Id> edgesOf(const Run& run) const;
    std::vector<Id> verticesOf(const Run& run) const;
    /// Whether the run goes against its path's direction.
    bool isBackwards(const Run& run) const;
    /// The place at a distance along the run, which must be here.
    EdgePlace placeAt(const Run& run, double distance) const;

    /// The vertex at the place: the edge's own for a t of 0 or 1, else a new key point that leaves the shape as it is.
    Id vertexAt(EdgePlace place);
    /// The same for several places, which may share an edge.
    std::vector<Id> verticesAt(std::vector<EdgePlace> places);
    /// The curves that meet at a vertex keep their character: their controls follow.
    void movePoint(Id id, Point2D position);
    /// Lays the run along the chain, moving its ends if need be. The inner vertices keep their ids, categories and
    /// notches when the chain has as many edges as the run, and are new otherwise.
    bool replaceRun(const Run& run, const Chain& chain);
    /// Notches and texts turn along.
    void transform(const Transform2D& transform);

    /// Calls visit(Id, Point2D&) for everything that has a position, and so can be graded, always in the same order.
    void forEachPoint(auto&& visit) { visitPoints(*this, visit); }
    void forEachPoint(auto&& visit) const { visitPoints(*this, visit); }

    friend bool operator==(const Shape&, const Shape&) = default;

private:
    static void visitPoints(auto& shape, auto& visit)
    {
        for (auto& path : shape.paths) {
            for (auto& vertex : path.vertices) {
                visit(vertex.id, vertex.position);
                if (vertex.control)
                    visit(vertex.edge, *vertex.control);
            }
        }
        for (auto& mark : shape.marks)
            visit(mark.id, mark.position);
        for (auto& text : shape.texts)
            visit(text.id, text.position);
    }
};

} // namespace OrvelSystem
