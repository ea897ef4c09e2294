// What a vertex of a run looks like between its two neighbours. Angles are in degrees.
#pragma once

#include "Source/Positions.h"

namespace OrvelSystem::Geometry {

struct InfoPoint {
    InfoPoint() = default;
    /// Either neighbour may be null; the fields that need it stay 0. Raises AssertionError
    /// when the outgoing edge or, with both neighbours, the incoming edge or the chord is zero.
    InfoPoint(const Point2D* point, const Point2D* previous, const Point2D* next);

    bool operator==(const InfoPoint&) const = default;

    double Angle_Precedent = 0.0;        ///< minus the unsigned angle of the incoming edge to +x
    double Angle_Suivant = 0.0;          ///< direction of the outgoing edge
    double Angle_Virage = 0.0;           ///< the turn: positive to the right, -180 for a reversal
    double Angle_Virage_Normalise = 0.0; ///< the turn: positive to the left, -180 for a reversal
    double Distance_Suivant = 0.0;       ///< to the next vertex
    double Distance_Precedent = 0.0;     ///< to the previous vertex
    double Ratio_Distances = 0.0;        ///< next over previous distance
    double Distance_Corde = 0.0;         ///< height over the chord between the neighbours
    double Longueur_Corde = 0.0;         ///< length of that chord
    double Angle_Corde = 0.0;            ///< direction of that chord
    double Courbure = 0.0;               ///< curvature of the circle through the three
    double Pente_Precedent = 0.0;        ///< slope of the incoming edge; 0 when it is vertical
};

/// Moves `out` to the foot of p on the line through a and b. Raises AssertionError for a null
/// argument, and when a and b coincide while p lies elsewhere.
void Projection(const Point2D* p, const Point2D* a, const Point2D* b, Point2D* out);

} // namespace OrvelSystem::Geometry
