// A pattern piece: an identity that picks, scene items and commands can hold on to while its contents are swapped.
#pragma once

#include "garmentry/model/PieceContents.h"

#include <memory>
#include <optional>
#include <set>

namespace OrvelSystem {

class Document;
class PieceEditor;

class Piece
{
public:
    /// What is selected of a piece. Undo leaves it alone.
    struct Selected {
        bool whole = false;
        /// Vertices, edges, marks, texts and features.
        std::set<Id> parts;

        bool isEmpty() const { return !whole && parts.empty(); }
        bool contains(Id id) const { return whole || parts.contains(id); }

        friend bool operator==(const Selected&, const Selected&) = default;
    };

    explicit Piece(PieceContents contents);

    /// An empty piece that is not yet in the document. It has the document's sizes, unless it is to get its own nest.
    static std::shared_ptr<Piece> create(const Document& document, const QString& name, bool ownNest);
    static std::shared_ptr<PieceEditor> startEdition(std::shared_ptr<Piece> piece);

    /// Valid until the piece is next edited.
    const PieceContents& contents() const { return *m_contents; }
    /// The contents as they are now, for keeping: later edits do not reach them.
    std::shared_ptr<const PieceContents> sharedContents() const { return m_contents; }

    const QString& name() const { return m_contents->name; }
    const GradingNest& gradingNest() const { return m_contents->nest; }
    const Shape& base() const { return m_contents->base; }
    Shape shape(SizeNumber size) const { return m_contents->shape(size); }
    /// What the piece covers in all its sizes.
    Rectangle boundingRect() const;
    /// What the features add to the base size.
    const Decorations& decorations() const;

    const Selected& selected() const { return m_selected; }
    /// Tells whether that changed anything.
    bool setSelected(Selected selected);
    bool isPieceAllSelected() const { return m_selected.whole; }

private:
    friend class Document;
    friend class PieceEditor;

    void setContents(std::shared_ptr<const PieceContents> contents);
    PieceContents& contentsForWriting();

    std::shared_ptr<const PieceContents> m_contents;
    /// The same contents, while they were made here and so may be written in place.
    std::weak_ptr<PieceContents> m_ownContents;
    mutable std::optional<Rectangle> m_bounds;
    mutable std::optional<Decorations> m_decorations;
    Selected m_selected;
};

} // namespace OrvelSystem
