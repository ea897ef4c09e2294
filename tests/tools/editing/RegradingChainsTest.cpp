// Chains of grading and editing, as a pattern maker works a graded piece over: whatever the order, the lines drawn to
// the outline stay on it in every size and the folds along their edges, no outline comes to cross itself unless the
// tool said so and refused, and undo leads back to the import.
#include "EditingTest.h"
#include "garmentry/geometry/Loops.h"
#include "garmentry/model/LinesOnEdges.h"
#include "host/ModalWatcher.h"
#include "support/DxfText.h"
#include "support/Import.h"
#include "system/ExampleGarment.h"

#include <QDialog>

#include <functional>
#include <numbers>
#include <random>

namespace OrvelSystem::Testing {
namespace {

// Holds the random generator, the piece under edit and the values for the next dialog. someStep
// sets m_fields and then makes a gesture; the ModalWatcher of the long test puts those values into
// the dialog that opens. Other helpers record which line ends lie on the outline and which sizes
// cross themselves, so that a test can compare the piece before and after a step.
class RegradingChains : public EditingTest
{
protected:
    // The half front's neck point and shoulder tip each end a line, and its waist line ends halfway up the side. A
    // click a millimetre down the line from its end picks the line's end rather than the outline's corner.
    static constexpr Point2D kNeckPoint{6.6, 60};
    static constexpr Point2D kNeckLineEnd{6.625, 59.85};
    // These places follow from halfFront at width 20 and height 60: w - 2 and h - 3 here, 0.33 * w
    // and h for the neck point, 0.3 * h for the waist line's end. They have to change with it.
    static constexpr Point2D kShoulderTip{18, 57};
    // The tip plus 1/120 of the way to the line's other end at (15, 45): (-3, -12) / 120 is
    // (-0.025, -0.1).
    static constexpr Point2D kShoulderLineEnd{17.975, 56.9};
    static constexpr Point2D kWaistEnd{20, 18};

    /// A half front cut on the fold, graded size by size as an exporter draws it: a line from the neck point, which
    /// is a corner of the outline, a bust line from the fold, a waist line from the side and one from the shoulder tip.
    static QByteArray halfFront(const char* name, double w, double h, Point2D at)
    {
        using namespace Dxf;
        const auto moved = [&](Points points) {
            for (Point2D& point : points)
                point += at;
            return points;
        };
        const Point2D neck{0.33 * w, h};
        const Point2D shoulder{w - 2, h - 3};
        Points outline{{0, 0}, {w, 0}, {w, h - 20}, shoulder, neck};
        // Starts at 1, since step 0 would repeat the neck point already in the list. Step 6 ends
        // at the top of the fold, (0, h - 8), where the fold line starts too.
        for (int i = 1; i <= 6; ++i) {
            const double angle = std::numbers::pi / 2 * i / 6;
            outline.push_back({neck.x * std::cos(angle), h - 8 * std::sin(angle)});
        }
        return block(QByteArray("FRONT_") + name,
                     text(QByteArray("SIZE: ") + name) + polyline(1, moved(outline)) +
                         line(6, moved({{0, h - 8}})[0], moved({{0, 0}})[0]) +
                         polyline(8, moved({neck, {neck.x + 1, h - 12}})) +
                         polyline(8, moved({{0, 0.45 * h}, {0.5 * w, 0.45 * h}})) +
                         polyline(8, moved({{w, 0.3 * h}, {w - 6, 0.3 * h}, {w - 6, 0.3 * h - 4}})) +
                         polyline(8, moved({shoulder, {w - 5, h - 15}})));
    }

