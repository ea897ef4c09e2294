// The four plug-in libraries. Each is loaded when it is first needed and stays until the process ends.
#pragma once

#include "mainstay/FileFormat.h"
#include "mainstay/Importer.h"
#include "mainstay/ImporterFactory.h"
#include "mainstay/ToolFactory.h"

#include <QCoreApplication>
#include <QStringList>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace OrvelSystem {

class Plugins
{
    Q_DECLARE_TR_FUNCTIONS(OrvelSystem::Plugins)

public:
    explicit Plugins(QString folder = folderBesideProgram());

    /// Null when the tools library cannot be loaded.
    ToolFactory* toolFactory();

    std::vector<FileFormat> formats();
    /// Nothing for a name that none of the libraries that could be loaded knows.
    std::optional<FileFormat> format(const QString& name);
    /// Null for such a name.
    std::shared_ptr<Importer> createImporter(const QString& name);
    /// The name of the format that a file's suffix stands for; empty when the suffix does not tell.
    static QString formatNameFor(const QString& path);

    /// One sentence for each library that was needed and could not be loaded.
    const QStringList& problems() const { return m_problems; }

private:
    enum class Library { Layergate, Plotgate, Crossgate };
    static constexpr std::array kImportLibraries{Library::Layergate, Library::Plotgate, Library::Crossgate};

    static QString folderBesideProgram();
    QFunctionPointer entry(const QString& library, const char* symbol);
    ImporterFactory* importerFactory(Library library);
    ImporterFactory* factoryOf(const QString& formatName);

    QString m_folder;
    QStringList m_problems;
    std::map<QString, QFunctionPointer> m_entries;
    std::unique_ptr<ImporterFactory> m_converter;
};

} // namespace OrvelSystem
