// Walks a second piece along a seam of the first, then lets the user match the lengths of the two seams.
#include "garmentry/commands/editing/TransformCommand.h"
#include "mainstay/OrvelCursor.h"
#include "tools/editing/PieceWalkingDialog.h"
#include "tools/editing/Walk.h"
#include "tools/editing/WalkedSeam.h"
#include "tools/framework/PatternTool.h"

#include <QGraphicsSimpleTextItem>
#include <QParallelAnimationGroup>
#include <QSettings>
#include <QUndoStack>

namespace OrvelSystem {
namespace {

using Label = Preview<QGraphicsSimpleTextItem>;

void createIdItem(Label& label, const QString& text, const QGraphicsItem& pieceItem, const DocumentView& view)
{
    constexpr int kPixelSize = 14;
    QFont font = view.font();
    font.setPixelSize(kPixelSize);
    font.setWeight(QFont::Bold);

    QGraphicsSimpleTextItem& item = label.create(view.scene(), text);
    item.setFont(font);
    item.setPos(pieceItem.boundingRect().center());
    item.setBrush(QSettings().value("view/snape_color", QColor("deepskyblue")).value<QColor>());
    // The letter keeps its 14 pixels at any zoom.
    item.setFlag(QGraphicsItem::ItemIgnoresTransformations);
}

// The dot is centred on its own origin, so the item's position is the very point it marks; the
// pivot set after the walk relies on this.
QGraphicsItem* addDot(QGraphicsScene& scene)
{
    constexpr QRectF kDot(-2, -2, 4, 4);
    QGraphicsItem* dot = scene.addEllipse(kDot, QPen(Qt::red), Qt::red);
    dot->setFlag(QGraphicsItem::ItemIgnoresTransformations);
    dot->setZValue(DocumentScene::kTopMostZValue);
    return dot;
}

/// Has the command leave its piece where the walk has brought it.
void leaveAsWalked(const SegmentLengthCommand& command, const ItemWithProperty& walker)
{
    using enum TransformCommand::TransformType;
    // The turn about p2 comes before the shift by p1, and the order counts. With a centre of (10,
    // 0), a quarter turn from X towards Y and a shift of (5, 0), the point (20, 0) goes to (10,
    // 10) and then (15, 10); shifted first, it would end at (10, 15).
    const QLineF offset = walker.offset();
    TransformCommand::applyTransform(command.modifiedPiece(), Rotation, Point2D(offset.p2()), {walker.rotation(), 0.0});
    TransformCommand::applyTransform(command.modifiedPiece(), Translation, Point2D::origin(), Point2D(offset.p1()));
}

// Two commands are wrapped in a macro named after the first, so that one undo takes back both
// seams. A single command goes on the stack alone, and with two nulls the stack is untouched.
void pushAsOneStep(QUndoStack& stack, QUndoCommand* first, QUndoCommand* second)
{
    if (first && second) {
        stack.beginMacro(first->text());
        stack.push(first);
        stack.push(second);
        stack.endMacro();
    } else if (first || second) {
        stack.push(first ? first : second);
    }
}

// The first click chooses seam A, the second a seam B on another piece, and setOff() starts the
// animation. When that ends, onWalkingFinished() offers the dialog, pushes what was asked for and
// stops. Every way out goes through stop(), which takes down the labels, the walker and the seams.
class ToolPieceWalking : public PatternTool
{
    Q_DECLARE_TR_FUNCTIONS(ToolPieceWalking)

public:
    explicit ToolPieceWalking(const QString& iconPath) : PatternTool(iconPath)
    {
        // Qt emits this signal when the end is reached, not when stop() cuts the walk short, so
        // cancelling does not open the dialog.
        connect(&m_group, &QAbstractAnimation::finished, this, &ToolPieceWalking::onWalkingFinished);
    }

    QString toolTip() const override { return tr("Walking Piece"); }
    // Narrower than underWay(), which holds from the first seam on: this is true only from setting
    // off.
    bool running() const override { return m_walker != nullptr; }

