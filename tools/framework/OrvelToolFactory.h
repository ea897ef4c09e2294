// The registry of tools. Each tool's source file adds itself while the library loads:
//
//     ORVEL_REGISTER_TOOL(ToolZoom, "zoom", ":/images/tool_zoom.png");
//     ORVEL_REGISTER_TOOL(ToolOrient, "orientx", ":/images/tool_orientx.png", Line2D::xAxis());
//     ORVEL_RUN_ONCE(ShapeInfoViewer::instance()->registerViewer<CurveInfo>(showCurveInfo));
#pragma once

#include "mainstay/OrvelInit.h"
#include "mainstay/ToolFactory.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace OrvelSystem {

class OrvelToolFactory : public ToolFactory
{
public:
    using Constructor = std::function<std::shared_ptr<AbstractTool>(const std::string& id)>;

    /// Makes a tool whose constructor takes only its icon.
    template <typename Tool>
    struct Constructor0 {
        QString iconPath;

        std::shared_ptr<AbstractTool> operator()(const std::string& id) const { return make<Tool>(id, iconPath); }
    };

    /// Makes one variant of a class that serves several ids.
    template <typename Tool, typename Argument>
    struct Constructor1 {
        QString iconPath;
        Argument argument;

        std::shared_ptr<AbstractTool> operator()(const std::string& id) const
        {
            return make<Tool>(id, argument, iconPath);
        }
    };

    static OrvelToolFactory* instance();

    /// The last registration of an id wins.
    void add(const std::string& id, Constructor constructor) { m_constructors[id] = std::move(constructor); }

    std::vector<std::string> availableTools() const override;
    std::shared_ptr<AbstractTool> createTool(const std::string& id) override;

private:
    OrvelToolFactory() = default;

    template <typename Tool, typename... Arguments>
    static std::shared_ptr<AbstractTool> make(const std::string& id, const Arguments&... arguments)
    {
        auto tool = std::make_shared<Tool>(arguments...);
        tool->setId(id);
        return tool;
    }

    std::map<std::string, Constructor> m_constructors;
};

} // namespace OrvelSystem

template <typename Tool>
void RegisterTool(const std::string& id, const QString& iconPath)
{
    using OrvelSystem::OrvelToolFactory;
    OrvelToolFactory::instance()->add(id, OrvelToolFactory::Constructor0<Tool>{iconPath});
}

template <typename Tool, typename Argument>
void RegisterTool(const std::string& id, const QString& iconPath, const Argument& argument)
{
    using OrvelSystem::OrvelToolFactory;
    OrvelToolFactory::instance()->add(id, OrvelToolFactory::Constructor1<Tool, Argument>{iconPath, argument});
}

#define ORVEL_PASTE_TOKENS(a, b) a##b
#define ORVEL_NUMBERED(name, number) ORVEL_PASTE_TOKENS(name, number)
#define ORVEL_AT_LOAD(...) [[maybe_unused]] static const int ORVEL_NUMBERED(initVar_, __LINE__) = ((__VA_ARGS__), 0)

/// Takes the class, the id, the icon path and, for a class with variants, the first argument of its constructor.
#define ORVEL_REGISTER_TOOL(Tool, ...) ORVEL_AT_LOAD(RegisterTool<Tool>(__VA_ARGS__))

/// Has the statement run once, when the application exists and every library is loaded.
#define ORVEL_RUN_ONCE(...)                                                                                            \
    ORVEL_AT_LOAD(OrvelSystem::OrvelInit::instance()->registerRunOnce([] { __VA_ARGS__; },                             \
                                                                      OrvelSystem::RunStage::LibrariesLoaded, 0))
