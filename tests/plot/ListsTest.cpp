/*
 * Checks the plot lists through their contents, the addresses of their elements and the order in
 * which iterators deliver them. Most tests compare a whole list or a walk with the expected
 * values; the last also covers indexed access and sorting by keys calculated beforehand.
 */
#include "ListeNonIntru/t_IterNIntListe.h"
#include "ListeNonIntru/t_Trieur_Liste.h"

#include <gmock/gmock.h>

namespace OrvelSystem::Import {
namespace {

using testing::ElementsAre;

// Goes on from wherever the iterator stands. It is passed by value, so the caller's own does not
// move.
std::vector<int> walk(t_IterNIntListe<int> iterator)
{
    std::vector<int> values;
    while (!iterator.Est_Fini())
        values.push_back(iterator.Valeur_Suivante());
    return values;
}

TEST(PlotList, InsertsAndRemovesAtTheFirstMatchAndKeepsAddresses)
{
    t_NIntListe<int> list{1, 2, 1};
    const int* tail = &list.Get_Dernier();
    list.Ajouter_Debut(0);
    // Both insertions go by the first 1: 0 1 2 1 becomes 0 1 7 2 1, then 0 6 1 7 2 1.
    list.Ajouter_Apres(7, 1);
    list.Ajouter_Avant(6, 1);
    EXPECT_THAT(walk(t_IterNIntListe(list)), ElementsAre(0, 6, 1, 7, 2, 1));

    EXPECT_TRUE(list.Retirer(1));
    EXPECT_FALSE(list.Retirer(9));
    list.Inverser();
    EXPECT_EQ(list, (t_NIntListe<int>{1, 2, 7, 6, 0}));
    // The last element is now first at its old address, so reversing must relink the elements, not
    // copy their values.
    EXPECT_EQ(&list.First(), tail);
}

TEST(PlotList, MisuseThrowsAndRefusalsAreAnswers)
{
    t_NIntListe<int> list;
    EXPECT_THROW(list.Retirer(), AssertionError);
    EXPECT_THROW(list.First(), AssertionError);
    EXPECT_THROW(list.Get_Dernier(), AssertionError);
    EXPECT_THROW(list.Ajouter_Apres(1, 2), AssertionError);
    EXPECT_THROW(list.Ajouter_Avant(1, 2), AssertionError);
    int value = 5;
    // Popping an empty list is a refusal, not misuse: it returns false and leaves the value
    // untouched.
    EXPECT_FALSE(list.Pop(value));
    EXPECT_FALSE(list.Pop_Dernier(value));
    EXPECT_EQ(value, 5);
}

TEST(PlotList, WalksGoOnceAroundACircularList)
{
    const auto from = [](const t_NIntListe<int>& list, int start, bool backwards = false) {
        t_ManipListe<int> iterator(list, backwards);
        iterator.Debut(start);
        return walk(iterator);
    };
    EXPECT_THAT(from(t_NIntListe<int>{1, 2, 3}, 2), ElementsAre(2, 3));
    EXPECT_THAT(from(t_NIntListeCirc<int>{1, 2, 3}, 2), ElementsAre(2, 3, 1));
    EXPECT_THAT(from(t_NIntListeCirc<int>{1, 2, 3}, 2, true), ElementsAre(2, 1, 3));
    // A start value that the list lacks gives an empty walk, even on a circular list.
    EXPECT_THAT(from(t_NIntListeCirc<int>{1, 2, 3}, 4), ElementsAre());
}

TEST(PlotList, AWalkSurvivesTheRemovalOfWhatItDelivered)
{
    t_NIntListe<int> list{1, 2, 3, 4};
    for (t_IterNIntListe<int> iterator(list); !iterator.Est_Fini();) {
        // Removing 1, 2 and 4 as they are delivered must not disturb the iterator, which still has
        // to reach the end.
        if (const int value = iterator.Valeur_Suivante(); value != 3)
            list.Retirer(value);
    }
    EXPECT_EQ(list, t_NIntListe<int>{3});
}

TEST(PlotList, TheIndexFollowsChangesAndTheSorterNeedsItsKeys)
{
    t_NIntListe_Indicee<int> list{10, 30};
    // This read comes before the insertion on purpose: an index kept from it would still answer 10
    // afterwards.
    EXPECT_EQ(list.Get_Element(0), 10);
    list.Ajouter_Debut(20);
    EXPECT_EQ(list.Get_Element(0), 20);

    t_Trieur_Liste<int, int> sorter(&list);
    EXPECT_FALSE(sorter.Trie_Liste_Ascendant());
    // The keys of 20, 10 and 30 become -20, -10 and -30, so ascending order puts 30 first.
    sorter.Calcule_Valeurs_Tri(std::negate());
    EXPECT_TRUE(sorter.Trie_Liste_Ascendant());
    EXPECT_EQ(list, (t_NIntListe<int>{30, 20, 10}));
}

} // namespace
} // namespace OrvelSystem::Import
