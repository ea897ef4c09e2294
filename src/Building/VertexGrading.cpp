/*
 * Carries grading from the vertices that name a known rule to those that do not. gradeByRules
 * walks a line once: a vertex with a rule takes its offsets from the table, and the vertices back
 * to the previous graded one are interpolated at once. The two ends are filled last, and only
 * where the line leads round. For each size the interpolation adds two movements, one about each
 * anchor. Separately, places given per size are turned into offsets from a base place.
 */
#include "Building/VertexGrading.h"

#include "Building/ImportStatus.h"

#include <QCoreApplication>

#include <algorithm>

namespace OrvelSystem::Building {

namespace {

constexpr double kShortestChord = 1e-5;
constexpr double kLeastMovement = 1e-6;

/// How `p` moves when the plane is turned and stretched about `fixed` so that `moved` moves by `offset`. What does not
/// depend on the offset is worked out once for all sizes, in the steps that getOneOffset takes.
class Carrier
{
public:
    Carrier(Point2D fixed, Point2D moved, Point2D p)
        : m_chord(moved - fixed), m_across(m_chord.perpendicular()), m_arm(p - fixed),
          m_armAcross(m_arm.perpendicular()), m_length(static_cast<float>(m_chord.module())),
          m_acrossLength(static_cast<float>(m_across.module()))
    {}

    Point2D operator()(Point2D offset) const
    {
        // The offset is split into its parts along and across the chord, and the arm and its
        // perpendicular are scaled by the same shares. With fixed (0, 0), moved (10, 0) and p (5,
        // 0), an offset of (2, 0) gives the shares 0.2 and 0, so p moves by (1, 0).
        return share(m_chord, m_length, offset) * m_arm + share(m_across, m_acrossLength, offset) * m_armAcross;
    }

private:
    static double share(Point2D a, float length, Point2D b)
    {
        // A chord of 1e-5 or less gives no usable direction, so it moves nothing instead of
        // dividing by almost zero.
        return length > kShortestChord ? a.dot(b) / (length * length) : 0.0;
    }

