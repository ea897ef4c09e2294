// Feeds each input to one importer through the real program's unattended import, as a file of the road's kind, and
// stops at the first result that no file may give: a length, text height or angle that is no number in some size,
// or a refused import that changed the document. The sanitizers, and libFuzzer's own watch on time and memory, stop
// at the rest.
#include "garmentry/model/Document.h"
#include "garmentry/model/Piece.h"
#include "host/Batch.h"
#include "host/Headless.h"
#include "host/ImportOptions.h"
#include "host/Plugins.h"
#include "mainstay/OrvelApplication.h"
#include "mainstay/OrvelMainWindow.h"

#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using namespace OrvelSystem;

/// What one road reads. Each program is built for one of them, named by ORVEL_FUZZ_ROAD.
struct Road {
    const char* name;
    const char* format;
    const char* suffix;
    /// Whether the input holds a rule table too, after kRulesMark, to lie beside the drawing.
    bool withRules = false;
};

constexpr Road kRoads[] = {
    {"dxf-basic", "DXF-Basic", "dxf"},
    {"dxf-aama", "DXF-AAMA", "dxf"},
    {"dxf-astm", "DXF-ASTM", "dxf"},
    {"dxf-tiip", "DXF-TIIP", "dxf"},
    {"dxf-rules", "DXF-AAMA", "dxf", true},
    {"hpgl", "Plot File HPGL", "plt"},
    {"std", "Plot File STD", "std"},
    {"cut", "Cut File ANSI", "txt"},
    {"frame", "Frame", "txt"},
    {"iba", "Lectra", "iba"},
    {"gerber", "Gerber", "zip"},
};

/// Between the drawing and its rule table in an input of a road with rules.
constexpr QByteArrayView kRulesMark = "\n%%RULES%%\n";

struct Bench {
    Headless headless;
    std::unique_ptr<OrvelApplication> application;
    std::unique_ptr<OrvelMainWindow> window;
    std::unique_ptr<Plugins> plugins;
    QTemporaryDir folder;
    const Road* road = nullptr;
};

Bench* bench = nullptr;

[[noreturn]] void fault(const char* what)
{
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}

bool isFiniteInEverySize(const Piece& piece)
{
    const PieceContents& contents = piece.contents();
    if (!contents.isFinite())
        return false;
    for (std::size_t size = 0; size < contents.sizeCount(); ++size) {
        bool finite = true;
        contents.shape(size).forEachPoint([&](Id, Point2D place) { finite = finite && place.isFinite(); });
        if (!finite)
            return false;
    }
    return true;
}

void write(const QString& path, QByteArrayView bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes.data(), bytes.size()) != bytes.size())
        fault("cannot write the input");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    const QByteArrayView name = ORVEL_FUZZ_ROAD;
    bench = new Bench;
    for (const Road& road : kRoads)
        if (name == road.name)
            bench->road = &road;
    if (!bench->road)
        fault("the program was built for no road");
    bench->application = std::make_unique<OrvelApplication>(*argc, *argv);
    bench->window = std::make_unique<OrvelMainWindow>();
    bench->plugins = std::make_unique<Plugins>();
    if (!bench->plugins->problems().isEmpty())
        fault("a library is missing");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Road& road = *bench->road;
    QByteArrayView input(data, static_cast<qsizetype>(size));
    const QString path = bench->folder.filePath(QString("in.") + road.suffix);
    const QString rules = bench->folder.filePath("in.rul");
    QFile::remove(rules);
    if (road.withRules) {
        if (const qsizetype mark = input.indexOf(kRulesMark); mark >= 0) {
            write(rules, input.sliced(mark + kRulesMark.size()));
            input = input.first(mark);
        }
    }
    write(path, input);

    const auto document = std::make_shared<Document>();
    const Document fresh;
    const ImportResult result = importUnattended(*bench->plugins, path, road.format, {}, document);
    for (const auto& piece : document->pieces())
        if (!isFiniteInEverySize(*piece))
            fault("a piece holds a length, a text height or an angle that is no number");
    if (!result.ok && (!document->pieces().isEmpty() || !(document->gradingNest() == fresh.gradingNest()) ||
                       !document->frameSets().empty()))
        fault("a refused import changed the document");
    return 0;
}