    static std::vector<PieceContents> importedPieces()
    {
        // The order matters to the tests: the example garment's pieces come first, with its front
        // at the start, and the half front is last.
        std::vector<PieceContents> pieces;
        const auto garment = std::make_shared<Document>();
        EXPECT_TRUE(importExampleGarment(garment));
        for (const auto& piece : garment->pieces())
            pieces.push_back(piece->contents());

        const QByteArray blocks = halfFront("S", 19, 57, {0, 0}) + halfFront("M", 20, 60, {0, 0}) +
                                  halfFront("L", 21.5, 63, {0, 0}) + halfFront("XL", 23, 66.5, {0, 0});
        const auto result = importBytes("front.dxf", Dxf::file(blocks, Dxf::text("Sample Size: M")),
                                        {.format = "DXF-ASTM", .options = {.unit = ImportOptions::Unit::Centimeter}});
        EXPECT_EQ(result.document->pieces().size(), 1u);
        for (const auto& piece : result.document->pieces())
            pieces.push_back(piece->contents());
        return pieces;
    }

    /// The ends of the lines, and the holes and import points, that lie on the outline in a size, by size.
    static std::vector<std::vector<Id>> onOutline(const Piece& piece)
    {
        std::vector<std::vector<Id>> sizes;
        for (std::size_t size = 0; size < piece.contents().sizeCount(); ++size) {
            const Shape shape = piece.contents().shape(size);
            std::vector<Id>& lying = sizes.emplace_back();
            const auto check = [&](Id id, Point2D position) {
                if (distanceFromOutline(shape, position) <= kDrawnToEdge)
                    lying.push_back(id);
            };
            for (const Path& path : shape.paths) {
                // front() and back() need a vertex, so empty paths are skipped. Vertices between
                // the ends aren't recorded.
                if (path.role != Path::Role::Outline && !path.vertices.empty()) {
                    check(path.vertices.front().id, path.vertices.front().position);
                    check(path.vertices.back().id, path.vertices.back().position);
                }
            }
            for (const Mark& mark : shape.marks) {
                if (mark.role != Mark::Role::Point)
                    check(mark.id, mark.position);
            }
        }
        return sizes;
    }

    static double distanceFromOutline(const Shape& shape, Point2D position)
    {
        // Stays infinite when no outline has an edge, so that nothing counts as lying on it. With
        // several outlines the nearest decides.
        double nearest = std::numeric_limits<double>::infinity();
        for (const Path* outline : shape.pathsOf(Path::Role::Outline)) {
            if (outline->edgeCount() > 0)
                nearest = std::min(nearest, outline->chain().distanceFrom(position));
        }
        return nearest;
    }

    static std::vector<bool> crossed(const Piece& piece)
    {
        std::vector<bool> sizes;
        for (std::size_t size = 0; size < piece.contents().sizeCount(); ++size) {
            const Shape shape = piece.contents().shape(size);
            sizes.push_back(std::ranges::any_of(shape.pathsOf(Path::Role::Outline), [](const Path* outline) {
                return outline->closed && outline->edgeCount() > 2 && crossesItself(outline->chain());
            }));
        }
        return sizes;
    }

    // count must not be 0. The values come straight from the generator, which the test seeds, so a
    // seed brings back its sequence of choices.
    std::size_t below(std::size_t count) { return m_random() % count; }
    // below(1001) gives 0 to 1000, so both limits can come up; 250 between -2 and 2 gives -1.
    double between(double low, double high) { return std::lerp(low, high, static_cast<double>(below(1001)) / 1000); }

    /// A key point of the base outline, or the end of a line on it.
    Point2D keyPoint(const Piece& piece)
    {
        const Shape& base = piece.base();
        std::vector<Point2D> points;
        for (const Vertex& vertex : base.outline()->vertices) {
            if (vertex.isKey())
                points.push_back(vertex.position);
        }
        // A fold or inner line adds its first vertex wherever that lies, so a step may also take
        // hold of a line's end that sits on a corner.
        for (const Path& path : base.paths) {
            if (path.role != Path::Role::Outline && !path.vertices.empty())
                points.push_back(path.vertices.front().position);
        }
        return points[below(points.size())];
    }