    Point2D m_chord;
    Point2D m_across;
    Point2D m_arm;
    Point2D m_armAcross;
    float m_length;
    float m_acrossLength;
};

void interpolate(const Point& a, const Point& b, std::span<Point> vertices)
{
    for (Point& vertex : vertices)
        Calcule_Gradation_Intermediaire(a, b, vertex);
}

} // namespace

double getOneOffset(Point2D a, Point2D b)
{
    // The length passes through float as it does in Carrier; changing one alone would let their
    // results drift apart in the last digits.
    const auto length = static_cast<float>(a.module());
    return length > kShortestChord ? a.dot(b) / (length * length) : 0.0;
}

namespace {

template <typename Offsets>
std::vector<Point2D> interpolated(Point2D a, const Offsets& offsetsA, Point2D b, const Offsets& offsetsB, Point2D p)
{
    std::vector<Point2D> offsets;
    offsets.reserve(offsetsB.size());
    // Each movement is linear in its offset, so the one with b held and the one with a held can be
    // added. A p that lies at a follows a alone.
    const Carrier aroundB(b, a, p);
    const Carrier aroundA(a, b, p);
    for (std::size_t size = 0; size < offsetsB.size(); ++size)
        offsets.push_back(aroundB(offsetsA.at(size)) + aroundA(offsetsB[size]));
    // One size that moves keeps the whole list, zeros included, so that each offset stays at its
    // size's position.
    if (std::ranges::all_of(offsets, [](Point2D offset) { return offset.equals({}, kEpsilon); }))
        offsets.clear();
    return offsets;
}

} // namespace

std::vector<Point2D> interpolatedOffsets(Point2D a, const std::vector<Point2D>& offsetsA, Point2D b,
                                         const std::vector<Point2D>& offsetsB, Point2D p)
{
    return interpolated(a, offsetsA, b, offsetsB, p);
}

void Calcule_Gradation_Intermediaire(const Point& a, const Point& b, Point& p)
{
    p.sizeOffsets = interpolated(a, a.sizeOffsets, b, b.sizeOffsets, p);
}

std::span<Point> innerVertices(std::span<Point> stretch)
{
    const auto doublesAnchor = [&](const Point& vertex) {
        return isSamePosRelative(vertex, stretch.back(), kDoubledAnchor);
    };
    // The stretch must hold both anchors; with nothing between them the result is empty. In A, v,
    // B', B, where B' doubles B, only v is returned.
    return {stretch.begin() + 1, std::find_if(stretch.begin() + 1, stretch.end() - 1, doublesAnchor)};
}

void interpolateBetween(VertexIterator opening, VertexIterator closing)
{
    interpolate(*opening, *closing, innerVertices({opening, closing + 1}));
}

void interpolateRoundEnds(std::vector<Point>& vertices, VertexIterator lastGraded, VertexIterator firstGraded)
{
    // Anchors at one place leave no chord to interpolate along. A line with a single graded vertex
    // ends here too, as both iterators are then the same.
    if (isSamePosRelative(*lastGraded, *firstGraded, kSameGradePlace))
        return;
    // With vertices 0 to 5 graded at 2 and 4, this call fills 5 and the next fills 0 and 1, both
    // on the chord from 4 to 2.
    interpolate(*lastGraded, *firstGraded, {lastGraded + 1, vertices.end()});
    interpolate(*lastGraded, *firstGraded, {vertices.begin(), firstGraded});
}

bool isCurve(std::span<const Point> run)
{
    const auto first = std::ranges::find_if(run, isCurvePoint);
    // Vertices before the first curve point do not count, and the last may be of either kind. An
    // empty run is answered before its end is stepped back from.
    return first != run.end() && std::all_of(first, run.end() - 1, isCurvePoint);
}

bool endsOnCurvePoint(std::span<const Point> run)
{
    return !run.empty() && isCurvePoint(run.back());
}

void gradeByRules(const RuleTable& rules, std::vector<Point>& vertices, WrapTest wraps)
{
    const auto none = vertices.end();
    auto firstGraded = none;
    auto lastGraded = none;
    for (auto vertex = vertices.begin(); vertex != vertices.end(); ++vertex) {
        if (vertex->gradeRule != 0 && !rules.ruleExist(vertex->gradeRule) && rules.isRead())
            addLoss(rules.source(), QString(),
                    QCoreApplication::translate("RuleTable", "rule %1 is not in the table, so the points that bear "
                                                             "it are not graded")
                        .arg(vertex->gradeRule));
        if (vertex->gradeRule == 0 || !rules.ruleExist(vertex->gradeRule)) {
            vertex->gradeRule = 0;
            vertex->gradeFlag = false;
            continue;
        }
        // The offsets must be set before the interpolation below, which reads them from both
        // anchors.
        vertex->sizeOffsets = rules.offsets(vertex->gradeRule);
        if (lastGraded == none)
            firstGraded = vertex;
        else
            interpolateBetween(lastGraded, vertex);
        lastGraded = vertex;
    }

    if (lastGraded != none && wraps({lastGraded, vertices.end()}))
        interpolateRoundEnds(vertices, lastGraded, firstGraded);
}

bool setGradingPoint(const std::map<int, Point2D>& sizePoints, Point2D base, std::vector<Point2D>& offsets)
{
    // One offset for each entry given, by position; a position that the map skips is read as the origin.
    std::vector<Point2D> positions(sizePoints.size());
    for (std::size_t size = 0; size < positions.size(); ++size)
        if (const auto found = sizePoints.find(static_cast<int>(size)); found != sizePoints.end())
            positions[size] = found->second;
    return setGradingPlaces(positions, base, offsets);
}

bool setGradingPlaces(std::span<const Point2D> places, Point2D base, std::vector<Point2D>& offsets)
{
    bool moves = false;
    for (const Point2D position : places) {
        // Offsets are appended whatever the answer, even where no place moves by more than the
        // tolerance.
        offsets.push_back(position - base);
        moves = moves || !position.equals(base, kLeastMovement);
    }
    return moves;
}

} // namespace OrvelSystem::Building
