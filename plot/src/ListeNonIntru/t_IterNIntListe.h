#pragma once

#include "ListeNonIntru/t_NIntListe.h"

namespace OrvelSystem::Import {

/// A walk over a list, once around a circular one. It is always one step ahead of its caller, who may therefore
/// remove the value just delivered from a plain list.
template <typename T>
class t_IterNIntListe
{
public:
    explicit t_IterNIntListe(const t_NIntListe<T>& list, bool backwards = false)
        : m_list(&list), m_backwards(backwards), m_current(firstElement())
    {}
    virtual ~t_IterNIntListe() = default;

    /// Starts again at the beginning.
    virtual void Debut() { startAt(firstElement()); }
    /// Starts at the first element equal to `value`; without one the walk is over.
    virtual void Debut(const T& value) { startAt(m_list->Chercher(value)); }

    /// Whether the walk is over.
    bool Est_Fini() const { return !m_current || m_delivered == m_count; }

    /// Delivers the current value and moves on.
    const T& Valeur_Suivante()
    {
        ORVEL_REQUIRE(!Est_Fini());
        ++m_delivered;
        const auto next = m_backwards ? m_list->Get_Precedent(m_current) : m_list->Get_Suivant(m_current);
        const T& value = std::exchange(m_current, next).Valeur();
        return value;
    }

private:
    t_Elem<T> firstElement() const { return m_backwards ? m_list->Get_Queue() : m_list->Get_Tete(); }

    void startAt(t_Elem<T> element)
    {
        m_current = element;
        m_delivered = 0;
        m_count = m_list->Get_Nb_Elements();
    }

    const t_NIntListe<T>* m_list;
    bool m_backwards;
    t_Elem<T> m_current;
    int m_delivered = 0;
    int m_count = m_list->Get_Nb_Elements();
};

/// A walk that remembers whether it was started.
template <typename T>
class t_ManipListe : public t_IterNIntListe<T>
{
public:
    using t_IterNIntListe<T>::t_IterNIntListe;

    void Debut() override
    {
        Debute = true;
        t_IterNIntListe<T>::Debut();
    }

    void Debut(const T& value) override
    {
        Debute = true;
        t_IterNIntListe<T>::Debut(value);
    }

    bool Debute = false;
};

} // namespace OrvelSystem::Import
