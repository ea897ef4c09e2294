// Add center segments, frames and frame segments to a frame set, each between two picked places of the pattern.
#pragma once

#include "garmentry/commands/DocumentCommand.h"
#include "mainstay/Selection.h"

#include <QCoreApplication>

namespace OrvelSystem {

/// Two picks whose line meets a center segment make a frame of that center; any others make a center segment.
class FramesCreateFrameCommand : public DocumentCommand
{
    Q_DECLARE_TR_FUNCTIONS(FramesCreateFrameCommand)

public:
    enum ElementKind : int { Unusable = 0, FirstPick = 1, CenterSegment = 2, Frame = 3 };

    struct FrameElementInfo {
        int elementKind = Unusable;
        int characteristic = FrameElement::Folded;
        /// The frame ends on its center, and so has only one side.
        bool foldedForm = false;
        QString setName = {};
        QString centerName = {};
        QString frameName = {};
        double sideRatio = FrameElement::kProportionate;
        bool onPerimeter = false;
        Point2D point1 = {};
        Point2D point2 = {};
    };

    using DocumentCommand::DocumentCommand;

    static FrameElementInfo validateClick(const std::shared_ptr<Selection>& current,
                                          const std::shared_ptr<Selection>& first);

    /// Lays the element that is selected in the frames panel between the picks, if it is of their kind. Without a
    /// command, handled tells that such an element lies there already.
    static QUndoCommand* applySelected(const std::shared_ptr<Document>& document,
                                       const std::shared_ptr<Selection>& first,
                                       const std::shared_ptr<Selection>& second, const FrameElementInfo& info,
                                       bool* handled, QUndoCommand* parent = nullptr);

    static QUndoCommand* create(const std::shared_ptr<Document>& document, const std::shared_ptr<Selection>& first,
                                const std::shared_ptr<Selection>& second, const FrameElementInfo& info,
                                QUndoCommand* parent = nullptr);
};

class FramesCreateSegmentCommand : public DocumentCommand
{
    Q_DECLARE_TR_FUNCTIONS(FramesCreateSegmentCommand)

public:
    struct FrameSegmentInfo {
        bool valid = false;
        QString setName = {};
        QString segmentName = {};
        int moveFollowing = FrameElement::NothingChosen;
        /// 1.0 is 100 %.
        double influence = 0.0;
    };

    using DocumentCommand::DocumentCommand;

    static FrameSegmentInfo validClick(const std::shared_ptr<Selection>& current,
                                       const std::shared_ptr<Selection>& first);

    /// As for frames.
    static QUndoCommand* applySelected(const std::shared_ptr<Document>& document,
                                       const std::shared_ptr<Selection>& first,
                                       const std::shared_ptr<Selection>& second, const FrameSegmentInfo& info,
                                       bool* handled, QUndoCommand* parent = nullptr);

    static QUndoCommand* create(const std::shared_ptr<Document>& document, const std::shared_ptr<Selection>& first,
                                const std::shared_ptr<Selection>& second, const FrameSegmentInfo& info,
                                QUndoCommand* parent = nullptr);
};

} // namespace OrvelSystem
