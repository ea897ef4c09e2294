/*
 * Keeps the points of a picked subject and reworks their offsets in all sizes, by a drag or by a
 * mapping. `activateSubject` sets the subject and its grab points; `snappedPoint` and
 * `beginTranslation` find a grabbed size, `addOffset` previews the growing drag, and `end` turns
 * it into a command. `m_piece` is null while no subject is active, and `m_drag` exists only
 * between `beginTranslation` and `end` or the dropping of the subject. Drags and mappings both go
 * through `changeOffsets`, and so through the checks of `regrade`.
 */
#include "garmentry/commands/grading/GradingManipulator.h"

#include "garmentry/commands/grading/Regrading.h"
#include "mainstay/DocumentView.h"

#include <QCoreApplication>
#include <QGraphicsObject>
#include <QGraphicsRectItem>

#include <algorithm>

namespace OrvelSystem {

/// A small square for each size, in its colour.
class GradingManipulator::GrabPoints : public QGraphicsObject
{
public:
    GrabPoints() { setZValue(DocumentScene::kTopMostZValue); }

    const std::vector<GrabPoint>& points() const { return m_points; }

    void clear()
    {
        qDeleteAll(childItems());
        m_points.clear();
    }

    void add(GrabPoint point, const QColor& color)
    {
        m_points.push_back(point);
        auto* square = new QGraphicsRectItem(-3, -3, 6, 6, this);
        // Keeps the square the same size on screen at every zoom.
        square->setFlag(ItemIgnoresTransformations);
        square->setPos(point.position.toQPointF());
        square->setBrush(color);
    }

