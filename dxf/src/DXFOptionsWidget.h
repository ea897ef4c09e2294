// The options of a DXF import. The processors restore and store them; the panel itself keeps no settings.
#pragma once

#include "Building/ImportOptionsPage.h"
#include "Reading/BasicProcessor.h"

#include <memory>

class Ui_AAMAImportOptions;

namespace OrvelSystem::DXF {

/// What the user chose for a DXF import. The processors keep it, and build the panel only where one is shown.
struct DxfChoices {
    Building::ImportChoices import;
    bool sewLines = false;
    /// Whether the file's own vertices are shown beside the fitted curves.
    bool points = false;
};

class DXFOptionsWidget : public Building::ImportOptionsPage
{
    Q_OBJECT

public:
    DXFOptionsWidget();
    ~DXFOptionsWidget() override;

    bool ImportSewingLine() const;
    void setImportSewingLine(bool import);
    /// Whether the file's own vertices are shown beside the fitted curves.
    bool points() const;
    void setPoints(bool show);
    /// Shows or hides the two options above, which only the apparel dialects have.
    void setSewingAndPointOption(bool show);

    /// What the panel shows, as the user left it.
    DxfChoices dxfChoices() const;
    void setDxfChoices(const DxfChoices& choices);

    // These controls start hidden, and no import acts on them.
    BasicProcessor::SmoothAlgorithm SmoothAlgorithm() const;
    void setSmoothAlgorithm(BasicProcessor::SmoothAlgorithm algorithm);
    void ShowSmoothALgorithmOption();
    void setOpenMirror(bool open);

private:
    std::unique_ptr<Ui_AAMAImportOptions> m_ui;
};

} // namespace OrvelSystem::DXF
