#pragma once

#include "ListeNonIntru/t_NIntListe.h"
#include "ListeNonIntru/t_Tableau.h"

namespace OrvelSystem::Import {

/// A list that can also be read by position, through an index that is built on demand and dropped by every change.
template <typename T>
class t_NIntListe_Indicee : public t_NIntListe<T>
{
public:
    using t_NIntListe<T>::t_NIntListe;
    t_NIntListe_Indicee() = default;
    t_NIntListe_Indicee(const t_NIntListe_Indicee&) = delete;
    t_NIntListe_Indicee& operator=(const t_NIntListe_Indicee&) = delete;

    T& Get_Element(int rank)
    {
        ORVEL_REQUIRE(rank >= 0 && rank < this->Get_Nb_Elements());
        if (m_index.empty()) {
            m_index.reserve(this->Get_Nb_Elements());
            for (T& value : *this)
                m_index.push_back(&value);
        }
        return *m_index[rank];
    }

private:
    void aboutToChange() override { m_index.clear(); }

    t_Tableau<T*> m_index;
};

} // namespace OrvelSystem::Import
