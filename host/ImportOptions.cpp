#include "host/ImportOptions.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSettings>
#include <QStringList>

#include <algorithm>

namespace OrvelSystem {
namespace {

/// The mark after the options of an apparel dialect that makes their unit the choice for the coming import.
constexpr auto kUnitGiven = "1";

enum class Form { Scale, UnitAndScale, UnitScaleAndChoice, WithSewLines };

struct Storage {
    const char* formatKey;
    const char* settingsKey;
    Form form;
};

constexpr Storage kStorage[] = {
    {"dxf_aama", "aama_import_options", Form::WithSewLines},
    {"dxf_astm", "astm_import_options", Form::WithSewLines},
    {"dxf_tiip", "tiip_import_options", Form::WithSewLines},
    {"dxf_basic", "basic_import_options", Form::UnitScaleAndChoice},
    {"plt_hpgl", "file_import_options", Form::Scale},
    {"plt_std", "file_import_options", Form::UnitAndScale},
    {"cut_ansi", "cutfile_import_options", Form::Scale},
};

QVariant storedValue(const ImportOptions& options, Form form)
{
    const double scale = options.scale.value_or(1.0);
    if (form == Form::Scale)
        return scale;

    // Without a unit the importer keeps its own choice, which for a file that declares its units is theirs.
    QStringList entries{options.unit ? QString::number(static_cast<int>(*options.unit)) : QString(),
                        QString::number(scale, 'g', QLocale::FloatingPointShortest)};
    if (form == Form::WithSewLines) {
        const QString viewImportPoints = "0";
        entries << (options.sewLines ? "1" : "0") << viewImportPoints;
        // A unit given for this import wins over the one that the file declares. The importer keeps it for the next
        // import only as the unit that its panel opens on.
        if (options.unit)
            entries << kUnitGiven;
    }
    if (form == Form::UnitScaleAndChoice && options.unit)
        entries << kUnitGiven;
    return entries;
}

const Storage* storageOf(const FileFormat& format)
{
    const auto found = std::ranges::find(kStorage, format.key, &Storage::formatKey);
    return found == std::end(kStorage) ? nullptr : &*found;
}

QString tr(const char* text)
{
    return QCoreApplication::translate("ImportOptions", text);
}

} // namespace

QStringList ImportOptions::unusedBy(const FileFormat& format) const
{
    const Storage* storage = storageOf(format);
    const bool takesUnit = storage && storage->form != Form::Scale;
    const bool takesSewLines = storage && storage->form == Form::WithSewLines;
    QStringList unused;
    if (unit && !takesUnit)
        unused << tr("The unit given was not used: a %1 file gives its lengths in a unit of its own.").arg(format.name);
    if (scale && !storage)
        unused << tr("The scale given was not used: a %1 file is read at its own size.").arg(format.name);
    if (sewLines && !takesSewLines)
        unused << tr("The sew lines option was not used: it is one of the apparel DXF imports only.");
    return unused;
}

void ImportOptions::storeFor(const FileFormat& format) const
{
    if (!unit && !scale && !sewLines)
        return;
    for (const Storage& storage : kStorage) {
        if (format.key == storage.formatKey)
            QSettings().setValue(storage.settingsKey, storedValue(*this, storage.form));
    }
}

} // namespace OrvelSystem
