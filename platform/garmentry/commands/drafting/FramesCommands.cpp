/*
 * Turns two picks on the pattern into an undoable change of the document's frame sets. A
 * validating function first tells what a click would make and fills a record; applySelected then
 * uses it to lay the panel's selected element between the picks, while create adds a new element
 * under the names the record holds. Both work the ends out afresh through endsOf, so picks that no
 * longer give a line give no command. The change is made in a copy of the frame sets, which
 * DocumentEdit turns into the command.
 */
#include "garmentry/commands/drafting/FramesCommands.h"

#include "garmentry/commands/DocumentEdit.h"
#include "garmentry/frames/Frames.h"
#include "garmentry/frames/FramesPanel.h"
#include "garmentry/scene/PatternSelection.h"

#include <algorithm>

namespace OrvelSystem {
namespace {

using Ends = std::array<FrameElement::End, 2>;
using FrameElementInfo = FramesCreateFrameCommand::FrameElementInfo;
using Type = FrameElement::Type;

bool isOnPattern(const PatternSelection& pick)
{
    return pick.kind() == Selection::Kind::Point || pick.kind() == Selection::Kind::Edge;
}

FrameElement::End endAt(const PatternSelection& pick)
{
    // Only a point pick passes on its id; an edge pick gets a default Id and is held by its
    // snapped position. The perpendicular snap is masked out.
    return {pick.snap(Snap::kAll & ~Snap::kPerpendicular, {}).point,
            pick.kind() == Selection::Kind::Point ? pick.id() : Id()};
}

std::optional<Ends> endsOf(const Document& document, const std::shared_ptr<Selection>& first,
                           const std::shared_ptr<Selection>& second)
{
    const PatternSelection& from = PatternSelection::validIn(document, first);
    const PatternSelection& to = PatternSelection::validIn(document, second);
    // The picked points are compared before snapping, and the second pick's tolerance decides:
    // with a tolerance of 2, picks exactly 2 apart count as one place and give nothing, while 2.1
    // apart give a line.
    if (!isOnPattern(from) || !isOnPattern(to) || from.point().distance(to.point()) <= to.tolerance())
        return std::nullopt;
    return Ends{endAt(from), endAt(to)};
}

Bezier lineOf(const Document& document, const Ends& ends)
{
    return {document.positionOf(ends[0]), document.positionOf(ends[1])};
}

/// Makes the record a frame's, if its line runs across a center segment or ends on one.
void findCenter(const Document& document, FrameElementInfo& info, double tolerance)
{
    // The first center that matches wins, in the order of the sets and their elements; without a
    // match the record is left as it came.
    for (const FrameSet& set : document.frameSets()) {
        for (const FrameElement& element : set.elements) {
            const Chain center{{lineOf(document, element.ends)}};
            const bool startsOnIt = center.distanceFrom(info.point1) <= tolerance;
            const bool endsOnIt = center.distanceFrom(info.point2) <= tolerance;
            const bool meets =
                startsOnIt || endsOnIt || !center.intersections(Chain{{{info.point1, info.point2}}}).empty();
            // With a center from (0, 0) to (0, 10) and a tolerance of 0.5, picks at (-4, 5) and
            // (6, 5) cross it and make a full frame, while (0.3, 5) and (6, 5) start on it and
            // make a folded one. Picks at (0, 2) and (0, 8) both lie on it: that line runs along
            // the center and makes no frame of it.
            if (element.type != Type::CenterSegment || !meets || (startsOnIt && endsOnIt))
                continue;
            info.elementKind = FramesCreateFrameCommand::Frame;
            info.characteristic = element.characteristic;
            info.foldedForm = startsOnIt || endsOnIt;
            info.setName = set.name;
            info.centerName = element.name;
            return;
        }
    }
}

// The direction of drawing does not count, so a line from B to A matches one from A to B. An
// element of another type on the same line is no duplicate.
bool liesThereAlready(const Document& document, Type type, const Ends& ends)
{
    const Bezier line = lineOf(document, ends);
    return std::ranges::any_of(document.frameSets(), [&](const FrameSet& set) {
        return std::ranges::any_of(set.elements, [&](const FrameElement& element) {
            const Bezier other = lineOf(document, element.ends);
            return element.type == type && (other == line || other == line.reversed());
        });
    });
}

/// The proposal holds the type, the ends, and for a frame its center and form.
template <class Command>
QUndoCommand* laySelectedAnew(const std::shared_ptr<Document>& document, const FrameElement& proposal, bool* handled,
                              QUndoCommand* parent)
{
    *handled = liesThereAlready(*document, proposal.type, proposal.ends);
    const auto address = FramesPanel::instance() ? FramesPanel::instance()->selectedElement() : std::nullopt;
    const FrameElement* selected = address ? Frames(document).element(address->set, address->path) : nullptr;
    // The center names have to agree too, so a frame is laid anew only across the center it
    // belongs to. A duplicate on that line stops the move whatever is selected.
    if (*handled || !selected || selected->type != proposal.type || selected->centerName != proposal.centerName)
        return nullptr;

    FrameSets sets = document->frameSets();
    // The element was just found under this set and path, and the copy holds the same ones, so the
    // result is used without a check for the end. Only the ends and the form change.
    FrameElement& laid = *std::ranges::find(setNamed(sets, address->set).elements, address->path, &FrameElement::path);
    laid.ends = proposal.ends;
    laid.foldedForm = proposal.foldedForm;
    DocumentEdit edit(document);
    edit.setFrameSets(std::move(sets));
    return edit.finish<Command>(Command::tr("Move %1").arg(selected->name), parent);
}

template <class Command>
QUndoCommand* addElement(const std::shared_ptr<Document>& document, const QString& set, const FrameElement& element,
                         QUndoCommand* parent)
{
    const Frames frames(document);
    // An empty set name, a name that validateNewName objects to, or a frame whose center is not in
    // the same set gives no command. This is settled before anything is copied.
    if (set.isEmpty() || !frames.validateNewName(set, element.name, false, true).isEmpty() ||
        (element.type == Type::Frame && !frames.element(set, element.centerName)))
        return nullptr;

    FrameSets sets = document->frameSets();
    setNamed(sets, set).elements.push_back(element);
    DocumentEdit edit(document);
    edit.setFrameSets(std::move(sets));
    return edit.finish<Command>(Command::tr("Add %1").arg(element.name), parent);
}

FrameElement elementOf(const FrameElementInfo& info, const Ends& ends)
{
    // The record's centerName is the new element's own name for a center segment, but for a frame
    // it refers to the center it meets. Every kind other than CenterSegment is built as a frame.
    if (info.elementKind == FramesCreateFrameCommand::CenterSegment)
        return {
            .type = Type::CenterSegment, .name = info.centerName, .ends = ends, .characteristic = info.characteristic};
    return {.type = Type::Frame,
            .name = info.frameName,
            .ends = ends,
            .centerName = info.centerName,
            .foldedForm = info.foldedForm,
            .sideRatio = info.sideRatio,
            .onPerimeter = info.onPerimeter};
}

} // namespace

FrameElementInfo FramesCreateFrameCommand::validateClick(const std::shared_ptr<Selection>& current,
                                                         const std::shared_ptr<Selection>& first)
{
    const PatternSelection& pick = PatternSelection::of(current);
    const auto document = pick.document();
    if (!document || !isOnPattern(pick))
        return {};
    const auto ends = endsOf(*document, first, current);
    // Without a usable first pick, or with both at one place, this click counts as the first.
    if (!ends)
        return {.elementKind = FirstPick};

    FrameElementInfo info{.elementKind = CenterSegment, .point1 = (*ends)[0].position, .point2 = (*ends)[1].position};
    // A center that is drawn along the fold can only be folded.
    if (pick.path() && pick.path()->role == Path::Role::Mirror && pick.path() == PatternSelection::of(first).path())
        info.characteristic = FrameElement::NoCharacteristic;
    // Has to follow the choice above: a frame takes the characteristic of its center, and setting
    // it later would overwrite that.
    findCenter(*document, info, pick.tolerance());
    return info;
}

QUndoCommand* FramesCreateFrameCommand::applySelected(const std::shared_ptr<Document>& document,
                                                      const std::shared_ptr<Selection>& first,
                                                      const std::shared_ptr<Selection>& second,
                                                      const FrameElementInfo& info, bool* handled, QUndoCommand* parent)
{
    const auto ends = endsOf(*document, first, second);
    return ends ? laySelectedAnew<FramesCreateFrameCommand>(document, elementOf(info, *ends), handled, parent)
                : nullptr;
}

QUndoCommand* FramesCreateFrameCommand::create(const std::shared_ptr<Document>& document,
                                               const std::shared_ptr<Selection>& first,
                                               const std::shared_ptr<Selection>& second, const FrameElementInfo& info,
                                               QUndoCommand* parent)
{
    const auto ends = endsOf(*document, first, second);
    return ends ? addElement<FramesCreateFrameCommand>(document, info.setName, elementOf(info, *ends), parent)
                : nullptr;
}

FramesCreateSegmentCommand::FrameSegmentInfo
FramesCreateSegmentCommand::validClick(const std::shared_ptr<Selection>& current,
                                       const std::shared_ptr<Selection>& first)
{
    const PatternSelection& pick = PatternSelection::of(current);
    // The tolerance is that of the current pick. Without a first pick nothing can be repeated, and
    // being on the pattern is enough.
    const bool repeatsFirst = first && PatternSelection::of(first).point().distance(pick.point()) <= pick.tolerance();
    return {.valid = isOnPattern(pick) && !repeatsFirst,
            .moveFollowing = FrameElement::SegmentOrientation,
            .influence = 1.0};
}

QUndoCommand* FramesCreateSegmentCommand::applySelected(const std::shared_ptr<Document>& document,
                                                        const std::shared_ptr<Selection>& first,
                                                        const std::shared_ptr<Selection>& second,
                                                        const FrameSegmentInfo& info, bool* handled,
                                                        QUndoCommand* parent)
{
    const auto ends = info.valid ? endsOf(*document, first, second) : std::nullopt;
    // A first pick that has gone stale is not worth a dialog.
    *handled = !ends;
    // With a line to lay, handled is overwritten and tells whether such a segment lies there
    // already. The type keeps its default, as in create.
    return ends ? laySelectedAnew<FramesCreateSegmentCommand>(document, {.ends = *ends}, handled, parent) : nullptr;
}

QUndoCommand* FramesCreateSegmentCommand::create(const std::shared_ptr<Document>& document,
                                                 const std::shared_ptr<Selection>& first,
                                                 const std::shared_ptr<Selection>& second, const FrameSegmentInfo& info,
                                                 QUndoCommand* parent)
{
    const auto ends = endsOf(*document, first, second);
    if (!ends)
        return nullptr;
    const FrameElement segment{
        .name = info.segmentName, .ends = *ends, .moveFollowing = info.moveFollowing, .influence = info.influence};
    return addElement<FramesCreateSegmentCommand>(document, info.setName, segment, parent);
}

} // namespace OrvelSystem
