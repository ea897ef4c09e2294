/*
 * Checks the import, the report and the loading of plugins by calling the host's functions
 * directly, without starting the program. The import tests send a scripted importer through
 * importFile() and compare snapshots of the document from before and after, so that success must
 * be one undo step and failure must leave no change. The report tests read back the JSON and the
 * summary lines made from documents built here. The last test gives the plugin loader a folder
 * with nothing usable in it.
 */
#include "host/Import.h"

#include "garmentry/commands/DocumentSnapshot.h"
#include "host/Report.h"
#include "support/DialogAnswers.h"
#include "support/Import.h"
#include "support/Patterns.h"
#include "support/Transcript.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QUndoStack>

#include <limits>
#include <random>

namespace OrvelSystem::Testing {
namespace {

/// Adds a piece and replaces the nest, then ends as it is told to.
struct ScriptedImporter : Importer {
    // The ending runs after the document has been changed, and its answer is the importer's: true
    // for success, false for failure, or an exception.
    explicit ScriptedImporter(std::function<bool(Document&)> ending) : ending(std::move(ending)) {}

    QWidget* optionsPanel() override { return nullptr; }
    bool importDocument(Document& document, QIODevice*, const QString&) override
    {
        // Two separate changes, so that a host which undid or put back only one of them would be
        // caught.
        document.addPiece(gradedRectangle());
        document.setGradingNest(GradingNest());
        return ending(document);
    }

    std::function<bool(Document&)> ending;
};

// The document already holds a piece before the import, so that putting it back is more than
// emptying it.
struct HostImport : testing::Test {
    HostImport()
    {
        // A QTemporaryFile has no name until it has been opened, and importFile() needs one.
        file.open();
        document.addPiece(gradedBodice());
    }

    bool importEndingWith(std::function<bool(Document&)> ending)
    {
        ScriptedImporter importer(std::move(ending));
        return importFile(importer, file.fileName(), document);
    }

