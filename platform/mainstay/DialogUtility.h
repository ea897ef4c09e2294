// Check boxes that stand for several objects at once, where "partially checked" means that the objects differ.
#pragma once

#include <QList>

class QCheckBox;

namespace OrvelSystem::DialogUtility {

/// Sets the state, with the usual signals. Only a box that starts undetermined lets the user come back to that,
/// and only with `offerUndetermined`; without it an undetermined state shows as unchecked.
void setState(QCheckBox* box, Qt::CheckState state, bool offerUndetermined);

/// Call it when `box` has changed to `state`, to keep it and `group` (which may hold it too) one exclusive choice:
/// a checked box clears the others, and the last box that is checked cannot be cleared.
void handleExclusiveCheck(QCheckBox* box, int state, const QList<QCheckBox*>& group);

} // namespace OrvelSystem::DialogUtility
