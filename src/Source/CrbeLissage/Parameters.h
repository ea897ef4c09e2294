// Gives the points of a run their parameter `t` on the curve that is being fitted.
#pragma once

#include "Source/CrbeLissage/ControlPoint.h"
#include "Source/CrbeLissage/SampledCurve.h"
#include "Source/Run.h"

namespace OrvelSystem::Geometry {

/// First parameters, from the best estimate of the control point. Returns that estimate's method.
e_Type_Methode Initialisation_Des_Points(PointRun run, double length, double threshold);

/// Parameters by projection on the samples of a curve.
void Initialiser_t_Selon_Courbe(const SampledCurve& curve, PointRun run);

/// The parameter of p from sample segment `index`, which runs from `from` to `to`.
double Initialiser_t(Point2D from, Point2D to, Point2D p, int index);

/// Improves the parameters by one Newton step towards the nearest curve points.
void Reevaluer_Ui(PointRun run, Point2D control);

} // namespace OrvelSystem::Geometry
