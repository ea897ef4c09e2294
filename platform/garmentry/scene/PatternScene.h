// The scene of a pattern: an item for each piece, kept in step with the document, and an index to pick among them.
#pragma once

#include "garmentry/model/Document.h"
#include "mainstay/DocumentScene.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace OrvelSystem {

class PieceItem;

class PatternScene : public DocumentScene
{
    Q_OBJECT

public:
    explicit PatternScene(std::shared_ptr<Document> document = std::make_shared<Document>());
    ~PatternScene() override;

    std::shared_ptr<Document> document() const override { return m_document; }
    QList<std::shared_ptr<Piece>> pieces() const override { return m_document->pieces(); }
    QGraphicsItem* itemOf(const std::shared_ptr<Piece>& piece) const override;
    Rectangle extent() const override;

    std::shared_ptr<Selection> currentSelection() const override;
    std::shared_ptr<Selection> pick(Point2D position, double tolerance) const override;
    std::shared_ptr<Selection> pickInside(const QPolygonF& polygon, double tolerance) const override;
    void afterCreate(const std::shared_ptr<Piece>& piece, bool makeCurrent) override;

protected:
    void drawForeground(QPainter* painter, const QRectF& area) override;

private:
    class Index;

    void addPiece(const std::shared_ptr<Piece>& piece);
    void removePiece(const std::shared_ptr<Piece>& piece);
    void refreshPiece(const std::shared_ptr<Piece>& piece);
    /// The selected ones first, then from the top down.
    std::vector<std::shared_ptr<Piece>> piecesNear(const Rectangle& area) const;

    std::shared_ptr<Document> m_document;
    std::unordered_map<const Piece*, PieceItem*> m_items;
    /// Built by the first pick after a change.
    mutable std::unique_ptr<Index> m_index;
};

} // namespace OrvelSystem
