/*
 * Turns the command line into usage text, a listing, a batch run or the window, and the outcome
 * into an exit code. main parses the arguments and catches what run throws, so a format name found
 * wrong after the plug-ins load ends like a parsing error. Help is answered without an application
 * or plug-ins.
 */
#include "host/Batch.h"
#include "host/CommandLine.h"
#include "host/Display.h"
#include "host/Headless.h"
#include "host/Import.h"
#include "host/MainWindow.h"
#include "host/Plugins.h"
#include "mainstay/OrvelApplication.h"
#include "mainstay/Output.h"

#include <QTextStream>
#include <QTimer>

#include <cstdio>
#include <new>

namespace {

using namespace OrvelSystem;

void printError(const QString& line)
{
    QTextStream(stderr) << line << '\n';
}

ExitCode list(Plugins& plugins)
{
    QTextStream out(stdout);
    out << "Tools:\n";
    if (const ToolFactory* factory = plugins.toolFactory()) {
        for (const std::string& id : factory->availableTools())
            out << "  " << id.c_str() << '\n';
    }
    out << "Import formats:\n";
    for (const FileFormat& format : plugins.formats())
        out << "  " << format.name << '\n';
    out.flush();

    // Read only now, because toolFactory() and formats() above are what load the libraries and
    // record those that fail.
    for (const QString& problem : plugins.problems())
        printError(problem);
    return plugins.problems().isEmpty() ? Succeeded : Failed;
}

int runWindow(Plugins& plugins, const CommandLine& command)
{
    MainWindow window(plugins);
    window.show();
    // Once the window has its size, so that the import can be fitted into it.
    QTimer::singleShot(0, &window, [&] {
        if (!plugins.problems().isEmpty())
            OrvelApplication::instance()->displayError(MainWindow::tr("Some plug-ins are missing."),
                                                       plugins.problems().join('\n'));
        // Without a file, or when no loaded library knows the format, nothing is opened.
        if (const auto format = command.file.isEmpty() ? std::nullopt : plugins.format(command.formatName)) {
            command.options.storeFor(*format);
            window.open(command.file, format->name);
        }
    });
    return QApplication::exec();
}

int run(const CommandLine& command, char** argv)
{
    // Declared ahead of the application, so that it is set up before it and destroyed after it.
    std::optional<Headless> headless;
    if (command.mode != CommandLine::Mode::Window) {
        headless.emplace();
    } else if (const QString why = whyNoDisplay(); !why.isEmpty()) {
        // Told here, before the application exists, since Qt ends the process itself when it can
        // reach no display.
        printError(why);
        return WrongUsage;
    }

    // A count of 1 shows the application argv[0] alone and keeps this program's own options from
    // it.
    int programNameOnly = 1;
    const OrvelApplication application(programNameOnly, argv);
    QObject::connect(Output::instance(), &Output::logged, &application,
                     [](LogLevel, const QString& line) { printError(line); });

    // The check below asks for problems last, because format() is what tries the libraries and
    // fills that list.
    Plugins plugins;
    // While a library is missing, nobody can tell whether the name is wrong.
    if (!command.formatName.isEmpty() && !plugins.format(command.formatName) && plugins.problems().isEmpty())
        throw UsageError(QString("Unknown format '%1'; --list shows the formats.").arg(command.formatName));

    if (command.mode == CommandLine::Mode::Window)
        return runWindow(plugins, command);
    return command.mode == CommandLine::Mode::List ? list(plugins) : runBatch(plugins, command);
}

} // namespace

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << decodeFileName(argv[i]);
    try {
        const CommandLine command = CommandLine::parse(arguments);
        if (command.mode != CommandLine::Mode::Help)
            return run(command, argv);
        QTextStream(stdout) << CommandLine::usage();
        return Succeeded;
    } catch (const UsageError& error) {
        QTextStream(stderr) << error.what() << "\n\n" << CommandLine::usage();
        return WrongUsage;
    } catch (const std::bad_alloc&) {
        // Plain fputs of a literal builds no string, as another allocation could fail here too.
        std::fputs("There was not enough memory to go on.\n", stderr);
        return Failed;
    }
}
