/*
 * Takes a plot or cut file from the options page to pieces in the document. initProcessing fixes
 * the codec, the factor and the file name, CreateFileContent reads the strokes into m_content with
 * them, and buildDocument makes pieces of that content, so the calls must come in this order. The
 * derived classes supply the factor and the pair of extractor and parser; cut files also have
 * their own builder of pieces. What went wrong comes back as Stops, which either refuses the file
 * and empties the content or is reported while the rest is kept.
 */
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

#include <algorithm>
#include <cmath>

namespace OrvelSystem::Import {

namespace {

using Building::kCentimetersPerInch;

/// Both plot formats use this key, HPGL for a number and STD for a list. Each ignores what the other left there.
constexpr const char* kPlotOptionsKey = "file_import_options";
constexpr const char* kCutOptionsKey = "cutfile_import_options";

// At scale 1 a plotter unit is 2.54 / 1016 = 0.0025 cm, so 4000 units make 10 cm.
constexpr double kPlotterUnitsPerInch = 1016.0;
// At scale 1 a cutter unit is 2.54 / 100 = 0.0254 cm, so 500 units make 12.7 cm.
constexpr double kCutterUnitsPerInch = 100.0;

} // namespace

StrokeProcessor::StrokeProcessor(PlotFileContent::Kind kind, const char* scaleKey)
    : m_scaleKey(scaleKey), m_page(std::make_unique<FileOptionsWidget>(scaleKey == nullptr)), m_content(kind)
{
    // A missing setting, or a list left by the STD page, converts to 0.0. It is then ignored and
    // the page keeps its own scale, since a factor of zero would shrink every length to nothing.
    if (const double scale = scaleKey ? QSettings().value(scaleKey).toDouble() : 0.0; std::abs(scale) > kEpsilon)
        m_page->setScale(scale);
}

QWidget* StrokeProcessor::optionsPanel()
{
    return m_page.get();
}

bool StrokeProcessor::initProcessing(QIODevice&, const QString& fileName)
{
    // Stored before the file is read, so the scale is remembered even when the file is then
    // refused.
    if (m_scaleKey)
        QSettings().setValue(m_scaleKey, m_page->scale());
    m_codec = OrvelApplication::instance()->codecForCompat();
    // Taken from the page once; m_content.unit and the reader both use this value, so they agree
    // even if the page changes later.
    m_factor = lengthFactor();
    m_fileName = fileName;
    return true;
}

bool StrokeProcessor::CreateFileContent(QIODevice& device)
{
    const auto at = [](qint64 byte) { return QCoreApplication::translate("FileImporter", "byte %1").arg(byte); };
    // Starts from empty content of the same kind, so a second read does not add its frames to
    // those of the first.
    m_content = PlotFileContent(m_content.kind);
    m_content.unit = m_factor;
    // STD is left out because zero bytes are ordinary there, as in the high bytes of a small
    // coordinate.
    if (m_content.kind != PlotFileContent::Kind::STD) {
        // A text plot may be padded with zero bytes at its end, but one amid its commands has broken a number or a
        // command, and nothing says which.
        const QByteArray bytes = device.peek(device.bytesAvailable());
        // The peek leaves the device where it was, so the stream below still starts at the first
        // byte. "PU;" followed by two zero bytes and a line end passes as padding; "PD1", a zero
        // byte and "0,5;" is refused at byte 3.
        const qsizetype zero = bytes.indexOf('\0');
        // Without the cast, a byte above 127 could become negative where char is signed, and so a
        // wrong code point.
        const auto isPadding = [](char c) { return c == '\0' || QChar::isSpace(static_cast<uchar>(c)); };
        if (zero >= 0 && !std::all_of(bytes.begin() + zero, bytes.end(), isPadding)) {
            Building::addReason(m_fileName, at(zero),
                                QCoreApplication::translate("FileImporter",
                                                            "a zero byte stands amid the commands, where it breaks "
                                                            "one of them, so the file is refused"));
            return false;
        }
    }
    QDataStream stream;
    attach(stream, device);
    const Stops stops = read(stream, m_content, m_factor);
    // Tested before the reach, so a file with both faults gets this message alone.
    if (stops.noNumber) {
        Building::addReason(m_fileName, at(*stops.noNumber),
                            QCoreApplication::translate("FileImporter",
                                                        "a coordinate there is no number that a plotter or cutter "
                                                        "writes, so the file is refused"));
        // The reader has already put strokes into the content by now; emptying it keeps a refused
        // file from leaving half a plot behind.
        m_content = PlotFileContent(m_content.kind);
        return false;
    }
    if (stops.beyondReach) {
        // Nothing is imported: the rest of such a file is no more to be trusted than that point.
        Building::addReason(m_fileName, at(*stops.beyondReach),
                            QCoreApplication::translate("FileImporter",
                                                        "a point lies more than %1 units from the origin, beyond "
                                                        "the reach of any plotter or cutter, so the file is refused")
                                .arg(PlotFileParser::kReachInUnits, 0, 'f', 0));
        m_content = PlotFileContent(m_content.kind);
        return false;
    }
    // From here on nothing refuses the file: what was passed over is reported as a loss, and the
    // strokes around it stay.
    for (const PlotFileDef::PassedOver& passed : stops.passedOver) {
        // Without text there is just a run of bytes to count. Text is shown as Latin-1, which has
        // a character for each byte value, so a damaged command can still be displayed.
        if (passed.written.empty())
            Building::addLoss(m_fileName, at(passed.at),
                              QCoreApplication::translate("FileImporter",
                                                          "%n bytes there are no command, so they were passed over "
                                                          "with what they held",
                                                          nullptr, static_cast<int>(passed.length)));
        else
            Building::addLoss(m_fileName, at(passed.at),
                              QCoreApplication::translate("FileImporter",
                                                          "%1 is no command that the reader knows, so it was passed "
                                                          "over")
                                  .arg(Building::quoted(QString::fromLatin1(passed.written))));
    }
    for (const qint64 pair : stops.brokenPairs)
        Building::addLoss(m_fileName, at(pair),
                          QCoreApplication::translate("FileImporter",
                                                      "the coordinates there make no whole pair, so they were "
                                                      "passed over"));
    // A file that was cut off still counts as read, so the method returns true; readWhole tells
    // the caller about the cut.
    m_brokeOffAt = stops.brokeOff;
    if (m_brokeOffAt)
        Building::addReason(m_fileName, at(*m_brokeOffAt),
                            QCoreApplication::translate("FileImporter",
                                                        "the file ends in the middle of a command, so it was cut "
                                                        "off: only what comes before is imported"));
    return true;
}

// Call this after ExecAll, as both objects gather their notes while the commands run.
StrokeProcessor::Stops StrokeProcessor::stopsOf(const CmdExtractor& commands, const PlotFileParser& parser)
{
    std::vector<PlotFileDef::PassedOver> passed = commands.skipped();
    passed.insert(passed.end(), parser.unknownCommands().begin(), parser.unknownCommands().end());
    // The two lists come from different layers and must be merged by position: bytes skipped at 40
    // and commands unknown at 12 and 60 are reported as 12, 40, 60.
    std::ranges::sort(passed, {}, &PlotFileDef::PassedOver::at);
    // The order must match the fields of Stops. The first three have the same type, so swapping
    // two of them would compile and give the user the wrong message.
    return {commands.brokeOffAt(), parser.beyondReachAt(), parser.noNumberAt(), std::move(passed),
            parser.brokenPairs()};
}

bool StrokeProcessor::buildDocument(Document& document)
{
    return addPieces(document, &m_content, codec());
}

PlotGGTProcessor::PlotGGTProcessor() : StrokeProcessor(PlotFileContent::Kind::HPGL, kPlotOptionsKey) {}

double PlotGGTProcessor::lengthFactor() const
{
    return page().scale() * (kCentimetersPerInch / kPlotterUnitsPerInch);
}

StrokeProcessor::Stops PlotGGTProcessor::read(QDataStream& stream, PlotFileContent& content, double factor) const
{
    CmdExtractorGGT commands(stream);
    // WindowPage makes a page advance by the length of the input window instead of the longest
    // page.
    auto parser = PlotFileParserGGT(&content, Traceur::WindowPage, factor);
    parser.ExecAll(commands);
    return stopsOf(commands, parser);
}

PlotSTDProcessor::PlotSTDProcessor() : StrokeProcessor(PlotFileContent::Kind::STD, nullptr)
{
    // A single number stored by the HPGL page does not give two entries, so it is passed over and
    // the page keeps its defaults.
    if (const QStringList stored = QSettings().value(kPlotOptionsKey).toStringList(); stored.size() == 2)
        page().restoreUnitAndScale(stored[0], stored[1]);
}

PlotSTDProcessor::~PlotSTDProcessor()
{
    // The page belongs to the base class, whose members are destroyed after this body, so it can
    // still be asked here. The list replaces a number that HPGL stored under the same key.
    QSettings().setValue(kPlotOptionsKey, page().storedUnitAndScale());
}

double PlotSTDProcessor::lengthFactor() const
{
    return page().importFactor();
}

StrokeProcessor::Stops PlotSTDProcessor::read(QDataStream& stream, PlotFileContent& content, double factor) const
{
    CmdExtractorSTD commands(stream);
    auto parser = PlotFileParserSTD(&content, factor);
    parser.ExecAll(commands);
    return stopsOf(commands, parser);
}

CutFileProcessor::CutFileProcessor() : StrokeProcessor(PlotFileContent::Kind::CutFile, kCutOptionsKey) {}

// Replaces the shared builder, so cut files do not go through addPieces; the content is handed
// over as const.
bool CutFileProcessor::buildDocument(Document& document)
{
    return addCutPieces(document, *content(), codec());
}

double CutFileProcessor::lengthFactor() const
{
    return page().scale() * kCentimetersPerInch / kCutterUnitsPerInch;
}

StrokeProcessor::Stops CutFileProcessor::read(QDataStream& stream, PlotFileContent& content, double factor) const
{
    CmdExtractorCutFile commands(stream);
    auto parser = PlotFileParserCutFile(&content, factor);
    parser.ExecAll(commands);
    return stopsOf(commands, parser);
}

} // namespace OrvelSystem::Import
