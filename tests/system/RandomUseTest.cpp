// A careless user works on the example garment with every tool. Whatever comes of that, nothing may crash, every
// coordinate stays a number, and undo leads all the way back.
#include "ExampleGarment.h"
#include "garmentry/info/ObjectInfo.h"
#include "host/ModalWatcher.h"
#include "support/Import.h"
#include "support/ToolTest.h"

#include <QAbstractAnimation>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextEdit>
#include <QUndoStack>

#include <random>
#include <tuple>

using namespace OrvelSystem;
using namespace OrvelSystem::Testing;

namespace {

constexpr int kGesturesPerTool = 24;
/// Each seed's tools are shared out over this many cases, so that none runs long under the sanitizers.
constexpr int kSlices = 4;

/// A seed, and which share of its tools a case works with.
class RandomUse : public ToolTest, public testing::WithParamInterface<std::tuple<int, int>>
{
protected:
    // The count must be above 0, since it divides. The same holds for a list given to anyOf().
    std::size_t below(std::size_t count) { return m_random() % count; }
    bool oneIn(std::size_t count) { return below(count) == 0; }
    // Draws one of 1001 even steps, so both ends can come up: a draw of 0 gives low, 500 the
    // middle and 1000 high.
    double between(double low, double high) { return std::lerp(low, high, static_cast<double>(below(1001)) / 1000); }
    const auto& anyOf(const auto& list)
    {
        return *std::next(list.begin(), static_cast<long>(below(static_cast<std::size_t>(list.size()))));
    }

    /// Mostly on the piece of the last place, since most gestures need two places of one piece.
    Point2D somewhere()
    {
        // A tool or an undo may have taken the last piece out of the document, so it is looked up
        // again before it is used.
        if (!document()->contains(m_piece) || oneIn(4))
            m_piece = anyOf(document()->pieces());
        const Shape& shape = m_piece->base();
        const Path* path = shape.paths.empty() ? nullptr : oneIn(2) ? &shape.paths.front() : &anyOf(shape.paths);
        // Three times in four the place lies on an edge, and half of those at the very start of
        // the edge, where a corner is hit exactly.
        if (path && path->edgeCount() > 0 && !oneIn(4))
            return path->edge(below(path->edgeCount())).pointAt(oneIn(2) ? 0.0 : between(0, 1));
        // The other places reach 3 beyond the piece on every side, so that some gestures miss it.
        const Rectangle around = shape.bounds().expanded(3);
        return {between(around.xMin, around.xMax), between(around.yMin, around.yMax)};
    }

    QString someNumber()
    {
        // The empty text and "x" are no numbers at all. The others are zero, negative, tiny, or
        // large beside the usual 0.2 to 6.
        static const QStringList kAwkward{"0", "-3", "0.001", "90", "100", "", "x"};
        return oneIn(5) ? anyOf(kAwkward) : QString::number(between(0.2, 6));
    }

    // Changes one widget according to its type. Text fields and table cells go through fill(),
    // which finds them by object name, so the widget needs a name. A widget of no type listed here
    // is left alone.
    void meddleWith(QDialog& dialog, QWidget& widget)
    {
        const QString name = widget.objectName();
        const auto* button = qobject_cast<QAbstractButton*>(&widget);
        const auto* combo = qobject_cast<QComboBox*>(&widget);
        if (qobject_cast<QLineEdit*>(&widget) || qobject_cast<QTextEdit*>(&widget) ||
            qobject_cast<QPlainTextEdit*>(&widget)) {
            fill(dialog, {{name, someNumber()}});
        } else if (button && button->isCheckable() && oneIn(2)) {
            static_cast<QAbstractButton&>(widget).click();
        } else if (combo && combo->count() > 0) {
            widget.setProperty("currentIndex", static_cast<int>(below(static_cast<std::size_t>(combo->count()))));
        } else if (auto* spin = qobject_cast<QSpinBox*>(&widget)) {
            spin->setValue(static_cast<int>(below(4)));
        } else if (const auto* table = qobject_cast<QTableWidget*>(&widget)) {
            // Counts through the cells row by row: with 3 columns, cell 7 is row 2, column 1. A
            // table without columns never enters the loop, so nothing is divided by 0.
            for (int cell = 0; cell < table->rowCount() * table->columnCount(); ++cell) {
                const auto [row, column] = std::div(cell, table->columnCount());
                if (oneIn(6) && table->model()->index(row, column).flags().testFlag(Qt::ItemIsEditable))
                    fill(dialog, {{QString("%1[%2,%3]").arg(name).arg(row).arg(column), someNumber()}});
            }
        }
    }

    // Fills in the dialog and presses OK, up to three times, since OK may be refused. Before each
    // round there is one chance in twelve of giving up.
    void answer(QDialog& dialog)
    {
        for (int attempt = 0; attempt < 3 && dialog.isVisible() && !oneIn(12); ++attempt) {
            // Takes named widgets only, and passes over names that begin with qt_, which Qt gives
            // to the inner parts of its own widgets.
            for (const QPointer<QWidget> widget : dialog.findChildren<QWidget*>(QRegularExpression("^(?!qt_).+"))) {
                if (widget && widget->isEnabled() && widget->isVisibleTo(&dialog) && oneIn(2))
                    meddleWith(dialog, *widget);
            }
            pressOk(dialog);
        }
        // A dialog that is still open must be closed here, or the gesture that opened it would
        // wait for it without end.
        if (dialog.isVisible())
            dialog.reject();
    }

