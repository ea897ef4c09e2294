/*
 * Holds the vector operations that need roots or trigonometry, and prints points; rotations by
 * degrees end in the overload that takes a sine and a cosine.
 */
#include "mainstay/Point2D.h"

#include <ostream>

namespace OrvelSystem {

Point2D Point2D::normalized() const
{
    const double length = module();
    return length > 0.0 ? *this / length : Point2D();
}

double Point2D::angle() const
{
    return toDegrees(std::atan2(y, x));
}

double Point2D::angle(Point2D other) const
{
    // atan2 gives -180 to 180, so a quarter turn to the right, -90, comes out as 270.
    const double turn = toDegrees(std::atan2(cross(other), dot(other)));
    // A turn a hair below zero rounds to 360 when the full circle is added.
    return turn < 0.0 ? std::fmod(turn + 360.0, 360.0) : turn;
}

double Point2D::opening() const
{
    const double chord = distance({module(), 0.0});
    return y < 0.0 ? -chord : chord;
}

Point2D Point2D::rotated(double degrees, Point2D centre) const
{
    double sine = std::sin(toRadians(degrees));
    double cosine = std::cos(toRadians(degrees));
    // The computed cosine of 90 degrees is near 6e-17 and not 0; rounding makes (1, 0) land
    // exactly on (0, 1).
    if (std::fmod(degrees, 90.0) == 0.0) {
        sine = std::round(sine);
        cosine = std::round(cosine);
    }
    Point2D result = *this;
    result.rotate(sine, cosine, centre);
    return result;
}

void Point2D::rotate(double sine, double cosine, Point2D centre)
{
    const Point2D arm = *this - centre;
    *this = centre + arm * cosine + arm.perpendicular() * sine;
}

std::ostream& operator<<(std::ostream& stream, Point2D point)
{
    return stream << '(' << point.x << ", " << point.y << ')';
}

} // namespace OrvelSystem
