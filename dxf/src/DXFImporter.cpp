#include "DXFImporter.h"

#include "Building/ImportStatus.h"
#include "Reading/Grammar.h"
#include "mainstay/OrvelApplication.h"
#include "mainstay/Output.h"

#include <QIODevice>
#include <QStringList>

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

namespace OrvelSystem {

DXFImporter::DXFImporter(std::shared_ptr<DXF::Processor> processor) : m_processor(std::move(processor)) {}

QWidget* DXFImporter::optionsPanel()
{
    return m_processor->optionsPanel();
}

bool DXFImporter::importDocument(Document& document, QIODevice* device, const QString& fileName)
{
    OrvelApplication::instance()->beginCompatSession();
    return m_processor->initProcessing(*device, fileName) &&
           Building::runImport("DXFImporter", [&] { return readAndBuild(document, *device); });
}

namespace {

/// A broken file may have thousands; the first few show where to look.
constexpr std::size_t kNamedLines = 5;

} // namespace

QString DXFImporter::leftOutNumbers(const std::vector<DXF::Grammar::NoNumber>& places)
{
    QStringList named;
    for (std::size_t i = 0; i < std::min(places.size(), kNamedLines); ++i)
        named << tr("line %1 (\"%2\")").arg(places[i].line).arg(QString::fromLatin1(places[i].text));
    if (places.size() > kNamedLines)
        named << tr("%n more", nullptr, int(places.size() - kNamedLines));
    return tr("Some coordinates are no numbers, so what they place was left out: %1").arg(named.join(", "));
}

bool DXFImporter::readAndBuild(Document& document, QIODevice& device)
{
    const QByteArray data = device.readAll();
    // The text ends at the first zero byte.
    const std::string_view text = data.constData();

    std::vector<DXF::Grammar::NoNumber> leftOut;
    const auto length = DXF::Grammar(m_processor.get()).parse(text, &leftOut);
    if (!length)
        return Building::reportImportError(tr("Error Parsing DXF File"));
    if (!m_processor->buildDocument(document))
        return Building::reportImportError(tr("Error Processing DXF File"));

    if (!leftOut.empty())
        GetInlineHelp(InfoLevel::Warning) << leftOutNumbers(leftOut);
    if (*length == text.size() && leftOut.empty())
        GetInlineHelp(InfoLevel::Hint) << tr("Import Done");
    else
        GetInlineHelp(InfoLevel::Warning) << tr("Import Done Partially");
    return true;
}

} // namespace OrvelSystem
