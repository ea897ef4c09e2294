// The processors of the formats that drive a pen or a knife: HPGL plots, STD plots and ANSI cut files.
#pragma once

#include "FileOptionsWidget.h"
#include "PlotFileRead/PlotFileContent.h"
#include "PlotFileRead/PlotFileParser.h"
#include "Processors/Processor.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QTextCodec;

namespace OrvelSystem::Import {

/// What the three share: a page with a scale, and the reading of the file into frames of strokes.
class StrokeProcessor : public Processor
{
public:
    QWidget* optionsPanel() override;
    bool initProcessing(QIODevice& device, const QString& fileName) override;
    bool CreateFileContent(QIODevice& device) override;
    bool readWhole() const override { return !m_brokeOffAt; }
    bool buildDocument(Document& document) override;

protected:
    /// A format that fixes its unit names the settings key of its scale; one without a key lets the user choose.
    StrokeProcessor(PlotFileContent::Kind kind, const char* scaleKey);

    /// The length in centimetres that one unit of the file gets with the page's options.
    virtual double lengthFactor() const = 0;
    /// Where the reading of a file ended early, in bytes from its start.
    struct Stops {
        /// The file ended in the middle of a command.
        std::optional<qint64> brokeOff;
        /// A point lay beyond the reach of any plotter or cutter.
        std::optional<qint64> beyondReach;
        /// A value was no number.
        std::optional<qint64> noNumber;
        /// What the reader passed over: commands it does not know, and bytes where a command must stand.
        std::vector<PlotFileDef::PassedOver> passedOver;
        /// Where coordinates made no whole pair.
        std::vector<qint64> brokenPairs;
    };

    virtual Stops read(QDataStream& stream, PlotFileContent& content, double factor) const = 0;
    /// Where the reading of a file stopped, and what it passed over, in the order of the file.
    static Stops stopsOf(const CmdExtractor& commands, const PlotFileParser& parser);

    FileOptionsWidget& page() const { return *m_page; }
    const PlotFileContent* content() const { return &m_content; }
    const QTextCodec* codec() const { return m_codec; }

private:
    const char* m_scaleKey;
    std::unique_ptr<FileOptionsWidget> m_page;
    PlotFileContent m_content;
    const QTextCodec* m_codec = nullptr;
    double m_factor = 1.0;
    QString m_fileName;
    std::optional<qint64> m_brokeOffAt;
};

class PlotGGTProcessor : public StrokeProcessor
{
public:
    PlotGGTProcessor();

private:
    double lengthFactor() const override;
    Stops read(QDataStream& stream, PlotFileContent& content, double factor) const override;
};

class PlotSTDProcessor : public StrokeProcessor
{
public:
    PlotSTDProcessor();
    /// Stores the page's options, whether or not a file was imported.
    ~PlotSTDProcessor() override;

private:
    double lengthFactor() const override;
    Stops read(QDataStream& stream, PlotFileContent& content, double factor) const override;
};

class CutFileProcessor : public StrokeProcessor
{
public:
    CutFileProcessor();

    bool buildDocument(Document& document) override;

private:
    double lengthFactor() const override;
    Stops read(QDataStream& stream, PlotFileContent& content, double factor) const override;
};

} // namespace OrvelSystem::Import
