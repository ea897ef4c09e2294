/*
 * Carries the DXF options between the generated form and plain values. The unit, scale and
 * encoding controls are handed to the base page, which reads and sets them through choices() and
 * setChoices(), while the check boxes are handled here. dxfChoices() and setDxfChoices() join both
 * halves into one record.
 */
#include "DXFOptionsWidget.h"

#include "ui_AAMAImportOptions.h"

namespace OrvelSystem::DXF {

DXFOptionsWidget::DXFOptionsWidget() : m_ui(std::make_unique<Ui_AAMAImportOptions>())
{
    // Creates the controls, so it has to come before every use of a pointer in m_ui, the hand-over
    // to the base page included.
    m_ui->setupUi(this);
    setUpFields(m_ui->selectUnit, m_ui->editScale, m_ui->selectEncoding);
    m_ui->checkOpenMiror->hide();
    m_ui->groupBox->hide();
    m_ui->label->hide();
    m_ui->selectEncoding->hide();
}

// Defined here because deleting the form through its unique_ptr needs the complete type, which the
// header only declares.
DXFOptionsWidget::~DXFOptionsWidget() = default;

bool DXFOptionsWidget::ImportSewingLine() const
{
    return m_ui->checkSewing->isChecked();
}

void DXFOptionsWidget::setImportSewingLine(bool import)
{
    m_ui->checkSewing->setChecked(import);
}

bool DXFOptionsWidget::points() const
{
    return m_ui->checkTempletePoint->isChecked();
}

void DXFOptionsWidget::setPoints(bool show)
{
    m_ui->checkTempletePoint->setChecked(show);
}

void DXFOptionsWidget::setSewingAndPointOption(bool show)
{
    m_ui->checkSewing->setVisible(show);
    m_ui->checkTempletePoint->setVisible(show);
}

DxfChoices DXFOptionsWidget::dxfChoices() const
{
    return {choices(), ImportSewingLine(), points()};
}

void DXFOptionsWidget::setDxfChoices(const DxfChoices& choices)
{
    setChoices(choices.import);
    setImportSewingLine(choices.sewLines);
    setPoints(choices.points);
}

BasicProcessor::SmoothAlgorithm DXFOptionsWidget::SmoothAlgorithm() const
{
    using enum BasicProcessor::SmoothAlgorithm;
    // BestFit is also the answer when neither control is checked.
    return m_ui->checkLowPrecision->isChecked() ? LowPrecision : BestFit;
}

void DXFOptionsWidget::setSmoothAlgorithm(BasicProcessor::SmoothAlgorithm algorithm)
{
    (algorithm == BasicProcessor::SmoothAlgorithm::LowPrecision ? m_ui->checkLowPrecision : m_ui->checkBestFit)
        ->setChecked(true);
}

void DXFOptionsWidget::ShowSmoothALgorithmOption()
{
    m_ui->groupBox->show();
}

void DXFOptionsWidget::setOpenMirror(bool open)
{
    m_ui->checkOpenMiror->setChecked(open);
}

} // namespace OrvelSystem::DXF
