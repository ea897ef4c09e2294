/*
 * Runs the built program as a user would and judges it by its exit code, its printed text and its
 * report. Each test gets a fresh folder as the working directory; run() starts the program there
 * and keeps the output, and report() reads the JSON file that a batch run leaves. The tests expect
 * exit code 0 for an import, 1 for a file that cannot be read, and 2 for wrong usage or a window
 * without a display.
 */
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace OrvelSystem::Testing {
namespace {

using testing::HasSubstr;

struct Program : testing::Test {
    // Both output channels are merged, so `output` holds messages and errors alike. A crash fails
    // the check here, whatever exit code the test expects.
    int run(const QStringList& arguments,
            const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
    {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(folder.path());
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QCoreApplication::applicationDirPath() + "/orvel", arguments);
        EXPECT_TRUE(process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit);
        output = process.readAll().toStdString();
        return process.exitCode();
    }

    // Reads the file anew at each call, so it must follow a run that was given "--report
    // report.json". A missing file gives an empty object.
    QJsonObject report() const
    {
        QFile file(folder.filePath("report.json"));
        return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
    }

    QTemporaryDir folder;
    std::string output;
};

TEST_F(Program, ImportsInBatchWithTheOptionsGivenAndAnswersItsQuestions)
{
    // Without its rule table beside it, so that the importer asks for one.
    ASSERT_TRUE(QFile::copy(ORVEL_EXAMPLE, folder.filePath("SHIRT.DXF")));
    // Gives the first size of the first piece, so that two runs with different options can be
    // compared.
    const auto firstPieceWith = [&](const QStringList& options) {
        EXPECT_EQ(run(QStringList{"--batch", "SHIRT.DXF", "--report", "report.json"} + options), 0) << output;
        return report().value("pieces")[0]["sizes"][0];
    };
    // Without points the width is 0, since max and min need at least one value.
    const auto width = [](const QJsonValue& size) {
        std::vector<double> xs;
        for (const QJsonValue point : size["outlines"][0].toArray())
            xs.push_back(point[0].toDouble());
        return xs.empty() ? 0.0 : std::ranges::max(xs) - std::ranges::min(xs);
    };

    const QJsonValue plain = firstPieceWith({"--unit", "cm", "--picture", "picture.png"});
    EXPECT_THAT(output, HasSubstr("No grade rule table found"));
    // The example gives its lengths in inches; read in centimetres as asked, which the import says.
    const QJsonArray messages = report().value("messages").toArray();
    // Has to stop the test when it fails, because the next line reaches back to the last message
    // but one.
    ASSERT_GE(messages.size(), 2);
    EXPECT_EQ(messages[messages.size() - 2].toString(), "Import Done");
    EXPECT_THAT(messages.last().toString().toStdString(), HasSubstr("english units"));
    EXPECT_FALSE(QImage(folder.filePath("picture.png")).isNull());
    EXPECT_TRUE(plain["sewLines"].toArray().isEmpty());

    // In the first run a unit is 1 cm; here it is 1 mm times 20, which is 2 cm, so the width must
    // double.
    const QJsonValue scaled = firstPieceWith({"--unit", "mm", "--scale", "20", "--sew-lines"});
    EXPECT_NEAR(width(scaled) / width(plain), 2, 0.01);
    EXPECT_FALSE(scaled["sewLines"].toArray().isEmpty());
}

TEST_F(Program, ReportsAFileThatCannotBeRead)
{
    // The report must be written even though the import fails, because the reason is looked up in
    // it.
    EXPECT_EQ(run({"--batch", "missing.dxf", "--report", "report.json"}), 1);
    EXPECT_EQ(report().value("ok"), QJsonValue(false));
    EXPECT_THAT(report().value("messages")[0].toString().toStdString(), HasSubstr("Cannot read \"missing.dxf\""));
}

TEST_F(Program, ExplainsWrongUsage)
{
    // None of these files exists in the folder, so an exit code of 2 instead of 1 shows that the
    // arguments are judged before a file is read.
    const std::pair<const char*, const char*> cases[] = {
        {"--batch", "needs a file"},
        {"--batch a.txt", "--format"},
        {"--batch a.dxf b.dxf", "Only one file"},
        {"--batch a.dxf --unit yard", "yard"},
        {"--batch a.dxf --scale 0", "greater than zero"},
        {"--batch a.dxf --fast", "fast"},
        {"a.dxf --report out.json", "need --batch"},
    };
    for (const auto& [arguments, complaint] : cases) {
        // Arguments are split at each space, so none in the table may contain one.
        EXPECT_EQ(run(QString(arguments).split(' ')), 2) << arguments;
        // Only the text before the usage help counts, as the help may itself name the options
        // looked for.
        EXPECT_THAT(output.substr(0, output.find("Usage:")), HasSubstr(complaint));
    }
}

TEST_F(Program, SaysSoWhereTheWindowHasNoDisplayToGoTo)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Any of these on the machine running the test could lead the program to a display.
    for (const char* variable : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"})
        environment.remove(variable);
    EXPECT_EQ(run({}, environment), 2) << output;
    EXPECT_THAT(output, HasSubstr("There is no display for the window. --batch imports without one."));

    // No X server listens on a display of that number, named alone or with its host and screen.
    for (const char* display : {":4093", "unix:4093.0"}) {
        environment.insert("DISPLAY", display);
        EXPECT_EQ(run({}, environment), 2) << output;
        EXPECT_THAT(output, HasSubstr(std::string("There is no display for the window: ") + display +
                                      " cannot be reached. --batch imports without one."));
        // Asking for the xcb platform outright must end in the same exit code, and not in an
        // abort, which run() would catch.
        environment.insert("QT_QPA_PLATFORM", "xcb");
        EXPECT_EQ(run({}, environment), 2) << output;
        // The next display is tried without a platform given first.
        environment.remove("QT_QPA_PLATFORM");
    }
}

TEST_F(Program, ListsToolsAndFormats)
{
    run({"--list"});
    // The indent and the line break are part of the match, so a longer name that merely starts
    // with "select" does not pass.
    EXPECT_THAT(output, testing::AllOf(HasSubstr("  select\n"), HasSubstr("  DXF-ASTM\n")));
}

} // namespace
} // namespace OrvelSystem::Testing
