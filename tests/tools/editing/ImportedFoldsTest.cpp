/*
 * Runs the editing tools on imported pieces that have a fold line. After an edit the fold and the
 * lines drawn to the outline must lie on their edges in each size, an unfolded piece must be
 * symmetrical, and a refusal must name the fold and change nothing. The first test writes a half
 * front as DXF text in four sizes, imports it in two drawing orders and clicks at fixed
 * coordinates; the second takes two pieces of the example garment and works out its clicks from
 * the fold it finds there. Both empty the document and clear the last message first.
 */
#include "EditingTest.h"
#include "garmentry/geometry/Transform2D.h"
#include "support/DxfText.h"
#include "support/Import.h"
#include "system/ExampleGarment.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

namespace OrvelSystem::Testing {
namespace {

/// Pieces cut on the fold as a DXF file brings them: graded size by size, each size drawn where it lay in the marker.
class ImportedFolds : public EditingTest
{
protected:
    struct Size {
        const char* name;
        double width;
        double height;
        /// Neck width and depth grade too, so that no edge of one size is parallel to its edge in another.
        double neckWidth;
        double neckDepth;
        Point2D at;
    };

    // The fixed clicks of the first test follow from these numbers: the fold runs from (0, 0) to
    // (0, 52), that is 60 - 8, the neck from there to (7, 60), the side from (20, 0) to (20, 38).
    // A changed measure means moved clicks.
    static constexpr Size kBaseSize{"M", 20, 60, 7, 8, {40, 0}};

    /// On the neck of the base size, from the fold (0) to the shoulder (1).
    static Point2D onNeck(double along, const Size& size = kBaseSize)
    {
        // A quarter ellipse walked by angle: 0 gives (0, 52), 1 gives (7, 60) and 0.5 about (4.95,
        // 54.34) in the base size. The place in the marker is left out, so clicks can use it too.
        const double angle = std::numbers::pi / 2 * along;
        return {size.neckWidth * std::sin(angle), size.height - size.neckDepth * std::cos(angle)};
    }

    /// A half front cut on the fold along its centre front, with a line drawn in from the middle of the neck, a bust
    /// line from the fold and a waist line from the side seam. The neck is drawn as a polyline of short steps. A
    /// variant draws the outline the other way round from another start, and the fold and the lines from their other
    /// end, as exporters differ.
    static QByteArray halfFront(const Size& size, bool otherWay)
    {
        using namespace Dxf;
        const auto& [name, w, h, neckWidth, neckDepth, at] = size;
        // The neck is added from its shoulder end, i = 8, to the fold, i = 0, which makes 13
        // points. The last is the top of the fold and the first its foot, so the fold edge lies
        // between them.
        Points outline{{0, 0}, {w, 0}, {w, h - 22}, {w - 3, h - 4}};
        constexpr int kNeckSteps = 8;
        for (int i = kNeckSteps; i >= 0; --i)
            outline.push_back(onNeck(double(i) / kNeckSteps, size));
        // 0.5 is step 4 of the 8 neck steps, so this line starts on a point of the drawn polyline
        // and not beside it.
        const Points fromNeck{onNeck(0.5, size), {8, h - 18}};
        const Points bust{{0, 0.45 * h}, {0.5 * w, 0.45 * h}};
        const Points waist{{w, 0.3 * h}, {w - 6, 0.3 * h}};
        Points fold{{0, h - neckDepth}, {0, 0}};
        // Works on a copy of the list. Each list may pass through here once; a second pass would
        // add the marker place twice.
        const auto drawn = [&](Points points) {
            if (otherWay)
                std::ranges::reverse(points);
            for (Point2D& point : points)
                point += at;
            return points;
        };
        // Has to come before drawn reverses the list: index 4, the shoulder end of the neck, is
        // then last and becomes the first point drawn. The base size goes (7, 60), (17, 56), (20,
        // 38), (20, 0), (0, 0) and up the fold.
        if (otherWay)
            std::ranges::rotate(outline, outline.begin() + 5);
        fold = drawn(fold);
        // The outline goes out under 1, the fold under 6 and the three inner lines under 8. The
        // last line bypasses drawn, so its place is added by hand and its direction is the same in
        // both variants.
        return block(QByteArray("FRONT_") + name, text(QByteArray("SIZE: ") + name) + polyline(1, drawn(outline)) +
                                                      line(6, fold[0], fold[1]) + polyline(8, drawn(fromNeck)) +
                                                      polyline(8, drawn(bust)) + polyline(8, drawn(waist)) +
                                                      line(7, at + Point2D(10, 10), at + Point2D(10, 40)));
    }

