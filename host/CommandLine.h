// What the user asks of the program when starting it.
#pragma once

#include "host/ImportOptions.h"

#include <QStringList>

#include <stdexcept>

namespace OrvelSystem {

enum ExitCode { Succeeded = 0, Failed = 1, WrongUsage = 2 };

struct UsageError : std::runtime_error {
    explicit UsageError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

struct CommandLine {
    enum class Mode { Window, Batch, List, Help };

    Mode mode = Mode::Window;
    QString file;
    QString formatName; ///< Given, or told by the file's suffix.
    ImportOptions options;
    QString reportPath;
    QString picturePath;

    /// The first argument is the program's name. Throws UsageError.
    static CommandLine parse(const QStringList& arguments);
    static QString usage();
};

} // namespace OrvelSystem
