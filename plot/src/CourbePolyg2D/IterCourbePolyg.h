#pragma once

#include "CourbePolyg2D/DescrSousCourbe.h"

#include <optional>

namespace OrvelSystem::Import {

/// What the walks over a curve's vertices and over its segments share: an index that steps around the curve.
/// A walk delivers nothing until it is started.
class IterCourbePolyg
{
public:
    /// Steps the index on, or back, without delivering anything.
    void Avance_Indice_Iter(int steps = 1);
    void Recule_Indice_Iter(int steps = 1);

protected:
    explicit IterCourbePolyg(const CourbePolyg* curve) : m_curve(curve) {}

    const CourbePolyg& curve() const { return *m_curve; }
    /// Starts to deliver `items` of the `period` indices.
    void start(int index, int items, int period, e_Orientation orientation);
    std::optional<int> nextIndex();

private:
    void moveBy(int steps);

    const CourbePolyg* m_curve;
    int m_step = 1;
    int m_index = 0;
    int m_remaining = 0;
    int m_period = 0;
};

/// Walks the vertices of a stretch.
class IterPointsCourbePolyg : public IterCourbePolyg
{
public:
    explicit IterPointsCourbePolyg(const CourbePolyg* curve) : IterCourbePolyg(curve) {}

    void Debut();
    void Debut(const DescrSousCourbe& stretch);
    /// Delivers the next vertex; false at the end.
    bool Point_Suivant(Point& point);
};

/// Walks the segments of a stretch. Each keeps the curve's own direction, also on a backward walk.
class IterSegmentsCourbePolyg : public IterCourbePolyg
{
public:
    explicit IterSegmentsCourbePolyg(const CourbePolyg* curve) : IterCourbePolyg(curve) {}

    void Debut(const DescrSousCourbe& stretch);
    /// Delivers the next segment; false at the end.
    bool Segment_Suivant(Segment& segment);
    /// Whether the stretch passes over the end of the vertex array.
    static bool Courbe_Discontinue(const DescrSousCourbe& stretch) { return stretch.wraps(); }
};

} // namespace OrvelSystem::Import
