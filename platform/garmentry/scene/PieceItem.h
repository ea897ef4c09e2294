// Draws one piece in all its sizes. It rests at (0, 0), so that its coordinates are the scene's; a tool may move it for
// a while, and give it children.
#pragma once

#include "garmentry/model/Piece.h"
#include "garmentry/scene/TextLayout.h"

#include <QGraphicsItem>
#include <QPainterPath>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace OrvelSystem {

class DocumentScene;
class TextIconItem;

class PieceItem : public QGraphicsItem
{
public:
    explicit PieceItem(std::shared_ptr<Piece> piece);

    const std::shared_ptr<Piece>& piece() const { return m_piece; }
    /// The piece's contents have changed.
    void refresh();

    QRectF boundingRect() const override { return m_bounds; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    /// In the order of drawing.
    enum class Stroke { Outline, Cut, Sew, Internal, Fold, Guide, Marks };

    struct SizeDrawing {
        QColor color;
        std::map<Stroke, QPainterPath> strokes;
    };
    struct Drawing {
        SizeDrawing base;
        std::vector<SizeDrawing> otherSizes;
    };

    static SizeDrawing drawingOf(const Shape& shape, const Decorations& decorations, const QColor& color);
    const Drawing& drawing();
    const DocumentScene& documentScene() const;
    void refreshTexts();
    void paintSize(QPainter& painter, const SizeDrawing& size, bool isBase) const;
    void paintPoints(QPainter& painter) const;
    void paintTexts(QPainter& painter) const;
    void paintSelection(QPainter& painter) const;

    std::shared_ptr<Piece> m_piece;
    QRectF m_bounds;
    /// Made when first seen: of a large import most pieces never are.
    std::optional<Drawing> m_drawing;
    std::vector<std::pair<Id, TextLayout>> m_texts;
    TextIconItem* m_textIcon = nullptr;
};

} // namespace OrvelSystem
