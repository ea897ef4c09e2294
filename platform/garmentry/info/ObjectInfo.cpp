/*
 * Turns picked or selected elements into groups of like objects, shows one group's record in its
 * viewer and applies the accepted values to the whole group as one undo command. Inspectors wait
 * in a list shared by all ObjectInfo instances, and show() leads through groups(), choose(), the
 * inspector's record(), the viewer and then apply() for one object after another. A refusal by one
 * object ends show() before a command is made.
 */
#include "garmentry/info/ObjectInfo.h"

#include "garmentry/info/ShapeInfoViewer.h"
#include "garmentry/scene/PatternSelection.h"
#include "mainstay/Output.h"

#include <QCoreApplication>
#include <QInputDialog>
#include <QUndoStack>

#include <algorithm>

namespace OrvelSystem {
namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(OrvelSystem::ObjectInfo)
};

// A function's static is built on first use, so the list exists even when a Registration in
// another source file adds to it during static initialization, whose order between files is not
// fixed.
std::vector<std::unique_ptr<ObjectInfo::InspectorBase>>& inspectors()
{
    static std::vector<std::unique_ptr<ObjectInfo::InspectorBase>> all;
    return all;
}

} // namespace

ObjectInfo::ObjectInfo(std::shared_ptr<Document> document, Objects elements)
    : m_document(std::move(document)), m_elements(std::move(elements))
{}

ObjectInfo ObjectInfo::ofPick(std::shared_ptr<Document> document, const std::shared_ptr<Selection>& pick)
{
    const PatternSelection& picked = PatternSelection::validIn(*document, pick);
    // A pick without an id gives an empty list, for which isEmpty() is true and show() returns
    // false.
    return {std::move(document), picked.id() ? Objects{{picked.piece(), picked.id()}} : Objects()};
}

ObjectInfo ObjectInfo::ofSelection(std::shared_ptr<Document> document)
{
    Objects elements;
    for (const auto& piece : document->pieces()) {
        for (const Id part : piece->selected().parts)
            elements.push_back({piece, part});
        if (!piece->isPieceAllSelected())
            continue;
        // An id already taken from the selected parts may come up again here; groups() drops
        // repeats.
        for (const auto& feature : piece->contents().features)
            elements.push_back({piece, feature->id});
        for (const PieceText& text : piece->base().texts)
            elements.push_back({piece, text.id});
    }
    return {std::move(document), std::move(elements)};
}

bool ObjectInfo::show(QWidget* parent) const
{
    // Has to outlive group, which points into this vector.
    const std::vector<Group> candidates = groups();
    const Group* group = choose(candidates, parent);
    if (!group)
        return false;
    const std::unique_ptr<ShapeInfo> record = group->inspector->record(group->objects);
    // On acceptance the viewer has written the new values into the record. A read-only record is
    // shown, but goes no further.
    if (!ShapeInfoViewer::instance()->view(*record, parent) || record->readOnly)
        return false;

    DocumentEdit edit(m_document);
    QString refusal;
    const auto apply = [&](const Object& object) { return group->inspector->apply(edit, object, *record, refusal); };
    // Stops at the first object that refuses and returns before finish(), so nothing is pushed.
    if (!std::ranges::all_of(group->objects, apply)) {
        GetInlineHelp(InfoLevel::Notice) << (refusal.isEmpty() ? Texts::tr("These values cannot be applied") : refusal);
        return false;
    }
    QUndoCommand* command = edit.finish(Texts::tr("Change %1").arg(group->inspector->name()));
    // The stack takes ownership of the command and runs its redo() at once.
    if (command)
        m_document->undoStack()->push(command);
    return command != nullptr;
}

void ObjectInfo::add(std::unique_ptr<InspectorBase> inspector)
{
    inspectors().push_back(std::move(inspector));
}

std::vector<ObjectInfo::Group> ObjectInfo::groups() const
{
    std::vector<Group> groups;
    for (const auto& inspector : inspectors()) {
        Objects objects;
        for (const Object& element : m_elements) {
            for (const Id id : inspector->objectsAt(element.piece->contents(), element.id)) {
                // Two picked edges of one pleat both lead to the pleat's id; keeping it once means
                // that apply() runs once per object.
                if (const Object object{element.piece, id}; std::ranges::find(objects, object) == objects.end())
                    objects.push_back(object);
            }
        }
        if (!objects.empty())
            groups.push_back({inspector.get(), std::move(objects)});
    }
    // Registration order depends on static initialization, so sorting by name gives the user a
    // steady list.
    std::ranges::sort(groups, {}, [](const Group& group) { return group.inspector->name(); });
    return groups;
}

const ObjectInfo::Group* ObjectInfo::choose(const std::vector<Group>& groups, QWidget* parent)
{
    if (groups.size() < 2)
        return groups.empty() ? nullptr : &groups.front();

    QStringList names;
    for (const Group& group : groups)
        names << group.inspector->name();
    bool accepted = false;
    const QString name =
        QInputDialog::getItem(parent, Texts::tr("Characteristics"), Texts::tr("Show:"), names, 0, false, &accepted);
    // The choice comes back as text and indexOf() takes the first match, so inspectors need
    // distinct names.
    return accepted ? &groups[static_cast<std::size_t>(names.indexOf(name))] : nullptr;
}

} // namespace OrvelSystem
