// The gesture of the tools that need an axis: drag it, or click both its points.
// Where the tool takes the option, an Alt press asks for the axis in a dialog instead.
#pragma once

#include "mainstay/Line2D.h"
#include "tools/framework/PatternTool.h"

namespace OrvelSystem {

class AxisTool : public PatternTool
{
public:
    void stop() override;
    void mousePressEvent(DocumentView* view, QMouseEvent* event) override;
    void mouseMoveEvent(DocumentView* view, QMouseEvent* event) override;
    void mouseReleaseEvent(DocumentView* view, QMouseEvent* event) override;

protected:
    /// The context is that in which the hints are translated.
    AxisTool(const char* context, unsigned startSnap, const QString& iconPath);

    /// Takes what the axis is for from the first press; false refuses that press.
    virtual bool takeSubject(DocumentView* /*view*/, const QPoint& /*position*/) { return true; }
    /// Why the last press found nothing to work on, where the tool can say.
    virtual QString whyNoSubject() const { return {}; }
    /// The mouse moves between the two clicks, with the button up.
    virtual void stretch(DocumentView* view, const QMouseEvent* event) { doInteractive(view, event); }
    /// The mouse moves with the button down; its release will apply the axis.
    virtual void doInteractive(DocumentView* view, const QMouseEvent* event) = 0;
    /// Why the axis changed nothing, for the hint line; empty where it did, or where there is nothing to say.
    virtual QString apply(const Line2D& axis) = 0;

    bool underWay() const override { return bool(m_axisLine); }
    const PreviewLine& axisLine() const { return m_axisLine; }
    /// Moves the line's end, and shows its angle and opening.
    void setAxisEnd(Point2D end);

private:
    enum class Phase { FirstPress, BetweenClicks, Aiming };

    void applyByDialog(DocumentView* view, const QPoint& position);
    void begin(DocumentView* view, const QPoint& position);
    void aim(DocumentView* view, const QMouseEvent* event);

    const char* m_context;
    unsigned m_startSnap;
    PreviewLine m_axisLine;
    Phase m_phase = Phase::FirstPress; ///< Meaningful while there is a line.
};

} // namespace OrvelSystem
