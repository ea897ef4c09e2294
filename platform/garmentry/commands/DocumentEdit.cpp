/*
 * Keeps a draft for each touched piece: the contents it started from, a working copy, and what
 * preview() last put in the document. During a drag, restart(), new changes and preview() follow
 * one another. Finishing or destroying the edit first takes the preview away, so that the command
 * starts from the document as it was.
 */
#include "garmentry/commands/DocumentEdit.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace OrvelSystem {

DocumentEdit::~DocumentEdit()
{
    endPreview();
}

PieceContents& DocumentEdit::contents(const std::shared_ptr<Piece>& piece)
{
    if (const auto found = std::ranges::find(m_drafts, piece, &Draft::piece); found != m_drafts.end())
        return found->working;
    // The drafts are in a list, so references handed out earlier stay valid when another piece is
    // added.
    m_drafts.push_back({piece, piece->sharedContents(), piece->contents()});
    return m_drafts.back().working;
}

std::shared_ptr<Piece> DocumentEdit::addPiece()
{
    return addPiece(m_document->createPiece({})->contents());
}

std::shared_ptr<Piece> DocumentEdit::addPiece(PieceContents contents)
{
    const auto piece = std::make_shared<Piece>(contents);
    m_drafts.push_back({piece, piece->sharedContents(), std::move(contents), true});
    return piece;
}

void DocumentEdit::preview()
{
    for (Draft& draft : m_drafts) {
        // The piece must still hold the very object that this edit last showed, or the one it
        // started from; otherwise something else has changed it and the preview leaves it alone.
        // Where the working copy is not finite, the last good step stays on show.
        const bool untouched = draft.piece->sharedContents() == (draft.shown ? draft.shown : draft.before);
        if (draft.isNew || !untouched || !draft.working.isFinite())
            continue;
        draft.shown = std::make_shared<const PieceContents>(draft.working);
        m_document->setContents(draft.piece, draft.shown);
    }
}

void DocumentEdit::restart()
{
    for (Draft& draft : m_drafts)
        draft.working = *draft.before;
}

void DocumentEdit::endPreview()
{
    for (Draft& draft : m_drafts) {
        // Where undo has swapped the piece's contents in the middle of the drag, what it brought stays.
        if (std::exchange(draft.shown, nullptr) == draft.piece->sharedContents())
            m_document->setContents(draft.piece, draft.before);
    }
}

bool DocumentEdit::isSound(const Draft& draft) const
{
    // The comparison with `before` is by pointer, so it only holds once endPreview() has put the
    // old contents back.
    return draft.working.isFinite() &&
           (draft.isNew || (m_document->contains(draft.piece) && draft.piece->sharedContents() == draft.before));
}

DocumentChange DocumentEdit::takeChange()
{
    endPreview();
    std::list<Draft> drafts = std::exchange(m_drafts, {});
    DocumentChange change;
    change.removals = std::exchange(m_removals, {});
    // An edit without frame sets passes this test too, as an empty optional differs from any
    // value, but then it only assigns an empty optional.
    if (auto sets = std::exchange(m_frameSets, std::nullopt); sets != m_document->frameSets())
        change.frameSets = std::move(sets);
    // One unsound draft or one missing piece drops the whole edit, so no half of it reaches the
    // document.
    if (!std::ranges::all_of(drafts, [this](const Draft& draft) { return isSound(draft); }) ||
        !std::ranges::all_of(change.removals, [this](const auto& piece) { return m_document->contains(piece); }))
        return {};

    for (Draft& draft : drafts) {
        if (!draft.isNew && draft.working == *draft.before)
            continue;
        draft.working.dropOrphans();
        // A new piece is listed here as well as in the insertions, so its contents are set before
        // it enters the document.
        change.contents.push_back({draft.piece, std::make_shared<const PieceContents>(std::move(draft.working))});
        if (draft.isNew)
            change.insertions.push_back({draft.piece, std::numeric_limits<qsizetype>::max()});
    }
    return change;
}

} // namespace OrvelSystem
