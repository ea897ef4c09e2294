/*
 * Builds curves from small runs of points and checks the quadratics that come out, then tests the
 * steps behind them: where a run is cut, how sections are bounded and how a control point is
 * graded for each size. The whole-run tests go through fit, and those on curved runs pass its
 * result to expectFaithfulChain. Several repeat the same run for every entry of kAllOptions, since
 * the options may cut and fit it differently.
 */
#include "TestRun.h"

#include "Source/CrbeCreateurs/CurveBuilding.h"
#include "Source/CrbeCreateurs/CurveConstruction.h"
#include "Source/CrbeCreateurs/CurveGrading.h"
#include "Source/CrbeCreateurs/LocalSections.h"
#include "Source/CrbeCreateurs/PathIntersections.h"
#include "Source/CrbeLissage/Distances.h"
#include "Source/Errors.h"

#include <map>
#include <numbers>
#include <random>

namespace OrvelSystem::Geometry {
namespace {

using std::numbers::pi;
using testing::ElementsAre;

constexpr FittingOptions kAllOptions[] = {kDxfFitting, kPlotFitting, kConverterFitting};

// The construction fills an empty list through a reference, and the run stays const, so one run
// can be fitted with several options in turn. A sizeCount of 1 leaves the control points without
// offsets.
FittedCurves fit(const TestRun& run, const FittingOptions& options, std::size_t sizeCount = 1)
{
    FittedCurves curves;
    Traiter_Points_Inflexion(run, curves, sizeCount, options);
    return curves;
}

/// Checks that no two curves overlap and that each follows its points. Returns the number of steps covered.
int expectFaithfulChain(const TestRun& run, const FittedCurves& curves)
{
    // Keyed by the index where a curve starts, so the check goes along the run whatever order the
    // curves were made in. A multimap keeps two curves with the same start, so both are compared
    // with reached.
    std::multimap<int, SampledCurve> ordered;
    for (const auto& curve : curves)
        ordered.emplace(AvoirIndex(run, curve->p1()->position()), SampledCurve(*curve));
    int reached = 0;
    int covered = 0;
    for (const auto& [first, curve] : ordered) {
        // Neighbouring curves may share a point, so equality passes. A gap only lowers the total:
        // curves over 0 to 4 and 6 to 9 cover 4 + 3 = 7 steps.
        EXPECT_GE(first, reached);
        EXPECT_TRUE(curve.control().isFinite());
        reached = AvoirIndex(run, curve.end());
        covered += reached - first;
        for (int i = first; i <= reached; ++i)
            EXPECT_LT(Distance_Vecteur_A_Courbe_Ideale(run.points[i], curve), 0.05);
    }
    return covered;
}

TEST(CurveConstruction, RecoversAQuadraticInEverySize)
{
    TestRun run(9, [](double t) { return Bezier_Quadratique(t, {0, 0}, {5, 2}, {10, 0}); });
    // Offsets proportional to the position make the graded curve a scaled copy, so the control at
    // (5, 2) must get 0.2 times itself, (1, 0.4).
    for (Point& point : run.points)
        point.sizeOffsets = {{}, 0.2 * point};

    const FittedCurves curves = fit(run, kDxfFitting, 2);
    ASSERT_EQ(curves.size(), 1U);
    EXPECT_THAT(curves[0]->control()->position(), isAt({5, 2}, 0.02));
    EXPECT_THAT(curves[0]->control()->offsets, ElementsAre(isAt({0, 0}, 0.005), isAt({1, 0.4}, 0.005)));
    EXPECT_THAT(curves[0]->p2()->offsets, ElementsAre(isAt({0, 0}), isAt({2, 0})));
    // This is the point of the curve at t = 1/3: x = 10/3 and y = 2 * 1/3 * 2/3 * 2 = 8/9.
    EXPECT_THAT(curves[0]->bezier()[3]->position(), isAt({10 / 3.0, 8 / 9.0}, 0.02));

    EXPECT_TRUE(fit(run, kDxfFitting, 1)[0]->control()->offsets.empty());
    EXPECT_THROW(fit(run, kDxfFitting, 3), std::out_of_range);
}

TEST(CurveConstruction, FollowsASineWave)
{
    for (const FittingOptions& options : kAllOptions) {
        const TestRun wave(41, [](double t) { return Point2D(40 * t, 5 * std::sin(2 * pi * t)); });
        // The wave has 40 steps, so at most five may be left without a curve.
        EXPECT_GE(expectFaithfulChain(wave, fit(wave, options)), 35);
    }
}

TEST(CurveConstruction, CurvesOfUnevenRunsNeverOverlap)
{
    std::mt19937 random(7);
    const auto share = [&] { return random() % 1000 / 1000.0; };
    for (int i = 0; i < 100; ++i) {
        Point2D at;
        double heading = 0;
        // The generator ignores its parameter and walks on from the last point, so at and heading
        // must start afresh for every run. Steps are 0.3 to 1.3 long and the heading never
        // decreases.
        const TestRun run(30, [&](double) { return at += Point2D(0.3 + share(), 0).rotated(heading += 6 * share()); });
        for (const FittingOptions& options : kAllOptions)
            EXPECT_GT(expectFaithfulChain(run, fit(run, options)), 0);
    }
}

TEST(CurveConstruction, AStraightRunNeverGetsASpikeBeyondItsEnds)
{
    // Away from the origin, rounding leaves the control point a hair off the middle of the chord.
    for (int count = 5; count < 35; ++count) {
        TestRun run(count, [&](double t) { return Point2D(94.2354 + 2.0838 * count * t, 80.2384); });
        for (Point& point : run.points)
            point.sizeOffsets = {{}, 0.04 * point};
        for (const FittingOptions& options : kAllOptions) {
            const FittedCurves curves = fit(run, options, 2);
            ASSERT_EQ(curves.size(), 1U) << count;
            // A control anywhere between the ends would draw the same straight line, so distances
            // to the curve cannot tell a misplaced one; its position has to be checked itself.
            EXPECT_THAT(curves[0]->control()->position(), isAt(chordMiddle(run), 1e-3)) << count;
            EXPECT_THAT(curves[0]->control()->offsets[1], isAt(0.04 * chordMiddle(run), 1e-3)) << count;
        }
    }
}

TEST(CurveConstruction, DegenerateRunsGiveFiniteCurvesOrNone)
{
    // The first three runs lead from one end to another and give one curve, even with doubled ends
    // or uneven spacing. The last three give none: all points coincide, the run returns to its
    // start, or it folds back to 0.5 from it.
    const struct {
        TestRun run;
        std::size_t curves;
    } cases[] = {
        {{{0, 0}, {4, 2}}, 1},
        {{{0, 0}, {0, 0}, {2, -1}, {4, 0}, {4, 0}}, 1},
        {{{0, 0}, {1, 0}, {2, 0}, {5, 0}, {6, 0}}, 1},
        {{{3, 3}, {3, 3}, {3, 3}}, 0},
        {{{0, 0}, {5, -1}, {0, 0}}, 0},
        {{{0, 0}, {5, 0}, {0.5, 0}}, 0},
    };
    // Taken by value because the loop writes offsets into the run while the table is const.
    for (auto [run, count] : cases) {
        for (Point& point : run.points)
            point.sizeOffsets = {{}, {1, 2}};
        for (const FittingOptions& options : kAllOptions) {
            const FittedCurves curves = fit(run, options, 2);
            ASSERT_EQ(curves.size(), count) << run.points.back();
            for (const auto& curve : curves)
                EXPECT_THAT(curve->control()->offsets, ElementsAre(isAt({0, 0}, 1e-4), isAt({1, 2}, 1e-4)));
        }
    }
    // Called directly, the fit raises on a run without length, whereas the whole construction
    // above just returns no curve.
    EXPECT_THROW(Faire_Fits(TestRun{{3, 3}, {3, 3}}, 0.01), AssertionError);
}

TEST(CurveGrading, PointsThatFallTogetherAreTreatedAsTheImporterAsks)
{
    // The middle point lands on the last one; all three land on one place; the size cannot be computed.
    TestRun run{{0, 0}, {2, 1}, {4, 0}};
    // The last point is given no offsets and stays at (4, 0). In size 0 the middle moves to (2 +
    // 2, 1 - 1) = (4, 0) as well; in size 1 the first point joins them there.
    run.points[0].sizeOffsets = {{}, {4, 0}, {2, 2}};
    run.points[1].sizeOffsets = {{2, -1}, {2, -1}, {1e308, 0}};
    const auto offsets = [&](RepeatsInSize repeats) {
        // Grading writes into the control point, so each policy gets a new curve.
        const auto curve = Construire_La_Courbe(run, {2, 2});
        Grader_Cette_Courbe(run, curve.get(), 0.01, 3, repeats);
        return curve->control()->offsets;
    };
    // In size 0 the offset (0, -2) brings the control from (2, 2) to (2, 0), the middle of the
    // chord. Size 2 gives (1, 1) under every policy, the mean of the end offsets (2, 2) and (0,
    // 0).
    EXPECT_THAT(offsets(RepeatsInSize::Dropped), ElementsAre(isAt({0, -2}), isAt({0, 0}), isAt({1, 1})));
    EXPECT_THAT(offsets(RepeatsInSize::Kept), ElementsAre(isAt({0, -2}), isAt({2, -2}), isAt({1, 1})));
    EXPECT_THAT(offsets(RepeatsInSize::ZeroOffset), ElementsAre(isAt({0, 0}), isAt({0, 0}), isAt({1, 1})));
    EXPECT_THROW(Grader_Cette_Courbe(run, nullptr, 0.01, 3, RepeatsInSize::Kept), AssertionError);
}

TEST(CurveBuilding, ACurveThatSwingsOutOfItsPointsIsNoticed)
{
    // These points lie on the quadratic with control (5, 4), which peaks at y = 2. Without the
    // point at the peak, the curve rises 0.72 above the highest point, well over the 0.1 allowed.
    EXPECT_TRUE(Courbe_Deborde_Rect(TestRun{{0, 0}, {2, 1.28}, {8, 1.28}, {10, 0}}, 0.1, false));
    EXPECT_FALSE(Courbe_Deborde_Rect(TestRun{{0, 0}, {2, 1.28}, {5, 2}, {8, 1.28}, {10, 0}}, 0.1, false));
}

TEST(RunAnalysis, EachImporterCutsAtItsOwnPlaces)
{
    // The turning changes after points 3, 4, 5 and 9; the chords at 9 are short; the spacing jumps at 11.
    InfoPoints infos(14);
    const double turns[] = {0, 5, 5, 5, -5, 5, -5, -5, -5, -5, 5, 5, 5, 0};
    for (int i = 1; i < 13; ++i) {
        infos[i].Angle_Virage = turns[i];
        infos[i].Distance_Precedent = infos[i].Distance_Suivant = i == 9 ? 1 : 2;
    }
    infos[11].Distance_Suivant = 51;
    infos[1].Courbure = infos[8].Courbure = 1;
    infos[7].Angle_Precedent = -10;
    infos[7].Angle_Suivant = 10;

    EXPECT_THAT(Contient_Points_Inflexion_test(infos, FirstCut::LongChordInflexions), ElementsAre(3));
    // The changes after 3, 5 and 9 appear here as the points that follow them, 4, 6 and 10, and 8
    // is a peak of Courbure. The next list names the point before each change instead.
    EXPECT_THAT(Contient_Points_Inflexion_test(infos, FirstCut::InflexionsAndPeaks), ElementsAre(4, 6, 8, 10));
    // Where the run starts or stops rising depends on how the file lies, so the converter does not cut there.
    EXPECT_THAT(Contient_Points_Inflexion_test(infos, FirstCut::InflexionsAndBreaks), ElementsAre(3, 4, 5, 9, 11));
    EXPECT_THAT(Contient_Points_Inflexion(infos), ElementsAre(3, 4, 5, 6, 7));
    EXPECT_THAT(peaksAndTurningChanges(infos), ElementsAre(1, 4, 6, 8, 10));
}

TEST(RunAnalysis, FindsWhereTheSpacingChanges)
{
    const auto [lows, highs] =
        Calculer_Ratios_Distances(Calculer_Valeurs(TestRun{{0, 0}, {4, 0}, {8, 0}, {9, 0}, {10, 0}, {13, 0}, {16, 0}}));
    // Spacing falls from 4 to 1 at point 2 and rises from 1 to 3 at point 4. The two ends, 0 and
    // 6, count among the lows.
    EXPECT_THAT(lows, ElementsAre(0, 2, 6));
    EXPECT_THAT(highs, ElementsAre(4));
    EXPECT_EQ(Trouver_Indice_Inf({2, 7, 4}, 5), 2);
    EXPECT_EQ(Trouver_Indice_Sup({2, 7, 4}, 3), 7);
}

TEST(Sections, FillWhatIsLeftAndRefuseOverlaps)
{
    const TestRun run(10, [](double t) { return Point2D(t, 1); });
    Sections sections;
    // Zeros mark points still free. Each stretch of them is widened to the taken points beside it,
    // giving 0 to 2, 4 to 7 and 7 to 9, with 7 shared by two sections.
    EXPECT_THAT(Traiter_Sections_Restantes(run, {0, 0, 1, 1, 1, 0, 0, 1, 0, 0}, sections),
                ElementsAre(0, 2, 4, 7, 7, 9));
    EXPECT_FALSE(Ajouter_Sous_Section(run, 2, 3, sections, true));
    // From 2 to 5 runs into the section 4 to 7, and from 3 to 8 contains it. From 2 to 4 just
    // fills the gap and may share both its ends.
    EXPECT_FALSE(Ajouter_Sous_Section(run, 2, 5, sections, true));
    EXPECT_FALSE(Ajouter_Sous_Section(run, 3, 8, sections, true));
    EXPECT_TRUE(Ajouter_Sous_Section(run, 2, 4, sections, true));
    EXPECT_EQ(run.boundsOf(sections.back()), std::pair(2, 4));
}

TEST(PathIntersections, DivideARunWhereItCrossesItsCurve)
{
    // With its control on the axis the curve is the straight line y = 0, which the wave crosses
    // near x = 6.1, 12.2 and 18.3. The last crossing, less than a step from the end, adds no cut.
    TestRun wave(20, [](double t) { return Point2D(19 * t, std::sin(pi * 19 * t / 6.1)); });
    wave.points.back().y = 0;
    EXPECT_THAT(Collecter_Intersections(wave, {9.5, 0}), ElementsAre(0, 6, 13, 19));
    // This run stays on one side of its curve and is still divided, at its middle point. The
    // four-point run below does cross, yet gives an empty list without even its ends.
    EXPECT_THAT(Collecter_Intersections(TestRun{{0, 0}, {1, 2}, {2, 3}, {3, 2}, {4, 0}}, {2, 0}), ElementsAre(0, 2, 4));
    EXPECT_THAT(Collecter_Intersections(TestRun{{0, 0}, {1, 2}, {3, -2}, {4, 0}}, {2, 0}), ElementsAre());
}

} // namespace
} // namespace OrvelSystem::Geometry
