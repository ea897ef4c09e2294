#include "TestRun.h"

#include "Source/CrbeLissage/Distances.h"
#include "Source/CrbeLissage/Lissage.h"
#include "Source/CrbeLissage/Parameters.h"
#include "Source/CrbeLissage/RunFollowing.h"
#include "Source/Errors.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

namespace OrvelSystem::Geometry {
namespace {

Point2D arch(double t)
{
    return Bezier_Quadratique(t, {0, 0}, {5, 2}, {10, 0});
}

TEST(CurveDistance, AgreesWithADenseSearch)
{
    std::mt19937 random(1);
    const auto anywhere = [&] { return Point2D(random() % 2000 / 100.0, random() % 2000 / 100.0); };
    for (int i = 0; i < 200; ++i) {
        const SampledCurve curve(anywhere(), anywhere(), anywhere());
        const Point2D p = anywhere();
        const TestRun dense(
            1000, [&](double t) { return Bezier_Quadratique(t, curve.start(), curve.control(), curve.end()); });
        EXPECT_NEAR(Distance_Vecteur_A_Courbe_Ideale(p, curve), Distance_Vecteur_A_Liste_Segments_Implicites(p, dense),
                    1e-4);
    }
    EXPECT_NEAR(Distance_Vecteur_A_Courbe_Ideale({1, 0}, {{0, 0}, {1, 2}, {2, 0}}), std::sqrt(3) / 2, 1e-12);
    EXPECT_DOUBLE_EQ(Distance_Vecteur_A_Courbe_Ideale({5, 3}, {{0, 0}, {8, 0}, {0, 0}}), std::sqrt(10));
    for (double hair = 1e-14; hair < 1e-3; hair *= 10) {
        const SampledCurve allButStraight({0, 0}, {30 + hair, hair}, {60, 0});
        EXPECT_NEAR(Distance_Vecteur_A_Courbe_Ideale({17, 0}, allButStraight), 0, 1e-6 + hair) << hair;
    }
}

TEST(CurveDistance, CubeRootIsTheLibrarysToTheBit)
{
    // Every distance to a bent curve goes through it, and a fit judged on another last bit may end elsewhere.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> moderate(-1e4, 1e4);
    std::vector<double> values{0.0,
                               -0.0,
                               1.0,
                               -8.0,
                               27.0,
                               0.125,
                               1e-310,
                               -4.9e-324,
                               1e308,
                               -1.7976931348623157e308,
                               std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::min(),
                               std::nextafter(1.0, 2.0)};
    for (int i = 0; i < 100'000; ++i) {
        values.push_back(moderate(random));
        values.push_back(std::bit_cast<double>(random()));
    }
    for (const double x : values) {
        if (std::isnan(x))
            continue;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(cubeRoot(x)), std::bit_cast<std::uint64_t>(std::cbrt(x))) << x;
    }
    EXPECT_TRUE(std::isnan(cubeRoot(std::numeric_limits<double>::quiet_NaN())));
}

TEST(CurveDistance, EachFitTypeHasItsOwnMeasure)
{
    // The samples lie at x = 0, 1, ... 9, and the run is two above them from x = 0 to 9.
    const SampledCurve straight({0, 0}, {4.5, 0}, {9, 0});
    const TestRun run{{0, 2}, {3, 2}, {6, 2}, {9, 2}, {9, 3}, {0, 3}};
    const auto error = [&](int type, double bound = 0) {
        return Lissage::Calcule_Distance_Effective_Entre_Courbe_Et_Liste(run, straight, bound, false,
                                                                         e_Type_Fit_Courbe(type));
    };
    for (const auto& [type, expected] : {std::pair{1, 3.0}, {2, 2}, {3, 3}, {4, 21 / 6.0}, {5, 3.6}, {6, 3.6}})
        EXPECT_NEAR(error(type), expected, 1e-9) << type;
    EXPECT_NEAR(error(4, 5), 8 / 6.0, 1e-9) << "stops at the second point";
    EXPECT_THROW(error(0), AssertionError);
    EXPECT_THROW(error(7), AssertionError);
    EXPECT_EQ(Trouver_Segment_Le_Plus_Proche(straight, straight.samples()[4]), 4);
    EXPECT_TRUE(Inclusivement_Entre({0, 0}, {9, 0}, {9, 0}));
    EXPECT_FALSE(Inclusivement_Entre({0, 0}, {4, 0.001}, {9, 0}));
}

TEST(ControlPoint, EveryMethodFindsTheControlOfAnArch)
{
    const TestRun run(9, arch);
    for (const auto method : {Methode_Sommet_Quadratique, Methode_Sommet_Bezier, Methode_Moindres_Carres}) {
        const ControlEstimate estimate = Approximer_Pt_Controle(run, run.length(), 0, method);
        EXPECT_THAT(estimate.control, isAt({5, 2}, method == Methode_Moindres_Carres ? 0.02 : 1e-5));
        EXPECT_LT(estimate.error, 1e-4);
        // Left unmeasured, the estimate is the same point.
        EXPECT_THAT(unmeasuredEstimate(run, run.length(), 0, method).control, isAt(estimate.control, 0));
    }
    EXPECT_THROW(Approximer_Pt_Controle(run, 1, 0, e_Type_Methode(5)), AssertionError);
    EXPECT_THROW(Approximer_Pt_Controle(TestRun{{1, 1}}, 1, 0, Methode_Meilleure), AssertionError);
}

TEST(ControlPoint, TheBestIsTheFlattestThatFitsOrElseTheClosest)
{
    const TestRun run{{0, 0}, {1, 1.2}, {2.5, 2}, {6, 1.9}, {8, 1.2}, {10, 0}};
    std::vector<ControlEstimate> all;
    for (const auto method : {Methode_Sommet_Quadratique, Methode_Sommet_Bezier, Methode_Moindres_Carres})
        all.push_back(Approximer_Pt_Controle(run, run.length(), 0, method));
    const auto closest = std::ranges::min(all, {}, &ControlEstimate::error);
    const auto flattest = std::ranges::min(all, {}, [](const auto& one) { return Distance(one.control, {5, 0}); });
    ASSERT_NE(closest.method, flattest.method);

    const ControlEstimate strict = Approximer_Pt_Controle(run, run.length(), 1e-9, Methode_Meilleure);
    EXPECT_EQ(strict.method, closest.method);
    EXPECT_EQ(strict.error, closest.error);
    EXPECT_EQ(Approximer_Pt_Controle(run, run.length(), 10, Methode_Meilleure).method, flattest.method);
}

TEST(ControlPoint, DivisionsByZeroFallBackOnAPointOfTheRun)
{
    for (const TestRun& run : {TestRun{{0, 0}, {4, 2}}, TestRun{{0, 0}, {0, 0}, {4, 2}}}) {
        EXPECT_THAT(Approximer_Pt_Controle(run, run.length(), 0, Methode_Moindres_Carres).control, isAt({2, 1}));
        EXPECT_NE(Approximer_Pt_Controle(run, run.length(), 1, Methode_Meilleure).method, Methode_Moindres_Carres);
        EXPECT_THAT(Lissage::bestOfBoth(run, {run.length(), 0.01}).control, isAt({2, 1}));
    }
    EXPECT_THAT(Maximum_Fct_Quadratique({-1, 0}, {1, 3}, {2, 0}), isAt({1, 3}));
    ApexSearch search;
    Calculer_Sommet_Selon_Bezier({0, 1}, {0.25, 2}, {1, 3}, search);
    EXPECT_THAT(search.apex, isAt({0.25, 2}));
    EXPECT_DOUBLE_EQ(Initialiser_t({1, 1}, {1, 1}, {5, 5}, 3), 3 / 9.0);
}

TEST(ControlPoint, IsHeldBackOnANearlyStraightRun)
{
    TestRun run{{0, 0}, {9, 0.1}, {10, 0}};
    run.points[1].t = 0.1;
    run.points[2].t = 1;
    EXPECT_GT(leastSquaresControl(run)->x, 16);
    EXPECT_EQ(Calculer_Point_Controle(run).x, 5);
}

TEST(CurveParameters, ComeFromTheCurveAndAreRefined)
{
    TestRun run(10, arch);
    Initialiser_t_Selon_Courbe({{0, 0}, {5, 2}, {10, 0}}, run);
    for (int k = 0; k < 10; ++k)
        EXPECT_NEAR(run.points[k].t, k / 9.0, 1e-7);

    run.points[3].t += 0.02;
    Reevaluer_Ui(run, {5, 2});
    EXPECT_NEAR(run.points[3].t, 3 / 9.0, 1e-3);

    // A control point on the start leaves the curve without a direction there.
    TestRun stalled{{0, 0}, {2, 1}, {4, 0}};
    Reevaluer_Ui(stalled, {0, 0});
    EXPECT_EQ(stalled.points[0].t, 0);
}

TEST(RunFollowing, ACurveKeepsBetweenItsPointsAndWithinItsEnds)
{
    // Four sparse points of an arch: where the run turns, a smooth curve may rise well above the chord between them.
    EXPECT_TRUE(keepsToRun(TestRun{{0, 0}, {1, 1.8}, {9, 1.8}, {10, 0}}, {5, 10}, {.line = 0.01}));

    // Four points in line: the curve misses them by 0.14 mm, well within a fit of 0.1 mm on the average, and yet it
    // stands 3.5 mm off the straight stretch between them.
    const TestRun straight{{0, 0}, {0.1, 0}, {9.9, 0}, {10, 0}};
    const SampledCurve arched({0, 0}, {5, 0.7}, {10, 0});
    EXPECT_LT(Lissage::Calcule_Distance_Effective_Entre_Courbe_Et_Liste(straight, arched, 0, true,
                                                                        Fit_Moyenne_Carres_Points_Courbe),
              0.01 * 0.01);
    EXPECT_FALSE(keepsToRun(straight, arched.control(), {.line = 0.01}));
    EXPECT_TRUE(keepsToRun(straight, {5, 0}, {.line = 0.01}));

    // A control point in line but beyond an end: the curve runs on past that end and back.
    EXPECT_NEAR(runOut({0, 0}, {10.5, 0}, {10, 0}), 0.25 / 11, 1e-12);
    EXPECT_NEAR(runOut({0, 0}, {-0.5, 0}, {10, 0}), 0.25 / 11, 1e-12);
    EXPECT_EQ(runOut({0, 0}, {5, 3}, {10, 0}), 0.0);
    const TestRun line{{0, 0}, {5, 0}, {10, 0}};
    EXPECT_FALSE(keepsToRun(line, {10.5, 0}, {.line = 0.01}));
    EXPECT_TRUE(keepsToRun(line, {10.2, 0}, {.line = 0.01})) << "0.04 mm past the end";
}

TEST(RunFollowing, AStraightStepFollowsTheCurveThatItsPointsShow)
{
    // Eleven points of a half circle: the step's curve leaves and meets its ends along the circle, so it keeps within
    // 0.01 mm of the circle where the chord lies 1.2 mm inside it.
    using std::numbers::pi;
    const TestRun arc(11, [](double t) { return Point(10 * std::cos(pi * t), 10 * std::sin(pi * t)); });
    for (const std::size_t step : {0U, 4U, 9U}) {
        const std::optional<Point2D> control = smoothStepControl(arc, step);
        ASSERT_TRUE(control) << step;
        const Point2D start = arc.points[step];
        const Point2D end = arc.points[step + 1];
        for (double t = 0; t <= 1; t += 0.125)
            EXPECT_NEAR(Bezier_Quadratique(t, start, *control, end).distance({0, 0}), 10, 1e-3) << step;
        EXPECT_NEAR(stepSagitta(arc, step), 0.5 * Distance(midpoint(start, end), *control), 1e-12);
    }

    // The run turns one way before the step and the other way after it: no quadratic follows that across the step.
    EXPECT_FALSE(smoothStepControl(TestRun{{0, 0}, {1, 0.2}, {2, 0.2}, {3, 0.4}}, 1));
    EXPECT_TRUE(smoothStepControl(TestRun{{0, 0}, {1, 0.2}, {2, 0.2}, {3, 0}}, 1));
    EXPECT_FALSE(smoothStepControl(TestRun{{0, 0}, {5, 0}, {10, 0}}, 0));
    // A step six times as long as the one before it, on a circle of radius 40: its neighbours turn the same way, so it
    // bows as they show, towards the 2.2 mm of the circle, where the chord leaves it straight. Where the run goes on
    // straight past its end instead, it bows by almost nothing.
    const auto onCircle = [](double degrees) {
        return Point(40 * std::cos(degrees * std::numbers::pi / 180), 40 * std::sin(degrees * std::numbers::pi / 180));
    };
    const TestRun longStep{onCircle(0), onCircle(2), onCircle(14), onCircle(19)};
    const double circleBow = 40 * (1 - std::cos(6 * std::numbers::pi / 180));
    EXPECT_TRUE(smoothStepControl(longStep, 1));
    EXPECT_GT(stepSagitta(longStep, 1), 0.5 * circleBow);
    EXPECT_LT(stepSagitta(longStep, 1), circleBow);
    const Point2D straightOn = onCircle(14) + 0.4 * (onCircle(14) - onCircle(2));
    EXPECT_LT(stepSagitta(TestRun{onCircle(0), onCircle(2), onCircle(14), Point(straightOn)}, 1), 0.02);
    // A corner, and a run that folds back on itself.
    EXPECT_FALSE(smoothStepControl(TestRun{{0, 0}, {1, 0.05}, {2, 0.15}, {1.9, 1.15}}, 1));
    EXPECT_FALSE(smoothStepControl(TestRun{{0, 0}, {5, -1}, {0, 0}}, 0));
}

TEST(Fits, SharingOneSolveGivesWhatTheTwoFitsGive)
{
    for (const double staleParameter : {0.0, 0.4, 1.0}) {
        TestRun run(12, [](double t) { return Point2D(10 * t, std::sin(2.5 * t * t)); });
        run.points.front().t = staleParameter;
        const TestRun copy = run;
        const FitRequest request{run.length(), 0.01};
        const Fit explored = Lissage::Fit_Courbe_Exploration(copy, request);
        const Fit byParameter = Lissage::Fit_Courbe_Selon_t(copy, request);

        const Fit best = Lissage::bestOfBoth(run, request);
        EXPECT_EQ(best.error, std::min(explored.error, byParameter.error));
        EXPECT_EQ(best.selonT, byParameter.error < explored.error);
        EXPECT_EQ(run.points[5].t, copy.points[5].t);
    }
    EXPECT_THROW(Lissage::Fit_Courbe_Selon_t(TestRun{{1, 1}, {1, 1}}, {0, 0.01}), AssertionError);
}

} // namespace
} // namespace OrvelSystem::Geometry
