// Shows the characteristics of picked or selected objects in their viewer, and makes an accepted change one undo step.
//
// Each type of record has an inspector, which plugs in from the source file of its feature:
//
//     class PleatInspector : public FeatureInspector<PleatFeature, PleatInfoEx> { name(), describe(), change() };
//     const ObjectInfo::Registration<PleatInspector> registration;
#pragma once

#include "garmentry/commands/DocumentEdit.h"
#include "garmentry/info/ShapeInfo.h"
#include "mainstay/Selection.h"

#include <QString>

#include <memory>
#include <vector>

class QWidget;

namespace OrvelSystem {

class ObjectInfo
{
public:
    /// A point, an edge, a text or a feature.
    struct Object {
        std::shared_ptr<Piece> piece;
        Id id;

        friend bool operator==(const Object&, const Object&) = default;
    };
    using Objects = std::vector<Object>;

    class InspectorBase
    {
    public:
        virtual ~InspectorBase() = default;
        /// What the user calls these objects, where there is a choice between several kinds.
        virtual QString name() const = 0;
        /// The objects of this kind that an element is, or belongs to.
        virtual std::vector<Id> objectsAt(const PieceContents& piece, Id element) const = 0;

        virtual std::unique_ptr<ShapeInfo> record(const Objects& objects) const = 0;
        /// Where the record cannot be applied, the refusal may say why.
        virtual bool apply(DocumentEdit& edit, const Object& object, const ShapeInfo& record,
                           QString& refusal) const = 0;
    };

    template <class Kind>
    struct Registration {
        Registration() { add(std::make_unique<Kind>()); }
    };

    ObjectInfo(std::shared_ptr<Document> document, Objects elements);
    static ObjectInfo ofPick(std::shared_ptr<Document> document, const std::shared_ptr<Selection>& pick);
    /// Of the standing selection. A piece that is selected as a whole stands for its features and texts.
    static ObjectInfo ofSelection(std::shared_ptr<Document> document);

    /// Whether there is nothing that a viewer could show.
    bool isEmpty() const { return groups().empty(); }
    /// Runs the viewer; where the elements carry several kinds, the user chooses first. True if the document changed.
    bool show(QWidget* parent = nullptr) const;

private:
    struct Group {
        const InspectorBase* inspector;
        Objects objects;
    };

    static void add(std::unique_ptr<InspectorBase> inspector);
    std::vector<Group> groups() const;
    static const Group* choose(const std::vector<Group>& groups, QWidget* parent);

    std::shared_ptr<Document> m_document;
    Objects m_elements;
};

template <class Info>
class Inspector : public ObjectInfo::InspectorBase
{
public:
    using Object = ObjectInfo::Object;
    using Objects = ObjectInfo::Objects;

    /// One record for all the objects, of which there is at least one. Where they differ it is undetermined.
    virtual Info describe(const Objects& objects) const = 0;
    /// Changes one of them in edit.contents(object.piece), leaving what is undetermined. False abandons all changes.
    virtual bool change(DocumentEdit& edit, const Object& object, const Info& info) const = 0;
    /// The same, for an inspector that can tell why it cannot change the object.
    virtual bool changeOrSayWhy(DocumentEdit& edit, const Object& object, const Info& info, QString& /*refusal*/) const
    {
        return change(edit, object, info);
    }

private:
    std::unique_ptr<ShapeInfo> record(const Objects& objects) const final
    {
        return std::make_unique<Info>(describe(objects));
    }

    bool apply(DocumentEdit& edit, const Object& object, const ShapeInfo& record, QString& refusal) const final
    {
        return changeOrSayWhy(edit, object, static_cast<const Info&>(record), refusal);
    }
};

/// For objects that are features of one class.
template <class Kind, class Info>
class FeatureInspector : public Inspector<Info>
{
public:
    std::vector<Id> objectsAt(const PieceContents& piece, Id element) const override
    {
        std::vector<Id> ids;
        for (const auto& feature : piece.template featuresOf<Kind>()) {
            if (feature->id == element || feature->covers(piece.base, element))
                ids.push_back(feature->id);
        }
        return ids;
    }

protected:
    /// As it is in the document, before the change.
    static const Kind& featureOf(const ObjectInfo::Object& object)
    {
        return static_cast<const Kind&>(*object.piece->contents().feature(object.id));
    }
};

} // namespace OrvelSystem
