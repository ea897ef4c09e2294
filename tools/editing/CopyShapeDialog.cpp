/*
 * Restores the earlier choices, then lets the shape and measure boxes decide which other boxes can
 * be used and whether OK is enabled.
 */
#include "tools/editing/CopyShapeDialog.h"

namespace OrvelSystem {

CopyShapeDialog::CopyShapeDialog(QWidget* parent) : FormDialog(parent)
{
    loadPreviousState();
    for (const QCheckBox* box : {checkShape, checkMesure})
        connect(box, &QCheckBox::clicked, this, &CopyShapeDialog::updateChecksState);
    // Setting a box from code emits no clicked signal, so the first state is worked out here.
    updateChecksState();
}

void CopyShapeDialog::updateChecksState()
{
    checkExtreme->setEnabled(pasteMesureChecked());
    setAvailable(checkIntermediate, pasteMesureChecked() && !pasteShapeChecked());
    setOkEnabled(buttonBox, pasteShapeChecked() || pasteMesureChecked());
}

} // namespace OrvelSystem
