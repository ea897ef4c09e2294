/*
 * Turns the program's arguments into a CommandLine, or throws a UsageError whose text can be shown
 * to the user. parse() declares the options and lets Qt split the arguments; parseMode() then
 * judges which of them go together, and parseOptions() converts the values that concern the
 * import. Last, a file without a named format gets one from its suffix. Whether a library reads
 * that format is not checked here.
 */
#include "host/CommandLine.h"

#include "host/Plugins.h"

#include <QCommandLineParser>

#include <cmath>

namespace OrvelSystem {
namespace {

using Unit = ImportOptions::Unit;

// The match is exact and minds upper and lower case: "cm" is found, "CM" is a usage error.
Unit parseUnit(const QString& text)
{
    constexpr std::pair<const char*, Unit> kUnits[] = {
        {"inch", Unit::Inch}, {"cm", Unit::Centimeter}, {"mm", Unit::Millimeter}, {"1/32", Unit::ThirtySecondInch}};
    for (const auto& [name, unit] : kUnits) {
        if (text == name)
            return unit;
    }
    throw UsageError(QString("Unknown unit '%1'.").arg(text));
}

double parseScale(const QString& text)
{
    // Text that is no number gives 0 and so fails the test for greater than zero. "inf" and "nan"
    // do convert, which is why the value must be finite too.
    const double scale = text.toDouble();
    if (!std::isfinite(scale) || scale <= 0)
        throw UsageError(QString("The scale must be a number greater than zero, not '%1'.").arg(text));
    return scale;
}

// An option that was not given keeps the default that ImportOptions sets.
ImportOptions parseOptions(const QCommandLineParser& parser)
{
    ImportOptions options;
    if (parser.isSet("unit"))
        options.unit = parseUnit(parser.value("unit"));
    if (parser.isSet("scale"))
        options.scale = parseScale(parser.value("scale"));
    options.sewLines = parser.isSet("sew-lines");
    return options;
}

// The order of the tests decides: help comes before the checks on the other arguments, and the
// window is what remains when no other mode was asked for.
CommandLine::Mode parseMode(const QCommandLineParser& parser)
{
    const qsizetype files = parser.positionalArguments().size();
    if (parser.isSet("help"))
        return CommandLine::Mode::Help;
    if (parser.isSet("list")) {
        // The names include "list" itself, so more than one means that something else was given
        // with it.
        if (files > 0 || parser.optionNames().size() > 1)
            throw UsageError("--list takes nothing else.");
        return CommandLine::Mode::List;
    }
    if (files > 1)
        throw UsageError("Only one file can be given.");
    if (parser.isSet("batch")) {
        if (files == 0)
            throw UsageError("--batch needs a file.");
        return CommandLine::Mode::Batch;
    }
    if (parser.isSet("report") || parser.isSet("picture"))
        throw UsageError("--report and --picture need --batch.");
    return CommandLine::Mode::Window;
}

} // namespace

CommandLine CommandLine::parse(const QStringList& arguments)
{
    QCommandLineParser parser;
    for (const char* flag : {"batch", "list", "help", "sew-lines"})
        parser.addOption(QCommandLineOption(flag));
    // Naming a value is what makes these options take one; the flags above take none.
    for (const char* option : {"format", "unit", "scale", "report", "picture"})
        parser.addOption(QCommandLineOption(option, {}, "value"));
    if (!parser.parse(arguments))
        throw UsageError(parser.errorText());

    // Members are initialized in this order, so a wrong combination is reported before a wrong
    // value: two files with --unit foot give the complaint about the files. Without a file,
    // value(0) is an empty string.
    CommandLine line{.mode = parseMode(parser),
                     .file = parser.positionalArguments().value(0),
                     .formatName = parser.value("format"),
                     .options = parseOptions(parser),
                     .reportPath = parser.value("report"),
                     .picturePath = parser.value("picture")};
    // A format given by --format wins, and the suffix is then not looked at, so a file with an odd
    // suffix can still be imported.
    if (!parser.positionalArguments().isEmpty() && line.formatName.isEmpty()) {
        line.formatName = Plugins::formatNameFor(line.file);
        if (line.formatName.isEmpty())
            throw UsageError(
                QString("The suffix of '%1' does not tell its format; name it with --format.").arg(line.file));
    }
    return line;
}

QString CommandLine::usage()
{
    return "Usage:\n"
           "  orvel [FILE] [OPTIONS]                 open the window\n"
           "  orvel --batch FILE [OPTIONS] [--report OUT.json] [--picture OUT.png]\n"
           "                                         import without a display\n"
           "  orvel --list                           list the tool ids and import formats\n"
           "Options:\n"
           "  --format NAME                          one of the formats listed; by default the suffix decides\n"
           "  --unit inch|cm|mm|1/32                 the unit of the file's numbers\n"
           "  --scale FACTOR                         1 keeps the size\n"
           "  --sew-lines                            import sew lines too\n";
}

} // namespace OrvelSystem
