#pragma once

#include <QSet>

#include <algorithm>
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
        m_links.push_back(link);
        if (m_links.size() > kLookedThroughAtMost) {
            // Too many to look through: from now on every link offered is also kept in a set.
            if (m_seen.isEmpty())
                m_seen = QSet<const PointCheminVoisin*>(m_links.begin(), m_links.end());
            else
                m_seen.insert(link);
        }
    }

    /// Takes the link that has waited longest; null when there is none.
    PointCheminVoisin* pop() { return m_next < m_links.size() ? m_links[m_next++] : nullptr; }

    bool hasSeen(const PointCheminVoisin* link) const
    {
        if (m_links.size() <= kLookedThroughAtMost)
            return std::find(m_links.begin(), m_links.end(), link) != m_links.end();
        return m_seen.contains(link);
    }

private:
    /// Most groups offer a few links only, which are found faster in the list than in a set of their own.
    static constexpr std::size_t kLookedThroughAtMost = 16;

    std::vector<PointCheminVoisin*> m_links;
    std::size_t m_next = 0;
    QSet<const PointCheminVoisin*> m_seen;
};

} // namespace OrvelSystem::Import
