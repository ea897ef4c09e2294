// The wording and lettering of a text, new or inspected.
#pragma once

#include "garmentry/commands/features/TextInfo.h"
#include "mainstay/OrvelDialog.h"

#include <memory>

namespace OrvelSystem {

class TextDialog : public OrvelDialog
{
    Q_OBJECT

public:
    TextDialog(const TextInfo& info, QWidget* parent);
    ~TextDialog() override;

    // Each gives TextInfo's value for "undetermined" where nothing is chosen, or the field does not apply.
    QString text() const;
    int letterSize() const;
    Qt::Alignment alignment() const;
    double angle() const;
    Qt::CheckState segmentAlign() const;
    bool reverse() const;

private slots:
    void on_selectText_currentIndexChanged(int index);
    void on_selectAlignment_currentIndexChanged(int index);
    void on_checkSegAlign_clicked();

private:
    struct TextUi;

    std::unique_ptr<TextUi> m_ui;
};

} // namespace OrvelSystem
