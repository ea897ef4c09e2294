// Plotgate's face to the host: the plot, cut and frame formats, and an importer for each.
#pragma once

#include "mainstay/ImporterFactory.h"

namespace OrvelSystem {

class FileImporterFactory : public ImporterFactory
{
    Q_OBJECT

public:
    /// "Plot File STD" is not listed, but is described and created on request.
    std::vector<QString> supportedFormats() const override;
    bool describeFormat(const QString& name, FileFormat& format) const override;
    /// Never empty: the importer of an unknown format refuses everything.
    std::shared_ptr<Importer> createImporter(const QString& name) override;
};

} // namespace OrvelSystem