    /// The middle of an outline edge of some length, and the way into the cloth from there.
    std::pair<Point2D, Point2D> edgePlace(const Piece& piece)
    {
        const Path& outline = *piece.base().outline();
        std::vector<Bezier> edges;
        for (std::size_t i = 0; i < outline.edgeCount(); ++i) {
            // Over 4 leaves more than 2 on either side of the middle, so the dart's second click,
            // 1 along from there, still falls on a straight edge. The piece must have at least one
            // such edge, or below is called with 0.
            if (outline.edge(i).length() > 4)
                edges.push_back(outline.edge(i));
        }
        const Bezier edge = edges[below(edges.size())];
        // A positive area means that the outline runs anticlockwise, with the cloth on its left. A
        // hem drawn to the right, (1, 0), then turns to (0, 1), up into the piece.
        const double turn = outline.chain().signedArea() > 0 ? 90 : -90;
        return {edge.pointAt(0.5), edge.tangentAt(0.5).normalized().rotated(turn)};
    }

    /// One gesture of a grading or editing tool on the piece, with what its dialog is to be told.
    void someStep(const Piece& piece)
    {
        // Called before the choice, so it draws from the generator even in steps that don't use
        // the place; moving it changes what each seed does.
        const auto [place, inwards] = edgePlace(piece);
        // Twelve numbers for eleven gestures: 1 and 2 share a case, so grcopy comes up twice as
        // often as the others.
        switch (below(12)) {
        case 0:
            // Set before the gesture, since the dialog opens during it and the watcher reads the
            // fields then.
            m_fields = {{below(2) ? "check90" : "check45", true}};
            use("grrotate").click(keyPoint(piece), Qt::Key_Alt);
            break;
        case 1:
        case 2:
            m_fields = below(3) ? Fields{} : Fields{{"checkAdd", true}};
            use("grcopy").click(keyPoint(piece)).click(keyPoint(piece));
            break;
        case 3:
            m_fields = {};
            use("grsymmetry").click(keyPoint(piece), Qt::Key_Alt);
            break;
        case 4: {
            const Point2D from = keyPoint(piece);
            use("gralign").drag(from, from.translated(between(-10, 10), between(-10, 10)));
            break;
        }
        case 5:
            m_fields = {{"tableDistance[3,3]", QString::number(between(-2, 2))}};
            use("grparallel").click(place);
            break;
        case 6:
            m_fields = {};
            use("grcopypath").click(edgePlace(piece).first).click(place);
            break;
        case 7:
            m_fields = {{"editAddMesure", QString::number(between(-3, 3))}};
            use("slength").click(place);
            break;
        case 8:
            m_fields = {{"editOpening", QString::number(between(-5, 5))}};
            use("sangle").click(place);
            break;
        case 9:
            m_fields = {{"editAdd", QString::number(between(1, 4))}};
            use("shirring").click(place);
            break;
        case 10:
            m_fields = {};
            // Turning inwards by -90 gives a step of 1 along the edge, so the dart is clicked 1
            // wide at the outline and 6 deep.
            use("dart").click(place).click(place + inwards.rotated(-90)).click(place + inwards * 6);
            break;
        default: {
            const Point2D at = keyPoint(piece);
            use("grmanip").click(at);
            // The drag has to start where the point lies in the largest size, not where it was
            // clicked in the base size. If no point is found there is no such place, and the step
            // ends with the click.
            const Id point = pointAt(m_piece, at, 0.05);
            const auto largest =
                point ? m_piece->contents().shape(m_piece->contents().sizeCount() - 1).position(point) : std::nullopt;
            if (largest)
                user().drag(*largest, largest->translated(between(-3, 3), between(-3, 3)));
            break;
        }
        }
    }

