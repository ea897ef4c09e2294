/*
 * Pairs each piece, in document order, with its current contents pointer, so that a later
 * comparison needs only pointers.
 */
#include "garmentry/commands/DocumentSnapshot.h"

namespace OrvelSystem {

DocumentSnapshot::DocumentSnapshot(const Document& document)
    : nest(document.gradingNest()), summary(document.summaryInfo()), frameSets(document.frameSets())
{
    for (const auto& piece : document.pieces())
        pieces.push_back({piece, piece->sharedContents()});
}

} // namespace OrvelSystem
