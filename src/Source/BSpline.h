// The cubic B-spline through a run of points, for stretches that are drawn with too few.
//
// Its knots are centripetal and its ends have no curvature. Call GetNodeVector, GetControlPnts
// and GetBSplinePnts in this order, or let `resample` do so.
#pragma once

#include "Source/Point.h"

#include <vector>

namespace OrvelSystem::Geometry {

class BSpline
{
public:
    /// What becomes of three consecutive points that are in line.
    enum class StraightStretches { Sampled, KeptStraight };

    /// The given points with nine curve points after each; the given points alone when no
    /// spline passes through them.
    static std::vector<Point> resample(std::vector<Point> points,
                                       StraightStretches straight = StraightStretches::Sampled);

    /// Repeats of the first and of the last position are dropped: no spline can end on them.
    explicit BSpline(std::vector<Point> points, StraightStretches straight = StraightStretches::Sampled);
    virtual ~BSpline() = default;

    void GetNodeVector();
    void GetControlPnts();
    /// In place of GetControlPnts: closes the run, makes the knots periodic and solves for a
    /// curve that is smooth across its start. The last three control points repeat the first three.
    void GetContPntsOfClosedBS();
    /// The curve point at t, which lies between the knots `span` and `span + 1`.
    Point GetdeBoorValue(int span, double t) const;
    void GetBSplinePnts();
    void CleanAll();

    std::vector<Point> dataPnts;
    std::vector<double> nodeVector;
    std::vector<Point> controlPnts;
    std::vector<Point> bsplinePnts;

private:
    bool startsStraightStretch(std::size_t index) const;
    void sampleSpans();

    StraightStretches m_straight;
};

} // namespace OrvelSystem::Geometry
