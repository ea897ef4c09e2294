// A whole DXF import, from bytes to graded pieces, of a style that is drawn once per size.
#include "DXFImporterFactory.h"
#include "Reading/Grammar.h"
#include "Reading/Processor.h"
#include "garmentry/model/Document.h"
#include "host/ModalWatcher.h"
#include "mainstay/OrvelApplication.h"
#include "support/DxfText.h"

#include <QBuffer>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <functional>
#include <numbers>
#include <string_view>

namespace {

using namespace OrvelSystem;
using namespace OrvelSystem::Testing::Dxf;

constexpr int kSizeCount = 12;
constexpr int kEdgeCount = 6;
constexpr int kStrokesPerEdge = 12;

/// A ring of curved edges, each with a notch in its middle.
QByteArray edges(int layer, double radius)
{
    QByteArray entities;
    for (int edge = 0; edge < kEdgeCount; ++edge) {
        Points vertices;
        QByteArray markers;
        for (int i = 0; i <= kStrokesPerEdge; ++i) {
            const double along = static_cast<double>(i % kStrokesPerEdge) / kStrokesPerEdge;
            const int step = (edge * kStrokesPerEdge + i) % (kEdgeCount * kStrokesPerEdge);
            const Point2D out(radius + std::sin(along * std::numbers::pi), 0);
            vertices.push_back(out.rotated(step * 360.0 / (kEdgeCount * kStrokesPerEdge)));
            markers += point(i % kStrokesPerEdge == 0 ? 2 : i == kStrokesPerEdge / 2 ? 4 : 3, vertices.back());
        }
        entities += polyline(layer, vertices) + markers;
    }
    return entities;
}

QByteArray style(int pieceCount)
{
    QByteArray blocks;
    for (int piece = 0; piece < pieceCount; ++piece) {
        for (int size = 0; size < kSizeCount; ++size) {
            const double radius = 10 + piece % 7 + size * 0.25;
            blocks += block("P" + QByteArray::number(piece), text("SIZE: " + QByteArray::number(size)) +
                                                                 edges(1, radius) + edges(14, radius - 0.5) +
                                                                 point(13, {2, 2}) + line(7, {0, 0}, {0, 5}));
        }
    }
    return file(blocks, text("SAMPLE SIZE: 5"));
}

void importStyle(benchmark::State& state)
{
    const int pieceCount = static_cast<int>(state.range());
    QByteArray bytes = style(pieceCount);
    for (auto _ : state) {
        Document document;
        QBuffer device(&bytes);
        device.open(QIODevice::ReadOnly);
        DXFImporterFactory().createImporter("DXF-AAMA")->importDocument(document, &device, "style.dxf");
        if (document.pieces().size() != pieceCount)
            state.SkipWithError("pieces are missing");
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.SetComplexityN(pieceCount);
}

BENCHMARK(importStyle)->RangeMultiplier(4)->Range(4, 256)->Unit(benchmark::kMillisecond)->Complexity();

constexpr std::size_t kAstmPieceCount = 4;

/// A processor that hears of every entity and keeps nothing: what reading the bytes costs by itself.
class Bare : public DXF::Processor
{
public:
    QWidget* optionsPanel() override { return nullptr; }
    bool buildDocument(Document&) override { return true; }
    void onNewATTDEF(const DXF::ParseState&) override {}
    void onNewVertex(const DXF::ParseState&) override {}
    void onNewPoint(const DXF::ParseState&) override {}
    void onNewText(const DXF::ParseState&) override {}
    void onNewLine(const DXF::ParseState&) override {}
    void onNewCircle(const DXF::ParseState&) override {}
    void onNewArc(const DXF::ParseState&) override {}
    void onNewEntity(const DXF::ParseState&) override {}
    void onBeginPolyline(const DXF::ParseState&) override {}
    void onEndPolyline(const DXF::ParseState&) override {}
    void onBeginBlock(const DXF::ParseState&) override {}
    void onEndBlock(const DXF::ParseState&) override {}
    void onNewInsert(const DXF::ParseState&) override {}
    void onBeginSection(const DXF::ParseState&) override {}
    void onEndSection(const DXF::ParseState&) override {}
};

/// An ASTM style of about the size of a real one, 1.5 MB: every piece in every size, each line drawn again as its
/// validation curve.
QByteArray astmStyle()
{
    QByteArray blocks;
    for (std::size_t piece = 0; piece < kAstmPieceCount; ++piece)
        for (int size = 0; size < kSizeCount; ++size) {
            const double radius = 10.0 + static_cast<double>(piece % 7) + size * 0.25;
            blocks +=
                block("P" + QByteArray::number(piece) + '_' + QByteArray::number(size),
                      text("Piece Name: P" + QByteArray::number(piece)) + text("SIZE: " + QByteArray::number(size)) +
                          edges(1, radius) + edges(84, radius) + edges(14, radius - 0.5) + edges(85, radius - 0.5) +
                          point(13, {2, 2}) + line(7, {0, 0}, {0, 5}));
        }
    return file(blocks, text("Sample Size: 5"));
}

/// Times the whole import of `bytes` and, apart from it, the bare reading of the same bytes, in processor time, which
/// other work on the machine does not stretch; `check` names what is wrong with the document, or gives null.
void timeAgainstBareParse(benchmark::State& state, QByteArray& bytes, const QString& format, const QString& fileName,
                          const std::function<const char*(const Document&)>& check)
{
    Bare bare;
    std::clock_t importing = 0, parsing = 0;
    for (auto _ : state) {
        const std::clock_t start = std::clock();
        Document document;
        QBuffer device(&bytes);
        device.open(QIODevice::ReadOnly);
        DXFImporterFactory().createImporter(format)->importDocument(document, &device, fileName);
        importing += std::clock() - start;
        state.PauseTiming();
        if (const char* fault = check(document))
            state.SkipWithError(fault);
        const std::clock_t parseStart = std::clock();
        benchmark::DoNotOptimize(DXF::Grammar(&bare).parse(std::string_view(bytes.constData(), bytes.size())));
        parsing += std::clock() - parseStart;
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.counters["bytes"] = static_cast<double>(bytes.size());
    state.counters["parseMs"] = 1000.0 * static_cast<double>(parsing) / CLOCKS_PER_SEC /
                                static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["timesTheBareParse"] =
        static_cast<double>(importing) / static_cast<double>(std::max<std::clock_t>(parsing, 1));
}

/// The whole import of an ASTM style, and how many times as long as the bare reading of the same bytes it takes.
void importAgainstBareParse(benchmark::State& state)
{
    QByteArray bytes = astmStyle();
    timeAgainstBareParse(state, bytes, "DXF-ASTM", "style.dxf", [](const Document& document) {
        return document.pieces().size() != kAstmPieceCount ? "pieces are missing" : nullptr;
    });
}

BENCHMARK(importAgainstBareParse)->Unit(benchmark::kMillisecond);

/// The whole import of a file named on the command line, with the importer its contents call for, and its bare parse.
void importFile(benchmark::State& state, const QString& path, const QString& format)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        state.SkipWithError("the file cannot be read");
        return;
    }
    QByteArray bytes = file.readAll();
    // A real file may warn; its box is closed as soon as it opens.
    const ModalWatcher closesWarnings([](QDialog& dialog) { dialog.accept(); });
    timeAgainstBareParse(state, bytes, format, path,
                         [](const Document& document) { return document.pieces().empty() ? "no pieces" : nullptr; });
}

/// A file that draws validation curves (layer 84) is read as ASTM, any other as AAMA.
QString formatOf(const QByteArray& bytes)
{
    static const QRegularExpression validationLayer(QStringLiteral("\\n *8\\r?\\n84\\r?\\n"));
    return validationLayer.match(QString::fromLatin1(bytes)).hasMatch() ? QStringLiteral("DXF-ASTM")
                                                                        : QStringLiteral("DXF-AAMA");
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    const OrvelApplication application(argc, argv);
    // Files named after the benchmark flags are each timed as they are.
    for (int i = 1; i < argc; ++i) {
        const QString path = QString::fromLocal8Bit(argv[i]);
        QFile file(path);
        const QString format = file.open(QIODevice::ReadOnly) ? formatOf(file.readAll()) : QString("DXF-AAMA");
        benchmark::RegisterBenchmark(("importFile/" + QFileInfo(path).fileName()).toStdString().c_str(),
                                     [path, format](benchmark::State& state) { importFile(state, path, format); })
            ->Unit(benchmark::kMillisecond);
    }

    const QTemporaryDir settingsFolder;
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
    const QStringList inchesWithSewLines{"0", "1", "1", "0"};
    QSettings().setValue("aama_import_options", inchesWithSewLines);

    benchmark::RunSpecifiedBenchmarks();
}
