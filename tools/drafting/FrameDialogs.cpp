/*
 * Fills the frame element dialogs from their records, checks what is entered and reads the fields
 * back into records. The shared base template handles the name and, for forms with a set selector,
 * the choice of set; the derived dialogs add their own fields. Separately, changeElement() bundles
 * the changes to an existing element into one undo command.
 */
#include "tools/drafting/FrameDialogs.h"

#include "mainstay/OrvelLocale.h"

#include <QUndoStack>

#include <algorithm>

namespace OrvelSystem {
namespace {

constexpr FieldRange kShare{0.0, 1.0};
constexpr double kEqualShare = 0.5;

} // namespace

// The template's larger members are defined here and not in the header, so a dialog for a new form
// has to be instantiated in this source file to link.
template <typename Form>
FrameElementDialog<Form>::FrameElementDialog(Frames frames, QString set, QString name, QWidget* parent)
    : FormDialog<Form>(parent), m_frames(std::move(frames)), m_set(std::move(set)), m_name(std::move(name))
{
    this->editName->setText(m_name);
    focusAndSelect(this->editName);
}

template <typename Form>
void FrameElementDialog<Form>::offerSets(const QString& proposal, const QString& request)
{
    m_setRequest = request;
    // A given set is the sole entry and cannot be edited. Otherwise the existing sets are listed
    // and a new name may be typed; with none to list, "Set %1" becomes "Set 1".
    this->selectSet->addItems(m_set.isEmpty() ? m_frames.sets() : QStringList{m_set});
    this->selectSet->setEditable(m_set.isEmpty());
    if (this->selectSet->count() == 0)
        this->selectSet->setEditText(proposal.arg(1));
}

template <typename Form>
QString FrameElementDialog<Form>::enteredSet() const
{
    // Has to be decided at compile time, because forms without selectSet would not compile the
    // first branch.
    if constexpr (kOffersSets)
        return this->selectSet->currentText().trimmed();
    else
        return m_set;
}

template <typename Form>
QWidget* FrameElementDialog<Form>::doValidateInputs(QString& message)
{
    if (QWidget* atFault = FormDialog<Form>::doValidateInputs(message))
        return atFault;
    if constexpr (kOffersSets) {
        if (enteredSet().isEmpty()) {
            message = m_setRequest;
            return this->selectSet->lineEdit();
        }
    }
    // An element that keeps its name skips the check for new names, since that name is already
    // taken by the element itself.
    if (!m_name.isEmpty() && Frames::identicalNames(enteredName(), m_name))
        return nullptr;
    message = m_frames.validateNewName(enteredSet(), enteredName(), false, true);
    return message.isEmpty() ? nullptr : this->editName;
}

FrameCenterSegmentDialog::FrameCenterSegmentDialog(const Frames& frames, const FrameElementInfo& info,
                                                   bool fixedCharacteristic, QWidget* parent)
    : FrameElementDialog(frames, info.setName, info.centerName, parent), m_info(info)
{
    offerSets(tr("Set %1"), tr("Please select an existing set or enter a new set name"));

    const bool noneGiven = info.characteristic == FrameElement::NoCharacteristic;
    const int current = noneGiven ? FrameElement::Folded : info.characteristic;
    // Without a characteristic, Folded is the sole choice. A fixed one up to Half is offered
    // alone; in the other cases all three are listed.
    const bool onlyCurrent = noneGiven || (fixedCharacteristic && current <= FrameElement::Half);
    for (const auto& [text, code] :
         {std::pair(tr("Folded"), FrameElement::Folded), std::pair(tr("Opened"), FrameElement::Opened),
          std::pair(tr("Half"), FrameElement::Half)}) {
        if (!onlyCurrent || code == current)
            selectType->addItem(text, static_cast<int>(code));
    }
    // findData() gives -1 for a code that is not in the list, and the first entry is then chosen.
    selectType->setCurrentIndex(std::max(selectType->findData(current), 0));
}

FrameElementInfo FrameCenterSegmentDialog::frameInfo() const
{
    FrameElementInfo info = m_info;
    info.setName = enteredSet();
    info.centerName = enteredName();
    info.characteristic = selectType->currentData().toInt();
    return info;
}

FrameFoldedDialog::FrameFoldedDialog(const Frames& frames, const FrameElementInfo& info, QWidget* parent)
    : FrameElementDialog(frames, info.setName, info.frameName, parent), m_info(info)
{
    checkPerimeter->setChecked(info.onPerimeter);
}

FrameElementInfo FrameFoldedDialog::frameInfo() const
{
    FrameElementInfo info = m_info;
    info.frameName = frameName();
    info.onPerimeter = checkPerimeter->isChecked();
    return info;
}

FrameOpenedDialog::FrameOpenedDialog(const Frames& frames, const FrameElementInfo& info, QWidget* parent)
    : FrameElementDialog(frames, info.setName, info.frameName, parent), m_info(info)
{
    // A negative ratio stands for a proportionate division, for which the fields start at one half
    // each. A ratio of 0.3 shows as 30 and 70 percent.
    const bool fixed = info.sideRatio >= 0.0;
    (fixed ? checkFixed : checkProportion)->setChecked(true);
    const double share = fixed ? info.sideRatio : kEqualShare;
    setUpPercentageField(editPercent1, share, kShare);
    setUpPercentageField(editPercent2, 1.0 - share, kShare);
    keepComplementary(editPercent1, editPercent2);
    keepComplementary(editPercent2, editPercent1);
    checkPerimeter->setChecked(info.onPerimeter);
}

void FrameOpenedDialog::keepComplementary(QLineEdit* edited, QLineEdit* other)
{
    // textEdited is not emitted when code sets the text, so the two fields do not keep updating
    // each other. Text that cannot be parsed leaves the other field alone, but any edit selects
    // the fixed division.
    connect(edited, &QLineEdit::textEdited, this, [this, other](const QString& text) {
        if (const auto share = OrvelLocale().parsePercentage(text); share.ok())
            setPercentage(other, 1.0 - std::clamp(share.value, 0.0, 1.0));
        checkFixed->setChecked(true);
    });
}

FrameElementInfo FrameOpenedDialog::frameInfo() const
{
    FrameElementInfo info = m_info;
    info.frameName = enteredName();
    info.sideRatio = checkFixed->isChecked() ? percentageOf(editPercent1) : FrameElement::kProportionate;
    info.onPerimeter = checkPerimeter->isChecked();
    return info;
}

FrameSegmentDialog::FrameSegmentDialog(const Frames& frames, const FrameSegmentInfo& info, QWidget* parent)
    : FrameElementDialog(frames, info.setName, info.segmentName, parent)
{
    offerSets(tr("Set %1"), tr("Please select an existing set or enter a new set name"));
    // The entries must keep the order of the FrameElement constants from XAxis on, because the
    // index is converted by adding or subtracting XAxis.
    selectMove->addItems({tr("X Axis"), tr("Y Axis"), tr("Segment Orientation"), tr("Contour Line")});
    selectMove->setCurrentIndex(info.moveFollowing - FrameElement::XAxis);
    setUpPercentageField(editInfluence, info.influence, kShare);
}

FrameSegmentInfo FrameSegmentDialog::segmentInfo() const
{
    return {.setName = enteredSet(),
            .segmentName = enteredName(),
            .moveFollowing = selectMove->currentIndex() + FrameElement::XAxis,
            .influence = percentageOf(editInfluence)};
}

bool changeElement(Frames& frames, const QString& set, QString& path,
                   const std::optional<Frames::ElementInfo>& properties, const QString& name)
{
    // Parent of both changes, so that one undo reverts them together. The properties come first
    // because they are addressed by the path from before the renaming.
    auto both = std::make_unique<QUndoCommand>();
    if (properties)
        frames.setFrameInfo(set, path, *properties, both.get());
    if (frames.renameElement(set, path, name, both.get()))
        path = name;
    // With no child command there is nothing to undo, and the empty parent is discarded instead of
    // being pushed.
    if (both->childCount() == 0)
        return false;
    both->setText(both->child(0)->text());
    // The stack takes ownership and runs the children in the order they were added.
    frames.document()->undoStack()->push(both.release());
    return true;
}

} // namespace OrvelSystem