    std::mt19937 m_random;
    Fields m_fields;
    std::shared_ptr<Piece> m_piece;
};

TEST_F(RegradingChains, KeepLinesOnTheirEdgesAndOutlinesUncrossedAndUndoToTheImport)
{
    const std::vector<PieceContents> pieces = importedPieces();
    ASSERT_EQ(pieces.size(), 4u);
    // Answers the dialogs of the whole test. One whose OK can't be pressed with these values is
    // rejected, or it would stay open and hold up the gesture.
    const ModalWatcher dialogs([this](QDialog& dialog) {
        fill(dialog, m_fields);
        if (!pressOk(dialog))
            dialog.reject();
    });
    constexpr int kSteps = 6;
    int refusedForCrossing = 0;
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u}) {
        SCOPED_TRACE(seed);
        m_random.seed(seed);
        emptyDocument();
        // Twelve seeds over four pieces give each piece three chains; seeds 3, 7 and 11 take index
        // 3, the half front.
        m_piece = add(std::make_shared<Piece>(pieces[seed % pieces.size()]));
        const DocumentSnapshot imported(*document());
        for (int step = 0; step < kSteps; ++step) {
            // Recorded afresh before each step, so an end that came onto the outline in an earlier
            // step is held to it from then on.
            const std::vector<std::vector<Id>> lying = onOutline(*m_piece);
            const std::vector<bool> crossedBefore = crossed(*m_piece);
            const FoldsOnEdges folds(m_piece->contents());
            const int before = undoStack().index();
            said.shownHelp.clear();
            someStep(*m_piece);
            SCOPED_TRACE(step);

            for (std::size_t size = 0; size < lying.size(); ++size) {
                const Shape shape = m_piece->contents().shape(size);
                for (const Id id : lying[size]) {
                    const auto position = shape.position(id);
                    // A point that lay on the outline has to survive the step. ASSERT ends the
                    // test before an empty position could be read.
                    ASSERT_TRUE(position);
                    EXPECT_LE(distanceFromOutline(shape, *position), kDrawnToEdge) << "size " << size;
                }
            }
            const std::vector<bool> crossedAfter = crossed(*m_piece);
            for (std::size_t size = 0; size < crossedAfter.size(); ++size)
                EXPECT_TRUE(!crossedAfter[size] || crossedBefore[size]) << "size " << size << " crosses itself now";
            EXPECT_FALSE(folds.pulledOff(m_piece->contents())) << "a fold left its edge";
            // A refusal must leave the undo stack where it was. How often one occurs is counted
            // for the test report but not required.
            if (said.shownHelp.contains("cross itself")) {
                EXPECT_EQ(undoStack().index(), before);
                ++refusedForCrossing;
            }
            // Ends a gesture that may still be under way, so that it doesn't run into the next
            // step.
            user().tool().stop();
        }
        // Refused steps add no command, so this can be less than kSteps. Going to 0 and back
        // undoes and then redoes the whole chain.
        const int steps = undoStack().index();
        const DocumentSnapshot edited(*document());
        undoStack().setIndex(0);
        EXPECT_TRUE(DocumentSnapshot(*document()) == imported);
        undoStack().setIndex(steps);
        EXPECT_TRUE(DocumentSnapshot(*document()) == edited);
    }
    RecordProperty("refusedForCrossing", refusedForCrossing);
}