    void stop() override
    {
        // The animation drives the walker and the tracer, so it has to halt before they are
        // destroyed below.
        m_group.stop();
        disconnect(m_pieceRemoval);
        // This is the walker's own reset(); the pointer itself is emptied further down.
        if (m_walker)
            m_walker->reset();
        // The exchange empties the saved state, so a repeated stop() does not set the decoration
        // again.
        if (const auto saved = std::exchange(m_savedDecoration, std::nullopt); saved && scene())
            scene()->setDecorationEnabled(*saved);
        if (scene())
            scene()->document()->modified(true);

        m_walker.reset();
        m_tracer.reset();
        m_labelA.reset();
        m_labelB.reset();
        m_seamA.reset();
        m_seamB.reset();
        m_view.clear();
        PatternTool::stop();
    }

    void activeCursor(QCursor& cursor) const override
    {
        cursor = !m_seamA ? OrvelCursor::ufo() : option() ? OrvelCursor::option() : OrvelCursor::cross();
    }

    bool onKeyChanged(bool pressed, unsigned key) override
    {
        // Space skips to the end of the walk, which finishes the animation and so leads on to the
        // dialog.
        if (pressed && key == Qt::Key_Space && m_group.state() == QAbstractAnimation::Running)
            m_group.setCurrentTime(m_group.totalDuration());
        return PatternTool::onKeyChanged(pressed, key);
    }

    void mousePressEvent(DocumentView* view, QMouseEvent* event) override
    {
        if (!acceptLeftPress(event) || running())
            return;
        workIn(view);
        const auto seam = WalkedSeam::at(view->pick(event->pos()));
        if (!seam)
            return;
        if (!m_seamA) {
            m_seamA = seam;
            createPivot(scene(), snappedPoint(view, event->pos()).point);
            if (const QGraphicsItem* item = scene()->itemOf(seam->pick()->piece()))
                createIdItem(m_labelA, tr("A"), *item, *view);
        } else if (seam->pick()->piece() != m_seamA->pick()->piece()) {
            // A second click on the piece of seam A falls through and is ignored.
            m_seamB = seam;
            setOff(view);
        }
    }

private:
    bool takesOption() const override { return true; }
    bool underWay() const override { return m_seamA.has_value(); }

    void setOff(DocumentView* view)
    {
        // Both the item and the walk are obtained before the view is changed, so a failure only
        // has to stop the tool.
        QGraphicsItem* item = scene()->itemOf(m_seamB->pick()->piece());
        const auto walk = Walk::along(m_seamA->pick(), m_seamB->pick());
        if (!item || !walk) {
            stop();
            return;
        }
        m_view = view;
        // Kept from the start, since the option may have changed by the time the walk ends.
        m_optionAtWalk = option();
        m_savedDecoration = view->decorationEnabled();
        view->setDecorationEnabled(false);
        deletePivot();
        createIdItem(m_labelB, tr("B"), *item, *view);
        // As a child of the piece's item the letter travels with it.
        m_labelB->setParentItem(item);

        m_walker = std::make_unique<ItemWithProperty>(item, false);
        m_tracer = std::make_unique<ItemWithProperty>(addDot(*scene()), true);
        // Removing a piece ends the walk, even while the dialog is open.
        m_pieceRemoval = connect(view->document().get(), &Document::pieceRemoved, this, &ToolPieceWalking::stop);
        walk->animate(m_group, *m_walker, *m_tracer);
        m_group.start();
        view->document()->modified(true);
    }

    void onWalkingFinished()
    {
        QString refusal;
        // The view pointer empties itself if the view is destroyed, so it is tested before use.
        if (m_view && scene() && m_walker->item()) {
            createPivot(scene(), Point2D(m_tracer->pos()));
            m_tracer->setVisible(false);
            refusal = matchLengths();
        }
        // The refusal is finished text by now and does not need the seams that stop() drops.
        stop();
        sayWhy(refusal);
    }

