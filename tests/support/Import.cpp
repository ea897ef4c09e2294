/*
 * Writes the given bytes and any companion files into a temporary folder and runs the importer
 * that the request or the file's suffix selects.
 */
#include "support/Import.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace OrvelSystem::Testing {
namespace {

QString write(const QTemporaryDir& folder, const TestFile& content)
{
    QFile file(folder.filePath(content.name));
    // A failed write is recorded as a test failure, but the import still goes ahead.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(content.bytes) == content.bytes.size());
    return file.fileName();
}

} // namespace

Plugins& plugins()
{
    // Built at the first call and then kept, so later imports share it.
    static Plugins shared;
    return shared;
}

ImportResult importBytes(const QString& fileName, const QByteArray& bytes, const ImportRequest& request)
{
    // Deleted on return, so a path into it is dead afterwards.
    const QTemporaryDir folder;
    for (const TestFile& file : request.beside)
        write(folder, file);
    const QString format = request.format.isEmpty() ? Plugins::formatNameFor(fileName) : request.format;
    // Otherwise a test that expects a refusal would pass without its library.
    EXPECT_TRUE(plugins().format(format)) << "no importer for \"" << qPrintable(format) << "\"\n"
                                          << qPrintable(plugins().problems().join('\n'));
    return importUnattended(plugins(), write(folder, {fileName, bytes}), format, request.options, request.into);
}

} // namespace OrvelSystem::Testing
