#pragma once

#include <QSet>

#include <cstddef>
#include <vector>

namespace OrvelSystem::Import {

class PointCheminVoisin;

/// Links that wait their turn. A link gets one turn only, however often it is offered.
class LinkQueue
{
public:
    void push(PointCheminVoisin* link)
    {
        if (hasSeen(link))
            return;
        m_seen.insert(link);
        m_links.push_back(link);
    }

    /// Takes the link that has waited longest; null when there is none.
    PointCheminVoisin* pop() { return m_next < m_links.size() ? m_links[m_next++] : nullptr; }

    bool hasSeen(const PointCheminVoisin* link) const { return m_seen.contains(link); }

private:
    std::vector<PointCheminVoisin*> m_links;
    std::size_t m_next = 0;
    QSet<const PointCheminVoisin*> m_seen;
};

} // namespace OrvelSystem::Import
