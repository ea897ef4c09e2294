// Lays an edge of one piece against an edge of another, face up, and makes one piece of the two.
#pragma once

#include "garmentry/commands/DocumentCommand.h"
#include "mainstay/Selection.h"

#include <QCoreApplication>

#include <memory>

namespace OrvelSystem {

class JoinShapesCommand : public DocumentCommand
{
    Q_DECLARE_TR_FUNCTIONS(JoinShapesCommand)

public:
    using DocumentCommand::DocumentCommand;

    /// An edge of an outline, from corner to corner.
    struct ShapeInfo;

    /// Edges of different lengths are matched at this one's end nearer to the click. With keepSeam the edge stays
    /// as an internal line. Null unless the pick lies on an outline.
    static std::shared_ptr<ShapeInfo> getFixedShape(const std::shared_ptr<Selection>& pick, bool keepSeam);
    /// Null unless the pick lies on the outline of another piece.
    static std::shared_ptr<ShapeInfo> getMovingShape(const std::shared_ptr<Selection>& pick,
                                                     const std::shared_ptr<ShapeInfo>& fixed);

    static JoinShapesCommand* create(const std::shared_ptr<Document>& document,
                                     const std::shared_ptr<ShapeInfo>& moving);
};

} // namespace OrvelSystem
