// One button for each registered tool that has an icon. Tools with hot keys are offered to the view as well.
#pragma once

#include "mainstay/ToolFactory.h"
#include "mainstay/ToolSwitch.h"

#include <QWidget>

namespace OrvelSystem {

class ToolPalette : public QWidget
{
    Q_OBJECT

public:
    /// Each button is named after its tool's id. The pointer tool, if there is one, is chosen.
    ToolPalette(ToolFactory& factory, ToolSwitch& tools, QWidget* parent = nullptr);
};

} // namespace OrvelSystem
