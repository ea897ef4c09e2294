// Measures from one snapped point to another. With Alt, a press lists the selection's length in every size.
#include "garmentry/model/Document.h"
#include "garmentry/scene/RulerHelper.h"
#include "tools/framework/P2PDistanceDialog.h"
#include "tools/framework/PatternTool.h"
#include "tools/framework/SelectionLengthsDialog.h"

#include <QGraphicsPolygonItem>

namespace OrvelSystem {
namespace {

constexpr double kArrowShare = 0.02; ///< Of the measured length.
constexpr double kArrowHalfAngle = 20;

void addTickAndArrow(QGraphicsItem& drawing, Point2D end, Point2D otherEnd)
{
    const auto beside = [&](double degrees) {
        return lerp(end, otherEnd, kArrowShare).rotated(degrees, end).toQPointF();
    };
    new QGraphicsLineItem({beside(-90), beside(90)}, &drawing);
    auto* arrowhead = new QGraphicsPolygonItem(
        QPolygonF{end.toQPointF(), beside(-kArrowHalfAngle), beside(kArrowHalfAngle)}, &drawing);
    arrowhead->setPen(Qt::NoPen);
}

void showModeless(QDialog* dialog)
{
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    dialog->setFocus(Qt::OtherFocusReason);
}

class ToolRuler : public PatternTool
{
    Q_DECLARE_TR_FUNCTIONS(ToolRuler)

public:
    using PatternTool::PatternTool;

    QString toolTip() const override { return tr("Ruler"); }

    void stop() override
    {
        m_line.reset();
        PatternTool::stop();
    }

    void mousePressEvent(DocumentView* view, QMouseEvent* event) override
    {
        if (option()) {
            event->accept();
            showSelectionLengths(view);
            stop();
        } else if (acceptLeftPress(event)) {
            workIn(view);
            const Point2D point = snappedPoint(view, event->pos(), Snap::kAllButGrid).point;
            if (!m_line)
                m_line.begin(scene(), point, cosmeticPen(Qt::gray, Qt::DashLine));
        }
    }

    void mouseMoveEvent(DocumentView* view, QMouseEvent* event) override
    {
        if (!m_line || !worksIn(view)) {
            PatternTool::mouseMoveEvent(view, event);
            return;
        }
        m_line.setEnd(snappedPoint(view, event->pos(), Snap::kAllButGrid).point);
        event->accept();
    }

    void mouseReleaseEvent(DocumentView* view, QMouseEvent* event) override
    {
        if (!acceptLeftRelease(event) || !m_line || !m_line.hasLength())
            return;
        showMeasurement(view);
        stop();
    }

private:
    bool takesOption() const override { return !m_line; }
    bool underWay() const override { return bool(m_line); }

    static void showSelectionLengths(DocumentView* view)
    {
        const QList<double> lengths = RulerHelper::selectionLengths(*view->scene());
        if (!lengths.isEmpty())
            showModeless(new SelectionLengthsDialog(view->document()->gradingNest(), lengths, view));
    }

    void showMeasurement(DocumentView* view)
    {
        const auto [p1, p2] = m_line.segment();
        Preview<QGraphicsItemGroup> drawing;
        QGraphicsItemGroup& group = drawing.create(scene());
        group.setZValue(DocumentScene::kTopMostZValue);
        group.addToGroup(m_line.release());
        addTickAndArrow(group, p1, p2);
        addTickAndArrow(group, p2, p1);
        showModeless(new P2PDistanceDialog(p1, p2, std::move(drawing), view));
    }

    PreviewLine m_line;
};

ORVEL_REGISTER_TOOL(ToolRuler, "ruler", ":/images/tool_ruler.png");

} // namespace
} // namespace OrvelSystem
