/*
 * Checks what the scene finds near a place, where that place snaps to, and when a pick stops being
 * valid. Each test gets a fresh scene holding one bodice with an added internal line. Picks are
 * made with the same small tolerance, then asked for their kind or snap, turned into a selection,
 * or checked against the document after it has changed.
 */
#include "garmentry/scene/PatternScene.h"
#include "garmentry/scene/PatternSelection.h"
#include "support/Patterns.h"

using namespace OrvelSystem;
using namespace OrvelSystem::Testing;

namespace {

using Kind = Selection::Kind;
constexpr double kTolerance = 0.2;

class Picking : public testing::Test
{
protected:
    Picking() { scene.document()->addPiece(piece); }

    PatternScene scene;
    // The line runs up x = 5 from below the piece, so it crosses the bottom edge at (5, 0).
    const std::shared_ptr<Piece> piece = withInternalLine(gradedBodice(), {{{5, -5}}, {{5, 20}}});
};

} // namespace

TEST_F(Picking, FindsAndSnapsToWhatIsNearest)
{
    const struct {
        Point2D at;
        Kind kind;
        Point2D snapped;
        unsigned snapKind;
    } cases[] = {
        {{30.1, 0.1}, Kind::Point, {30, 0}, Snap::kPattern},
        {{12.1, 30}, Kind::Point, {12, 30}, Snap::kPattern},
        {{8, 0.1}, Kind::Edge, {8, 0}, Snap::kPattern},
        {{15.1, 0.1}, Kind::Edge, {15, 0}, Snap::kMiddle},
        {{5.1, 0.05}, Kind::Edge, {5, 0}, Snap::kIntersection},
        {{20.1, 0.1}, Kind::Edge, {20, 0}, Snap::kPerpendicular},
        {{20, 20}, Kind::Piece, {20, 20}, 0},
        {{28, 50}, Kind::None, {28, 50}, 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::PrintToString(test.at));
        const auto pick = scene.pick(test.at, kTolerance);
        EXPECT_EQ(pick->kind(), test.kind);
        // The second argument is where a perpendicular comes from: (20, 10) has its foot at (20,
        // 0).
        EXPECT_THAT(pick->snap(Snap::kAll, {20, 10}).point, isAt(test.snapped));
        EXPECT_EQ(pick->snap(Snap::kAll, {20, 10}).kind, test.snapKind);
    }
    // With middles not asked for, the same place snaps to the plain edge.
    EXPECT_EQ(scene.pick({15.1, 0.1}, kTolerance)->snap(Snap::kPattern, {}).kind, Snap::kPattern);
}

TEST_F(Picking, TakesASegmentFromItsNearerEndAndPassesOverHiddenLines)
{
    // The end at (24, 56) is about 0.52 away, beyond the tolerance, so this picks the edge.
    const auto pick = scene.pick({23.85, 55.5}, kTolerance);
    const Chain armhole = piece->base().chain(PatternSelection::of(pick).run().value());
    EXPECT_THAT(armhole.start(), isAt({24, 56}));
    EXPECT_THAT(armhole.end(), isAt({30, 35}));

    ViewFilter filter;
    filter.setVisible(ViewFilter::InternalLines, false);
    scene.setFilter(filter);
    EXPECT_EQ(scene.pick({5, 10}, kTolerance)->kind(), Kind::Piece);
}

TEST_F(Picking, APickGoesStaleWhenItsPlaceMovesOrItsPieceLeaves)
{
    const auto document = scene.document();
    const auto pick = scene.pick({8, 0}, kTolerance);
    const auto original = piece->sharedContents();
    // A copy is moved because the original contents are put back below.
    auto moved = std::make_shared<PieceContents>(*original);
    moved->transform(Transform2D::translation({0, 100}));

    document->setContents(piece, moved);
    EXPECT_TRUE(PatternSelection::validIn(*document, pick).isEmpty());
    EXPECT_EQ(scene.pick({8, 100}, kTolerance)->kind(), Kind::Edge);
    document->setContents(piece, original);
    // Validity follows the document as it is now, so the old pick counts again.
    EXPECT_FALSE(PatternSelection::validIn(*document, pick).isEmpty());
    document->removePiece(piece);
    EXPECT_TRUE(PatternSelection::validIn(*document, pick).isEmpty());
}
