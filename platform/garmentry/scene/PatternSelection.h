// The pattern's answer to "what is here?" and "what is selected?". A pick names the one thing nearest to a position;
// a rubber band and the standing selection name several. All refer to the base size, by ids.
#pragma once

#include "garmentry/model/Document.h"
#include "mainstay/Selection.h"
#include "mainstay/ViewFilter.h"

#include <memory>
#include <optional>
#include <vector>

namespace OrvelSystem {

class PatternSelection : public Selection
{
public:
    /// What is meant of one piece.
    struct Entry {
        std::shared_ptr<Piece> piece;
        Piece::Selected selected;
    };

    /// What a pick found.
    struct Hit {
        Kind kind = Kind::None;
        std::shared_ptr<Piece> piece = nullptr;
        Id id = {};
        std::optional<EdgePlace> place = std::nullopt;
        Point2D point = {};
    };

    PatternSelection() = default;
    explicit PatternSelection(std::vector<Entry> entries) : m_entries(std::move(entries)) {}
    /// The nearby edges, of any piece, are those that snapping looks for crossings among.
    PatternSelection(Point2D position, double tolerance, Hit hit, std::vector<Bezier> nearbyEdges);

    /// The selection itself, or an empty one in place of a null pointer or of another kind of selection.
    static const PatternSelection& of(const std::shared_ptr<Selection>& selection);
    /// The same, but also empty when the pick has gone stale: the way for a command to take a pick.
    static const PatternSelection& validIn(const Document& document, const std::shared_ptr<Selection>& selection);
    /// The standing selection, without what the filter hides.
    static std::shared_ptr<PatternSelection> selectedObjects(const Document& document, const ViewFilter& filter);

    // These tell whether anything changed.
    static bool setGroupSelection(const std::shared_ptr<Piece>& piece, bool selected, bool withChildren);
    static bool setChildrenSelection(const std::shared_ptr<Piece>& piece, bool selected);

    bool isEmpty() const override { return m_entries.empty(); }
    Kind kind() const override;
    std::shared_ptr<Piece> piece() const override { return isEmpty() ? nullptr : m_entries.front().piece; }
    QList<std::shared_ptr<Piece>> pieces() const override;
    bool select(bool wholeRuns) override;
    bool toggle() override;
    bool groupSelect(bool selected, bool withChildren) override;
    SnapResult snap(unsigned flags, Point2D reference) const override;

    const std::vector<Entry>& entries() const { return m_entries; }
    /// False once a piece has left the document, or what was picked has gone or moved.
    bool isValidIn(const Document& document) const;
    /// Whether what was picked is selected already.
    bool clickOnSelectedContour() const;

    // The rest is about a pick.

    /// The document whose scene was picked; null once that is closed.
    std::shared_ptr<Document> document() const { return m_document.lock(); }
    void setDocument(const std::shared_ptr<Document>& document) { m_document = document; }
    /// Where the pick was made, also over blank space.
    Point2D position() const { return m_position; }
    double tolerance() const { return m_tolerance; }
    /// The picked point, or the nearest place of the picked line; elsewhere the position.
    Point2D point() const { return m_hit.kind == Kind::None ? m_position : m_hit.point; }
    /// Of the vertex, mark, edge, text or feature, as kind() says.
    Id id() const { return m_hit.id; }
    /// On the picked edge. A picked vertex is the start or end of the edge nearer to the pointer.
    const std::optional<EdgePlace>& place() const { return m_hit.place; }
    /// The path of that place; null without one.
    const Path* path() const;
    /// From key point to key point around that place, starting at the nearer of them.
    std::optional<Run> run() const;
    /// The one edge at that place, starting at its nearer end.
    std::optional<Run> edgeRun() const;
    /// The picked feature, or those to which the picked point, edge or text belongs.
    std::vector<std::shared_ptr<const Feature>> features() const;

private:
    std::vector<Entry> entriesWithRuns() const;
    Run fromNearerEnd(const Run& forwards) const;
    std::optional<SnapResult> constructedPlace(unsigned flags, Point2D reference) const;

    std::vector<Entry> m_entries;
    std::weak_ptr<Document> m_document;
    Point2D m_position;
    double m_tolerance = 0.0;
    Hit m_hit;
    std::vector<Bezier> m_nearbyEdges;
};

/// Whether the filter lets such lines be seen.
bool isShown(Path::Role role, const ViewFilter& filter);

} // namespace OrvelSystem
