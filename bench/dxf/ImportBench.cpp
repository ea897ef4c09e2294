// A whole DXF import, from bytes to graded pieces, of a style that is drawn once per size.
#include "DXFImporterFactory.h"
#include "garmentry/model/Document.h"
#include "mainstay/OrvelApplication.h"
#include "support/DxfText.h"

#include <QBuffer>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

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

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    const OrvelApplication application(argc, argv);

    const QTemporaryDir settingsFolder;
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
    const QStringList inchesWithSewLines{"0", "1", "1", "0"};
    QSettings().setValue("aama_import_options", inchesWithSewLines);

    benchmark::RunSpecifiedBenchmarks();
}
