// The dialogs for the elements of a frame set, new or existing. Each gives back the record that it was built with, with
// the fields that it shows replaced.
#pragma once

#include "garmentry/commands/drafting/FramesCommands.h"
#include "garmentry/frames/Frames.h"
#include "tools/framework/DialogFields.h"
#include "ui_FrameCenter.h"
#include "ui_FrameFolded.h"
#include "ui_FrameOpened.h"
#include "ui_FrameSegment.h"

namespace OrvelSystem {

using FrameElementInfo = FramesCreateFrameCommand::FrameElementInfo;
using FrameSegmentInfo = FramesCreateSegmentCommand::FrameSegmentInfo;

/// What the four have in common: a name that must be new in its set, and in two of them the choice of that set.
template <typename Form>
class FrameElementDialog : public FormDialog<Form>
{
protected:
    FrameElementDialog(Frames frames, QString set, QString name, QWidget* parent);

    /// An existing element cannot change its set; the first set of a document gets a name proposed.
    void offerSets(const QString& proposal, const QString& request);
    QString enteredSet() const;
    QString enteredName() const { return this->editName->text().trimmed(); }

    QWidget* doValidateInputs(QString& message) override;

private:
    static constexpr bool kOffersSets = requires { &Form::selectSet; };

    Frames m_frames;
    QString m_set;
    QString m_name;
    QString m_setRequest;
};

class FrameCenterSegmentDialog : public FrameElementDialog<Ui::FrameCenter>
{
    Q_DECLARE_TR_FUNCTIONS(OrvelSystem::FrameCenterSegmentDialog)

public:
    FrameCenterSegmentDialog(const Frames& frames, const FrameElementInfo& info, bool fixedCharacteristic,
                             QWidget* parent);
    FrameElementInfo frameInfo() const;

private:
    FrameElementInfo m_info;
};

class FrameFoldedDialog : public FrameElementDialog<Ui::FrameFolded>
{
    Q_OBJECT
    Q_PROPERTY(QString frameName READ frameName)

public:
    FrameFoldedDialog(const Frames& frames, const FrameElementInfo& info, QWidget* parent);
    FrameElementInfo frameInfo() const;
    QString frameName() const { return enteredName(); }

private:
    FrameElementInfo m_info;
};

class FrameOpenedDialog : public FrameElementDialog<Ui::FrameOpened>
{
public:
    FrameOpenedDialog(const Frames& frames, const FrameElementInfo& info, QWidget* parent);
    FrameElementInfo frameInfo() const;

private:
    void keepComplementary(QLineEdit* edited, QLineEdit* other);

    FrameElementInfo m_info;
};

class FrameSegmentDialog : public FrameElementDialog<Ui::FrameSegment>
{
    Q_DECLARE_TR_FUNCTIONS(OrvelSystem::FrameSegmentDialog)

public:
    FrameSegmentDialog(const Frames& frames, const FrameSegmentInfo& info, QWidget* parent);
    FrameSegmentInfo segmentInfo() const;
};

/// Changes an element's properties, if any are given, and its name in one undo step, and rewrites the path. False when
/// neither was made.
bool changeElement(Frames& frames, const QString& set, QString& path,
                   const std::optional<Frames::ElementInfo>& properties, const QString& name);

} // namespace OrvelSystem
