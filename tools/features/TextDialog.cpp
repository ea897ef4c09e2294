/*
 * Shows the wording, size, alignment and angle of a text and gives back what the user has chosen.
 * TextUi extends the generated form with the steps that fill it, and the dialog's getters read the
 * widgets directly, so no second copy of the values is kept. Undetermined values appear as a box
 * without a selection or as an empty field, and the getters turn these back into TextInfo's own
 * markers. Filling the form can set off the dialog's slots, which makes the order of the steps in
 * init matter.
 */
#include "tools/features/TextDialog.h"

#include "mainstay/OrvelApplication.h"
#include "mainstay/OrvelMainWindow.h"
#include "tools/framework/DialogFields.h"
#include "ui_Text.h"

#include <QSettings>
#include <QSignalBlocker>

#include <array>
#include <set>

namespace OrvelSystem {
namespace {

constexpr std::array kLetterSizes{10, 18, 24, 27, 30, 36};

/// The flags of an alignment box's three entries.
using Alignments = std::array<Qt::AlignmentFlag, 3>;
// The position in each array is the index of the entry in its box, so both must be kept in the
// same order.
constexpr Alignments kHorizontal{Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
constexpr Alignments kVertical{Qt::AlignBottom, Qt::AlignVCenter, Qt::AlignTop};

int indexOf(Qt::Alignment alignment, const Alignments& entries)
{
    if (alignment & TextInfo::kNoHorizontalAlignment)
        return -1;
    // What matches neither the first nor the last flag falls to the middle entry: AlignRight gives
    // 2, and AlignJustify gives 1.
    return alignment & entries.front() ? 0 : alignment & entries.back() ? 2 : 1;
}

// A combo box without a selection has the index -1, for which the caller's own marker is returned.
Qt::Alignment flagAt(int index, const Alignments& entries, Qt::AlignmentFlag otherwise)
{
    return index < 0 ? otherwise : entries.at(static_cast<std::size_t>(index));
}

} // namespace

struct TextDialog::TextUi : Ui_Text {
    // Kept from the record because on_checkSegAlign_clicked needs it after init has returned.
    bool onSegment = false;

    void init(TextDialog* dialog, const TextInfo& info)
    {
        setupUi(dialog);
        onSegment = info.onSegment;
        reloadTextList();
        offerLetterSizes(info.letterSize);
        selectAlignment->setCurrentIndex(indexOf(info.alignment, kHorizontal));
        selectVAlign->setCurrentIndex(indexOf(info.alignment, kVertical));
        // The field may be empty because that is how an undetermined angle is shown.
        setUpAngleField(editAngle, info.angle)->allowEmpty = true;
        if (info.angle == TextInfo::kNoAngle)
            editAngle->clear();
        // Has to follow the selection of the alignment entry, whose slot previews only one of the
        // three entries. Justified text has no entry and would otherwise be previewed as centred.
        // The mask leaves out the vertical flags.
        previewAlignment(info.alignment & (Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignJustify));
        editText->setPlainText(info.text);

        if (info.segmentAlign == Qt::Checked) {
            checkSegAlign->setCheckState(Qt::PartiallyChecked);
        } else if (!onSegment) {
            checkSegAlign->setEnabled(false);
            editAngle->setEnabled(info.segmentAlign != Qt::PartiallyChecked);
        }
        checkReverse->setChecked(info.reverse);

        editText->setEnabled(info.textEditable);
        selectText->setEnabled(info.textEditable);
        if (info.textEditable) {
            editText->setFocus(Qt::OtherFocusReason);
            editText->selectAll();
        }
    }

    void reloadTextList() const
    {
        // Without the blocker, clearing and refilling the box would run the slot that inserts the
        // chosen text.
        const QSignalBlocker blocker(selectText);
        selectText->clear();
        selectText->addItem(tr("<Text List>"));
        selectText->addItems(QSettings().value("text_list").toStringList());
        selectText->addItem(tr("Edit..."));
        // With two stored texts the box holds the title at 0, the texts at 1 and 2, the separator
        // at 3 and "Edit..." at 4. The slot for this box relies on that layout.
        selectText->insertSeparator(selectText->count() - 1);
        selectText->setCurrentIndex(0);
    }

