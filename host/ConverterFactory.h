// Crossgate has one entry function in place of a factory. This dresses it as one, so that all imports go one way.
#pragma once

#include "mainstay/ImporterFactory.h"

namespace OrvelSystem {

class ConverterFactory : public ImporterFactory
{
public:
    using Entry = int (*)(const QString& path, Document& document);

    explicit ConverterFactory(Entry convertDoc) : m_convertDoc(convertDoc) {}

    std::vector<QString> supportedFormats() const override;
    bool describeFormat(const QString& name, FileFormat& format) const override;
    std::shared_ptr<Importer> createImporter(const QString& name) override;

private:
    Entry m_convertDoc;
};

} // namespace OrvelSystem
