#pragma once

#include "SharedGeometry.h"

#include <algorithm>
#include <initializer_list>
#include <list>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace OrvelSystem::Import {

template <typename T>
class t_NIntListe;

/// The equality by which lists are searched and compared. Points are the same when they differ by rounding only.
template <typename T>
bool isSameValue(const T& a, const T& b)
{
    if constexpr (std::is_same_v<T, Point>)
        return a.equals(b);
    else
        return a == b;
}

/// A place in a list, or none. It stays valid until that very element is removed.
template <typename T>
class t_Elem
{
public:
    t_Elem() = default;

    const T& Valeur() const { return **m_position; }
    explicit operator bool() const { return m_position.has_value(); }
    bool operator==(const t_Elem&) const = default;

private:
    friend class t_NIntListe<T>;
    using Position = typename std::list<T>::const_iterator;

    explicit t_Elem(Position position) : m_position(position) {}

    std::optional<Position> m_position;
};

/// The non-intrusive list behind the collections of the plot import. Values keep their addresses while they are
/// listed. A list of plain pointers owns nothing; a list that owns its items holds `unique_ptr`s.
template <typename T>
class t_NIntListe
{
public:
    t_NIntListe() = default;
    t_NIntListe(std::initializer_list<T> values) : m_values(values) {}
    t_NIntListe(const t_NIntListe&) = default;
    t_NIntListe(t_NIntListe&&) noexcept = default;
    virtual ~t_NIntListe() = default;

    t_NIntListe& operator=(t_NIntListe source)
    {
        modifiableValues().swap(source.m_values);
        return *this;
    }

    /// Adds at the head.
    void Ajouter_Debut(T value) { modifiableValues().push_front(std::move(value)); }
    /// Adds at the tail.
    void Ajouter_Fin(T value) { modifiableValues().push_back(std::move(value)); }

    /// Adds after the first element equal to `reference`, which must exist.
    void Ajouter_Apres(T value, const T& reference)
    {
        const auto found = find(reference);
        ORVEL_REQUIRE(found != m_values.end());
        modifiableValues().insert(std::next(found), std::move(value));
    }

    /// Adds before the first element equal to `reference`, which must exist.
    void Ajouter_Avant(T value, const T& reference)
    {
        const auto found = find(reference);
        ORVEL_REQUIRE(found != m_values.end());
        modifiableValues().insert(found, std::move(value));
    }

    /// Moves every element of `source` to the tail, in order.
    void Absorber(t_NIntListe&& source) { modifiableValues().splice(m_values.end(), source.modifiableValues()); }
    /// Moves the first element of `source` to the tail; it keeps its place in memory. `source` must not be empty.
    void Absorber_Premier(t_NIntListe& source)
    {
        ORVEL_REQUIRE(!source.Est_Vide());
        std::list<T>& from = source.modifiableValues();
        modifiableValues().splice(m_values.end(), from, from.begin());
    }

    /// Takes the first value out; the list must not be empty.
    T Retirer()
    {
        ORVEL_REQUIRE(!Est_Vide());
        T value = std::move(m_values.front());
        modifiableValues().pop_front();
        return value;
    }

    /// Removes the first match only, and tells whether there was one.
    bool Retirer(const T& value)
    {
        const auto found = find(value);
        if (found == m_values.end())
            return false;
        modifiableValues().erase(found);
        return true;
    }

    /// Removes every value that `predicate` accepts, asking from head to tail.
    template <typename Predicate>
    void Retirer_Si(Predicate predicate)
    {
        modifiableValues().remove_if(predicate);
    }

    /// Moves the first value into `value`; false on an empty list.
    bool Pop(T& value)
    {
        if (Est_Vide())
            return false;
        value = Retirer();
        return true;
    }

    /// Moves the last value into `value`; false on an empty list.
    bool Pop_Dernier(T& value)
    {
        if (Est_Vide())
            return false;
        value = std::move(m_values.back());
        modifiableValues().pop_back();
        return true;
    }

    /// Empties the list.
    void Vider() { modifiableValues().clear(); }
    /// Reverses the order.
    void Inverser() { modifiableValues().reverse(); }

    bool Est_Vide() const { return m_values.empty(); }
    int Get_Nb_Elements() const { return static_cast<int>(m_values.size()); }

    /// The first value; the list must not be empty.
    const T& Get_Premier() const
    {
        ORVEL_REQUIRE(!Est_Vide());
        return m_values.front();
    }

    const T& First() const { return Get_Premier(); }

    /// The last value; the list must not be empty.
    const T& Get_Dernier() const
    {
        ORVEL_REQUIRE(!Est_Vide());
        return m_values.back();
    }

    /// The head, the tail, and the first place that holds `value`.
    t_Elem<T> Get_Tete() const { return elementAt(begin()); }
    t_Elem<T> Get_Queue() const { return elementBefore(end()); }
    t_Elem<T> Chercher(const T& value) const { return elementAt(find(value)); }

    /// The next and the previous place; none beyond the ends.
    virtual t_Elem<T> Get_Suivant(t_Elem<T> element) const
    {
        return element ? elementAt(std::next(*element.m_position)) : element;
    }

    virtual t_Elem<T> Get_Precedent(t_Elem<T> element) const
    {
        return element ? elementBefore(*element.m_position) : element;
    }

    auto begin() { return m_values.begin(); }
    auto end() { return m_values.end(); }
    auto begin() const { return m_values.begin(); }
    auto end() const { return m_values.end(); }

    friend bool operator==(const t_NIntListe& a, const t_NIntListe& b)
    {
        return std::ranges::equal(a, b, isSameValue<T>);
    }

protected:
    /// Called before elements are added, removed or reordered, for lists that keep an index of them.
    virtual void aboutToChange() {}

    /// Removes an element without a call of `aboutToChange`, for a list that keeps its index up itself.
    void eraseIndexed(t_Elem<T> element) { m_values.erase(*element.m_position); }

private:
    using Position = typename t_Elem<T>::Position;

    std::list<T>& modifiableValues()
    {
        aboutToChange();
        return m_values;
    }

    Position find(const T& value) const
    {
        return std::ranges::find_if(m_values, [&value](const T& listed) { return isSameValue(listed, value); });
    }

    t_Elem<T> elementAt(Position position) const { return position == end() ? t_Elem<T>() : t_Elem<T>(position); }

    t_Elem<T> elementBefore(Position position) const
    {
        return position == begin() ? t_Elem<T>() : t_Elem<T>(std::prev(position));
    }

    std::list<T> m_values;
};

template <typename T>
using OwningList = t_NIntListe<std::unique_ptr<T>>;

/// A circular list: stepping past either end comes back at the other.
template <typename T>
class t_NIntListeCirc : public t_NIntListe<T>
{
public:
    using t_NIntListe<T>::t_NIntListe;
    using t_NIntListe<T>::operator=;

    t_Elem<T> Get_Suivant(t_Elem<T> element) const override
    {
        return element == this->Get_Queue() ? this->Get_Tete() : t_NIntListe<T>::Get_Suivant(element);
    }

    t_Elem<T> Get_Precedent(t_Elem<T> element) const override
    {
        return element == this->Get_Tete() ? this->Get_Queue() : t_NIntListe<T>::Get_Precedent(element);
    }
};

} // namespace OrvelSystem::Import
