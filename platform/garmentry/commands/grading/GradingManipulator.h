// Holds the point, or the segment, whose grading is being reworked, and shows a grab point for each of its sizes.
// Dragging one moves the other sizes in proportion to their distance from the base size in the nest.
// A manipulator that is dropped in the middle of a drag puts everything back.
#pragma once

#include "garmentry/commands/DocumentEdit.h"
#include "mainstay/DocumentScene.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace OrvelSystem {

class DocumentView;

class GradingManipulator
{
public:
    GradingManipulator();
    ~GradingManipulator();
    Q_DISABLE_COPY_MOVE(GradingManipulator)

    /// False unless the pick is of a point or an edge that has some grading.
    bool activateSubject(DocumentScene& scene, const std::shared_ptr<Selection>& pick);

    /// The grab point within the snap zone, which the view then labels with its size. The base size has none.
    /// During a drag the grab points stay where it began.
    std::optional<Point2D> snappedPoint(DocumentView* view, const QPoint& position) const;

    /// Abandons a drag that is under way. False where there is no grab point.
    bool beginTranslation(Point2D grabPoint);
    /// Where the sizes could not take the drag so far, the piece stays as at the last place that they could.
    void addOffset(Point2D step);
    /// Puts everything back, and gives the command that makes the drag for good; null if nothing has moved, and then
    /// `refusal` says why where the drag was held back.
    QUndoCommand* end(bool dropSubject, QString* refusal = nullptr);

    /// Whether any size moves a point of the subject away from where the base size has it.
    bool hasGrading() const;

    /// The command that maps every offset of the subject; null if that changes nothing or is refused, and then
    /// `refusal` says why.
    template <class Command>
    Command* mapOffsets(const std::shared_ptr<Document>& document, const Transform2D& map, const QString& text,
                        QString* refusal) const
    {
        DocumentEdit edit(document);
        if (!changeOffsets(
                edit, [&](Point2D offset, std::size_t /*size*/) { return map.mapVector(offset); }, refusal))
            return nullptr;
        return edit.finish<Command>(text);
    }

private:
    struct GrabPoint {
        std::size_t size;
        Point2D position;
    };
    class GrabPoints;

    struct Drag {
        Drag(std::shared_ptr<Document> document, double steps) : edit(std::move(document)), grabbedSteps(steps) {}

        DocumentEdit edit;
        double grabbedSteps; ///< Of the grabbed size from the base size.
        Point2D offset;
        Point2D soundOffset; ///< The last that the sizes could take.
        QString refusal;     ///< Why the drag is held back there.
    };

    void deactivate();
    void updateGrabPoints();
    std::optional<GrabPoint> grabPointAt(Point2D position, double tolerance) const;
    double stepsFromBase(std::size_t size) const;
    bool changeOffsets(DocumentEdit& edit, const std::function<Point2D(Point2D, std::size_t size)>& change,
                       QString* refusal = nullptr) const;
    bool dragBy(Point2D offset, QString* refusal);

    std::shared_ptr<Document> m_document;
    std::shared_ptr<Piece> m_piece;
    std::vector<Id> m_points;             ///< Controls too.
    std::optional<EdgePlace> m_grabPlace; ///< Where a segment was picked.
    QPointer<GrabPoints> m_grabPoints;
    std::unique_ptr<Drag> m_drag;
};

} // namespace OrvelSystem
