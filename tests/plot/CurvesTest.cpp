/*
 * Checks the curve and rectangle classes that the plot analysis builds on. Curves are addressed by
 * length, by a parameter from 0 to 1 along that length, or by vertex index, and the tests use
 * shapes whose lengths are easy to add up by hand. Sub-curves, glued curves, images and composites
 * refer to curves given by pointer or value and answer through them. The rectangle index is
 * compared with a plain search over random data instead of with fixed answers.
 */
#include "CourbePolyg2D/CourbePolyg2DComposee.h"
#include "CourbePolyg2D/IterCourbePolyg.h"
#include "PlotAnalyse/RectangleIndex.h"
#include "PlotFiles.h"

#include <gmock/gmock.h>

#include <numbers>
#include <random>

namespace OrvelSystem::Import {
namespace {

using std::numbers::pi;

// The second argument is true for an open curve and false for a closed one, which is easily
// misread at a call; these two helpers give it a name.
CourbePolyg open(t_Tableau<Point> points)
{
    return {std::move(points), true};
}

CourbePolyg closed(t_Tableau<Point> points)
{
    return {std::move(points), false};
}

// Open, the triangle is 3 + 4 = 7 long; closed, the side back to the start adds 5 and makes 12.
// The square is listed clockwise.
const t_Tableau<Point> kTriangle{{0, 0}, {3, 0}, {3, 4}};
const t_Tableau<Point> kSquare{{0, 0}, {0, 1}, {1, 1}, {1, 0}};

TEST(FileRectangle, StartsOutHoldingNothingAndCountsItsEdgesIn)
{
    FileRectangle bounds;
    EXPECT_FALSE(bounds.Inclut_Point({0, 0}));
    bounds.Englobe(Point(5, 6));
    // Taking in a rectangle that holds nothing must leave the bounds as they are.
    bounds.Englobe(FileRectangle());
    bounds.Englobe(Point(7, 2));
    EXPECT_EQ(bounds, Rectangle(5, 7, 2, 6));
    EXPECT_TRUE(bounds.Inclut_Point({7, 6}));
    EXPECT_TRUE(bounds.Est_Inclus(bounds));
    EXPECT_TRUE(bounds.Intersection_Non_Vide({7, 9, 6, 9}));
    EXPECT_FALSE(bounds.Est_Vide());
    // Being empty means having no area. A rectangle of one point is empty, although it does hold
    // that point.
    EXPECT_TRUE(FileRectangle(Point()).Est_Vide());
}

/// Rectangles arrive in runs long and short between searches, some leave, and every answer is what a search through
/// the list in order would give. Edges on a coarse grid make rectangles touch and hold one another exactly; a few
/// rectangles span nearly every number or lie that far out.
TEST(RectangleIndex, AnswersAsASearchThroughTheListWould)
{
    for (const unsigned seed : {1U, 2U, 3U, 4U, 5U}) {
        SCOPED_TRACE(seed);
        std::mt19937 chance(seed);
        const auto edge = [&] { return static_cast<double>(std::uniform_int_distribution(0, 40)(chance)); };
        const auto rectangle = [&] {
            switch (chance() % 40) {
            case 0:
                return FileRectangle(-1e300, 1e300, -1e300, 1e300);
            case 1:
                return FileRectangle(Point(1e300, edge()));
            default:
                const double left = edge(), bottom = edge();
                return FileRectangle(left, left + edge() / 4, bottom, bottom + edge() / 4);
            }
        };
        RectangleIndex index;
        std::vector<FileRectangle> added;
        // A rank is the position in the order of adding. Rectangles that hold nothing take up a
        // rank too but are never found, so they are marked absent here and the numbering stays in
        // step with the index.
        std::vector<bool> present;
        const auto expected = [&](auto accepts) {
            std::vector<int> ranks;
            for (int rank = 0; rank < static_cast<int>(added.size()); ++rank) {
                if (present[rank] && accepts(added[rank]))
                    ranks.push_back(rank);
            }
            return ranks;
        };
        for (int step = 0; step < 600; ++step) {
            // Up to 300 rectangles arrive at every fiftieth step and at most 4 at the others, so
            // searches meet the index after large and small additions.
            for (int run = std::uniform_int_distribution(0, step % 50 == 0 ? 300 : 4)(chance); run > 0; --run) {
                added.push_back(chance() % 20 == 0 ? FileRectangle() : rectangle());
                present.push_back(!added.back().holdsNothing());
                index.add(added.back());
            }
            if (chance() % 3 == 0 && !added.empty()) {
                const int rank = static_cast<int>(chance() % added.size());
                // A rank is removed at most once, and not if it never held anything.
                if (present[rank]) {
                    index.remove(rank);
                    present[rank] = false;
                }
            }
            const FileRectangle area = rectangle();
            ASSERT_EQ(index.holding(area), expected([&](const auto& outer) { return area.Est_Inclus(outer); }));
            ASSERT_EQ(index.within(area), expected([&](const auto& inner) { return inner.Est_Inclus(area); }));
            ASSERT_EQ(index.overlapping(area),
                      expected([&](const auto& other) { return other.Intersection_Non_Vide(area); }));
        }
    }
}

TEST(PolygonalCurve, IsEvaluatedByLength)
{
    // A length of 5 uses up the base of 3 and goes 2 up the side. Running over the end by 0.000009
    // is put down to rounding and gives the end point; 0.00002 is refused.
    CourbePolyg curve = open(kTriangle);
    EXPECT_EQ(print(curve.L(5)), "3,2");
    EXPECT_EQ(print(curve.U(0.5)), "3,0.5");
    EXPECT_EQ(print(curve.L(7.000009)), "3,4");
    EXPECT_THROW(curve.L(7.00002), AssertionError);

    curve.Ferme();
    EXPECT_EQ(print(curve.L(11)), "0.6,0.8");
    EXPECT_EQ(print(curve.L(12)), "0,0") << "a closed curve ends where it starts";
}

TEST(PolygonalCurve, LocatesPointsAtItsVerticesOnly)
{
    const CourbePolyg curve = open(kTriangle);
    EXPECT_DOUBLE_EQ(curve.Param_Unif_Point({3, 0}, 1e-3), 3.0 / 7);
    EXPECT_EQ(curve.Indice_Point({3, 0}, 1e-3), 0);
    EXPECT_EQ(curve.Param_Unif_Point({3, 2}, 1e-3), kNoParameter);

    // The last point lies 0.000005 from the first, so both ends match within the tolerance, as
    // parameters 0 and 1.
    const CourbePolyg nearlyClosed = open({{0, 0}, {3, 0}, {3, 4}, {3e-6, 4e-6}});
    EXPECT_EQ(nearlyClosed.Liste_Param_Unif({0, 0}, 1e-5), (t_NIntListe<double>{0, 1})) << "never beyond 1";

    Point point(5, 1);
    EXPECT_DOUBLE_EQ(curve.dist(point), 2);
    curve.Projeter_Sur_Segment_Le_Plus_Proche(point);
    EXPECT_EQ(print(point), "3,1");
}

TEST(PolygonalCurve, GivesTangentsAndAngles)
{
    using enum CourbePolyg::e_Avec_Ou_Sans_Signe;
    const CourbePolyg curve = open(kTriangle);
    EXPECT_EQ(print(curve.Vect_Tangent(0)), "1,0");
    // At a corner the tangent halves the turn: directions 1,0 and 0,1 give 0.707107 for both
    // parts.
    EXPECT_EQ(print(curve.Vect_Tangent(3.0 / 7)), "0.707107,0.707107");
    EXPECT_EQ(print(curve.Vect_Tangent(0.9)), "0,1");
    EXPECT_DOUBLE_EQ(curve.Angle_Point(1, Avec_Signe), pi / 2);
    // The end of an open curve has no angle, which is reported as a huge number.
    EXPECT_GT(curve.Angle_Point(0, Sans_Signe), 1e308);
    EXPECT_NEAR(closed(kTriangle).Angle_Point(0, Sans_Signe), std::atan2(4, 3), 1e-12);
    EXPECT_FALSE(closed(kSquare).Angle_Concave(3));
}

TEST(PolygonalCurve, MeasuresAfreshAfterEveryEdit)
{
    CourbePolyg curve = open(kTriangle);
    EXPECT_EQ(curve.Get_Rect_Englobant(), Rectangle(0, 3, 0, 4));
    curve += Point(1, 1);
    EXPECT_EQ(curve.Get_Rect_Englobant(), Rectangle(1, 4, 1, 5));
    EXPECT_EQ(curve.Longueur_Debut_A(1), 3);
    curve.Inverse();
    EXPECT_EQ(curve.Longueur_Debut_A(1), 4);
    // Writing through the subscript must also discard the stored measurements. The sides are now 1
    // and 3 long, hence the 4.
    curve[0].y = 2;
    EXPECT_EQ(curve.Longueur(), 4);

    CourbePolyg tail({1, 1}, {1, 0});
    EXPECT_EQ(print((curve + tail).points()), "4,2 4,1 1,1 1,0");
    EXPECT_THROW(curve + closed(kSquare), AssertionError);
    // Concat empties the curve it takes from and leaves 5 points, whereas the sum above has the
    // shared point once and comes to 4.
    curve.Concat(tail);
    EXPECT_EQ(curve.Nb_Points(), 5);
    EXPECT_EQ(curve.Longueur(), 5);
    EXPECT_EQ(tail.Longueur(), 0);
}

TEST(PolygonalCurve, KnowsItsInside)
{
    const CourbePolyg square = closed(kSquare);
    EXPECT_TRUE(square.Est_Sens_Horaire());
    EXPECT_FALSE(closed(kTriangle).Est_Sens_Horaire());
    EXPECT_THROW(open(kSquare).Polyg_Contient_Point({0, 0}), AssertionError);

    // Points on the boundary fall on one side or the other: the middle of the bottom counts as
    // inside, the middle of the top does not. Do not rely on the answer there.
    const std::pair<Point, bool> cases[] = {
        {{0.5, 0.5}, true}, {{2, 0.5}, false}, {{0, 0}, false}, {{0.5, 0}, true}, {{0.5, 1}, false}};
    for (const auto& [point, inside] : cases)
        EXPECT_EQ(square.Polyg_Contient_Point(point), inside) << print(point);

    const CourbePolyg diagonal({0, 0}, {0.5, 0.5});
    EXPECT_TRUE(square.Polyg_Contient_Polyg(&diagonal));
    EXPECT_FALSE(closed(kTriangle).Polyg_Contient_Polyg(&square));
    EXPECT_NEAR(square.Longueur_Interieure({{-1, 0.5}, {2, 0.5}}), 1, 1e-6);
    EXPECT_EQ(square.Longueur_Interieure({{2, 0.5}, {3, 0.5}}), 0);
}

TEST(PolygonalCurve, MeetsSegmentsLinesAndCurves)
{
    const CourbePolyg square = closed(kSquare);
    const Segment inner({0.25, 0.5}, {0.75, 0.5});
    const Segment diagonal({-1, -1}, {2, 2});
    Point first;
    Point second;
    EXPECT_FALSE(square.Intersecte_Segment(inner, first));
    // The last two arguments limit the search to the sides between vertices 1 and 3, so the right
    // side is hit and the left one, also on the line, is not.
    ASSERT_TRUE(square.Intersecte_Droite(inner, first, 1, 3));
    EXPECT_EQ(print(first), "1,0.5");
    EXPECT_EQ(square.Avoir_Nb_Intersections_Droite(inner, &first, &second), 2) << "the line runs both ways";
    EXPECT_EQ(square.Avoir_Nb_Intersections_Segment(diagonal, &first, &second), 2) << "a corner counts once";
    EXPECT_FALSE(square.Intersecte_Segment_Excluant_Extremites(diagonal, first));
    EXPECT_EQ(square.Avoir_Nb_Intersections_Polyg(open({{-1, 0.5}, {0.5, 0.5}, {0.5, 2}}), first, second), 2);
    EXPECT_EQ(print(second), "0.5,1");
}

TEST(PolygonalCurve, AClosedOneEqualsItselfFromAnyStartButNotReversed)
{
    const t_Tableau<Point> rotated{{1, 1}, {1, 0}, {0, 0}, {0, 1}};
    EXPECT_TRUE(closed(kSquare) == closed(rotated));
    EXPECT_FALSE(open(kSquare) == open(rotated));
    EXPECT_FALSE(open(kSquare) == closed(kSquare));
    EXPECT_FALSE(closed(kSquare) == closed({kSquare.rbegin(), kSquare.rend()}));
}

TEST(SubCurve, RunsEitherWayAndOverTheEnd)
{
    using enum e_Orientation;
    const CourbePolyg square = closed(kSquare);
    // From vertex 3 to vertex 1 forwards the way leads over the end of the list: 3, 0, 1. The
    // backwards one takes the same vertices in reverse.
    const DescrSousCourbe forwards(&square, 3, 1, Avant);
    const DescrSousCourbe backwards(&square, 1, 3, Arriere);
    EXPECT_EQ(print(forwards.Courbe_Physique().points()), "1,0 0,0 0,1");
    EXPECT_EQ(print(backwards.Courbe_Physique().points()), "0,1 0,0 1,0");
    EXPECT_TRUE(DescrSousCourbe(&square, DescrSousCourbe::kWholeCurve, 0, Avant).Courbe_Physique() == square);
    EXPECT_EQ(DescrSousCourbe(&square, 2, 2, Avant).Nb_Points(), 0);

    EXPECT_TRUE(forwards.Est_Element(0));
    EXPECT_FALSE(backwards.Est_Element(2));
    EXPECT_TRUE(forwards.Precede(3, 0));
    EXPECT_FALSE(forwards.Precede(1, 3));
    EXPECT_TRUE(backwards.Precede(0, 3));
    EXPECT_TRUE(backwards.Precede(0, DescrSousCourbe::kNoVertex));

    IterSegmentsCourbePolyg walk(&square);
    // The segments come in the order of the backwards walk, but each keeps the direction of the
    // square itself. The first is therefore 0,0 to 0,1 and the second 1,0 to 0,0, and their starts
    // are what is printed.
    walk.Debut(backwards);
    std::vector<Point> starts;
    for (Segment segment; walk.Segment_Suivant(segment);)
        starts.push_back(segment.A);
    EXPECT_EQ(print(starts), "0,0 1,0");
}

TEST(PlotPath, GivesItsStretches)
{
    // The path is 20 long with its corner at 0.5, so 0.25 is the point 5,0 and 0.75 the point
    // 10,5. Giving the larger parameter first runs the stretch backwards.
    const PlotPath path({{0, 0}, {10, 0}, {10, 10}});
    EXPECT_EQ(print(path.Sous_Courbe(0.25, 0.75).points()), "5,0 10,0 10,5");
    EXPECT_EQ(print(path.Sous_Courbe(1, 0).points()), "10,10 10,0 0,0");
    EXPECT_EQ(path.Rect_Englobant(0.25, 0.75), Rectangle(5, 10, 0, 0));
    EXPECT_EQ(path.Rect_Englobant(0.75, 0.25), Rectangle(10, 10, 0, 5));
    EXPECT_DOUBLE_EQ(path.Angle_Carrefour_Pos(0.5), pi / 2);
    EXPECT_DOUBLE_EQ(path.Angle_Carrefour_Neg(0.5), 0);

    EXPECT_EQ(print(PlotPath({{0, 0}, {0, 0}, {10, 0}}).Sous_Courbe(0, 1).points()), "0,0 0,0 10,0")
        << "no line back to the start";
}

TEST(CurveAdaptors, WorkThroughTheCurvesTheyHold)
{
    const CourbePolyg first({0, 0}, {3, 0});
    const CourbePolyg second({3, 0}, {3, 1});
    const CourbePolyg dot(Point(3, 0));
    // Glued together the curves are 4 long: half of that is 2,0, and 0.875 is 3.5, half way up the
    // second. A curve of no length adds nothing but must not upset the division.
    EXPECT_EQ(print(Courbe2DColle(&first, &second).U(0.5)), "2,0");
    EXPECT_EQ(print(Courbe2DColle(&first, &second).U(0.875)), "3,0.5");
    EXPECT_EQ(print(Courbe2DColle(&first, &dot).U(1)), "3,0");
    // The image covers lengths 1.5 to 3 of the curve, so its middle is at 2.25.
    EXPECT_EQ(print(Courbe2DImage(&first, 0.5, 1).U(0.5)), "2.25,0");
    EXPECT_DOUBLE_EQ(first.Ecart_Max(CourbePolyg({0, 0}, {3, 2})), 2);

    // The composite can look up the parameter of a point over both curves, but it refuses to be
    // evaluated at one.
    const CourbePolyg2DComposee composite({first, second});
    EXPECT_DOUBLE_EQ(composite.Param_Unif_Point({3, 0}, 1e-3), 0.75);
    EXPECT_DOUBLE_EQ(composite.Param_Unif_Point({3, 1}, 1e-3), 1);
    EXPECT_FALSE(composite.Contient_Point({9, 9}, 1e-3));
    EXPECT_THROW(composite.U(0.5), AssertionError);
}

} // namespace
} // namespace OrvelSystem::Import
