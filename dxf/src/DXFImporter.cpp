/*
 * Reads the whole device into memory, parses it into the processor through the grammar, and then
 * has the processor build the document from what it gathered. The order matters: the processor is
 * initialised first, the parse fills it, two flags on the state of the file are set, and then
 * buildDocument runs. What the grammar left out or found too large comes back in one findings
 * record, which is turned into messages by line before anything is built. Too large a number or a
 * parse without a result ends the import; the other findings are reported and the import goes on.
 */
#include "DXFImporter.h"

#include "Building/ImportStatus.h"
#include "Reading/Grammar.h"
#include "Reading/ParseStop.h"
#include "mainstay/OrvelApplication.h"
#include "mainstay/Output.h"

#include <QIODevice>

#include <algorithm>
#include <limits>
#include <string_view>
#include <utility>

namespace OrvelSystem {

DXFImporter::DXFImporter(std::shared_ptr<DXF::Processor> processor) : m_processor(std::move(processor)) {}

QWidget* DXFImporter::optionsPanel()
{
    return m_processor->optionsPanel();
}

void DXFImporter::fileChosen(const QString& fileName)
{
    m_processor->fileChosen(fileName);
}

bool DXFImporter::importDocument(Document& document, QIODevice* device, const QString& fileName)
{
    OrvelApplication::instance()->beginCompatSession();
    // The && keeps runImport from starting where the processor turns the file down; the answer is
    // then false.
    return m_processor->initProcessing(*device, fileName) &&
           Building::runImport("DXFImporter", [&] { return readAndBuild(document, *device, fileName); });
}

bool DXFImporter::readAndBuild(Document& document, QIODevice& device, const QString& fileName)
{
    // The text below is a view into these bytes, so they have to stay alive and unchanged through
    // the parse and every message that counts lines.
    const QByteArray data = device.readAll();
    // The text ends at the first zero byte.
    const std::string_view text = data.constData();

    // A length is bounded where it lands, in centimetres; an angle or a scale by the same number.
    const double factor = m_processor->centimetersPerUnit();
    // At 0.1 cm per unit, a length may reach ten times kFarthestCentimeters in file units. A
    // factor of zero or less allows no such division, so lengths then have no bound.
    const DXF::Grammar::Reach reach{
        .length = factor > 0.0 ? Building::kFarthestCentimeters / factor : std::numeric_limits<double>::infinity(),
        .plain = Building::kFarthestCentimeters,
    };
    DXF::Grammar::Findings findings;
    const auto length = DXF::Grammar(m_processor.get(), reach).parse(text, &findings);
    // Comes before the look at the parse's result, so a file with such a number is refused even if
    // it also broke off. The processor has not been given the document yet.
    if (!findings.tooFar.empty()) {
        for (const auto& [line, written] : findings.tooFar)
            Building::addReason(fileName, tr("line %1").arg(line),
                                tr("%1 reaches farther than any pattern, beyond %2 cm")
                                    .arg(Building::quoted(QString::fromLatin1(written)))
                                    .arg(Building::kFarthestCentimeters, 0, 'f', 0),
                                InfoLevel::Error);
        return Building::reportImportError(tr("The file was not imported: it holds lengths or angles too large "
                                              "for a pattern."));
    }
    const auto sayWhereReadingStopped = [&](InfoLevel level) {
        DXF::ParseStop why = DXF::describeParseStop(text, findings.stop);
        // The text broke off at a zero byte amid the file, as where one stands in a name.
        if (text.size() < static_cast<std::size_t>(data.size()))
            why = {static_cast<int>(std::ranges::count(text, '\n')) + 1,
                   tr("a zero byte stands here, in the middle of the file's text")};
        Building::addReason(fileName, why.line > 0 ? tr("line %1").arg(why.line) : QString(), why.what, level);
    };
    for (const auto& [line, written] : findings.damagedNames)
        Building::addLoss(fileName, tr("line %1").arg(line),
                          tr("%1 is no part of a polyline, so it was left out with what it gives")
                              .arg(Building::quoted(QString::fromLatin1(written))));
    for (const auto& [line, written] : findings.unknownEntities)
        Building::addLoss(fileName, tr("line %1").arg(line),
                          (DXF::Grammar::namesEntityInLowerCase(written)
                               ? tr("%1 names no entity that a drawing holds, as entity names are read in upper case, "
                                    "so it was left out with what it gives")
                               : tr("%1 names no entity that a drawing holds, so it was left out with what it gives"))
                              .arg(Building::quoted(QString::fromLatin1(written))));
    for (const auto& [line, written] : findings.damagedBlocks)
        Building::addLoss(fileName, tr("line %1").arg(line),
                          tr("%1 stands where a block begins, so the block was left out with what it holds")
                              .arg(Building::quoted(QString::fromLatin1(written))));
    for (const auto& [line, written] : findings.noNumbers)
        Building::addReason(
            fileName, tr("line %1").arg(line),
            tr("%1 is no number, so what it places was left out").arg(Building::quoted(QString::fromLatin1(written))));
    if (!length) {
        sayWhereReadingStopped(InfoLevel::Error);
        return Building::reportImportError(tr("Error Parsing DXF File"));
    }
    // A parse can succeed on the front part of the text alone. What was read is still built, with
    // a warning that says where reading stopped; the end marker is looked for only in a text read
    // to its end.
    const bool whole = *length == text.size();
    if (!whole)
        sayWhereReadingStopped(InfoLevel::Warning);
    else if (!findings.ended)
        // Every section may be whole and the file still cut between two of them, as right after its blocks: then
        // the texts that name its rule table, its sample size and its unit are gone, and only the end shows it.
        Building::addLoss(fileName, tr("line %1").arg(std::ranges::count(text, '\n') + 1),
                          tr("the file ends without its end marker (EOF), so it was cut short: what came after "
                             "is lost"));
    // The end marker decides here, not `whole`: a text read to its last byte but without the
    // marker does not count as read whole.
    m_processor->setReadWhole(findings.ended);
    m_processor->setBlocksDamaged(!findings.damagedBlocks.empty());
    if (!m_processor->buildDocument(document))
        return Building::reportImportError(tr("Error Processing DXF File"));

    // An unreadable number makes the last argument false even when the text was read to its end.
    return Building::finishImport("DXFImporter", document, whole && findings.noNumbers.empty());
}

} // namespace OrvelSystem
