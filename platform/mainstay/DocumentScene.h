// The graphics scene of one document, as views and tools know it. Scene coordinates are the document's centimetres.
#pragma once

#include "mainstay/Rectangle.h"
#include "mainstay/Selection.h"
#include "mainstay/ViewFilter.h"

#include <QColor>
#include <QGraphicsScene>
#include <QPolygonF>

#include <memory>

namespace OrvelSystem {

class Document;

class DocumentScene : public QGraphicsScene
{
    Q_OBJECT

public:
    /// Above everything that the pattern draws.
    static constexpr qreal kTopMostZValue = 1e6;
    static QColor selectionColor();

    using QGraphicsScene::QGraphicsScene;

    virtual std::shared_ptr<Document> document() const = 0;
    virtual QList<std::shared_ptr<Piece>> pieces() const = 0;
    /// Null for a piece that is not in the document.
    virtual QGraphicsItem* itemOf(const std::shared_ptr<Piece>& piece) const = 0;
    /// What the pattern covers in all its sizes; all zeros for an empty document.
    virtual Rectangle extent() const = 0;

    // None of these three is ever null.
    virtual std::shared_ptr<Selection> currentSelection() const = 0;
    virtual std::shared_ptr<Selection> pick(Point2D position, double tolerance) const = 0;
    virtual std::shared_ptr<Selection> pickInside(const QPolygonF& polygon, double tolerance) const = 0;

    /// A tool has drawn or added to the piece; with makeCurrent it becomes the selection.
    virtual void afterCreate(const std::shared_ptr<Piece>& piece, bool makeCurrent) = 0;

    const ViewFilter& filter() const { return m_filter; }
    void setFilter(const ViewFilter& filter);

    /// Decorations are the point marks and the texts, which an animation does better without.
    bool decorationEnabled() const { return m_decorationEnabled; }
    void setDecorationEnabled(bool enabled);

    void emitSelectionChanged();

private:
    ViewFilter m_filter;
    bool m_decorationEnabled = true;
};

} // namespace OrvelSystem