    // The item draws nothing itself; its child squares paint themselves.
    QRectF boundingRect() const override { return {}; }
    void paint(QPainter* /*painter*/, const QStyleOptionGraphicsItem* /*option*/, QWidget* /*widget*/) override {}

private:
    std::vector<GrabPoint> m_points;
};

namespace {

std::vector<Id> pickedPoints(const PatternSelection& pick)
{
    if (pick.kind() == Selection::Kind::Point)
        return {pick.id()};
    const auto run = pickedSegment(pick);
    if (!run)
        return {};
    // Vertices go in before edges, whose ids stand for the controls, so the first entry of a
    // segment is a vertex.
    std::vector<Id> points = pick.piece()->base().verticesOf(*run);
    std::ranges::copy(pick.piece()->base().edgesOf(*run), std::back_inserter(points));
    return points;
}

const GradingSize& sizeOf(const Piece& piece, std::size_t size)
{
    return piece.gradingNest().sizeList()[static_cast<qsizetype>(size)];
}

} // namespace

GradingManipulator::GradingManipulator() = default;

GradingManipulator::~GradingManipulator()
{
    deactivate();
}

bool GradingManipulator::activateSubject(DocumentScene& scene, const std::shared_ptr<Selection>& pick)
{
    deactivate();
    const PatternSelection& picked = PatternSelection::validIn(*scene.document(), pick);
    m_points = pickedPoints(picked);
    // With no points the test is never run and the answer is false, which also covers picks that
    // are neither a point nor a usable edge. `m_piece` is still null then, and the other methods
    // take that to mean no subject.
    if (std::ranges::none_of(m_points, [&](Id id) { return picked.piece()->contents().offsets.contains(id); }))
        return false;

    m_document = scene.document();
    m_piece = picked.piece();
    m_grabPlace = picked.kind() == Selection::Kind::Edge ? picked.place() : std::nullopt;
    m_grabPoints = new GrabPoints;
    scene.addItem(m_grabPoints);
    updateGrabPoints();
    // The grab points are the context of the connections, so deleting them in `deactivate` also
    // ends the updates.
    for (const auto change : {&Document::pieceChanged, &Document::pieceAdded, &Document::pieceRemoved})
        QObject::connect(m_document.get(), change, m_grabPoints, [this] { updateGrabPoints(); });
    return true;
}

std::optional<Point2D> GradingManipulator::snappedPoint(DocumentView* view, const QPoint& position) const
{
    const auto grabbed = grabPointAt(view->scenePoint(position), view->pickTolerance());
    if (!grabbed) {
        view->hideInstantInfo();
        return std::nullopt;
    }
    view->showInstantInfo(grabbed->position, sizeOf(*m_piece, grabbed->size).name, true);
    return grabbed->position;
}

bool GradingManipulator::beginTranslation(Point2D grabPoint)
{
    // Expects the exact place that `snappedPoint` returned, not the raw mouse position, hence the
    // tiny tolerance.
    const auto grabbed = grabPointAt(grabPoint, kSamePlace);
    m_drag.reset();
    if (grabbed)
        m_drag = std::make_unique<Drag>(m_document, stepsFromBase(grabbed->size));
    return grabbed.has_value();
}

void GradingManipulator::addOffset(Point2D step)
{
    if (!m_drag)
        return;
    // The whole drag is summed and applied afresh each time, so a step that is refused still
    // counts, and the piece catches up once the sum can be taken again.
    m_drag->offset += step;
    // Where the sizes cannot take the drag, the piece stays as the last place that they could.
    m_drag->refusal.clear();
    if (dragBy(m_drag->offset, &m_drag->refusal))
        m_drag->soundOffset = m_drag->offset;
    else
        dragBy(m_drag->soundOffset, nullptr);
    m_drag->edit.preview();
}

bool GradingManipulator::dragBy(Point2D offset, QString* refusal)
{
    m_drag->edit.restart();
    return changeOffsets(
        m_drag->edit,
        [this, offset](Point2D own, std::size_t size) {
            // With the base at index 2 and the size at 4 grabbed, a drag of 10 gives size 3 a
            // share of 1/2, or 5, and size 1 a share of -1/2, or -5. `grabbedSteps` is never zero,
            // because the base size has no grab point.
            return own + offset * (stepsFromBase(size) / m_drag->grabbedSteps);
        },
        refusal);
}

QUndoCommand* GradingManipulator::end(bool dropSubject, QString* refusal)
{
    const QString text = QCoreApplication::translate("OrvelSystem::GradingManipulator", "Manipulate Grading");
    QUndoCommand* command = m_drag ? m_drag->edit.finish(text) : nullptr;
    // Must be read before the drag is reset. It speaks for the latest step only, since `addOffset`
    // clears it each time.
    if (m_drag && refusal)
        *refusal = m_drag->refusal;
    m_drag.reset();
    if (dropSubject)
        deactivate();
    return command;
}

bool GradingManipulator::hasGrading() const
{
    if (!m_piece)
        return false;
    const PieceContents& contents = m_piece->contents();
    return std::ranges::any_of(m_points, [&](Id id) {
        return std::ranges::any_of(contents.offsetsOf(id), [](Point2D offset) { return offset != Point2D(); });
    });
}

void GradingManipulator::deactivate()
{
    // The pointer is a QPointer, so it becomes null by itself, and a second call deletes nothing.
    delete m_grabPoints;
    m_drag.reset();
    m_piece.reset();
}

// Undo may have taken the subject away, and then there is nothing to grab.
void GradingManipulator::updateGrabPoints()
{
    // The preview changes the piece while the drag runs, and the grab points are to stay where it
    // began.
    if (m_drag)
        return;
    m_grabPoints->clear();
    const PieceContents& contents = m_piece->contents();
    // Tested after clearing, so the squares of a subject that is gone disappear. The piece is
    // still held here, so they come back if it returns to the document.
    if (!m_document->contains(m_piece) || !contents.base.contains(m_grabPlace ? m_grabPlace->edge : m_points.front()))
        return;
    for (std::size_t size = 0; size < contents.sizeCount(); ++size) {
        if (size == contents.baseIndex())
            continue;
        const Shape shape = contents.shape(size);
        const Point2D position =
            m_grabPlace ? shape.edge(m_grabPlace->edge)->pointAt(m_grabPlace->t) : *shape.position(m_points.front());
        m_grabPoints->add({size, position}, sizeOf(*m_piece, size).color);
    }
}

std::optional<GradingManipulator::GrabPoint> GradingManipulator::grabPointAt(Point2D position, double tolerance) const
{
    // Taking the minimum of an empty range is undefined, so this has to come first.
    if (!m_grabPoints || m_grabPoints->points().empty())
        return std::nullopt;
    const auto gap = [&](const GrabPoint& point) { return point.position.distance(position); };
    const GrabPoint nearest = std::ranges::min(m_grabPoints->points(), {}, gap);
    return gap(nearest) <= tolerance ? std::optional(nearest) : std::nullopt;
}

double GradingManipulator::stepsFromBase(std::size_t size) const
{
    // Converted before subtracting, since unsigned indices would wrap: size 1 with the base at 2
    // must give -1.
    return static_cast<double>(size) - static_cast<double>(m_piece->contents().baseIndex());
}

bool GradingManipulator::changeOffsets(DocumentEdit& edit,
                                       const std::function<Point2D(Point2D, std::size_t size)>& change,
                                       QString* refusal) const
{
    if (!m_piece)
        return false;
    PieceContents& contents = edit.contents(m_piece);
    return regrade(
        contents,
        [&](const Shape& /*shape*/, std::size_t size) {
            Positions positions;
            contents.base.forEachPoint([&](Id id, Point2D position) {
                // A new position is the base position plus the changed offset, not the present
                // position plus a step. Controls are among the points, so curves are regraded with
                // their ends.
                if (std::ranges::find(m_points, id) != m_points.end())
                    positions[id] = position + change(contents.offsetsOf(id)[size], size);
            });
            return positions;
        },
        refusal);
}

} // namespace OrvelSystem
