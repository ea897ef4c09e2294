// Converts one IBA piece file, or a VET variant with all the piece files it names.
#pragma once

#include "Lectra/VetData.h"
#include "Processor.h"

#include <QCoreApplication>
#include <QString>

#include <vector>

namespace OrvelSystem {

class LectraProcessor : public Processor
{
    Q_DECLARE_TR_FUNCTIONS(LectraProcessor)

public:
    explicit LectraProcessor(QString path);

    bool buildDocument(Document& document) override;

    /// Loads the pieces of a file, and names in the inline help each file that does not load.
    virtual bool open(const QString& path);

private:
    std::vector<Converter::iba_file_data> m_fileData;
    std::vector<Converter::IbaArticle> m_articles;
    QString m_path;
};

} // namespace OrvelSystem
