#include "Gerber/GerberProcessor.h"

#include "Gerber/GerberParser.h"
#include "PieceBuilding.h"
#include "garmentry/model/Document.h"

namespace OrvelSystem {

using namespace Converter;

GerberProcessor::GerberProcessor(QString path) : m_path(std::move(path)) {}

bool GerberProcessor::buildDocument(Document& document)
{
    GerberParser parser;
    std::vector<converterpiece> records;
    GradingNest nest(SizeNumber(0));
    if (!parser.open(m_path) || !parser.parse(document, records, nest))
        return false;
    if (hasAnyOutline(records))
        document.setGradingNest(nest);
    return addPieces(document, applyQuantities(std::move(records), parser.quantities()), {.attachSewLines = true});
}

} // namespace OrvelSystem
