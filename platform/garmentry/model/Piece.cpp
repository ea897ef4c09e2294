/*
 * Lets readers share a piece's contents and editors write them in place, copying them first when
 * anyone else holds them. Bounds and decorations are worked out on first request and kept until
 * setContents or contentsForWriting clears them.
 */
#include "garmentry/model/Piece.h"

#include "garmentry/model/Document.h"
#include "garmentry/model/PieceEditor.h"

#include <utility>

namespace OrvelSystem {

// Contents made here are the piece's own until someone keeps them, so that the first edit need not copy them.
Piece::Piece(PieceContents contents)
{
    auto own = std::make_shared<PieceContents>(std::move(contents));
    m_ownContents = own;
    m_contents = std::move(own);
}

std::shared_ptr<Piece> Piece::create(const Document& document, const QString& name, bool ownNest)
{
    PieceContents contents;
    contents.name = name;
    if (!ownNest)
        contents.nest = document.gradingNest();
    return std::make_shared<Piece>(std::move(contents));
}

std::shared_ptr<PieceEditor> Piece::startEdition(std::shared_ptr<Piece> piece)
{
    return std::make_shared<PieceEditor>(std::move(piece));
}

Rectangle Piece::boundingRect() const
{
    if (!m_bounds)
        m_bounds = m_contents->bounds();
    return *m_bounds;
}

const Decorations& Piece::decorations() const
{
    if (!m_decorations)
        m_decorations = m_contents->decorations(base());
    return *m_decorations;
}

bool Piece::setSelected(Selected selected)
{
    // exchange returns the old selection by value, which is then compared with the new one already
    // in m_selected.
    return std::exchange(m_selected, std::move(selected)) != m_selected;
}

void Piece::setContents(std::shared_ptr<const PieceContents> contents)
{
    m_contents = std::move(contents);
    m_ownContents.reset();
    m_bounds.reset();
    m_decorations.reset();
    // Has to follow the swap, since base() reads m_contents.
    std::erase_if(m_selected.parts, [this](Id id) { return !base().contains(id) && !m_contents->feature(id); });
}

PieceContents& Piece::contentsForWriting()
{
    m_bounds.reset();
    m_decorations.reset();
    // A count of 1 means that m_contents alone holds them. A kept sharedContents() makes it 2, and
    // after setContents it is 0; both call for a copy.
    if (m_ownContents.use_count() != 1) {
        const auto copy = std::make_shared<PieceContents>(*m_contents);
        m_ownContents = copy;
        m_contents = copy;
    }
    return *m_ownContents.lock();
}

} // namespace OrvelSystem