    /// A text's own size is among them, so that changing its wording does not resize it.
    void offerLetterSizes(int current) const
    {
        // The set sorts the sizes and drops duplicates: 20 goes between 18 and 24, while 18 is not
        // listed twice.
        std::set sizes(kLetterSizes.begin(), kLetterSizes.end());
        if (current > 0)
            sizes.insert(current);
        for (const int size : sizes)
            selectLetterSize->addItem(QString::number(size), size);
        // A size that is not listed, such as 0, is not found and leaves the box without a
        // selection; letterSize() then returns 0.
        selectLetterSize->setCurrentIndex(selectLetterSize->findData(current));
    }

    void previewAlignment(Qt::Alignment alignment) const
    {
        QTextOption option = editText->document()->defaultTextOption();
        option.setAlignment(alignment);
        editText->document()->setDefaultTextOption(option);
    }
};

TextDialog::TextDialog(const TextInfo& info, QWidget* parent) : OrvelDialog(parent), m_ui(std::make_unique<TextUi>())
{
    m_ui->init(this, info);
    setOkEnabled(m_ui->buttonBox, !info.readOnly);
}

TextDialog::~TextDialog() = default;

QString TextDialog::text() const
{
    return m_ui->editText->toPlainText();
}

int TextDialog::letterSize() const
{
    return m_ui->selectLetterSize->currentData().toInt();
}

Qt::Alignment TextDialog::alignment() const
{
    return flagAt(m_ui->selectAlignment->currentIndex(), kHorizontal, TextInfo::kNoHorizontalAlignment) |
           flagAt(m_ui->selectVAlign->currentIndex(), kVertical, TextInfo::kNoVerticalAlignment);
}

double TextDialog::angle() const
{
    // An angle in a disabled field does not count, even if the field still holds a number.
    const bool isGiven = m_ui->editAngle->isEnabled() && !m_ui->editAngle->text().trimmed().isEmpty();
    return isGiven ? angleOf(m_ui->editAngle) : TextInfo::kNoAngle;
}

Qt::CheckState TextDialog::segmentAlign() const
{
    return m_ui->checkSegAlign->isEnabled() ? m_ui->checkSegAlign->checkState() : Qt::PartiallyChecked;
}

bool TextDialog::reverse() const
{
    return m_ui->checkReverse->isChecked();
}

void TextDialog::on_selectText_currentIndexChanged(int index)
{
    const int editEntry = m_ui->selectText->count() - 1;
    const int separator = editEntry - 1;
    if (index > 0 && index < separator) {
        m_ui->editText->insertPlainText(m_ui->selectText->itemText(index));
    } else if (OrvelMainWindow* window = OrvelApplication::instance()->mainWindow(); window && index == editEntry) {
        // Called by name, so the slot in the main window must keep it. The reload then picks up
        // the changes to the stored list.
        QMetaObject::invokeMethod(window, "on_actionTextList_triggered");
        m_ui->reloadTextList();
    }
    // Going back to the title lets the same text be chosen twice in a row, as the signal comes
    // only when the index changes. The blocker keeps this step from calling the slot again.
    const QSignalBlocker blocker(m_ui->selectText);
    m_ui->selectText->setCurrentIndex(0);
}

void TextDialog::on_selectAlignment_currentIndexChanged(int index)
{
    m_ui->previewAlignment(flagAt(index, kHorizontal, Qt::AlignHCenter));
}

void TextDialog::on_checkSegAlign_clicked()
{
    // For a text that is not on a segment, a click that would check the box fully clears it
    // instead. The signal comes only from clicks, so the state set by init does not pass through
    // here.
    if (m_ui->checkSegAlign->checkState() == Qt::Checked && !m_ui->onSegment)
        m_ui->checkSegAlign->setCheckState(Qt::Unchecked);
}

} // namespace OrvelSystem
