/*
 * Finds elements in a document's frame sets by set name and path, and turns changes to them into
 * undo commands. Lookups hand out pointers and spans into the document itself, so they last no
 * longer than its present sets. A change is first checked against those sets; if it would alter
 * something and its name is allowed, an edit is wrapped in a FrameSetCommand, which applies it
 * when redone. Set names are matched loosely, by identicalNames(), but paths must match to the
 * letter.
 */
#include "garmentry/frames/Frames.h"

#include "garmentry/commands/DocumentCommand.h"

#include <algorithm>
#include <map>
#include <span>
#include <utility>

namespace OrvelSystem {
namespace {

using Type = FrameElement::Type;

/// Works its change out at the first redo, when the commands before it have made theirs.
class FrameSetCommand : public DocumentCommand
{
public:
    FrameSetCommand(const QString& text, Document& document, QString set, std::function<void(FrameSet&)> edit,
                    QUndoCommand* parent)
        : DocumentCommand(text, document, {}, nullptr, parent), m_set(std::move(set)), m_edit(std::move(edit))
    {}

    void redo() override
    {
        // The edit works on a copy of all the sets and runs once. A later redo finds that copy in
        // change() and applies it again, so the copy must be complete before the base class'
        // redo() is called.
        if (!change().frameSets) {
            change().frameSets = document().frameSets();
            m_edit(setNamed(*change().frameSets, m_set));
        }
        DocumentCommand::redo();
    }

private:
    QString m_set;
    std::function<void(FrameSet&)> m_edit;
};

std::map<Type, Frames::Viewer>& viewers()
{
    // Built at first use, so that a viewer can be registered during static initialisation,
    // whatever the order in which source files are initialised.
    static std::map<Type, Frames::Viewer> registered;
    return registered;
}

auto findSet(auto& sets, const QString& name)
{
    return std::ranges::find_if(sets, [&](const FrameSet& set) { return Frames::identicalNames(set.name, name); });
}

std::span<const FrameElement> elementsOf(const Document& document, const QString& set)
{
    // A set that does not exist reads as one without elements, so callers can loop or search
    // without a case for it. The span refers to the document's own elements and copies nothing.
    const auto found = findSet(document.frameSets(), set);
    return found == document.frameSets().end() ? std::span<const FrameElement>() : found->elements;
}

/// The element as it is when the record is not of its type.
FrameElement withInfo(FrameElement element, const Frames::ElementInfo& info)
{
    // Both the record and the element must be of the same type. For a frame, the record's center
    // name, folded form and points are left out, so changing them in a record has no effect.
    if (const auto* center = std::get_if<Frames::CenterInfo>(&info); center && element.type == Type::CenterSegment) {
        element.characteristic = center->characteristic;
    } else if (const auto* frame = std::get_if<Frames::FrameInfo>(&info); frame && element.type == Type::Frame) {
        element.name = frame->name;
        element.sideRatio = frame->sideRatio;
        element.onPerimeter = frame->onPerimeter;
    } else if (const auto* segment = std::get_if<Frames::SegmentInfo>(&info);
               segment && element.type == Type::Segment) {
        element.moveFollowing = segment->moveFollowing;
        element.influence = segment->influence;
    }
    return element;
}

} // namespace

FrameSet& setNamed(FrameSets& sets, const QString& name)
{
    // The reference leads into `sets`, so finish with it before another set is added. Because
    // names are compared loosely, asking for "set 1" gives an existing "Set 1" and adds nothing.
    const auto found = findSet(sets, name);
    return found == sets.end() ? sets.emplace_back(FrameSet{name}) : *found;
}

void Frames::registerViewer(ElementType type, Viewer viewer)
{
    viewers()[type] = std::move(viewer);
}

bool Frames::view(DocumentView* view, const QString& set, QString& path)
{
    // The element is needed just to choose the viewer. The viewer may change the sets, so `shown`
    // must not be used after the call.
    const FrameElement* shown = element(set, path);
    return shown && viewers().contains(shown->type) && viewers().at(shown->type)(view, *this, set, path);
}

QStringList Frames::sets() const
{
    QStringList names;
    std::ranges::transform(m_document->frameSets(), std::back_inserter(names), &FrameSet::name);
    return names;
}

QStringList Frames::frames(const QString& set, const QString& center) const
{
    QStringList names;
    for (const FrameElement& element : elementsOf(*m_document, set)) {
        // The center's name is compared letter by letter, so `center` has to be spelled as it is
        // stored.
        if (element.type == Type::Frame && element.centerName == center)
            names.append(element.name);
    }
    return names;
}

const FrameElement* Frames::element(const QString& set, const QString& path) const
{
    const auto elements = elementsOf(*m_document, set);
    const auto found = std::ranges::find(elements, path, &FrameElement::path);
    return found == elements.end() ? nullptr : &*found;
}

Frames::ElementInfo Frames::frameInfo(const QString& set, const QString& path) const
{
    const FrameElement* found = element(set, path);
    if (!found)
        return UnsupportedElement();
    // A segment's record has no points, so it is answered before the ends are resolved to
    // positions.
    if (found->type == Type::Segment)
        return SegmentInfo{found->moveFollowing, found->influence};

    const Point2D point1 = m_document->positionOf(found->ends[0]);
    const Point2D point2 = m_document->positionOf(found->ends[1]);
    if (found->type == Type::CenterSegment)
        return CenterInfo{found->characteristic, point1, point2};

    // A center segment's path is its plain name, so the stored center name serves as a path. If
    // the center is not found, the frame is reported without a characteristic.
    const FrameElement* center = element(set, found->centerName);
    return FrameInfo{.name = found->name,
                     .centerName = found->centerName,
                     .characteristic = center ? center->characteristic : FrameElement::NoCharacteristic,
                     .foldedForm = found->foldedForm,
                     .sideRatio = found->sideRatio,
                     .onPerimeter = found->onPerimeter,
                     .characteristicLock = found->sideRatio >= 0.0,
                     .point1 = point1,
                     .point2 = point2};
}

bool Frames::identicalNames(const QString& first, const QString& second)
{
    // Blanks at either end do not count: " Waist" and "waist" are one name.
    return first.trimmed().compare(second.trimmed(), Qt::CaseInsensitive) == 0;
}

QString Frames::validateNewName(const QString& set, const QString& name, bool mayExist, bool isRequired) const
{
    if (isRequired && name.trimmed().isEmpty())
        return tr("Please enter a name");
    // The colon parts center and frame in a path, so a name holding one would make paths
    // ambiguous.
    if (name.contains(':'))
        return tr("A name cannot contain a colon");
    // The whole set is searched, not the frames of one center: with a "Side" under one center, no
    // other center can get a "Side" either.
    const auto isNamedSo = [&](const FrameElement& element) { return identicalNames(element.name, name); };
    if (!mayExist && std::ranges::any_of(elementsOf(*m_document, set), isNamedSo))
        return tr("The set \"%1\" already has an element named \"%2\"").arg(set, name);
    return {};
}

bool Frames::mayRename(const QString& set, const FrameElement& element, const QString& name) const
{
    // A name that matches the element's present one is let through as existing. Otherwise the
    // element would stand in its own way when just the letter case changes, as from "front" to
    // "Front".
    return validateNewName(set, name, identicalNames(name, element.name), true).isEmpty();
}

QUndoCommand* Frames::setFrameInfo(const QString& set, const QString& path, const ElementInfo& info,
                                   QUndoCommand* parent) const
{
    const FrameElement* found = element(set, path);
    // A record of another type leaves the element equal to itself, so it ends here as well, with
    // no command made.
    if (!found || withInfo(*found, info) == *found || !mayRename(set, *found, withInfo(*found, info).name))
        return nullptr;

    // Path and record are captured by value, since the edit runs at the first redo, after the
    // caller's variables may be gone. If no element has the path by then, nothing is changed.
    const auto edit = [path, info](FrameSet& edited) {
        for (FrameElement& element : edited.elements) {
            if (element.path() == path)
                element = withInfo(element, info);
        }
    };
    return new FrameSetCommand(tr("Change %1").arg(found->name), *m_document, set, edit, parent);
}

QUndoCommand* Frames::renameElement(const QString& set, const QString& path, const QString& name,
                                    QUndoCommand* parent) const
{
    const FrameElement* found = element(set, path);
    if (!found || found->name == name || !mayRename(set, *found, name))
        return nullptr;

    // Frames refer to their center by name, so they are renamed along with it: when "Front"
    // becomes "Back", the path "Front:Side" becomes "Back:Side". Without this they would point to
    // a center that no longer exists.
    const auto edit = [path, name](FrameSet& edited) {
        for (FrameElement& element : edited.elements) {
            if (element.path() == path)
                element.name = name;
            else if (element.centerName == path)
                element.centerName = name;
        }
    };
    return new FrameSetCommand(tr("Rename %1").arg(found->name), *m_document, set, edit, parent);
}

} // namespace OrvelSystem
