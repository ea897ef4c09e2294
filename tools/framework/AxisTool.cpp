/*
 * Turns mouse events into an axis and hands it to the derived tool's apply(). In a drag, the press
 * begins the line, a move switches to Aiming and the release applies it. With two clicks, the
 * first release leaves the phase at BetweenClicks, moves only stretch the line, and the second
 * press aims so that its release applies. The preview line is the shared state: while it exists
 * the gesture is under way.
 */
#include "tools/framework/AxisTool.h"

#include "mainstay/Output.h"
#include "tools/framework/SymmetryDialog.h"

namespace OrvelSystem {

AxisTool::AxisTool(const char* context, unsigned startSnap, const QString& iconPath)
    : PatternTool(iconPath), m_context(context), m_startSnap(startSnap)
{}

void AxisTool::stop()
{
    // Without the line underWay() is false, so the next press begins a new axis.
    m_axisLine.reset();
    GetInfoBox()->clear(InfoField::Angle | InfoField::Opening);
    PatternTool::stop();
}

void AxisTool::mousePressEvent(DocumentView* view, QMouseEvent* event)
{
    if (option()) {
        event->accept();
        applyByDialog(view, event->pos());
        return;
    }
    if (!acceptLeftPress(event))
        return;
    if (!underWay())
        begin(view, event->pos());
    else if (worksIn(view))
        aim(view, event);
    else
        stop();
}

void AxisTool::mouseMoveEvent(DocumentView* view, QMouseEvent* event)
{
    if (!underWay() || !worksIn(view)) {
        PatternTool::mouseMoveEvent(view, event);
        return;
    }
    event->accept();
    if (m_phase == Phase::BetweenClicks)
        stretch(view, event);
    else
        aim(view, event);
}

void AxisTool::mouseReleaseEvent(DocumentView* /*view*/, QMouseEvent* event)
{
    // The exchange runs only for a left release during a gesture, and sets BetweenClicks whatever
    // the phase was. A release from FirstPress therefore waits for the second click; only one from
    // Aiming goes on.
    if (!acceptLeftRelease(event) || !underWay() || std::exchange(m_phase, Phase::BetweenClicks) != Phase::Aiming)
        return;
    // The line is kept, and the phase is already BetweenClicks, so the user can click the second
    // point again.
    if (!m_axisLine.hasLength()) {
        say(InfoLevel::Notice, QCoreApplication::translate(m_context, "Invalid axis, please retry"));
        return;
    }
    // Applied before stop(), which destroys the line that the axis is read from.
    const QString refusal = apply({m_axisLine.start(), m_axisLine.end()});
    stop();
    sayWhy(refusal);
}

void AxisTool::setAxisEnd(Point2D end)
{
    m_axisLine.setEnd(end);
    // A line without length has no direction, so the figures shown last stay.
    if (m_axisLine.hasLength()) {
        showAngle(InfoField::Angle, m_axisLine.vector().angle());
        showLength(InfoField::Opening, m_axisLine.vector().opening());
    }
}

void AxisTool::applyByDialog(DocumentView* view, const QPoint& position)
{
    workIn(view);
    // A gesture already under way has its subject; its line then supplies both points for the
    // dialog. Otherwise both start at the snapped click.
    if (!underWay() && !takeSubject(view, position))
        return;
    const Point2D first = underWay() ? m_axisLine.start() : snappedPoint(view, position, Snap::kAll).point;
    createPivot(scene(), first);
    SymmetryDialog dialog(first, underWay() ? m_axisLine.end() : first, view);
    QString refusal;
    // The scene is asked for again because the modal dialog has run events in the meantime.
    if (confirmed(dialog) && scene())
        refusal = apply(dialog.axis());
    stop();
    sayWhy(refusal);
}

void AxisTool::begin(DocumentView* view, const QPoint& position)
{
    workIn(view);
    if (!takeSubject(view, position)) {
        // Said after the stop, which takes back what was said during the gesture.
        const QString why = whyNoSubject();
        stop();
        sayWhy(why);
        return;
    }
    m_axisLine.begin(scene(), snappedPoint(view, position, m_startSnap).point, cosmeticPen(Qt::gray, Qt::DashLine));
    m_phase = Phase::FirstPress;
    showAngle(InfoField::Angle, 0.0);
    showLength(InfoField::Opening, 0.0);
}

void AxisTool::aim(DocumentView* view, const QMouseEvent* event)
{
    m_phase = Phase::Aiming;
    doInteractive(view, event);
}

} // namespace OrvelSystem
