// The window onto a document's scene: centimetres, y up. It hands the user's mouse and keys to the active tool.
#pragma once

#include "mainstay/DocumentScene.h"
#include "mainstay/Rectangle.h"
#include "mainstay/ToolSwitch.h"

#include <QGraphicsView>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace OrvelSystem {

/// What all views have in common.
struct ViewSettings {
    bool showGrid = false;
    bool snapToGrid = false;
    double gridSize = 1.0; ///< In the user's length unit.
    int snapZoneSize = 8;  ///< In pixels.
};

class DocumentView : public QGraphicsView
{
    Q_OBJECT

public:
    struct InstantInfo {
        Point2D point;
        QString label;
        bool markPoint = false;
    };

    explicit DocumentView(std::shared_ptr<DocumentScene> scene, QWidget* parent = nullptr);
    ~DocumentView() override;

    /// Stops the tool, whose previews lie in the old scene, before letting go of that scene.
    void setScene(std::shared_ptr<DocumentScene> scene);
    DocumentScene* scene() const { return m_scene.get(); }
    std::shared_ptr<Document> document() const;
    const ViewFilter& filter() const;

    /// What lies within the snap zone of a position; an empty selection, never null, over blank space.
    std::shared_ptr<Selection> pick(const QPoint& position) const;
    /// The snap zone in centimetres, at the present zoom.
    double pickTolerance() const;
    Point2D scenePoint(const QPoint& position) const { return Point2D(mapToScene(position)); }

    ToolSwitch& tools() { return m_tools; }
    void updateCursor(const AbstractTool& tool);

    /// Pixels per centimetre, horizontally and vertically; both positive.
    Point2D getScale() const;
    /// Zooms about a position of the view, which keeps showing the same place.
    void scale(double sx, double sy, const QPoint& centre);
    void zoomTo(const Rectangle& area);
    /// Shows everything in the document, with a margin.
    void zoomToFit();

    /// A label beside a point of the pattern, telling what the mouse has snapped to.
    void showInstantInfo(const Point2D& point, const QString& label, bool markPoint);
    void hideInstantInfo();
    const std::optional<InstantInfo>& instantInfo() const { return m_instantInfo; }
    /// The label of each snap kind, by the number of its bit.
    static const std::vector<QString>& snapInfoTexts();

    /// The scene's decorations, and with them the instant info.
    bool decorationEnabled() const { return m_scene->decorationEnabled(); }
    void setDecorationEnabled(bool enabled) { m_scene->setDecorationEnabled(enabled); }

    static ViewSettings& settings();
    static bool snapToGrid() { return settings().snapToGrid; }
    static double gridSize() { return settings().gridSize; }
    /// The grid size in centimetres.
    static double gridStep();
    static int snapZoneSize() { return settings().snapZoneSize; }
    /// The nearest multiple of 45 degrees: the directions that Shift allows.
    static double roundAngle(double degrees);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void drawBackground(QPainter* painter, const QRectF& area) override;
    void drawForeground(QPainter* painter, const QRectF& area) override;

private:
    using MouseHandler = void (AbstractTool::*)(DocumentView*, QMouseEvent*);

    void handToTool(MouseHandler handler, QMouseEvent* event);
    void setPixelsPerCentimeter(double horizontal, double vertical);
    void setInstantInfo(std::optional<InstantInfo> info);

    std::shared_ptr<DocumentScene> m_scene;
    ToolSwitch m_tools;
    std::optional<InstantInfo> m_instantInfo;
};

} // namespace OrvelSystem
