#pragma once

#include "ListeNonIntru/t_NIntListe_Indicee.h"
#include "ListeNonIntru/t_Tableau.h"

#include <algorithm>
#include <utility>

namespace OrvelSystem::Import {

/// Sorts the values of an indexed list by a key of type `U`. The list must not change while the sorter lives.
template <typename T, typename U>
class t_Trieur_Liste
{
public:
    explicit t_Trieur_Liste(t_NIntListe_Indicee<T>* list) : m_list(list) {}

    /// Computes the key of every value, in list order.
    template <typename KeyFunction>
    void Calcule_Valeurs_Tri(KeyFunction key)
    {
        m_pairs.clear();
        for (T& value : *m_list)
            m_pairs.push_back({&value, key(std::as_const(value))});
    }

    /// Puts the values in ascending key order; false, with nothing changed, while the keys are missing.
    bool Trie_Liste_Ascendant()
    {
        if (std::ssize(m_pairs) != m_list->Get_Nb_Elements())
            return false;
        std::ranges::sort(m_pairs, std::less<U>(), &Couple_Tri::Valeur_Tri);

        t_Tableau<T> sorted;
        for (const Couple_Tri& pair : m_pairs)
            sorted.push_back(std::move(*pair.Element));
        for (int rank = 0; rank < std::ssize(sorted); ++rank) {
            m_pairs[rank].Element = &m_list->Get_Element(rank);
            *m_pairs[rank].Element = std::move(sorted[rank]);
        }
        return true;
    }

private:
    struct Couple_Tri {
        T* Element;
        U Valeur_Tri;
    };

    t_NIntListe_Indicee<T>* m_list;
    t_Tableau<Couple_Tri> m_pairs;
};

} // namespace OrvelSystem::Import
