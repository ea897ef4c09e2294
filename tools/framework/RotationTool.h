// The gesture of the tools that turn something: click the pivot, press at a base point, drag and release.
// With Alt, a press asks for the angle instead.
#pragma once

#include "tools/framework/GraphicsAngleItem.h"
#include "tools/framework/PatternTool.h"

#include <optional>

namespace OrvelSystem {

class RotationTool : public PatternTool
{
public:
    void stop() override;
    void mousePressEvent(DocumentView* view, QMouseEvent* event) override;
    void mouseMoveEvent(DocumentView* view, QMouseEvent* event) override;
    void mouseReleaseEvent(DocumentView* view, QMouseEvent* event) override;

protected:
    /// What the view shows of a turn in progress.
    struct Turn {
        Point2D end; ///< Of the dashed line.
        double degrees;
        double opening;
    };

    /// The context is that in which the hints are translated.
    RotationTool(const char* context, unsigned pivotSnap, const QString& iconPath);

    /// Takes what is to be turned from the first press; false refuses that press.
    virtual bool takeSubject(DocumentView* /*view*/, const QPoint& /*position*/) { return true; }
    /// Where the mouse counts as being while Shift is up.
    virtual Point2D snappedPointer(DocumentView* view, const QPoint& position) const = 0;
    /// The pointer has gone round the pivot by these degrees, counted from the base point.
    virtual Turn follow(Point2D pointer, double degrees) = 0;
    virtual std::optional<double> askAngle(DocumentView* view) = 0;
    /// Why nothing turned; empty where it did, or where there is nothing to say.
    virtual QString doRotate(const Point2D& pivot, double degrees) = 0;

    Point2D pivot() const { return m_baseLine.start(); }
    Point2D basePoint() const { return m_baseLine.end(); }
    bool turning() const { return bool(m_rotationLine); }

private:
    bool takesOption() const override { return true; }
    bool underWay() const override { return bool(m_baseLine); }

    void rotateByDialog(DocumentView* view, const QPoint& position);
    void setPivot(DocumentView* view, const QPoint& position);
    void setBasePoint(Point2D point);
    Point2D adjustedClickPos(DocumentView* view, const QMouseEvent* event, double referenceAngle) const;
    void doInteractive(DocumentView* view, const QMouseEvent* event);
    void showTurn(const Turn& turn);

    const char* m_context;
    unsigned m_pivotSnap;
    PreviewLine m_baseLine;
    PreviewLine m_rotationLine;
    Preview<GraphicsAngleItem> m_angleItem;
};

} // namespace OrvelSystem
