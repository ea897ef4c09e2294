// What a tools library hands the host from its entry, `extern "C" ToolFactory* patternplugin()`.
#pragma once

#include "mainstay/AbstractTool.h"

#include <QObject>

#include <memory>
#include <string>
#include <vector>

namespace OrvelSystem {

class ToolFactory : public QObject
{
    Q_OBJECT

public:
    virtual std::vector<std::string> availableTools() const = 0;
    /// A new tool, or null for an unknown id.
    virtual std::shared_ptr<AbstractTool> createTool(const std::string& id) = 0;
};

} // namespace OrvelSystem
