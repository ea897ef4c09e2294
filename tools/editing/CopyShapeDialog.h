// Asks what a paste carries over from the copied segment.
#pragma once

#include "tools/framework/DialogFields.h"
#include "ui_CopyShape.h"

namespace OrvelSystem {

class CopyShapeDialog : public FormDialog<Ui::CopyShape>
{
public:
    explicit CopyShapeDialog(QWidget* parent);

    bool pasteShapeChecked() const { return checkShape->isChecked(); }
    bool pasteMesureChecked() const { return checkMesure->isChecked(); }
    /// Also while the box is disabled.
    bool doNotMoveExtreme() const { return checkExtreme->isChecked(); }
    bool reportIntermediate() const { return checkIntermediate->isChecked(); }

private:
    void updateChecksState();
};

} // namespace OrvelSystem