    QTemporaryFile file;
    Document document;
};

TEST_F(HostImport, IsOneUndoStep)
{
    const DocumentSnapshot before(document);
    ASSERT_TRUE(importEndingWith([](Document&) { return true; }));
    EXPECT_EQ(document.pieces().size(), 2);
    // A single undo must take back both the added piece and the replaced nest.
    document.undoStack()->undo();
    EXPECT_TRUE(DocumentSnapshot(document) == before);
}

TEST_F(HostImport, PutsTheDocumentBackAndSaysSoWhenItFails)
{
    // Returns true, so here the import has to fail because of the infinite measure and not because
    // of the importer's answer.
    const auto addNonsense = [](Document& into) {
        into.addPiece(gradedRectangle(std::numeric_limits<double>::infinity()));
        return true;
    };
    // A plain false is expected to show no error box; the exception and the infinite piece each
    // bring one, which has to be answered.
    const std::pair<std::function<bool(Document&)>, bool> endingAndErrorBox[] = {
        {[](Document&) { return false; }, false},
        {[](Document&) -> bool { throw std::runtime_error("broken"); }, true},
        {addNonsense, true},
    };
    // One snapshot serves all rounds, since each must leave the document as it found it.
    const DocumentSnapshot before(document);
    for (const auto& [ending, showsBox] : endingAndErrorBox) {
        const Transcript said;
        DialogAnswers user;
        if (showsBox)
            user.answer();
        EXPECT_FALSE(importEndingWith(ending));
        EXPECT_TRUE(DocumentSnapshot(document) == before);
        // No step may be left behind, not even one already undone, as count() includes those.
        EXPECT_EQ(document.undoStack()->count(), 0);
        EXPECT_THAT(said.helpLevels, testing::ElementsAre(InfoLevel::Error));
    }
}

TEST_F(HostImport, ReportsEverySizeWithCurvesFlattened)
{
    const QJsonObject report = QJsonDocument::fromJson(jsonReport(true, {"Import Done"}, document)).object();
    const QJsonObject piece = report["pieces"][0].toObject();
    EXPECT_EQ(piece["base"].toString(), "M");
    EXPECT_FALSE(piece.contains("mirror"));
    EXPECT_EQ(piece["sizes"][2]["notches"], QJsonValue(QJsonArray{QJsonValue(QJsonArray{30, 35})}));

    const QJsonValue largest = piece["sizes"][4];
    std::vector<Point2D> points;
    for (const QJsonValue point : largest["outlines"][0].toArray())
        points.emplace_back(point[0].toDouble(), point[1].toDouble());
    // Closes the chain by hand, so that the edge from the last point back to the first is measured
    // as well.
    points.push_back(points.front());
    EXPECT_EQ(largest["name"].toString(), "XL");
    // The points of the report may stray from the true outline of the same size by 0.002 at most.
    EXPECT_LE(deviation(Chain::through(points), outline(document.pieces()[0], SizeNumber(4))), 0.002);
}

TEST(HostReport, SummarisesEachPieceInCentimetresWithHalvesRoundedUp)
{
    // An exact half of a hundredth is rounded up, anything else to the nearest hundredth.
    const struct {
        // 0.625 can be held exactly in binary, so it is a true half and must give 0.63, where
        // rounding to even would give 0.62. The double nearest to 0.005 lies just above the half
        // and gives 0.01.
        double width;
        double height;
        const char* line;
    } cases[] = {
        {40, 60, "(unnamed): 40.00 x 60.00 cm, 5 sizes"},
        {10.125, 0.375, "(unnamed): 10.13 x 0.38 cm, 5 sizes"},
        {0.625, 2.875, "(unnamed): 0.63 x 2.88 cm, 5 sizes"},
        {12.344999, 0.005, "(unnamed): 12.34 x 0.01 cm, 5 sizes"},
        {25346.0317460313, 1e-9, "(unnamed): 25346.03 x 0.00 cm, 5 sizes"},
        {0.5, 0, "(unnamed): 0.50 x 0.00 cm, 5 sizes"},
    };
    for (const auto& given : cases) {
        Document document;
        document.addPiece(gradedRectangle(given.width, given.height));
        EXPECT_THAT(pieceSummaries(document), testing::ElementsAre(QString(given.line))) << given.width;
    }

    // Widths of every magnitude, and those a few steps of the last digit from a half of a hundredth.
    std::mt19937_64 random(7);
    // All widths go into one document, and line k of the summary must belong to width k.
    Document document;
    std::vector<double> widths;
    for (int k = 0; k < 3000; ++k) {
        // The exponent runs from -10 to 29, so the widths reach from about 0.001 to just under
        // 2^30.
        const double width = std::ldexp(std::uniform_real_distribution(1.0, 2.0)(random), k % 40 - 10);
        // The half of a hundredth above the width: 12.3 gives (1230 + 0.5) / 100 = 12.305. Few of
        // these can be held exactly, so the neighbours on both sides are tried too.
        const double half = (std::floor(width * 100) + 0.5) / 100;
        for (const double each : {width, half, std::nextafter(half, 0.0), std::nextafter(half, 1e300)}) {
            widths.push_back(each);
            document.addPiece(gradedRectangle(each, 1));
        }
    }
    const QStringList lines = pieceSummaries(document);
    // Must hold before the loop, which takes a line for each width.
    ASSERT_EQ(lines.size(), static_cast<qsizetype>(widths.size()));
    for (std::size_t k = 0; k < widths.size(); ++k)
        ASSERT_EQ(lines[static_cast<qsizetype>(k)],
                  "(unnamed): " + QString::number(widths[k], 'f', 2) + " x 1.00 cm, 5 sizes")
            << widths[k];
}

TEST(HostPlugins, TellOfEachLibraryThatIsMissingOrBroken)
{
    const QTemporaryDir folder;
    QFile broken(folder.filePath("libmarkwright.so"));
    // The flush puts the bytes on disk while the file is still open, so the loader finds a library
    // that exists but cannot be loaded.
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly) && broken.write("not a library") > 0 && broken.flush());

    Plugins none(folder.path());
    EXPECT_EQ(none.toolFactory(), nullptr);
    const ImportResult result = importUnattended(none, broken.fileName(), "DXF-AAMA", {}, std::make_shared<Document>());
    EXPECT_FALSE(result.ok);
    // The broken library and the missing ones are counted alike.
    EXPECT_EQ(none.problems().size(), 4);
    EXPECT_THAT(result.messages.join('\n').toStdString(), testing::HasSubstr("\"layergate\" is not available"));
}

} // namespace
} // namespace OrvelSystem::Testing
