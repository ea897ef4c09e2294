// Adds points to the one selected piece wherever a line crosses it. A click and a press give the line's direction;
// while the button is held the line slides, and the release adds the points.
#include "garmentry/commands/drafting/PointCommands.h"
#include "mainstay/Output.h"
#include "tools/framework/DialogFields.h"
#include "tools/framework/PatternTool.h"
#include "ui_AddIntersectionPoints.h"

namespace OrvelSystem {
namespace {

constexpr double kHorizontal = 0.0;
constexpr double kVertical = 90.0;

// One line passes through two phases. The first press starts m_line, and moves set its end; the
// second press calls fixDirection(), after which moves change only m_anchor. The release builds
// the final line from m_direction, m_anchor and m_shift, and stop() returns the tool to its start.
class ToolAddPoints : public PatternTool
{
    Q_DECLARE_TR_FUNCTIONS(ToolAddPoints)

public:
    using PatternTool::PatternTool;

    QString toolTip() const override { return tr("Intersection Points"); }

    void stop() override
    {
        m_line.reset();
        m_directionFixed = false;
        m_suspended = false;
        PatternTool::stop();
    }

    void mousePressEvent(DocumentView* view, QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        // A line left over from a suspended press is dropped first. Otherwise, once the user has
        // selected a single piece, this press would fix the direction of the old line instead of
        // starting a new one.
        if (m_line && m_suspended)
            stop();
        workIn(view);
        const auto pieces = selectedPieces(view);
        // An empty selection suspends the tool as well, but only a selection of several pieces
        // brings the message.
        m_suspended = pieces.size() != 1;
        if (pieces.size() > 1)
            sayOnlyOnePiece();
        if (m_suspended)
            return;

        event->accept();
        m_shift = hasShift(event);
        if (m_line) {
            fixDirection();
        } else if (option()) {
            const QString refusal = addByDistance(view, pieces.front(), snappedPoint(view, event->pos()).point);
            stop();
            sayWhy(refusal);
        } else {
            m_line.begin(scene(), snappedPoint(view, event->pos()).point, cosmeticPen(Qt::blue));
        }
    }

    void mouseMoveEvent(DocumentView* view, QMouseEvent* event) override
    {
        // Without a line of its own to update, the tool leaves the move to the base class.
        if (!m_line || !worksIn(view) || m_suspended) {
            PatternTool::mouseMoveEvent(view, event);
        } else if (m_directionFixed) {
            m_anchor = snappedPoint(view, event->pos()).point;
            showLine(line());
        } else {
            const Point2D end = snappedPoint(view, event->pos(), m_line.start(), Snap::kAll).point;
            m_line.setEnd(hasShift(event) ? roundedDirection(end, m_line.start()) : end);
            // The preview stays hidden in this phase; showLine() makes it visible once the
            // direction is fixed.
            m_line->hide();
        }
    }

    void mouseReleaseEvent(DocumentView* view, QMouseEvent* event) override
    {
        // The release that ends the first click stops here, because the direction is not fixed
        // yet, and m_line lives on for the second press.
        if (!acceptLeftRelease(event) || !m_line || !m_directionFixed)
            return;
        // The selection is read afresh, and the points are added only if it still holds exactly
        // one piece.
        const auto pieces = selectedPieces(view);
        QString refusal;
        if (pieces.size() == 1 && !m_suspended)
            refusal = addPoints(view, pieces.front(), line());
        stop();
        if (pieces.size() > 1)
            sayOnlyOnePiece();
        else
            sayWhy(refusal);
    }

    bool onKeyChanged(bool pressed, unsigned key) override
    {
        // line() depends on m_shift, so the preview is redrawn on the key itself, without waiting
        // for the mouse to move.
        if (trackKey(Qt::Key_Shift, m_shift, pressed, key) && m_line && m_directionFixed)
            showLine(line());
        return PatternTool::onKeyChanged(pressed, key);
    }

private:
    void sayOnlyOnePiece() { say(InfoLevel::Notice, tr("Please select only one piece")); }

    // The typed distance replaces the drawn line, so the option applies only before a line has
    // begun, as in mousePressEvent().
    bool takesOption() const override { return !m_line; }
    bool underWay() const override { return bool(m_line); }

    static QList<std::shared_ptr<Piece>> selectedPieces(const DocumentView* view)
    {
        return view->scene()->currentSelection()->pieces();
    }

    /// Why no point was added; empty where some were.
    static QString addPoints(const DocumentView* view, const std::shared_ptr<Piece>& piece, const Line2D& line)
    {
        QString refusal;
        push(view, AddPointAtIntersectCommand::create(view->document(), piece, line, view->pickTolerance(), &refusal));
        return refusal;
    }

    // Returns the refusal of addPoints(). A cancelled dialog gives an empty string too, so the
    // caller cannot tell it from success.
    static QString addByDistance(DocumentView* view, const std::shared_ptr<Piece>& piece, Point2D from)
    {
        FormDialog<Ui::AddIntersectionPoints> dialog(view);
        dialog.loadPreviousState();
        setUpLengthField(dialog.editDistance, 0.0);
        focusAndSelect(dialog.editDistance);
        if (!confirmed(dialog))
            return {};
        // The buttons name the direction of the distance, so "Horizontally" gives a vertical line.
        const double distance = lengthOf(dialog.editDistance);
        // From (10, 20) with a distance of 5, the horizontal choice gives the vertical line
        // through (15, 20), the other the horizontal line through (10, 25).
        return addPoints(view, piece,
                         dialog.radioHorizontal->isChecked() ? Line2D(kVertical, from.translated(distance, 0.0))
                                                             : Line2D(kHorizontal, from.translated(0.0, distance)));
    }

    Line2D line() const
    {
        // Shift snaps to the axis nearer to the drawn direction: (4, 3) becomes horizontal and (3,
        // 4) vertical. A tie such as (5, 5) goes to vertical.
        const double alongAxis = std::abs(m_direction.x) > std::abs(m_direction.y) ? kHorizontal : kVertical;
        return {m_shift ? alongAxis : m_direction.angle(), m_anchor};
    }

    void fixDirection()
    {
        // Two equal points give no direction, so the press is ignored and the line still waits for
        // its end.
        if (!m_line.hasLength())
            return;
        m_directionFixed = true;
        m_direction = m_line.vector();
        m_anchor = m_line.end();
        m_bounds = scene()->extent();
        // Taken once for the whole drag and wider than the drawing, so that the preview reaches
        // past the pieces.
        m_bounds.expand(m_bounds.width() / 2.0, m_bounds.height() / 2.0);
        showLine({m_line.start(), m_line.end()});
    }

    void showLine(const Line2D& line)
    {
        const auto clipped = m_bounds.intersect(line);
        if (clipped)
            m_line->setLine({clipped->p1.toQPointF(), clipped->p2.toQPointF()});
        // A line that misses m_bounds keeps its old coordinates but is hidden, so no outdated
        // preview shows.
        m_line->setVisible(clipped && m_line.hasLength());
    }

    PreviewLine m_line;
    Rectangle m_bounds;
    Point2D m_direction;
    Point2D m_anchor;
    bool m_directionFixed = false;
    // Refreshed at each press that goes on with a single piece, then kept current by
    // onKeyChanged(). stop() leaves it alone, since it follows the key and not the line.
    bool m_shift = false;
    /// The last press found no single selected piece, so a line that was under way leads to nothing.
    bool m_suspended = false;
};

ORVEL_REGISTER_TOOL(ToolAddPoints, "ipoint", ":/images/tool_addpoints.png");

} // namespace
} // namespace OrvelSystem
