#include "tools/framework/RotationTool.h"

#include "mainstay/Output.h"

namespace OrvelSystem {

RotationTool::RotationTool(const char* context, unsigned pivotSnap, const QString& iconPath)
    : PatternTool(iconPath), m_context(context), m_pivotSnap(pivotSnap)
{}

void RotationTool::stop()
{
    m_baseLine.reset();
    m_rotationLine.reset();
    m_angleItem.reset();
    GetInfoBox()->clear(kOffsetFields | InfoField::Rotation | InfoField::Angle | InfoField::Opening);
    PatternTool::stop();
}

void RotationTool::mousePressEvent(DocumentView* view, QMouseEvent* event)
{
    if (option()) {
        event->accept();
        rotateByDialog(view, event->pos());
        return;
    }
    if (!acceptLeftPress(event))
        return;
    if (!underWay())
        setPivot(view, event->pos());
    else if (!worksIn(view))
        stop();
    else if (!turning())
        setBasePoint(adjustedClickPos(view, event, 0.0));
}

void RotationTool::mouseMoveEvent(DocumentView* view, QMouseEvent* event)
{
    if (!underWay() || !worksIn(view)) {
        PatternTool::mouseMoveEvent(view, event);
        return;
    }
    event->accept();
    if (turning()) {
        doInteractive(view, event);
        return;
    }
    m_baseLine.setEnd(adjustedClickPos(view, event, 0.0));
    showOffset(m_baseLine.vector());
}

void RotationTool::mouseReleaseEvent(DocumentView* /*view*/, QMouseEvent* event)
{
    if (!acceptLeftRelease(event) || !turning())
        return;
    const double degrees = m_rotationLine.vector().angle() - m_baseLine.vector().angle();
    const bool invalid = !m_rotationLine.hasLength();
    const QString refusal = !invalid && std::abs(degrees) > kEpsilon ? doRotate(pivot(), degrees) : QString();
    stop();
    // Said after the stop, which takes back what was said during the gesture.
    if (invalid)
        say(InfoLevel::Notice, QCoreApplication::translate(m_context, "Invalid axis, please retry"));
    sayWhy(refusal);
}

void RotationTool::rotateByDialog(DocumentView* view, const QPoint& position)
{
    workIn(view);
    if (!underWay() && !takeSubject(view, position))
        return;
    const Point2D centre = underWay() ? pivot() : snappedPoint(view, position, Snap::kAll).point;
    createPivot(scene(), centre);
    QString refusal;
    if (const auto degrees = askAngle(view); degrees && scene())
        refusal = doRotate(centre, *degrees);
    stop();
    sayWhy(refusal);
}

void RotationTool::setPivot(DocumentView* view, const QPoint& position)
{
    workIn(view);
    if (!takeSubject(view, position))
        return;
    m_baseLine.begin(scene(), snappedPoint(view, position, m_pivotSnap).point, cosmeticPen(Qt::gray, Qt::DotLine));
    say(InfoLevel::Hint, QCoreApplication::translate(m_context, "Click on the pivot point and drag to rotate"), true);
    showOffset({});
}

void RotationTool::setBasePoint(Point2D point)
{
    if (point.equals(pivot())) {
        say(InfoLevel::Notice, QCoreApplication::translate(m_context, "The base point cannot be the same as pivot"));
        return;
    }
    m_baseLine.setEnd(point);
    m_rotationLine.begin(scene(), pivot(), cosmeticPen(Qt::gray, Qt::DashLine));
    m_angleItem.create(scene(), pivot(), m_baseLine.vector().angle(), 0.0).setPen(cosmeticPen(Qt::gray));
    unsay();
    showTurn({point, 0.0, 0.0});
}

Point2D RotationTool::adjustedClickPos(DocumentView* view, const QMouseEvent* event, double referenceAngle) const
{
    return hasShift(event) ? roundedDirection(view->scenePoint(event->pos()), pivot(), referenceAngle)
                           : snappedPointer(view, event->pos());
}

void RotationTool::doInteractive(DocumentView* view, const QMouseEvent* event)
{
    const Point2D pointer = adjustedClickPos(view, event, m_baseLine.vector().angle());
    showTurn(follow(pointer, m_baseLine.vector().angle(pointer - pivot())));
}

void RotationTool::showTurn(const Turn& turn)
{
    m_rotationLine.setEnd(turn.end);
    m_angleItem->span = turn.degrees;
    m_angleItem->update();
    showAngle(InfoField::Rotation, turn.degrees);
    showAngle(InfoField::Angle, m_angleItem->startAngle + turn.degrees);
    showLength(InfoField::Opening, turn.opening);
}

} // namespace OrvelSystem
