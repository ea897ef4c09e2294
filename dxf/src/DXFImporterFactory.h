// Layergate's face to the host: the four DXF formats, and an importer for each.
#pragma once

#include "mainstay/ImporterFactory.h"

namespace OrvelSystem {

class DXFImporterFactory : public ImporterFactory
{
    Q_OBJECT

public:
    std::vector<QString> supportedFormats() const override;
    bool describeFormat(const QString& name, FileFormat& format) const override;
    /// Empty for an unknown name.
    std::shared_ptr<Importer> createImporter(const QString& name) override;
};

} // namespace OrvelSystem
