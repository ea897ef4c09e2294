// The registry of viewers. The model knows its records but no dialogs: the tools' library lends it one for each type.
#pragma once

#include "garmentry/info/ShapeInfo.h"

#include <functional>
#include <map>
#include <memory>
#include <typeinfo>
#include <utility>

class QUndoCommand;
class QWidget;

namespace OrvelSystem {

class Document;

class ShapeInfoViewer
{
public:
    class HandlerBase
    {
    public:
        virtual ~HandlerBase() = default;
        /// Shows the record; true if the user accepted, and the record then holds the new values.
        virtual bool view(ShapeInfo& info, QWidget* parent) = 0;
        /// A command made from the record, or null.
        virtual QUndoCommand* edit(std::shared_ptr<Document> document, const ShapeInfo& info) = 0;
    };

    template <typename Info>
    class Handler : public HandlerBase
    {
    public:
        bool view(ShapeInfo& info, QWidget* parent) override
        {
            if (!viewer) {
                logFailure(kNoViewer, typeid(Info));
                return false;
            }
            auto* record = dynamic_cast<Info*>(&info);
            return record && viewer(*record, parent);
        }

        QUndoCommand* edit(std::shared_ptr<Document> document, const ShapeInfo& info) override
        {
            if (!editor) {
                logFailure("No editor registered for", typeid(Info));
                return nullptr;
            }
            const auto* record = dynamic_cast<const Info*>(&info);
            return record ? editor(std::move(document), *record) : nullptr;
        }

        std::function<bool(Info&, QWidget*)> viewer;
        std::function<QUndoCommand*(std::shared_ptr<Document>, const Info&)> editor;
    };

    static ShapeInfoViewer* instance();

    /// Replaces the type's viewer. A number that another type has taken stays with that type.
    template <typename Info>
    void registerViewer(std::function<bool(Info&, QWidget*)> viewer)
    {
        auto& entry = m_handlers[Info::kObjectType];
        if (!entry)
            entry = std::make_shared<Handler<Info>>();
        if (auto* handler = dynamic_cast<Handler<Info>*>(entry.get()))
            handler->viewer = std::move(viewer);
        else
            logFailure("Another record type has the number of", typeid(Info));
    }

    /// Null for a type that nothing was registered for.
    HandlerBase* handler(int objectType) const;

    /// Hands the record to its type's handler; false, with a line in the log, if there is none.
    bool view(ShapeInfo& info, QWidget* parent) const;

private:
    static constexpr const char* kNoViewer = "No viewer registered for";

    static void logFailure(const char* what, const std::type_info& type);

    std::map<int, std::shared_ptr<HandlerBase>> m_handlers;
};

} // namespace OrvelSystem
