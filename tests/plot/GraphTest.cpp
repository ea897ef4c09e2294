/*
 * Builds a small graph of nodes on two paths and checks how nodes are found, merged, walked
 * through and pruned. References come first, from the fixture's constructor; link() then derives
 * the neighbours from them. Choosing a way through a junction also needs Calculer_Carrefours(),
 * while far ends are set by Etablir_Extremites().
 */
#include "Chemin2D/PointChemin.h"

#include <gmock/gmock.h>

namespace OrvelSystem::Import {
namespace {

/// Path 1 runs from A through the junction J to B; path 4 runs from J through E to the dead end K.
class PathGraph : public testing::Test
{
protected:
    PathGraph()
    {
        // The numbers are parameters along the path from 0 to 1: A at x = 2 on a stroke 10 long is
        // at 0.2. J is referenced by both paths, which makes it the junction.
        a.Ajouter_Reference_En(&through, 0.2);
        j.Ajouter_Reference_En(&through, 0.5);
        b.Ajouter_Reference_En(&through, 0.8);
        j.Ajouter_Reference_En(&branch, 0);
        e.Ajouter_Reference_En(&branch, 0.6);
        k.Ajouter_Reference_En(&branch, 1);
    }

    void link()
    {
        for (PointChemin* node : {&a, &j, &b, &e, &k})
            node->Initier_Voisins();
    }

    // The link that leads from one node to a neighbour. Call link() first, and pass only true
    // neighbours, since the search result is dereferenced at once.
    static PointCheminVoisin* step(PointChemin& from, const PointChemin& to)
    {
        return &*std::ranges::find(from.Voisins, &to, &PointCheminVoisin::farNode);
    }

    // Arrives at J from the given node and returns the node where the next way out leads. J's
    // junction must have been calculated before.
    PointChemin* wayOnFrom(PointChemin& from)
    {
        return j.Get_Carrefour_Suivant(step(from, j)->Avoir_Sequence_Num())->Get_Voisin()->farNode();
    }

    PlotPath stroke{{{0, 0}, {10, 0}}};
    Chemin through{&stroke, 1};
    Chemin branch{&stroke, 4};
    PointChemin a{{2, 0}}, j{{5, 0}}, b{{8, 0}}, e{{5, 6}}, k{{5, 10}};
};

TEST_F(PathGraph, APathHasOneNodeAtEachParameter)
{
    // 5e-13 away from J's 0.5 counts as the same parameter, so the path refuses a second node
    // there.
    EXPECT_FALSE(k.Ajouter_Reference_En(&through, 0.5 + 5e-13));
    EXPECT_FALSE(k.Ajouter_Reference(&through, 0.001)) << "K is on no vertex";
    EXPECT_THROW(k.Ajouter_Reference_En(&through, 1.0000001), AssertionError);
    EXPECT_EQ(through.Point_Correspondant(b, 0.2), &b) << "the position comes first";
    // K is not on this path, so the parameter alone decides: 0.2 finds A, and 0.3 finds nothing.
    EXPECT_EQ(through.Point_Correspondant(k, 0.2), &a);
    EXPECT_EQ(through.Point_Correspondant(k, 0.3), nullptr);
}

TEST_F(PathGraph, MergingDropsRepeatedReferencesAndMovesTheOthers)
{
    PointChemin near({5, 0});
    // 0.505 lies within 0.01 of J's 0.5 on the same path, so this reference is dropped. The one at
    // 0.3 is far from J's 0 on the branch, so it moves to J instead.
    near.Ajouter_Reference_En(&through, 0.505);
    near.Ajouter_Reference_En(&branch, 0.3);
    j.Integrer(&near, 0.01);
    EXPECT_TRUE(near.References.Est_Vide());
    EXPECT_EQ(through.Reference_Correspondante(0.505), nullptr);
    EXPECT_EQ(branch.Reference_Correspondante(0.3)->Point_Chemin, &j);
    EXPECT_THROW(j.Integrer(&a, &b), AssertionError);
}

TEST_F(PathGraph, AWalkKeepsToItsPathThroughAJunctionWhileItCan)
{
    link();
    // With three neighbours there is no single next link until the junction is calculated.
    EXPECT_THROW(j.Suivant(step(a, j)), AssertionError);
    j.Calculer_Carrefours();
    EXPECT_DOUBLE_EQ(j.Carrefours.First().Angle, -1.35);
    EXPECT_EQ(wayOnFrom(a), &b);
    EXPECT_EQ(wayOnFrom(b), &a);
    EXPECT_EQ(wayOnFrom(e), &a);

    // Once the way to B is marked as travelled, a walk from A turns to E; with E marked too, it
    // goes back to A.
    j.Get_Carrefour(step(j, b))->Parcouru = true;
    EXPECT_EQ(wayOnFrom(a), &e);
    j.Get_Carrefour(step(j, e))->Parcouru = true;
    EXPECT_EQ(wayOnFrom(a), &a);
}

TEST_F(PathGraph, FarEndsSkipThePlainNodesOfARun)
{
    link();
    j.Etablir_Extremites();
    EXPECT_EQ(step(j, e)->Extremite->Point_Chemin, &k);
    EXPECT_EQ(step(k, e)->Extremite->Point_Chemin, &j);
    EXPECT_FALSE(e.Libre);
    EXPECT_EQ(e.Nb_Voisins_Actifs, 2);
}

TEST_F(PathGraph, ADeadBranchIsPrunedUpToItsJunctionAndCollectedOnce)
{
    link();
    EXPECT_THROW(e.Reduire_Cul_De_Sac(), AssertionError);
    EXPECT_EQ(k.Reduire_Cul_De_Sac()->Point_Chemin, &j);
    // With the branch pruned, J has just two active links left, so the next one is known without
    // calculating the junction.
    EXPECT_EQ(j.Suivant(step(a, j)), step(j, b));
    EXPECT_EQ(e.firstActiveLink(), nullptr);

    LinkQueue looseLines;
    j.Collecte_Branches_Mortes(&b, looseLines);
    // Starting again from E adds nothing: the queue holds J to E and E to K once, then gives null.
    e.Collecte_Branches_Mortes(&b, looseLines);
    EXPECT_EQ(looseLines.pop(), step(j, e));
    EXPECT_EQ(looseLines.pop(), step(e, k));
    EXPECT_EQ(looseLines.pop(), nullptr);
}

} // namespace
} // namespace OrvelSystem::Import
