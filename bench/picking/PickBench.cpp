// A pick with its snap runs at every move of the mouse, and must cost about the same however large the pattern is.
#include "garmentry/geometry/Chain.h"
#include "garmentry/scene/PatternScene.h"

#include <QApplication>

#include <benchmark/benchmark.h>

using namespace OrvelSystem;

namespace {

constexpr int kEdges = 60;
constexpr double kRadius = 25.0;
constexpr int kPiecesInARow = 32;

// Piece 33 lies at (75, 75): the centres are three radii apart, which leaves a gap of 25 between
// discs of radius 25.
Point2D centreOf(int piece)
{
    const auto [row, column] = std::div(piece, kPiecesInARow);
    return Point2D(column, row) * (3 * kRadius);
}

std::shared_ptr<Piece> gradedDisc(Point2D centre)
{
    PieceContents contents;
    contents.nest = GradingNest::standard();
    Path outline{Path::Role::Outline, true};
    for (int i = 0; i < kEdges; ++i) {
        const Point2D out = Point2D::xAxis().rotated(360.0 * i / kEdges);
        // The control point sits 3 degrees past its vertex, halfway to the next one, which follows
        // after 6.
        outline.vertices.push_back(
            {.position = centre + out * kRadius, .control = centre + out.rotated(180.0 / kEdges) * kRadius});
        // Five offsets along the radius, the middle one zero, so the graded discs have radii from
        // 23 to 27.
        contents.setOffsets(outline.vertices.back().id, {out * -2, -out, {}, out, out * 2});
    }
    contents.base.paths.push_back(outline);
    return std::make_shared<Piece>(contents);
}

void pickAndSnap(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    const PatternScene scene;
    for (int i = 0; i < count; ++i)
        scene.document()->addPiece(gradedDisc(centreOf(i)));

    int step = 0;
    for ([[maybe_unused]] const auto iteration : state) {
        // 37 and 3600 share no factor, so all 3600 steps come up before one repeats. The first,
        // 37, picks on piece 7 when there are 10, at 37 degrees on its circle.
        step = (step + 37) % 3600;
        const Point2D position = centreOf(step % count) + Point2D(kRadius, 0).rotated(step);
        benchmark::DoNotOptimize(scene.pick(position, 0.2)->snap(Snap::kAll, {}));
    }
}
BENCHMARK(pickAndSnap)->Arg(10)->Arg(1000);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