    /// Gives why a seam did not take the length that was asked for, if one did not.
    QString matchLengths()
    {
        const auto document = scene()->document();
        // With the option, both seams must be measured in every size; if either cannot be, no
        // dialog is shown.
        if (m_optionAtWalk && !(m_seamA->measureEverySize(document) && m_seamB->measureEverySize(document)))
            return {};
        PieceWalkingDialog dialog(document->gradingNest(), {m_seamA->lengths(), m_seamA->isReadOnly()},
                                  {m_seamB->lengths(), m_seamB->isReadOnly()}, m_view);
        // A stop() during the dialog has emptied both seams, which the lines below dereference.
        if (!confirmed(dialog) || !running())
            return {};

        const bool staysWalked = !dialog.keepPiecePosition();
        const SegmentLengthCommand::Param param = dialog.param();
        Outcome a{tr("A"), *m_seamA, m_seamA->lengths(), dialog.adjustedLengthA()};
        Outcome b{tr("B"), *m_seamB, m_seamB->lengths(), dialog.adjustedLengthB()};
        // Both questions are put before either seam is adjusted.
        a.changes = m_seamA->wouldChange(a.wanted);
        b.changes = m_seamB->wouldChange(b.wanted);
        auto* commandA = m_seamA->adjust(document, a.wanted, param, false);
        auto* commandB = m_seamB->adjust(document, b.wanted, param, staysWalked);
        // A missing command is a refusal only where a change was asked for.
        a.refused = a.changes && !commandA;
        b.refused = b.changes && !commandB;
        // Done before the push, because pushing carries the command out and hands it to the stack.
        if (commandB && staysWalked)
            leaveAsWalked(*commandB, *m_walker);
        pushAsOneStep(*document->undoStack(), commandA, commandB);

        // Only one reason is told, that of seam A first.
        const QString whyA = a.refusal(document->gradingNest(), param);
        return whyA.isEmpty() ? b.refusal(document->gradingNest(), param) : whyA;
    }

    /// What became of the length asked for one of the seams.
    struct Outcome {
        QString name;
        // Refers into the tool's own seams, so an Outcome must not outlive the stop() that empties
        // them.
        const WalkedSeam& seam;
        QList<double> before;
        QList<double> wanted;
        bool changes = false;
        bool refused = false;

        /// Why the seam, or one of its sizes, kept its length; nothing when it took what was asked.
        QString refusal(const GradingNest& nest, const SegmentLengthCommand::Param& param) const
        {
            // A seam refused as a whole has no single missed size, so none is looked up.
            const std::optional<qsizetype> missed = refused ? std::nullopt : seam.missedSize(wanted);
            if (!refused && !missed)
                return {};
            qsizetype size = missed.value_or(0);
            // Finds the first size that was to change, whose direction decides the reason given:
            // with 100, 100, 104 wanted and 100 before in each, it stops at index 2. The bound
            // keeps it on the last size at the latest.
            while (refused && size + 1 < wanted.size() && std::abs(wanted[size] - before.value(size)) <= kEpsilon)
                ++size;
            // Between ends that stay, a seam only grows fuller or flatter, and is never shorter than straight.
            const bool shorter = wanted.value(size) < before.value(size);
            const QString why =
                param.keepExtremes && shorter
                    ? tr("with its ends kept in place it cannot be shorter than the straight line between them")
                    : tr("the options chosen do not let it take the length asked for");
            if (!missed)
                return tr("Seam %1 keeps its length: %2").arg(name, why);
            return tr("Seam %1 keeps its length in size %2: %3").arg(name, sizeLabel(nest.sizeList().value(size)), why);
        }
    };

    QPointer<DocumentView> m_view;
    std::optional<WalkedSeam> m_seamA;
    std::optional<WalkedSeam> m_seamB;
    std::unique_ptr<ItemWithProperty> m_walker; ///< Piece B's item, from setting off until stop().
    std::unique_ptr<ItemWithProperty> m_tracer;
    // Declared after the walker and the tracer, and therefore destroyed before them.
    QParallelAnimationGroup m_group;
    QMetaObject::Connection m_pieceRemoval;
    // Holds a value only while a walk has the decoration switched off.
    std::optional<bool> m_savedDecoration;
    bool m_optionAtWalk = false; ///< The lengths are matched size by size.
    Label m_labelA;
    Label m_labelB;
};

ORVEL_REGISTER_TOOL(ToolPieceWalking, "pwalking", ":/images/tool_piecewalking.png");

} // namespace
} // namespace OrvelSystem
