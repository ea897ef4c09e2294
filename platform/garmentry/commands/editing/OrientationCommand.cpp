#include "garmentry/commands/editing/OrientationCommand.h"

#include "garmentry/commands/DocumentEdit.h"

#include <cmath>

namespace OrvelSystem {

OrientationCommand* OrientationCommand::create(const std::shared_ptr<Document>& document,
                                               const QList<std::shared_ptr<Piece>>& pieces, const Line2D& axis,
                                               Point2D a, Point2D b)
{
    constexpr double kAlreadyAlong = 1e-9;
    const double degrees = std::remainder(axis.angle() - (b - a).angle(), 360.0);
    if (a.equals(b, kSamePlace) || std::abs(degrees) <= kAlreadyAlong)
        return nullptr;

    DocumentEdit edit(document);
    for (const auto& piece : pieces)
        edit.contents(piece).transform(Transform2D::rotation(degrees, a));
    return edit.finish<OrientationCommand>(tr("Orient"));
}

} // namespace OrvelSystem