    /// The imported piece, laid with the base size's lower left corner at the origin, as the clicks expect.
    static std::shared_ptr<Piece> importedFront(bool otherWay)
    {
        static const auto import = [](bool otherWay) {
            const Size sizes[]{{"S", 19, 57, 6.8, 7.7, {0, 0}},
                               kBaseSize,
                               {"L", 21.5, 63, 7.3, 8.4, {80, 5}},
                               {"XL", 23, 66.5, 7.6, 8.9, {120, -3}}};
            QByteArray blocks;
            for (const Size& size : sizes)
                blocks += halfFront(size, otherWay);
            const auto result =
                importBytes("front.dxf", Dxf::file(blocks, Dxf::text("Sample Size: M")),
                            {.format = "DXF-ASTM", .options = {.unit = ImportOptions::Unit::Centimeter}});
            EXPECT_EQ(result.document->pieces().size(), 1u);
            PieceContents contents = result.document->pieces().front()->contents();
            const Rectangle bounds = contents.base.outline()->chain().bounds();
            // The base size was drawn at (40, 0), so this is a shift by (-40, 0). Without it a
            // click such as (0, 40) would miss the fold.
            contents.transform(Transform2D::translation({-bounds.xMin, -bounds.yMin}));
            return contents;
        };
        // Both variants are imported on the first call and kept, false at index 0 and true at 1.
        // Each call makes a new Piece from them, so the edits of one case don't reach the next.
        static const PieceContents fronts[]{import(false), import(true)};
        return std::make_shared<Piece>(fronts[otherWay]);
    }

