// Makes center segments, and the frames across them, between two picked places; and the viewers of both.
#include "tools/drafting/FrameDialogs.h"
#include "tools/drafting/FrameTool.h"

#include <QUndoStack>

#include <algorithm>

namespace OrvelSystem {
namespace {

// Gives nothing if the user cancels. A caller passes locked when the characteristic must not
// change, as getFrameCenterInfo() does.
std::optional<FrameElementInfo> askCenter(DocumentView* view, const Frames& frames, const FrameElementInfo& info,
                                          bool locked)
{
    FrameCenterSegmentDialog dialog(frames, info, locked, view);
    return confirmed(dialog) ? std::optional(dialog.frameInfo()) : std::nullopt;
}

std::optional<FrameElementInfo> askFrame(DocumentView* view, const Frames& frames, const FrameElementInfo& info)
{
    // Either sign of a folded frame is enough to choose the folded dialog; the opened one is for
    // frames with neither.
    if (info.characteristic == FrameElement::Folded || info.foldedForm) {
        FrameFoldedDialog dialog(frames, info, view);
        return confirmed(dialog) ? std::optional(dialog.frameInfo()) : std::nullopt;
    }
    FrameOpenedDialog dialog(frames, info, view);
    // Run through numberAndExec() instead of confirmed(), because this dialog also needs the two
    // end points passed along.
    const bool accepted =
        ToolBase::numberAndExec(view, QList{info.point1, info.point2}, false, dialog) == QDialog::Accepted;
    return accepted ? std::optional(dialog.frameInfo()) : std::nullopt;
}

// Viewer for an existing frame. It returns true only after a change has gone onto the undo stack,
// and then path names the frame as it is now called. A path to another kind of element, a
// cancelled dialog, unchanged values or a missing command give false and leave path alone.
bool getFrameFrameInfo(DocumentView* view, Frames& frames, const QString& set, QString& path)
{
    Frames::ElementInfo element = frames.frameInfo(set, path);
    auto* frame = std::get_if<Frames::FrameInfo>(&element);
    if (!frame)
        return false;
    const auto edited = askFrame(view, frames,
                                 {.characteristic = frame->characteristic,
                                  .foldedForm = frame->foldedForm,
                                  .setName = set,
                                  .centerName = frame->centerName,
                                  .frameName = frame->name,
                                  .sideRatio = frame->sideRatio,
                                  .onPerimeter = frame->onPerimeter,
                                  .point1 = frame->point1,
                                  .point2 = frame->point2});
    // Compares just the three values that are written back below, so confirming without a change
    // adds no empty step to the undo stack.
    if (!edited || (edited->onPerimeter == frame->onPerimeter && edited->frameName == frame->name &&
                    std::abs(edited->sideRatio - frame->sideRatio) <= kEpsilon))
        return false;

    // frame points into element, so these assignments alter the very record that setFrameInfo()
    // receives, and its other values stay as they were read.
    frame->onPerimeter = edited->onPerimeter;
    frame->sideRatio = edited->sideRatio;
    frame->name = edited->frameName;
    QUndoCommand* command = frames.setFrameInfo(set, path, element, nullptr);
    if (!command)
        return false;
    frames.document()->undoStack()->push(command);
    // The name may have changed, so the path is rebuilt: centre C1 and frame F2 give C1:F2.
    path = frame->centerName + ':' + frame->name;
    return true;
}

/// Gives false even after a change.
bool getFrameCenterInfo(DocumentView* view, Frames& frames, const QString& set, QString& path)
{
    Frames::ElementInfo element = frames.frameInfo(set, path);
    auto* center = std::get_if<Frames::CenterInfo>(&element);
    if (!center)
        return false;
    // One frame across this center segment with characteristicLock set is enough to lock the
    // characteristic of the segment. The names are relative, so each is joined to the path before
    // the lookup.
    const bool locked = std::ranges::any_of(frames.frames(set, path), [&](const QString& name) {
        const Frames::ElementInfo frame = frames.frameInfo(set, path + ':' + name);
        const auto* record = std::get_if<Frames::FrameInfo>(&frame);
        return record && record->characteristicLock;
    });
    const FrameElementInfo info{.characteristic = center->characteristic,
                                .setName = set,
                                .centerName = path,
                                .point1 = center->point1,
                                .point2 = center->point2};
    if (const auto edited = askCenter(view, frames, info, locked)) {
        center->characteristic = edited->characteristic;
        // While locked, no properties are passed on, so a changed characteristic is dropped but a
        // new name still goes through.
        changeElement(frames, set, path, locked ? std::nullopt : std::optional(element), edited->centerName);
    }
    return false;
}

// Both kinds of element share one sequence of clicks: the first pick is held, and the second
// completes a center segment or a frame, depending on what validateClick() makes of the two.
class ToolCreateFrame : public FrameTool
{
    Q_DECLARE_TR_FUNCTIONS(ToolCreateFrame)

public:
    using FrameTool::FrameTool;

    QString toolTip() const override { return tr("Create Frame"); }

    void mousePressEvent(DocumentView* view, QMouseEvent* event) override
    {
        if (!acceptLeftPress(event))
            return;
        using Command = FramesCreateFrameCommand;
        const auto pick = view->pick(event->pos());
        const FrameElementInfo info = Command::validateClick(pick, firstPick());
        // The callbacks below hold references to info and frames, so they may run only while this
        // method does.
        const Frames frames(view->document());
        // A click of no listed kind falls through without effect, and a first pick already held
        // stays. A new center segment has no frames yet, so its dialog opens unlocked.
        if (info.elementKind == Command::FirstPick)
            hold(view, event, pick);
        else if (info.elementKind == Command::CenterSegment)
            complete<Command>(view, pick, info, &FramesPanel::centerSegmentAdded,
                              [&] { return askCenter(view, frames, info, false); });
        else if (info.elementKind == Command::Frame)
            complete<Command>(view, pick, info, &FramesPanel::frameAdded, [&] { return askFrame(view, frames, info); });
    }
};

// Registers one viewer for each element type; each checks the type of the record again and returns
// false if it does not match.
ORVEL_RUN_ONCE(Frames::registerViewer(Frames::ElementType::CenterSegment, getFrameCenterInfo);
               Frames::registerViewer(Frames::ElementType::Frame, getFrameFrameInfo));
ORVEL_REGISTER_TOOL(ToolCreateFrame, "frame", ":/images/tool_frame.png");

} // namespace
} // namespace OrvelSystem
