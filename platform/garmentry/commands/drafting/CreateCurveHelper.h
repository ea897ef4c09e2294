// Bends a segment under the pointer while its ends stay. The place that was grabbed follows the drag, by as much in
// every size. Dropped without end(), it leaves the piece as it was.
#pragma once

#include "garmentry/commands/DocumentEdit.h"
#include "garmentry/model/LinesOnEdges.h"
#include "mainstay/DocumentScene.h"

#include <QCoreApplication>

#include <memory>
#include <optional>

namespace OrvelSystem {

class CreateCurveHelper
{
    Q_DECLARE_TR_FUNCTIONS(CreateCurveHelper)

public:
    explicit CreateCurveHelper(DocumentScene& scene) : m_edit(scene.document()) {}

    /// False when the pick is on no segment that can be bent.
    bool begin(const std::shared_ptr<Selection>& pick);
    /// Moves the grabbed place further, and tells how long and how deep the base size's curve is now.
    void addOffset(Point2D offset, double& length, double& depth);
    /// Null where the curve would pull a fold line off its edge in some size; the refusal then says so, and the piece
    /// is as it was.
    QUndoCommand* end(QString* refusal = nullptr);

private:
    DocumentEdit m_edit;
    std::shared_ptr<Piece> m_piece;
    std::optional<FoldsOnEdges> m_folds;
    Run m_run;
    /// Where the joints of the run lie along it, from 0 to 1, and where it was grabbed.
    std::vector<double> m_joints;
    double m_grabbed = 0.0;
    Point2D m_offset;
};

} // namespace OrvelSystem
