/*
 * Times Traiter_Points_Inflexion on one sine-shaped run of points, built before the timed loop.
 * The cases at the end pair each of three fitting options with 100 or 10,000 points and 1 or 10
 * sizes.
 */
#include "Source/CrbeCreateurs/CurveConstruction.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace OrvelSystem;
using namespace OrvelSystem::Geometry;

namespace {

/// A scalloped hem of so many points, twenty to a scallop, fitted and graded in so many sizes.
void fitScallopedHem(benchmark::State& state, const FittingOptions& options)
{
    std::vector<Point> points(state.range(0));
    const std::size_t sizeCount = state.range(1);
    // Holds pointers into points, which therefore must not grow from here on.
    std::vector<Point*> run;
    for (Point& point : points) {
        const double x = 1.2 * static_cast<double>(run.size());
        // A scallop is half a sine wave: 7.6 times pi is about 23.9, which at 1.2 apart takes 20
        // points.
        point.moveTo({x, 4.0 * std::sin(x / 7.6)});
        for (std::size_t size = 0; size < sizeCount; ++size)
            point.sizeOffsets.push_back(0.02 * static_cast<double>(size) * point);
        run.push_back(&point);
    }

    FittedCurves curves;
    for (auto _ : state)
        Traiter_Points_Inflexion(run, curves, sizeCount, options);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["curves"] = static_cast<double>(curves.size());
}

void pointsAndSizes(benchmark::internal::Benchmark* cases)
{
    cases->ArgsProduct({{100, 10000}, {1, 10}})->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK_CAPTURE(fitScallopedHem, dxf, kDxfFitting)->Apply(pointsAndSizes);
BENCHMARK_CAPTURE(fitScallopedHem, plot, kPlotFitting)->Apply(pointsAndSizes);
BENCHMARK_CAPTURE(fitScallopedHem, converter, kConverterFitting)->Apply(pointsAndSizes);

BENCHMARK_MAIN();
