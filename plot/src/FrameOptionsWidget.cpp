#include "FrameOptionsWidget.h"

#include "ui_FrameOptions.h"

#include <algorithm>

namespace OrvelSystem::Import {

FrameOptionsWidget::FrameOptionsWidget() : m_form(std::make_unique<Ui_FrameOptions>())
{
    m_form->setupUi(this);
    m_form->groupBox->hide();
}

FrameOptionsWidget::~FrameOptionsWidget() = default;

void FrameOptionsWidget::setFrameName(const QStringList& names)
{
    const bool isAChoice = names.size() > 1;
    m_form->groupBox->setVisible(isAChoice);
    m_form->listSet->clear();
    if (!isAChoice)
        return;
    for (const QString& name : names)
        m_form->listSet->addItem(name.trimmed());
    m_form->listSet->setCurrentRow(0);
}

int FrameOptionsWidget::selectedSet() const
{
    return std::max(m_form->listSet->currentRow(), 0);
}

} // namespace OrvelSystem::Import