    // Does one random thing at one place with a key held down. Of 16 draws, three drag, one each
    // double-clicks, toggles a pick, shows the object's info or undoes with the button down, and
    // the other nine click.
    void gesture()
    {
        // Alt stands here twice, so it comes up in two of six draws. It is the key that opens the
        // dialogs for typed measures.
        static const std::vector kKeys{Qt::Key_Alt,     Qt::Key_Alt,    Qt::Key_Shift,
                                       Qt::Key_Control, Qt::Key_Return, Qt::Key_Escape};
        const Point2D place = somewhere();
        const Qt::Key key = oneIn(3) ? anyOf(kKeys) : Qt::Key_A;
        user().hold(key);
        switch (below(16)) {
        case 0:
        case 1:
        case 2:
            user().drag(place, place.translated(between(-4, 4), between(-4, 4)));
            break;
        case 3:
            user().doubleClick(place, oneIn(3) ? Qt::RightButton : Qt::LeftButton);
            break;
        case 4:
            scene().pick(place, view().pickTolerance())->toggle();
            break;
        case 5:
            ObjectInfo::ofPick(document(), scene().pick(place, view().pickTolerance())).show(&view());
            break;
        case 6:
            // In the middle of whatever the tool has begun.
            user().move(place).press(place).move(somewhere());
            undoStack().undo();
            user().release(place);
            break;
        default:
            user().click(place);
        }
        user().letGo(key);
        // Half of the running animations jump to their end, so that what follows them happens now.
        // The rest run on into the next gesture.
        for (auto* animation : user().tool().findChildren<QAbstractAnimation*>(Qt::FindDirectChildrenOnly)) {
            if (animation->state() == QAbstractAnimation::Running && oneIn(2))
                animation->setCurrentTime(animation->totalDuration());
        }
        // Lets queued events run before the next gesture begins.
        QCoreApplication::processEvents();
    }

    // Works with one tool for 24 gestures and then checks every piece. The assertion leaves only
    // this function, so the caller has to pass a fatal failure on.
    void workWith(const std::string& tool)
    {
        SCOPED_TRACE(tool);
        // The zoom is put back afterwards, so that one tool's change of view does not carry over
        // to the next.
        const QTransform zoom = view().transform();
        DocumentView::settings().snapToGrid = oneIn(4);
        scene().afterCreate(oneIn(3) ? nullptr : anyOf(document()->pieces()), true);
        use(tool);
        for (int i = 0; i < kGesturesPerTool; ++i)
            gesture();
        // The tool is stopped before the check, which then sees no gesture half done.
        user().tool().stop();
        view().setTransform(zoom);
        view().centerOn(0, 0);

        for (const auto& piece : document()->pieces()) {
            const Rectangle bounds = piece->boundingRect();
            ASSERT_TRUE(piece->contents().isFinite() && std::isfinite(bounds.width() + bounds.height()));
        }
    }

    int seed() const { return std::get<0>(GetParam()); }
    int slice() const { return std::get<1>(GetParam()); }

    // Gives each case a sequence of its own: seed 2 with slice 3 starts from 2 * 4 + 3 = 11, and
    // no other pair gives 11.
    std::mt19937 m_random{static_cast<unsigned>(seed() * kSlices + slice())};
    std::shared_ptr<Piece> m_piece;
};

} // namespace

TEST_P(RandomUse, BreaksNothingAndCanAllBeUndone)
{
    ASSERT_TRUE(importExampleGarment(document()));
    const DocumentSnapshot imported(*document());
    // Has to live as long as the tools work, since their dialogs are answered through it.
    const ModalWatcher dialogs([this](QDialog& dialog) { answer(dialog); });

    // Every case of a seed shuffles the tools alike, and takes its own share of them.
    std::vector<std::string> all = plugins().toolFactory()->availableTools();
    // The shuffle has its own generator, seeded without the slice. With m_random the order would
    // differ between slices, and some tools would be taken twice and others not at all.
    std::ranges::shuffle(all, std::mt19937(static_cast<unsigned>(seed())));
    std::vector<std::string> tools;
    // Slice 1 takes the tools at 1, 5, 9 and so on.
    for (std::size_t i = static_cast<std::size_t>(slice()); i < all.size(); i += kSlices)
        tools.push_back(all[i]);
    for (const std::string& tool : tools)
        ASSERT_NO_FATAL_FAILURE(workWith(tool));

    const int steps = undoStack().index();
    EXPECT_GT(steps, static_cast<int>(tools.size())) << "hardly a gesture got through to a command";
    const DocumentSnapshot edited(*document());
    // The import cleared the undo stack, so index 0 is the garment as imported. Going forward
    // again must then give the edited state, which tests redo as well.
    undoStack().setIndex(0);
    EXPECT_TRUE(DocumentSnapshot(*document()) == imported);
    undoStack().setIndex(steps);
    EXPECT_TRUE(DocumentSnapshot(*document()) == edited);
}

// Four seeds times four slices make 16 cases.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomUse, testing::Combine(testing::Range(0, 4), testing::Range(0, kSlices)));