TEST_F(RegradingChains, ALineEndOnARegradedPointGoesWithItInEverySize)
{
    const PieceContents front = importedPieces().back();
    const struct {
        const char* what;
        std::function<void()> edit;
    } cases[] = {
        {"grading turned at the neck point",
         [this] {
             use("grrotate").answer({{"check90", true}}).click(kNeckPoint, Qt::Key_Alt);
         }},
        {"grading turned at the end of the line from the neck point",
         [this] {
             use("grrotate").answer({{"check90", true}}).click(kNeckLineEnd, Qt::Key_Alt);
         }},
        {"grading turned at the end of the line from the shoulder tip",
         [this] {
             use("grrotate").answer({{"check45", true}}).click(kShoulderLineEnd, Qt::Key_Alt);
         }},
        {"grading of the hem corner pasted onto the end of the line from the neck point",
         [this] {
             use("grcopy").answer().click({20, 0}).click(kNeckLineEnd);
         }},
        {"grading of the hem corner added to that of the end of the line from the shoulder tip",
         [this] {
             use("grcopy").answer({{"checkAdd", true}}).click({20, 0}).click(kShoulderLineEnd);
         }},
        {"grading mirrored at the end of the line from the neck point",
         [this] {
             use("grsymmetry").answer({{"editAngle", "30"}}).click(kNeckLineEnd, Qt::Key_Alt);
         }},
        {"grading aligned at the end of the line from the shoulder tip",
         [this] { use("gralign").drag(kShoulderLineEnd, kShoulderLineEnd.translated(10, 1)); }},
        {"the waist line's end dragged in the largest size",
         [this] {
             use("grmanip").click(kWaistEnd);
             // The point is found at its base place and then asked for in the largest size, which
             // halfFront draws with this end at (23, 19.95); a drag from the base place would
             // start beside it.
             const Id end = pointAt(m_piece, kWaistEnd);
             const Point2D largest = *m_piece->contents().shape(m_piece->contents().sizeCount() - 1).position(end);
             user().drag(largest, largest.translated(-1, 3));
         }},
    };
    for (const auto& [what, edit] : cases) {
        SCOPED_TRACE(what);
        emptyDocument();
        const Subject subject = this->subject(std::make_shared<Piece>(front));
        // Has to be set before the edit, as the last case reads m_piece to find its point.
        m_piece = subject.piece;
        edit();
        double moved = 0.0;
        for (std::size_t size = 0; size < front.sizeCount(); ++size)
            moved = std::max(moved, deviation(front.shape(size).outline()->chain(),
                                              m_piece->contents().shape(size).outline()->chain()));
        const bool lineMoved = !(m_piece->contents().offsets == front.offsets);
        // Either sign will do: an outline moved by over 0.1 in some size, or changed offsets. An
        // edit that did neither would pass the next check without having tested it.
        EXPECT_TRUE(moved > 0.1 || lineMoved);
        EXPECT_LT(strayingFromEdges(subject), 1e-9);
        expectUndoRestoresDocument();
    }
}

TEST_F(RegradingChains, ARegradingThatWouldSpoilASizeIsRefusedWithThatSizeNamed)
{
    const std::vector<PieceContents> pieces = importedPieces();
    // The example front's fold runs up its centre front to the neck point; the half front's neck point lies 12 cm from
    // its shoulder tip.
    const auto exampleFront = pieces.front();
    const Path& fold = *exampleFront.base.pathsOf(Path::Role::Mirror).at(0);
    const Point2D foldTop = std::ranges::max(fold.vertices, {}, [](const Vertex& v) { return v.position.y; }).position;
    // Starts at distance 0 from the fold's top, so the first key vertex away from it takes over,
    // and the farthest one is left at the end.
    Point2D farCorner = foldTop;
    for (const Vertex& vertex : exampleFront.base.outline()->vertices) {
        if (vertex.isKey() && vertex.position.distance(foldTop) > farCorner.distance(foldTop))
            farCorner = vertex.position;
    }
    const struct {
        const char* what;
        PieceContents piece;
        std::function<void()> edit;
        QString says;
    } cases[] = {
        {"grading of a far corner pasted onto the fold's end", exampleFront,
         [&] { use("grcopy").answer().click(farCorner).click(foldTop); },
         "No change: in size XS it would pull the fold line off its edge"},
        {"the neck point dragged past the shoulder tip in the largest size", pieces.back(),
         [this] {
             use("grmanip").click(kNeckPoint);
             const Id neck = pointAt(m_piece, kNeckPoint);
             const Point2D largest = *m_piece->contents().shape(m_piece->contents().sizeCount() - 1).position(neck);
             // The drag is made in the largest size, XL, yet the expected message names L, so the
             // sizes between the base and the largest have to be checked as well.
             user().drag(largest, largest.translated(30, -4));
         },
         "No change: in size L its outline would cross itself"},
    };
    for (const auto& [what, piece, edit, says] : cases) {
        SCOPED_TRACE(what);
        emptyDocument();
        m_piece = add(std::make_shared<Piece>(piece));
        use("select");
        said.shownHelp.clear();
        edit();
        EXPECT_EQ(said.shownHelp, says);
        expectNoChange();
        user().tool().stop();
    }
}

} // namespace
} // namespace OrvelSystem::Testing
