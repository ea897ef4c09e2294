// Makes a frame segment between two picked places; and its viewer.
#include "tools/drafting/FrameDialogs.h"
#include "tools/drafting/FrameTool.h"

namespace OrvelSystem {
namespace {

// Shared by the tool and the viewer, so new and existing segments are asked for in the same
// dialog. Cancelling gives nothing.
std::optional<FrameSegmentInfo> askSegment(DocumentView* view, const Frames& frames, const FrameSegmentInfo& info)
{
    FrameSegmentDialog dialog(frames, info, view);
    return confirmed(dialog) ? std::optional(dialog.segmentInfo()) : std::nullopt;
}

// Viewer for an existing segment. It returns false if the path leads to another kind of element or
// the user cancels, and otherwise whatever changeElement() reports.
bool showSegmentInfo(DocumentView* view, Frames& frames, const QString& set, QString& path)
{
    const Frames::ElementInfo element = frames.frameInfo(set, path);
    const auto* stored = std::get_if<Frames::SegmentInfo>(&element);
    if (!stored)
        return false;
    // For an existing segment the path doubles as its name, and the info is marked valid directly,
    // as no click has to be judged.
    const auto edited = askSegment(view, frames, {true, set, path, stored->moveFollowing, stored->influence});
    if (!edited)
        return false;

    std::optional<Frames::ElementInfo> properties;
    // Properties are passed only if one of them differs, with influence compared within kEpsilon.
    // After a mere renaming they stay empty and changeElement() gets just the new name.
    if (edited->moveFollowing != stored->moveFollowing || std::abs(edited->influence - stored->influence) > kEpsilon)
        properties = Frames::SegmentInfo{edited->moveFollowing, edited->influence};
    return changeElement(frames, set, path, properties, edited->segmentName);
}

class ToolCreateFrameSegment : public FrameTool
{
    Q_DECLARE_TR_FUNCTIONS(ToolCreateFrameSegment)

public:
    using FrameTool::FrameTool;

    QString toolTip() const override { return tr("Make Frame Segment"); }

    void mousePressEvent(DocumentView* view, QMouseEvent* event) override
    {
        if (!acceptLeftPress(event))
            return;
        const auto pick = view->pick(event->pos());
        // Judged together with the first pick, if there is one. An invalid click is ignored and
        // leaves that pick in place, so the user can try the second place again.
        const FrameSegmentInfo info = FramesCreateSegmentCommand::validClick(pick, firstPick());
        if (!info.valid)
            return;
        // A held pick makes this the second click, which asks for the details and completes the
        // segment; otherwise the pick is held for the next click.
        if (firstPick()) {
            complete<FramesCreateSegmentCommand>(view, pick, info, &FramesPanel::frameAdded,
                                                 [&] { return askSegment(view, Frames(view->document()), info); });
        } else {
            hold(view, event, pick);
        }
    }
};

ORVEL_RUN_ONCE(Frames::registerViewer(Frames::ElementType::Segment, showSegmentInfo));
ORVEL_REGISTER_TOOL(ToolCreateFrameSegment, "frameseg", ":/images/tool_framesegment.png");

} // namespace
} // namespace OrvelSystem
