/*
 * Keeps the options of the form consistent while the user changes them and reads them out as the
 * command's parameters. The constructor sets the starting checks and then connects the signals.
 * From there uncheckIf() clears an option that conflicts with the latest change, updateEnabled()
 * derives what is enabled from the checks, and pair() keeps the two buttons of a side opposite.
 * The fixed inputs to these rules are m_isLoop and m_mayMove.
 */
#include "tools/drafting/ParallelLinesDialog.h"

#include <QSignalBlocker>

namespace OrvelSystem {

ParallelLinesDialog::ParallelLinesDialog(bool isLoop, bool isMovable, bool startPermanent, bool isAlone,
                                         QWidget* parent)
    : FormDialog(parent), m_isLoop(isLoop), m_mayMove(isMovable && isAlone)
{
    checkPerpent1->setChecked(m_mayMove && !isLoop);
    checkPerpent2->setChecked(m_mayMove && !isLoop);
    checkPermanent->setChecked(m_mayMove && startPermanent);
    updateEnabled();

    setUpLengthField(editValue, 0.0, kPositive);
    setUpLengthField(editDistance1, 0.0);
    setUpLengthField(editDistance2, 0.0);
    focusAndSelect(editValue);

    // These use clicked, which setChecked() does not emit, so clearing the other option cannot set
    // off its handler in turn.
    connect(checkPermanent, &QCheckBox::clicked, this,
            [this](bool checked) { uncheckIf(checked, checkAttachContour); });
    connect(checkAttachContour, &QCheckBox::clicked, this,
            [this](bool checked) { uncheckIf(checked, checkPermanent); });
    connect(editLineCount, &QSpinBox::valueChanged, this, [this](int count) { uncheckIf(count != 1, checkPermanent); });
    // Connected after the starting checks are set, so those do not change the extension buttons.
    pair(checkPerpent1, checkExtension1);
    pair(checkExtension1, checkPerpent1);
    pair(checkPerpent2, checkExtension2);
    pair(checkExtension2, checkPerpent2);
}

ParallelLinesCommand::Param ParallelLinesDialog::parameters() const
{
    return {.value = lengthOf(editValue),
            .lineCount = editLineCount->value(),
            .distance1 = lengthOf(editDistance1),
            .distance2 = lengthOf(editDistance2),
            .attachToContour = checkAttachContour->isChecked(),
            .keepExterior = checkKeepExterior->isChecked(),
            .permanent = checkPermanent->isChecked(),
            .perpendicular1 = checkPerpent1->isChecked(),
            .perpendicular2 = checkPerpent2->isChecked()};
}

/// A side may start with neither button checked, which Qt's own exclusion could not show.
void ParallelLinesDialog::pair(QAbstractButton* button, QAbstractButton* other)
{
    // Checking one button unchecks the other, and unchecking a button checks it again, so a side
    // that has a choice cannot lose it. Without the blocker, unchecking the other button would run
    // its own handler, which would check it again.
    connect(button, &QAbstractButton::toggled, this, [button, other](bool checked) {
        QAbstractButton* changed = checked ? other : button;
        const QSignalBlocker blocker(changed);
        changed->setChecked(!checked);
    });
}

void ParallelLinesDialog::uncheckIf(bool condition, QAbstractButton* option)
{
    if (condition)
        option->setChecked(false);
    // Needed even where nothing was unchecked: going back to one line must enable checkPermanent
    // again.
    updateEnabled();
}

void ParallelLinesDialog::updateEnabled()
{
    // The order matters, as checkKeepExterior reads the enabled state set here, and hasSides reads
    // that of checkPermanent.
    checkAttachContour->setEnabled(!checkPermanent->isChecked() && !m_isLoop);
    checkKeepExterior->setEnabled(checkAttachContour->isEnabled() && checkAttachContour->isChecked());
    checkPermanent->setEnabled(!checkAttachContour->isChecked() && editLineCount->value() == 1 && m_mayMove);

    const bool hasSides = checkPermanent->isEnabled() && checkPermanent->isChecked() && !m_isLoop;
    for (QWidget* widget : std::initializer_list<QWidget*>{labelSide1, checkPerpent1, checkExtension1, labelSide2,
                                                           checkPerpent2, checkExtension2})
        widget->setEnabled(hasSides);
}

} // namespace OrvelSystem
