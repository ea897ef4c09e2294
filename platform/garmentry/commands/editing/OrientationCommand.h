// Turns whole pieces until a direction on them, usually the grain, lies along an axis.
#pragma once

#include "garmentry/commands/DocumentCommand.h"
#include "mainstay/Line2D.h"

#include <QCoreApplication>
#include <QList>

#include <memory>

namespace OrvelSystem {

class OrientationCommand : public DocumentCommand
{
    Q_DECLARE_TR_FUNCTIONS(OrientationCommand)

public:
    using DocumentCommand::DocumentCommand;

    /// Turns them about a, so that b comes to lie from it in the axis's direction.
    static OrientationCommand* create(const std::shared_ptr<Document>& document,
                                      const QList<std::shared_ptr<Piece>>& pieces, const Line2D& axis, Point2D a,
                                      Point2D b);
};

} // namespace OrvelSystem
