#include "Processors/StrokeProcessors.h"

#include "Building/ImportStatus.h"
#include "PieceBuilding/CutPieces.h"
#include "PieceBuilding/PlotPieces.h"
#include "PlotFileRead/ReaderCutFile.h"
#include "PlotFileRead/ReaderGGT.h"
#include "PlotFileRead/ReaderSTD.h"
#include "mainstay/OrvelApplication.h"
#include "mainstay/Utility.h"

#include <QDataStream>
#include <QSettings>

#include <cmath>

namespace OrvelSystem::Import {

namespace {

using Building::kCentimetersPerInch;

/// Both plot formats use this key, HPGL for a number and STD for a list. Each ignores what the other left there.
constexpr const char* kPlotOptionsKey = "file_import_options";
constexpr const char* kCutOptionsKey = "cutfile_import_options";

constexpr double kPlotterUnitsPerInch = 1016.0;
constexpr double kCutterUnitsPerInch = 100.0;

} // namespace

StrokeProcessor::StrokeProcessor(PlotFileContent::Kind kind, const char* scaleKey)
    : m_scaleKey(scaleKey), m_page(std::make_unique<FileOptionsWidget>(scaleKey == nullptr)), m_content(kind)
{
    if (const double scale = scaleKey ? QSettings().value(scaleKey).toDouble() : 0.0; std::abs(scale) > kEpsilon)
        m_page->setScale(scale);
}

QWidget* StrokeProcessor::optionsPanel()
{
    return m_page.get();
}

bool StrokeProcessor::initProcessing(QIODevice&, const QString& fileName)
{
    if (m_scaleKey)
        QSettings().setValue(m_scaleKey, m_page->scale());
    m_codec = OrvelApplication::instance()->codecForCompat();
    m_factor = lengthFactor();
    m_fileName = fileName;
    return true;
}

bool StrokeProcessor::CreateFileContent(QIODevice& device)
{
    QDataStream stream;
    attach(stream, device);
    m_content = PlotFileContent(m_content.kind);
    m_brokeOffAt = read(stream, m_content, m_factor);
    if (m_brokeOffAt)
        Building::addReason(m_fileName, QCoreApplication::translate("FileImporter", "byte %1").arg(*m_brokeOffAt),
                            QCoreApplication::translate("FileImporter",
                                                        "the file ends in the middle of a command, so it was cut "
                                                        "off: only what comes before is imported"));
    return true;
}

bool StrokeProcessor::buildDocument(Document& document)
{
    return addPieces(document, content(), codec());
}

PlotGGTProcessor::PlotGGTProcessor() : StrokeProcessor(PlotFileContent::Kind::HPGL, kPlotOptionsKey) {}

double PlotGGTProcessor::lengthFactor() const
{
    return page().scale() * (kCentimetersPerInch / kPlotterUnitsPerInch);
}

std::optional<qint64> PlotGGTProcessor::read(QDataStream& stream, PlotFileContent& content, double factor) const
{
    CmdExtractorGGT commands(stream);
    PlotFileParserGGT(&content, Traceur::WindowPage, factor).ExecAll(commands);
    return commands.brokeOffAt();
}

PlotSTDProcessor::PlotSTDProcessor() : StrokeProcessor(PlotFileContent::Kind::STD, nullptr)
{
    if (const QStringList stored = QSettings().value(kPlotOptionsKey).toStringList(); stored.size() == 2)
        page().restoreUnitAndScale(stored[0], stored[1]);
}

PlotSTDProcessor::~PlotSTDProcessor()
{
    QSettings().setValue(kPlotOptionsKey, page().storedUnitAndScale());
}

double PlotSTDProcessor::lengthFactor() const
{
    return page().importFactor();
}

std::optional<qint64> PlotSTDProcessor::read(QDataStream& stream, PlotFileContent& content, double factor) const
{
    CmdExtractorSTD commands(stream);
    PlotFileParserSTD(&content, factor).ExecAll(commands);
    return commands.brokeOffAt();
}

CutFileProcessor::CutFileProcessor() : StrokeProcessor(PlotFileContent::Kind::CutFile, kCutOptionsKey) {}

bool CutFileProcessor::buildDocument(Document& document)
{
    return addCutPieces(document, *content(), codec());
}

double CutFileProcessor::lengthFactor() const
{
    return page().scale() * kCentimetersPerInch / kCutterUnitsPerInch;
}

std::optional<qint64> CutFileProcessor::read(QDataStream& stream, PlotFileContent& content, double factor) const
{
    CmdExtractorCutFile commands(stream);
    PlotFileParserCutFile(&content, factor).ExecAll(commands);
    return commands.brokeOffAt();
}

} // namespace OrvelSystem::Import
