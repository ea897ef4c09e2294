#include "mainstay/DialogUtility.h"

#include <QCheckBox>

#include <algorithm>

namespace OrvelSystem::DialogUtility {

void setState(QCheckBox* box, Qt::CheckState state, bool offerUndetermined)
{
    const bool undetermined = state == Qt::PartiallyChecked;
    box->setTristate(undetermined && offerUndetermined);
    box->setCheckState(undetermined && !offerUndetermined ? Qt::Unchecked : state);
}

void handleExclusiveCheck(QCheckBox* box, int state, const QList<QCheckBox*>& group)
{
    QList<QCheckBox*> others = group;
    others.removeAll(box);
    const auto isClear = [](const QCheckBox* other) { return other->checkState() == Qt::Unchecked; };

    if (state == Qt::Checked) {
        box->setTristate(false);
        for (QCheckBox* other : others)
            setState(other, Qt::Unchecked, false);
    } else if (state == Qt::Unchecked && std::ranges::all_of(others, isClear)) {
        box->setCheckState(Qt::Checked);
    }
}

} // namespace OrvelSystem::DialogUtility
