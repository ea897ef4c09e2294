// Every size of a piece drawn block by block comes in as that block draws it, however far it strays from the others.
#include "DxfImport.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace OrvelSystem::Testing {
namespace {

using namespace Dxf;
using testing::ElementsAre;

class SizesAsDrawn : public testing::TestWithParam<const char*>
{
protected:
    ImportResult importSizes(const QByteArray& blocks, const QByteArray& sample = "M") const
    {
        return importDxf(GetParam(), file(blocks, text("Sample Size: " + sample)));
    }
};

INSTANTIATE_TEST_SUITE_P(Dialects, SizesAsDrawn, testing::Values("DXF-AAMA", "DXF-ASTM", "DXF-TIIP"),
                         [](const auto& dialect) { return std::string(dialect.param + 4); });

/// How far the farthest place of a path lies from a drawn polyline, closed back to its first vertex.
double farthestFrom(const Path& path, Points drawn)
{
    drawn.push_back(drawn.front());
    const Chain chain = path.chain();
    double farthest = 0.0;
    for (int k = 0; k <= 400; ++k) {
        const Point2D p = chain.pointAt(chain.length() * k / 400);
        double nearest = std::numeric_limits<double>::infinity();
        for (std::size_t i = 0; i + 1 < drawn.size(); ++i) {
            const Point2D a = drawn[i], b = drawn[i + 1];
            const double squared = (b - a).x * (b - a).x + (b - a).y * (b - a).y;
            const double t =
                squared > 0 ? std::clamp(((p - a).x * (b - a).x + (p - a).y * (b - a).y) / squared, 0.0, 1.0) : 0.0;
            nearest = std::min(nearest, p.distance(a + t * (b - a)));
        }
        farthest = std::max(farthest, nearest);
    }
    return farthest;
}

TEST_P(SizesAsDrawn, EverySizeKeepsItsOwnDrawingWhereTheSizesDrawTheSamePolylines)
{
    // Four sizes draw the same four polylines with the same numbers of vertices: a hem with a notch, two sides and an
    // arched top. Either the sample size draws two points of its hem a few hundredths of a millimetre apart, which
    // the other sizes draw up to a centimetre apart; or the largest size turns its arch over at a corner, its first
    // curve point lying past the corner, as an exporter may draw it, in those polylines or with every step a polyline
    // of its own. Each size is graded and keeps its own drawing.
    const std::vector<std::pair<QByteArray, double>> sizes{{"S", -2}, {"M", 0}, {"L", 3}, {"XL", 6}};
    for (const bool turnedOver : {false, true})
        for (const double apart : turnedOver ? std::vector{0.0, 1.0} : std::vector{0.9, 0.05, 0.002}) {
            const bool everyStepApart = turnedOver && apart > 0;
            std::vector<std::vector<Points>> drawn;
            QByteArray blocks;
            for (std::size_t size = 0; size < sizes.size(); ++size) {
                const double w = 40 + sizes[size].second;
                const Point2D at(100.0 * static_cast<double>(size), 0);
                const double gap = turnedOver                 ? 5
                                   : sizes[size].first == "M" ? 0.004
                                                              : apart * static_cast<double>(size + 1);
                Points hem{{0, 0}, {w / 2 - 5, 0}, {w / 2 - 5 + gap, 0}, {w, 0}};
                Points arch{{w, 60}};
                for (int k = 1; k < 6; ++k)
                    arch.push_back({w * (1 - k / 6.0), 60 + 6 * std::sin(std::numbers::pi * k / 6)});
                arch.push_back({0, 60});
                if (turnedOver && size + 1 == sizes.size())
                    arch[1] = {w + 1.5, 60.5};
                std::vector<Points> strokes{hem, {{w, 0}, {w, 60}}, arch, {{0, 60}, {0, 0}}};
                QByteArray entities = text("SIZE: " + sizes[size].first) + line(5, at, at + Point2D(5, 0)) +
                                      point(4, at + Point2D(w / 2 - 5, 0));
                for (std::size_t s = 0; s < strokes.size(); ++s) {
                    for (Point2D& vertex : strokes[s])
                        vertex += at;
                    if (!everyStepApart)
                        entities += polyline(1, strokes[s]);
                    for (std::size_t k = 0; everyStepApart && k + 1 < strokes[s].size(); ++k)
                        entities += polyline(1, {strokes[s][k], strokes[s][k + 1]});
                }
                for (std::size_t k = 1; k + 1 < arch.size(); ++k)
                    entities += point(3, strokes[2][k]);
                drawn.push_back(strokes);
                blocks += block("FRONT_" + sizes[size].first, entities);
            }
            const std::string where = std::string(everyStepApart ? "turned over, every step a polyline"
                                                  : turnedOver   ? "turned over"
                                                                 : "points close in one size") +
                                      ", apart " + std::to_string(apart);
            const auto result = importSizes(blocks);
            ASSERT_THAT(namesOf(*result.document), ElementsAre("FRONT_M")) << where;
            const Piece& piece = *result.document->pieces().front();
            ASSERT_EQ(piece.contents().sizeCount(), sizes.size()) << where;
            for (std::size_t size = 0; size < sizes.size(); ++size) {
                Points outline;
                for (const Points& stroke : drawn[size])
                    outline.insert(outline.end(), stroke.begin(), stroke.end() - 1);
                const Point2D origin(100.0 * static_cast<double>(size), 0);
                for (Point2D& vertex : outline)
                    vertex -= origin;
                const Shape shape = asDrawn(piece, size);
                // Every drawn point is on the outline, and the outline bows from the drawing only as a curve
                // through the points may.
                for (const Point2D& vertex : outline)
                    EXPECT_LT(shape.outline()->chain().distanceFrom(vertex), 1e-3) << where << ", size " << size;
                EXPECT_LT(farthestFrom(*shape.outline(), outline), 0.2) << where << ", size " << size;
            }
        }
}

TEST_P(SizesAsDrawn, TwoSizesThatDrawOtherPairsOfPointsCloseKeepEveryPoint)
{
    // The hem has a pair of design points near each end. The two smaller sizes draw the pair on the left a few tenths
    // of a millimetre apart and the one on the right wider, the two larger sizes the other way round. Each size draws
    // as many points, so each keeps them all, whether the outline is drawn in strokes or in one closed polyline.
    const std::vector<std::pair<QByteArray, double>> sizes{{"S", -2}, {"M", 0}, {"L", 3}, {"XL", 6}};
    for (const bool inOnePolyline : {false, true}) {
        std::vector<Points> drawn;
        QByteArray blocks;
        for (std::size_t size = 0; size < sizes.size(); ++size) {
            const double w = 40 + sizes[size].second;
            const Point2D at(100.0 * static_cast<double>(size), 0);
            const double left = size < 2 ? 0.03 : 0.5, right = size < 2 ? 0.5 : 0.03;
            // Each pair steps up the hem at a right angle.
            Points outline{{0, 0}, {8, 0}, {8, left}, {w - 8, right}, {w - 8, 0}, {w, 0}, {w, 60}};
            for (int k = 1; k < 6; ++k)
                outline.push_back({w * (1 - k / 6.0), 60 + 6 * std::sin(std::numbers::pi * k / 6)});
            outline.push_back({0, 60});
            Points placed = outline;
            for (Point2D& vertex : placed)
                vertex += at;
            QByteArray entities = text("SIZE: " + sizes[size].first) + line(5, at, at + Point2D(5, 0)) +
                                  point(4, placed[2]) + point(4, placed[3]);
            if (inOnePolyline) {
                entities += polyline(1, placed, 1);
            } else {
                entities += polyline(1, {placed.begin(), placed.begin() + 7});
                entities += polyline(1, {placed.begin() + 6, placed.end()});
                entities += polyline(1, {placed.back(), placed.front()});
            }
            for (std::size_t k = 7; k + 1 < placed.size(); ++k)
                entities += point(3, placed[k]);
            drawn.push_back(outline);
            blocks += block("BACK_" + sizes[size].first, entities);
        }
        const std::string where = inOnePolyline ? "in one polyline" : "in strokes";
        const auto result = importSizes(blocks);
        ASSERT_THAT(namesOf(*result.document), ElementsAre("BACK_M")) << where;
        const Piece& piece = *result.document->pieces().front();
        for (std::size_t size = 0; size < sizes.size(); ++size) {
            const Shape shape = asDrawn(piece, size);
            for (const Point2D& vertex : drawn[size])
                EXPECT_LT(shape.outline()->chain().distanceFrom(vertex), 1e-3) << where << ", size " << size;
            EXPECT_LT(farthestFrom(*shape.outline(), drawn[size]), 0.2) << where << ", size " << size;
        }
    }
}

TEST_P(SizesAsDrawn, APointDrawnTwiceInEverySizeKeepsTheCopyThatTheSampleNotches)
{
    // Every size draws a point of the hem twice, two tenths of a millimetre apart, and only the sample size marks the
    // notch there, on the second copy. Every size keeps its second copy, so that the notch lies on its own drawing.
    const std::vector<std::pair<QByteArray, double>> sizes{{"S", -2}, {"M", 0}, {"L", 3}};
    QByteArray blocks;
    for (std::size_t size = 0; size < sizes.size(); ++size) {
        const double w = 40 + sizes[size].second;
        const Point2D at(100.0 * static_cast<double>(size), 0);
        Points outline{{0, 0}, {w / 2, 0}, {w / 2 + 0.02, 0}, {w, 0}, {w, 60}, {0, 60}};
        for (Point2D& vertex : outline)
            vertex += at;
        QByteArray entities =
            text("SIZE: " + sizes[size].first) + line(5, at, at + Point2D(5, 0)) + polyline(1, outline, 1);
        if (sizes[size].first == "M")
            entities += point(4, outline[2]);
        blocks += block("FRONT_" + sizes[size].first, entities);
    }
    const auto result = importSizes(blocks);
    ASSERT_THAT(namesOf(*result.document), ElementsAre("FRONT_M"));
    const Piece& piece = *result.document->pieces().front();
    for (std::size_t size = 0; size < sizes.size(); ++size)
        EXPECT_THAT(notchesOf(asDrawn(piece, size)), AreAt({{(40 + sizes[size].second) / 2 + 0.02, 0}}))
            << "size " << size;
}

} // namespace
} // namespace OrvelSystem::Testing
