// The name of a point, an edge, a path, a text or a feature. It is the same in every size, survives edits and undo, and
// is never given out twice, so whatever holds one can tell when its subject has gone.
#pragma once

#include <compare>
#include <cstdint>
#include <functional>

namespace OrvelSystem {

class Id
{
public:
    /// The id of nothing.
    constexpr Id() = default;
    static Id create();

    constexpr explicit operator bool() const { return m_value != 0; }
    constexpr std::uint64_t value() const { return m_value; }

    friend constexpr auto operator<=>(const Id&, const Id&) = default;

    /// Lets one edit, run once for each size, create the same ids each time.
    class Replay
    {
    public:
        Replay();
        ~Replay();
        Replay(const Replay&) = delete;
        Replay& operator=(const Replay&) = delete;

        void rewind();

    private:
        std::uint64_t m_start;
        std::uint64_t m_furthest;
    };

private:
    std::uint64_t m_value = 0;
};

} // namespace OrvelSystem

template <>
struct std::hash<OrvelSystem::Id> {
    std::size_t operator()(OrvelSystem::Id id) const noexcept { return id.value(); }
};
