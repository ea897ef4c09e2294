// A line as an importer makes it: points in order, and curves between some neighbours. PieceEditor takes it into a
// piece.
#pragma once

#include "garmentry/model/OrvelCurve.h"
#include "garmentry/model/OrvelPoint.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace OrvelSystem {

class OrvelContour
{
public:
    /// Puts the point in front of another one, or at the end.
    void addPoint(std::shared_ptr<OrvelPoint> point, const std::shared_ptr<OrvelPoint>& before = {})
    {
        m_points.insert(before ? std::ranges::find(m_points, before) : m_points.end(), std::move(point));
    }
    /// The curve's ends must be, or lie on, neighbouring points; the last and the first are neighbours too.
    void addCurve(std::shared_ptr<OrvelCurve> curve) { m_curves.push_back(std::move(curve)); }

    const std::vector<std::shared_ptr<OrvelPoint>>& points() const { return m_points; }
    const std::vector<std::shared_ptr<OrvelCurve>>& curves() const { return m_curves; }

private:
    std::vector<std::shared_ptr<OrvelPoint>> m_points;
    std::vector<std::shared_ptr<OrvelCurve>> m_curves;
};

} // namespace OrvelSystem
