// The plain DXF dialect, for files that follow no apparel convention. Each block becomes a piece as it is drawn, and so
// does each single entity of the ENTITIES section. Nothing is graded or laid out.
#pragma once

#include "DXFOptionsWidget.h"
#include "Reading/BasicProcessor.h"

#include <QString>

#include <map>
#include <string>

#include <memory>

namespace OrvelSystem::DXF {

class BasicProcessored : public BasicProcessor
{
public:
    BasicProcessored();
    /// Stores the options, whether or not anything was imported.
    ~BasicProcessored() override;

    /// Built the first time it is asked for: an import without a window shows none.
    QWidget* optionsPanel() override;
    /// Shows the unit that the file names, if any.
    void fileChosen(const QString& fileName) override;
    bool initProcessing(QIODevice& device, const QString& fileName) override;
    bool buildDocument(Document& document) override;
    double centimetersPerUnit() const override { return m_factor; }
    /// Where a file makes no piece, tells the running import what it holds instead.
    void sayWhyNothingIsDrawn();

    void onBeginSection(const ParseState& state) override;
    void onEndSection(const ParseState& state) override;

private:
    /// What the user chose, on the panel where one is shown.
    const Building::ImportChoices& choices() const;

    mutable Building::ImportChoices m_choices;
    std::unique_ptr<DXFOptionsWidget> m_panel;
    double m_factor = 1.0;
    QString m_fileName;
};

/// Adds one unnamed piece for each text, polyline, line and circle of the block, in this order.
void createOneLineToOnePiece(Document& document, const Block& block);

} // namespace OrvelSystem::DXF
