// What an import library hands the host from its entry, `extern "C" ImporterFactory* patternplugin()`.
#pragma once

#include "mainstay/FileFormat.h"
#include "mainstay/Importer.h"

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

namespace OrvelSystem {

class ImporterFactory : public QObject
{
    Q_OBJECT

public:
    virtual std::vector<QString> supportedFormats() const = 0;
    /// Returns false for an unknown name.
    virtual bool describeFormat(const QString& name, FileFormat& format) const = 0;
    virtual std::shared_ptr<Importer> createImporter(const QString& name) = 0;
};

} // namespace OrvelSystem
