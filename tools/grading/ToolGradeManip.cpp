// Grades by hand: a click shows a grab point for each size, and dragging one moves the other sizes in proportion.
#include "tools/framework/PatternTool.h"
#include "tools/grading/GradingSubject.h"

#include <QElapsedTimer>

namespace OrvelSystem {
namespace {

constexpr qint64 kHoldMilliseconds = 500;

// The first press picks the subject, later ones take hold of its grab points. The manipulator
// outlives a finished drag, so several points can be moved one after the other before stop() drops
// it.
class ToolGradeManip : public PatternTool
{
    Q_DECLARE_TR_FUNCTIONS(ToolGradeManip)

public:
    using PatternTool::PatternTool;

    QString toolTip() const override { return tr("Manipulate Grading"); }

    void stop() override
    {
        m_manipulator.reset();
        m_translating = false;
        GetInfoBox()->clear(InfoField::DeltaX | InfoField::DeltaY);
        PatternTool::stop();
    }

    void mousePressEvent(DocumentView* view, QMouseEvent* event) override
    {
        if (!acceptLeftPress(event))
            return;
        workIn(view);
        // If nothing graded lies there, the pointer stays null and the next press tries again.
        if (!m_manipulator) {
            m_manipulator = gradingSubjectAt(view, event->pos());
        } else if (const auto grabPoint = m_manipulator->snappedPoint(view, event->pos())) {
            m_sincePress.start();
            m_translating = m_manipulator->beginTranslation(*grabPoint);
            // Both start at the same point, so that a release can tell from their difference
            // whether anything moved.
            m_pressPos = m_lastPos = view->scenePoint(event->pos());
            showDisplacement();
        }
    }

    void mouseMoveEvent(DocumentView* view, QMouseEvent* event) override
    {
        // Before a subject is picked, and in views other than the one worked in, the base class
        // handles the move.
        if (!m_manipulator || !worksIn(view))
            PatternTool::mouseMoveEvent(view, event);
        else if (m_translating)
            dragTo(view->scenePoint(event->pos()), hasShift(event));
        else
            m_manipulator->snappedPoint(view, event->pos());
    }

    // A press that was held without moving leaves the grab point on the mouse until the next click.
    void mouseReleaseEvent(DocumentView* /*view*/, QMouseEvent* /*event*/) override
    {
        // Releases that end no translation, such as the one after the picking click, are ignored.
        if (!m_translating || !scene())
            return;
        // A real drag becomes one command, however many moves it took. The manipulator stays for
        // the next grab.
        if (!m_lastPos.equals(m_pressPos)) {
            QString refusal;
            push(scene(), m_manipulator->end(false, &refusal));
            sayWhy(refusal);
            m_translating = false;
        } else if (m_sincePress.elapsed() < kHoldMilliseconds) {
            // A short click on a grab point without a move ends the work on this subject. From 500
            // ms on, m_translating stays set, and moves go on dragging with no button down.
            stop();
        }
    }

private:
    bool underWay() const override { return m_manipulator != nullptr; }

    void dragTo(Point2D pointer, bool roundDirection)
    {
        const Point2D target =
            roundedToGrid(roundDirection ? roundedDirection(pointer, m_pressPos) : pointer, m_lastPos);
        // Passes on only the step since the last move: going from 0 to 3 and then to 5 adds 3 and
        // 2. Adding the whole distance each time would count the first step twice.
        m_manipulator->addOffset(target - m_lastPos);
        m_lastPos = target;
        showDisplacement();
    }

    void showDisplacement() const
    {
        // Shows the whole way from the press, not the last step.
        showLength(InfoField::DeltaX, m_lastPos.x - m_pressPos.x);
        showLength(InfoField::DeltaY, m_lastPos.y - m_pressPos.y);
    }

    std::shared_ptr<GradingManipulator> m_manipulator;
    bool m_translating = false;
    Point2D m_lastPos;
    Point2D m_pressPos;
    QElapsedTimer m_sincePress;
};

ORVEL_REGISTER_TOOL(ToolGradeManip, "grmanip", ":/images/tool_grmanip.png");

} // namespace
} // namespace OrvelSystem
