// What the dialogs of darts and pleats share: fields for the lengths of a record, the preview with its marks, the
// closing side, and a default for new ones that is kept in the settings.
#pragma once

#include "tools/features/MarksPreview.h"
#include "tools/framework/DialogFields.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QSettings>

#include <vector>

namespace OrvelSystem {

template <class Form, class Info>
class FoldDialog : public FormDialog<Form>
{
public:
    void accept() override
    {
        OrvelDialog::accept();
        if (this->result() == QDialog::Accepted && this->checkSetDefault->isChecked())
            QSettings().setValue(m_defaultKey, QVariant::fromValue(info()));
    }

protected:
    struct LengthField {
        QLineEdit* edit;
        double Info::*length;
        FieldRange range = kNotNegative;
    };

    FoldDialog(const char* defaultKey, QWidget* parent) : FormDialog<Form>(parent), m_defaultKey(defaultKey) {}

    static Info savedDefault(const char* key) { return QSettings().value(key).template value<Info>(); }

    /// The name of the preview's picture for the closing side counter-clockwise.
    virtual QString picture() const = 0;
    /// Whether the picture has the side to which the jug is pressed on top.
    virtual bool firstOnTop() const { return isClockwise(); }
    bool isClockwise() const { return this->checkDirection->isChecked(); }
    MarksPreview& preview() { return m_preview; }

    /// Call it once the preview has its rows. The first field gets the focus.
    void fill(const Info& info, std::vector<LengthField> fields)
    {
        m_fields = std::move(fields);
        for (const LengthField& field : m_fields) {
            setUpLengthField(field.edit, info.*field.length, field.range);
            QObject::connect(field.edit, &QLineEdit::textChanged, this, &FoldDialog::updatePreview);
        }
        this->checkDirection->setChecked(info.clockwise);
        QObject::connect(this->checkDirection, &QAbstractButton::toggled, this, &FoldDialog::updatePreview);
        m_preview.setMarks(info.marks, firstOnTop());
        updatePreview();
        focusAndSelect(m_fields.front().edit);
    }

    Info info() const
    {
        Info info;
        info.clockwise = isClockwise();
        for (const LengthField& field : m_fields)
            info.*field.length = lengthOf(field.edit);
        info.marks = m_preview.applyTo(info.marks, firstOnTop());
        return info;
    }

private:
    void updatePreview() { m_preview.show(this->framePreview, picture() + (isClockwise() ? "_inv" : "")); }

    const char* m_defaultKey;
    std::vector<LengthField> m_fields;
    MarksPreview m_preview;
};

} // namespace OrvelSystem
