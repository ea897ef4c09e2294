// Converts the pieces of one Gerber archive.
#pragma once

#include "Processor.h"

#include <QString>

namespace OrvelSystem {

class GerberProcessor : public Processor
{
public:
    explicit GerberProcessor(QString path);

    bool buildDocument(Document& document) override;

private:
    QString m_path;
};

} // namespace OrvelSystem
