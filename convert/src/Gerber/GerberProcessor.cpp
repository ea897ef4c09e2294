/*
 * Turns one archive into a document: the parser fills the summary, the records and the nest, and
 * the records then go to the piece building together with the quantities that the parser has kept.
 */
#include "Gerber/GerberProcessor.h"

#include "Building/ImportStatus.h"
#include "Gerber/GerberParser.h"
#include "PieceBuilding.h"
#include "garmentry/model/Document.h"

namespace OrvelSystem {

using namespace Converter;

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("GerberProcessor", text);
}

} // namespace

GerberProcessor::GerberProcessor(QString path) : m_path(std::move(path)) {}

bool GerberProcessor::buildDocument(Document& document)
{
    GerberParser parser;
    std::vector<converterpiece> records;
    GradingNest nest(SizeNumber(0));
    if (!parser.open(m_path) || !parser.parse(document, records, nest))
        return false;
    // Damaged entries alone do not make the parse fail, so an archive whose entries were all left
    // out gets this far.
    if (records.empty()) {
        Building::addReason(m_path, {}, tr("the archive holds no piece entry that could be read"), InfoLevel::Error);
        return false;
    }
    if (hasAnyOutline(records))
        document.setGradingNest(nest);
    else
        Building::addReason(m_path, {}, tr("no piece of the archive has an outline"), InfoLevel::Error);
    return addPieces(document, applyQuantities(std::move(records), parser.quantities()), {.attachSewLines = true});
}

} // namespace OrvelSystem
