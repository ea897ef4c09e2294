#include "tools/framework/OrvelToolFactory.h"

#include "mainstay/Output.h"

#include <ranges>

namespace OrvelSystem {

OrvelToolFactory* OrvelToolFactory::instance()
{
    static OrvelToolFactory factory;
    return &factory;
}

std::vector<std::string> OrvelToolFactory::availableTools() const
{
    const auto ids = std::views::keys(m_constructors);
    return {ids.begin(), ids.end()};
}

std::shared_ptr<AbstractTool> OrvelToolFactory::createTool(const std::string& id)
{
    if (const auto found = m_constructors.find(id); found != m_constructors.end())
        return found->second(id);
    DefaultLogger(LogLevel::Warning) << "No such tool id" << id;
    return nullptr;
}

} // namespace OrvelSystem

extern "C" Q_DECL_EXPORT OrvelSystem::ToolFactory* patternplugin()
{
    return OrvelSystem::OrvelToolFactory::instance();
}