    /// How far, at most in any size, an outline strays from its mirror image about the fold, once the piece is
    /// unfolded.
    static double asymmetry(const Piece& piece)
    {
        // The worst size decides. A piece that is still folded gives a large value: the base
        // corner (20, 0) maps to (-20, 0), which is 20 away from the nearest point of the outline.
        double furthest = 0.0;
        for (const SizeNumber size : piece.gradingNest().sizeNumberList()) {
            const Shape shape = piece.shape(size);
            const Path* fold = shape.pathsOf(Path::Role::Mirror).at(0);
            // Takes the fold as the straight line through its first and last vertex and ignores
            // vertices between them.
            const Transform2D flip =
                Transform2D::reflection(Line2D(fold->vertices.front().position, fold->vertices.back().position));
            const Chain outline = shape.outline()->chain();
            for (const Vertex& vertex : shape.outline()->vertices)
                furthest = std::max(furthest, outline.distanceFrom(flip.map(vertex.position)));
        }
        return furthest;
    }
};

TEST_F(ImportedFolds, EveryEditOfAnEdgeKeepsTheFoldAndTheLinesDrawnToItOnTheirEdgeOrSaysWhyNot)
{
    enum class Outcome { Edited, Unfolded, RefusedForTheFold };
    const struct {
        const char* what;
        Outcome outcome;
        std::function<void()> edit;
    } cases[] = {
        {"dart in the fold", Outcome::RefusedForTheFold,
         [this] {
             use("dart").click({0, 12}).click({0, 16}).click({6, 14});
         }},
        {"shirring of the fold", Outcome::RefusedForTheFold,
         [this] {
             use("shirring").answer({{"editAdd", "5"}}).click({0, 40});
         }},
        {"pleat from the fold", Outcome::RefusedForTheFold,
         [this] {
             use("pleat")
                 .answer({{"editWidthA", "4"}, {"editWidthB", "4"}})
                 .click({0, 35})
                 .click({20, 35})
                 .click({10, 45});
         }},
        {"mirror", Outcome::Unfolded,
         [this] {
             use("miror").click({0, 40});
         }},
        {"segment length of the fold", Outcome::Edited,
         [this] {
             use("slength").answer({{"editAddMesure", "4"}}).click({0, 40});
         }},
        {"segment angle of the fold", Outcome::Edited,
         [this] {
             use("sangle").answer({{"editAngle", "80"}}).click({0, 15});
         }},
        {"curve drag of the fold", Outcome::Edited,
         [this] {
             // The edge leaves x = 0 here, pulled 3 out of the cloth, so the fold line and the
             // start of the bust line at (0, 27) have to go along.
             use("curve").press({0, 40}).move({-1.5, 40}).move({-3, 40}).release({-3, 40});
         }},
        {"corner of the fold dragged", Outcome::Edited,
         [this] {
             use("select").drag({0, 52}, {1, 54});
         }},
        {"dart in the neck", Outcome::Edited,
         [this] {
             use("dart").answer().click(onNeck(0.7)).click(onNeck(0.85)).click({5, 48});
         }},
        {"shirring of the neck", Outcome::Edited,
         [this] {
             use("shirring").answer({{"editAdd", "3"}}).click(onNeck(0.3));
         }},
        {"pleat from the neck", Outcome::Edited,
         [this] {
             // The second click lies on the hem straight below the first, at x of about 6.66, so
             // the pleat's line crosses both the line from the neck and the bust line.
             use("pleat")
                 .answer({{"editWidthA", "1"}, {"editWidthB", "1"}})
                 .click(onNeck(0.8))
                 .click({onNeck(0.8).x, 0})
                 .click({8, 30});
         }},
        {"curve drag of the neck", Outcome::Edited,
         [this] {
             use("curve").press(onNeck(0.35)).move({3.5, 54}).move({4.5, 53}).release({4.5, 53});
         }},
        {"corner of the neck dragged", Outcome::Edited,
         [this] {
             use("select").drag({7, 60}, {8, 61});
         }},
        {"segment length of the side", Outcome::Edited,
         [this] {
             use("slength").answer({{"editAddMesure", "3"}}).click({20, 10});
         }},
        {"segment angle of the side", Outcome::Edited,
         [this] {
             use("sangle").answer({{"editAngle", "85"}}).click({20, 10});
         }},
        {"dart in the side", Outcome::Edited,
         [this] {
             // The waist line starts at (20, 18), between the clicks at 15 and 22, so the dart
             // opens in the very stretch of edge on which that line ends.
             use("dart").answer().click({20, 15}).click({20, 22}).click({12, 19});
         }},
    };
    for (const bool otherWay : {false, true}) {
        for (const auto& [what, outcome, edit] : cases) {
            SCOPED_TRACE(what);
            SCOPED_TRACE(otherWay ? "drawn the other way" : "drawn one way");
            emptyDocument();
            // Called through this because the variable being declared already hides the function
            // of the same name.
            const Subject subject = this->subject(importedFront(otherWay));
            said.shownHelp.clear();
            edit();
            switch (outcome) {
            case Outcome::RefusedForTheFold:
                EXPECT_THAT(said.shownHelp.toStdString(), testing::HasSubstr("would pull the fold line off its edge"));
                expectNoChange();
                continue;
            case Outcome::Unfolded:
                EXPECT_LT(asymmetry(*subject.piece), 1e-6);
                break;
            case Outcome::Edited:
                EXPECT_LT(strayingFromEdges(subject), 1e-6);
                break;
            }
            EXPECT_EQ(said.shownHelp, QString());
            expectUndoRestoresDocument();
        }
    }
}

/// The example garment's front and back are cut on the fold along their centre, whose line the file draws short of the
/// corners. Each edit is placed from the fold as the base size lies: whatever the tool does, the fold stays on its edge
/// in every size, or the tool says why it refused.
TEST_F(ImportedFolds, TheExampleGarmentKeepsItsFoldsOnTheirEdgesOrSaysWhy)
{
    const auto garment = std::make_shared<Document>();
    ASSERT_TRUE(importExampleGarment(garment));
    struct Fold {
        Point2D start;
        // The whole way from the first vertex to the last, not a unit vector: share 0.5 is the
        // middle, and a share below 0 lies before the line's start.
        Point2D along;
        /// Square to the fold, into the cloth.
        Point2D inwards;
        Point2D at(double share) const { return start + along * share; }
        /// Where a line square to the fold from there meets the outline again.
        Point2D across(const Chain& outline, double share) const
        {
            Point2D nearest = at(share);
            double distance = std::numeric_limits<double>::infinity();
            for (const Chain::Place& place : outline.intersections(Line2D(at(share), at(share) + inwards))) {
                const Point2D there = outline.pointAt(place);
                // inwards has length 1, so the dot product is a distance into the cloth. Asking
                // for more than 1 leaves out the meeting with the fold edge itself, near 0, and
                // those behind it, which are negative. If none is left, the place on the fold is
                // returned.
                if (const double away = (there - at(share)).dot(inwards); away > 1.0 && away < distance) {
                    distance = away;
                    nearest = there;
                }
            }
            return nearest;
        }
    };
    const auto foldOf = [](const Piece& piece) {
        const Shape& base = piece.base();
        const Path& line = *base.pathsOf(Path::Role::Mirror).at(0);
        const Point2D start = line.vertices.front().position;
        const Point2D along = line.vertices.back().position - start;
        // A quarter turn of along may point out of the cloth, so the middle of the bounds decides.
        // A fold drawn up from (0, 0) gives (-1, 0); with the middle at (10, 30) the product is
        // -10, and the vector is turned round.
        Point2D inwards = Point2D(-along.y, along.x).normalized();
        const Rectangle bounds = base.outline()->chain().bounds();
        if ((Point2D((bounds.xMin + bounds.xMax) / 2, (bounds.yMin + bounds.yMax) / 2) - start).dot(inwards) < 0.0)
            inwards = inwards * -1.0;
        return Fold{start, along, inwards};
    };

    // FoldOnItsEdgeOrRefused leaves the choice to the tool: an edit and a refusal can both pass,
    // each under its own checks.
    enum class Outcome { RefusedForTheFold, Unfolded, FoldOnItsEdgeOrRefused };
    using Edit = std::function<void(const Fold& fold, const Chain& outline)>;
    const struct {
        const char* what;
        Outcome outcome;
        Edit edit;
    } cases[] = {
        {"dart", Outcome::RefusedForTheFold,
         [this](const Fold& fold, const Chain&) {
             use("dart").click(fold.at(0.4)).click(fold.at(0.45)).click(fold.at(0.425) + fold.inwards * 6);
         }},
        {"shirring", Outcome::RefusedForTheFold,
         [this](const Fold& fold, const Chain&) {
             use("shirring").answer({{"editAdd", "5"}}).click(fold.at(0.5));
         }},
        {"pleat", Outcome::FoldOnItsEdgeOrRefused,
         [this](const Fold& fold, const Chain& outline) {
             const Point2D across = fold.across(outline, 0.6);
             use("pleat")
                 .answerWith([](QDialog& dialog) {
                     fill(dialog, {{"editWidthA", "4"}, {"editWidthB", "4"}});
                 })
                 .click(fold.at(0.6))
                 .click(across)
                 .click((fold.at(0.6) + across) / 2 + fold.along.normalized() * 3);
         }},
        {"mirror", Outcome::Unfolded, [this](const Fold& fold, const Chain&) { use("miror").click(fold.at(0.5)); }},
        {"segment length", Outcome::FoldOnItsEdgeOrRefused,
         [this](const Fold& fold, const Chain&) {
             use("slength").answer({{"editAddMesure", "4"}}).click(fold.at(0.5));
         }},
        {"segment opening", Outcome::FoldOnItsEdgeOrRefused,
         [this](const Fold& fold, const Chain&) {
             use("sangle").answer({{"editOpening", "-4"}}).click(fold.at(0.3));
         }},
        {"curve drag", Outcome::FoldOnItsEdgeOrRefused,
         [this](const Fold& fold, const Chain&) {
             use("curve")
                 .press(fold.at(0.5))
                 .move(fold.at(0.5) - fold.inwards * 1.5)
                 .move(fold.at(0.5) - fold.inwards * 3)
                 .release(fold.at(0.5) - fold.inwards * 3);
         }},
        {"corner drag", Outcome::FoldOnItsEdgeOrRefused,
         [this](const Fold& fold, const Chain& outline) {
             // The corner just beyond the start of the fold's line.
             const Point2D beyond = fold.at(-0.04);
             // The fold's line ends short of the corner, so the edge start nearest to a place 4 %
             // before the line's start is taken. Edge starts are enough, since in a closed outline
             // each edge ends where the next one starts.
             Point2D corner = outline.start();
             for (const Bezier& edge : outline.edges) {
                 if (edge.start.distance(beyond) < corner.distance(beyond))
                     corner = edge.start;
             }
             use("select").drag(corner, corner - fold.along.normalized() - fold.inwards);
         }},
    };
    for (const char* name : {"FRONT", "BACK"}) {
        const auto imported =
            std::ranges::find_if(garment->pieces(), [&](const auto& piece) { return piece->name() == name; });
        ASSERT_NE(imported, garment->pieces().end());
        for (const auto& [what, outcome, edit] : cases) {
            SCOPED_TRACE(what);
            SCOPED_TRACE(name);
            emptyDocument();
            const Subject subject = this->subject(std::make_shared<Piece>((*imported)->contents()));
            said.shownHelp.clear();
            edit(foldOf(*subject.piece), subject.piece->base().outline()->chain());
            // The document was emptied for this case, so an empty undo stack means that the tool
            // made no command.
            const bool refused = undoStack().count() == 0;
            // RefusedForTheFold enters here even if an edit was made, so that the checks below
            // fail on it. An unfolding that didn't happen goes past and fails on its asymmetry
            // instead.
            if (outcome == Outcome::RefusedForTheFold || (refused && outcome == Outcome::FoldOnItsEdgeOrRefused)) {
                EXPECT_THAT(said.shownHelp.toStdString(), testing::HasSubstr("would pull the fold line off its edge"));
                expectNoChange();
                continue;
            }
            EXPECT_LT(outcome == Outcome::Unfolded ? asymmetry(*subject.piece) : strayingFromEdges(subject), 1e-6);
            expectUndoRestoresDocument();
        }
    }
}

} // namespace
} // namespace OrvelSystem::Testing
