/*
 * Finds the unit that a file names and tells the user where the unit used is open to doubt.
 * unitNamedIn parses the file by itself into a collector that is then thrown away, apart from the
 * reading done by the import. Both functions know two cases only: the word METRIC and any other
 * word.
 */
#include "FileUnit.h"

#include "Apparel/Annotation.h"
#include "Building/ImportChoices.h"
#include "Building/ImportStatus.h"

#include "Reading/BasicProcessor.h"
#include "Reading/Grammar.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace OrvelSystem::DXF {

namespace {

// Free functions have no tr() of their own, so the texts are looked up under the context that
// DXFImporter declares.
QString translated(const char* text)
{
    return QCoreApplication::translate("DXFImporter", text);
}

bool isMetric(Building::ImportUnit unit)
{
    return unit == Building::ImportUnit::Centimeter || unit == Building::ImportUnit::Millimeter;
}

} // namespace

std::optional<Building::ImportUnit> unitNamedIn(const QString& fileName)
{
    // Only a file is read: a pipe or a device may never end.
    QFile file(fileName);
    if (!QFileInfo(fileName).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray data = file.readAll();
    // The using declaration opens sections() to this function, so what was parsed can be read
    // without building a document.
    struct Collector : BasicProcessor {
        using BasicProcessor::sections;
    } collector;
    // The parse's result is not asked for, as the sections gathered before a break may already
    // hold the unit.
    Grammar(&collector).parse(data.constData());
    const auto units = declaredUnits(collector.sections());
    if (!units)
        return std::nullopt;
    return *units == "METRIC" ? Building::ImportUnit::Millimeter : Building::ImportUnit::Inch;
}

void sayUnitTaken(const QString& fileName, const std::optional<std::string>& units,
                  const Building::ImportChoices& options, bool readWhole)
{
    if (units) {
        // Centimetres chosen for a METRIC file are no conflict, as both are metric; inches are.
        // Where the user chose nothing, a file that names its unit gets no message.
        if (options.unitChosen() && (*units == "METRIC") != isMetric(options.unit()))
            Building::addReason(
                fileName, QString(),
                translated("the file gives its lengths in %1 units, but they are read in the chosen unit, %2")
                    .arg(Building::shortened(QString::fromLatin1(*units).toLower()), options.unitText()));
        return;
    }
    // A unit chosen for this import is the user's own word for the file.
    if (options.unitChosen())
        return;
    if (!readWhole)
        Building::addReason(fileName, QString(),
                            translated("the file breaks off before any text names its unit, so its lengths were "
                                       "read in %1, which may not be the file's")
                                .arg(options.unitText()));
    else
        Building::addReason(
            fileName, QString(),
            translated("the file names no unit, so its lengths were read in %1").arg(options.unitText()),
            InfoLevel::Notice);
}

} // namespace OrvelSystem::DXF
