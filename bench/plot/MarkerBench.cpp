// Reads and analyses markers of ten thousand and of a hundred thousand strokes. The larger should take at most fifteen
// times as long, and a marker of touching pieces at most eleven times the instructions under callgrind
// (`--benchmark_filter=touchingPieces`). Strokes ruled at random across each other, a megabyte of them, are refused at
// the crossing limit within a second and 200 MB, and a megabyte of tiny strokes apart from each other is imported as
// fast. A marker with notch ticks and inner lines on its outlines is imported whole, into a document; under callgrind
// (`--benchmark_filter=markedHpgl/10000` and `/100000`, collecting `*importMarked*` only) the larger should take at
// most twelve times the instructions. A stroke a thousand times longer should cost the same.

#include "PieceBuilding/PlotPieces.h"
#include "PlotAnalyse/PlotAnalyse.h"
#include "garmentry/model/Document.h"
#include "mainstay/OrvelApplication.h"
#include "plot/PlotFiles.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace OrvelSystem::Import {
namespace {

constexpr int kOutlineStrokes = 60;
constexpr int kLetteringStrokes = 40;
constexpr int kStrokesPerPiece = kOutlineStrokes + kLetteringStrokes;
constexpr double kCentimetersPerUnit = 0.01;

/// What a plotter draws on an outline besides: notch ticks, a line across the piece and a dart leg.
constexpr int kTickSteps[] = {0, 15, 30, 45};
constexpr int kTickLength = 60;
constexpr int kMarkStrokes = std::size(kTickSteps) + 2;

enum class Order { PieceByPiece, Shuffled };
enum class Marks { None, TicksAndLines };

/// Round pieces in rows of four, each with separate strokes of lettering. Where they touch they make a single group.
std::vector<QLine> marker(int strokeCount, Order order, bool touching, Marks marks = Marks::None)
{
    constexpr int kRadius = 2000;
    const int pitch = 2 * kRadius + (touching ? 0 : 100);
    const int perPiece = kStrokesPerPiece + (marks == Marks::None ? 0 : kMarkStrokes);
    std::vector<QLine> strokes;
    for (int piece = 0; piece < strokeCount / perPiece; ++piece) {
        const QPoint center(piece / 4 * pitch + kRadius, piece % 4 * pitch + kRadius);
        const auto onOutline = [&](int step) {
            const double angle = 2 * std::numbers::pi * step / kOutlineStrokes;
            return center + (kRadius * QPointF(std::cos(angle), std::sin(angle))).toPoint();
        };
        for (int step = 0; step < kOutlineStrokes; ++step)
            strokes.emplace_back(onOutline(step), onOutline(step + 1));
        for (int step = 0; step < kLetteringStrokes; ++step)
            strokes.emplace_back(center + QPoint(25 * step, 0), center + QPoint(25 * step + 10, 80));
        if (marks == Marks::None)
            continue;
        for (int side = 1; const int step : kTickSteps) {
            const QPoint foot = onOutline(step);
            const QPointF inwards = QPointF(center - foot) * (double(kTickLength) / kRadius);
            strokes.emplace_back(foot, foot + (side * inwards).toPoint());
            side = -side;
        }
        strokes.emplace_back(onOutline(5), onOutline(25));
        strokes.emplace_back(onOutline(40), center + QPoint(-300, -600));
    }
    if (order == Order::Shuffled)
        std::ranges::shuffle(strokes, std::mt19937(1));
    return strokes;
}

QByteArray asHpgl(const std::vector<QLine>& strokes)
{
    QByteArray file;
    for (const QLine& line : strokes)
        file += QString::asprintf("PU%d,%d;PD%d,%d;", line.x1(), line.y1(), line.x2(), line.y2()).toLatin1();
    return file;
}

QByteArray asStd(const std::vector<QLine>& strokes)
{
    QByteArray file;
    for (const QLine& line : strokes)
        file += stdStroke(line.x1(), static_cast<qint16>(line.y1()), line.x2(), static_cast<qint16>(line.y2()));
    return file;
}

void analyse(benchmark::State& state, PlotFileContent::Kind kind, Order order, bool touching)
{
    const bool isStd = kind == PlotFileContent::Kind::STD;
    const auto strokes = marker(static_cast<int>(state.range(0)), order, touching);
    const QByteArray file = isStd ? asStd(strokes) : asHpgl(strokes);
    for ([[maybe_unused]] auto round : state) {
        // An import gets fresh memory. Without this only the small marker would fit into what the last round left.
        state.PauseTiming();
        malloc_trim(0);
        state.ResumeTiming();

        const auto content = isStd ? readStd(file, kCentimetersPerUnit) : readHpgl(file, kCentimetersPerUnit);
        const auto records = PlotAnalyse(&content, PlotAnalyse::Source_Plot_File).Place_Contenu();
        state.counters["records"] = static_cast<double>(records.size());
    }
}

/// The whole import of a plot, from its bytes to the pieces of a document.
[[gnu::noinline]] std::size_t importMarked(const QByteArray& file)
{
    auto content = readHpgl(file, kCentimetersPerUnit);
    Document document;
    addPieces(document, &content, OrvelApplication::instance()->codecForCompat());
    return document.pieces().size();
}

void importMarker(benchmark::State& state)
{
    const QByteArray file =
        asHpgl(marker(static_cast<int>(state.range(0)), Order::Shuffled, false, Marks::TicksAndLines));
    for ([[maybe_unused]] auto round : state) {
        state.PauseTiming();
        malloc_trim(0);
        state.ResumeTiming();
        state.counters["pieces"] = static_cast<double>(importMarked(file));
    }
}

/// A small marker with pen dots of lettering and one stroke that runs far away: its time and memory should be those
/// of the marker without it, not grow with that stroke's length.
void farStroke(benchmark::State& state)
{
    std::vector<QLine> strokes = marker(1'000, Order::PieceByPiece, false);
    for (int dot = 0; dot < 2'000; ++dot)
        strokes.emplace_back(dot * 7, -500, dot * 7 + 1, -501);
    const int reach = static_cast<int>(state.range(0));
    strokes.emplace_back(0, 0, reach, 0);
    const QByteArray file = asHpgl(strokes);
    for ([[maybe_unused]] auto round : state) {
        state.PauseTiming();
        malloc_trim(0);
        state.ResumeTiming();
        state.counters["pieces"] = static_cast<double>(importMarked(file));
    }
}

/// Long strokes at random across a square metre, as a damaged or hostile file may hold: each crosses most others.
void crossingStrokes(benchmark::State& state)
{
    std::mt19937 chance(1);
    std::uniform_int_distribution<int> place(0, 40'000);
    QByteArray file = "IN;SP1;PA;";
    while (file.size() < state.range(0))
        file += QString::asprintf("PU%d,%d;PD%d,%d;", place(chance), place(chance), place(chance), place(chance))
                    .toLatin1();
    for ([[maybe_unused]] auto round : state) {
        state.PauseTiming();
        malloc_trim(0);
        state.ResumeTiming();
        state.counters["pieces"] = static_cast<double>(importMarked(file));
    }
}

/// Tiny strokes, each apart from the others, as a fuzzed or damaged file may hold: every one is a record of its own.
void tinyStrokes(benchmark::State& state)
{
    std::mt19937 chance(1);
    std::uniform_int_distribution<int> reach(1, 20);
    QByteArray file = "IN;SP1;PA;";
    for (int stroke = 0; file.size() < state.range(0); ++stroke) {
        const int x = stroke % 400 * 60;
        const int y = stroke / 400 * 60;
        file += QString::asprintf("PU%d,%d;PD%d,%d;", x, y, x + reach(chance), y + reach(chance)).toLatin1();
    }
    for ([[maybe_unused]] auto round : state) {
        state.PauseTiming();
        malloc_trim(0);
        state.ResumeTiming();
        state.counters["pieces"] = static_cast<double>(importMarked(file));
    }
}

void sizes(benchmark::internal::Benchmark* run)
{
    run->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->MinTime(3);
}

BENCHMARK_CAPTURE(analyse, stdPlot, PlotFileContent::Kind::STD, Order::PieceByPiece, false)->Apply(sizes);
BENCHMARK_CAPTURE(analyse, touchingPieces, PlotFileContent::Kind::STD, Order::PieceByPiece, true)->Apply(sizes);
BENCHMARK_CAPTURE(analyse, shuffledHpgl, PlotFileContent::Kind::HPGL, Order::Shuffled, false)->Apply(sizes);
BENCHMARK(importMarker)->Name("markedHpgl")->Apply(sizes);
// 1 m and 1 km in plotter units of 0.1 mm.
BENCHMARK(farStroke)->Arg(10'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);
// 200 kB and 1 MB of them.
BENCHMARK(crossingStrokes)->Arg(200'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
// 100 kB and 1 MB of them.
BENCHMARK(tinyStrokes)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace OrvelSystem::Import

int main(int argc, char** argv)
{
    // The analysis reports its progress through the application.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const OrvelSystem::OrvelApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
