/*
 * Looks up the handler registered under a record's objectType() and passes the record on to it, or
 * logs an error and returns false.
 */
#include "garmentry/info/ShapeInfoViewer.h"

#include "mainstay/Output.h"

namespace OrvelSystem {

void ShapeInfoViewer::logFailure(const char* what, const std::type_info& type)
{
    DefaultLogger(LogLevel::Error) << what << type.name();
}

ShapeInfoViewer* ShapeInfoViewer::instance()
{
    static ShapeInfoViewer registry;
    return &registry;
}

// The map keeps ownership of what is returned.
ShapeInfoViewer::HandlerBase* ShapeInfoViewer::handler(int objectType) const
{
    const auto found = m_handlers.find(objectType);
    return found == m_handlers.end() ? nullptr : found->second.get();
}

bool ShapeInfoViewer::view(ShapeInfo& info, QWidget* parent) const
{
    if (HandlerBase* found = handler(info.objectType()))
        return found->view(info, parent);
    // ShapeInfo is polymorphic, so typeid gives the record's actual class.
    logFailure(kNoViewer, typeid(info));
    return false;
}

} // namespace OrvelSystem
