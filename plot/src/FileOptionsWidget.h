#pragma once

#include "Building/ImportOptionsPage.h"

namespace OrvelSystem::Import {

/// The options page of plot and cut files: a scale and, for the format that does not fix one, a unit.
class FileOptionsWidget : public Building::ImportOptionsPage
{
    Q_OBJECT

public:
    explicit FileOptionsWidget(bool showUnit);

private:
    double fallbackScale() const override { return 1.0; }
};

} // namespace OrvelSystem::Import
