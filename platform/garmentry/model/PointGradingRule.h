// How one point moves from the base to each size, by size number and so independent of any nest's order.
#pragma once

#include "garmentry/model/GradingNest.h"
#include "mainstay/Point2D.h"

#include <map>

namespace OrvelSystem {

class PointGradingRule
{
public:
    /// An interpolated rule was worked out from the point's neighbours, and not given by the pattern maker.
    explicit PointGradingRule(bool interpolated = false) : m_interpolated(interpolated) {}

    bool isInterpolated() const { return m_interpolated; }
    bool isEmpty() const { return m_offsets.empty(); }

    void setOffset(SizeNumber size, Point2D offset) { m_offsets[size] = offset; }
    /// Zero for a size that the rule does not know.
    Point2D offset(SizeNumber size) const
    {
        const auto found = m_offsets.find(size);
        return found == m_offsets.end() ? Point2D() : found->second;
    }

private:
    bool m_interpolated;
    std::map<SizeNumber, Point2D> m_offsets;
};

} // namespace OrvelSystem
