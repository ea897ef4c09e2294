#include "Building/LineChains.h"

#include "Building/OutlineJoining.h"
#include "Building/PositionIndex.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <optional>
#include <ranges>
#include <tuple>
#include <utility>

namespace OrvelSystem::Building {

namespace {

constexpr double kTouchingDistanceSquared = 0.001;

bool touch(const Point& a, const Point& b)
{
    return squareDistancePoint(a, b) < kTouchingDistanceSquared;
}

bool partInSomeSize(const Point& a, const Point& b)
{
    const std::size_t sizes = std::min(a.sizeOffsets.size(), b.sizeOffsets.size());
    for (std::size_t size = 0; size < sizes; ++size)
        if (!touch(a + a.sizeOffsets[size], b + b.sizeOffsets[size]))
            return true;
    return false;
}

/// Appends a line that starts where the chain ends, without doubling the joint.
void appendAfterJoint(Polyline& chain, Polyline& next)
{
    keepNotch(chain.vertices.back(), next.vertices.front());
    std::move(next.vertices.begin() + 1, next.vertices.end(), std::back_inserter(chain.vertices));
}

/// Appends a line that starts at or near the chain's end.
void continueChain(Polyline& chain, Polyline& next)
{
    Point& end = chain.vertices.back();
    Point& start = next.vertices.front();
    const int rule = std::max(end.gradeRule, start.gradeRule);
    const bool isJoint = coincide(end, start);
    if (isJoint && (isCurvePoint(start) || start.type == PointType::Notch))
        std::swap(end, start);
    end.gradeRule = rule;
    if (isJoint)
        appendAfterJoint(chain, next);
    else
        std::ranges::move(next.vertices, std::back_inserter(chain.vertices));
}

/// The lines that no chain has taken yet, found by the ends at which they may be joined.
class LooseLines
{
public:
    LooseLines(PolylineMap& lines, const ChainRules& rules)
        : m_rules(rules), m_ends(std::sqrt(kTouchingDistanceSquared))
    {
        for (Polyline& line : lines | std::views::values) {
            if (line.vertices.empty())
                continue;
            if (rules.joinClosed || !isClosed(line)) {
                m_ends.insert(line.vertices.front(), m_lines.size());
                if (rules.joinReversed)
                    m_ends.insert(line.vertices.back(), m_lines.size());
            }
            m_lines.emplace_back(std::move(line));
        }
    }

    std::optional<Polyline> takeFirst()
    {
        while (m_first < m_lines.size() && !m_lines[m_first])
            ++m_first;
        return take(m_first);
    }

    /// The lowest-numbered line that touches the point, turned to start there.
    std::optional<Polyline> takeTouching(const Point& end)
    {
        if (m_taken == m_lines.size())
            return std::nullopt;
        std::size_t lowest = m_lines.size();
        m_ends.find(end, [&](std::size_t index) {
            if (index < lowest && m_lines[index] && canContinue(end, *m_lines[index]))
                lowest = index;
            return false;
        });
        std::optional<Polyline> line = take(lowest);
        if (line && !meet(end, line->vertices.front()))
            line->reverse();
        return line;
    }

private:
    bool meet(const Point& a, const Point& b) const
    {
        return touch(a, b) && !(m_rules.inEverySize && partInSomeSize(a, b));
    }

    bool canContinue(const Point& end, const Polyline& line) const
    {
        return meet(end, line.vertices.front()) || (m_rules.joinReversed && meet(end, line.vertices.back()));
    }

    std::optional<Polyline> take(std::size_t index)
    {
        if (index >= m_lines.size() || !m_lines[index])
            return std::nullopt;
        ++m_taken;
        return std::exchange(m_lines[index], std::nullopt);
    }

    ChainRules m_rules;
    std::vector<std::optional<Polyline>> m_lines;
    PositionIndex m_ends;
    std::size_t m_first = 0;
    /// A lone line, or the last of a piece's lines, looks for no other.
    std::size_t m_taken = 0;
};

/// Joins the other line to the chain if they share an end. A line joined in front gives the chain its header.
bool joinAtEitherEnd(Polyline& chain, Polyline& other)
{
    if (chain.vertices.empty() || other.vertices.empty())
        return false;
    const auto meets = [&](const Point& end) {
        return coincide(end, other.vertices.front()) || coincide(end, other.vertices.back());
    };
    if (meets(chain.vertices.back())) {
        if (!coincide(chain.vertices.back(), other.vertices.front()))
            other.reverse();
    } else if (meets(chain.vertices.front())) {
        if (coincide(chain.vertices.front(), other.vertices.front()))
            other.reverse();
        std::swap(chain, other);
    } else {
        return false;
    }
    appendAfterJoint(chain, other);
    return true;
}

/// One end of a line.
struct LineEnd {
    std::size_t line;
    bool atBack;

    friend auto operator<=>(const LineEnd&, const LineEnd&) = default;
};

/// Where lines may be turned round, which ends are joined is settled for all joints at once, before any chain
/// is made, so that it follows from the drawing and not from which line a chain happened to start with: at a joint
/// where several ends meet, those whose lines run on straightest through it are joined first, as a pattern maker reads
/// a line that runs on through a T, and an end whose best partner is taken ends its chain there.
class Joints
{
public:
    Joints(const std::vector<Polyline>& lines, const ChainRules& rules, const std::vector<bool>& joinable)
    {
        PositionIndex ends(std::sqrt(kTouchingDistanceSquared));
        for (std::size_t line = 0; line < lines.size(); ++line)
            if (joinable[line])
                for (const bool atBack : {false, true})
                    ends.insert(endPoint(lines, {line, atBack}), 2 * line + atBack);
        struct Pair {
            double turn;
            LineEnd a, b;
        };
        std::vector<Pair> pairs;
        for (std::size_t line = 0; line < lines.size(); ++line) {
            if (!joinable[line])
                continue;
            for (const bool atBack : {false, true}) {
                const LineEnd a{line, atBack};
                const Point& at = endPoint(lines, a);
                ends.find(at, [&](std::size_t id) {
                    const LineEnd b{id / 2, id % 2 == 1};
                    if (b.line > a.line && touch(at, endPoint(lines, b)) &&
                        !(rules.inEverySize && partInSomeSize(at, endPoint(lines, b))))
                        pairs.push_back({turnThrough(lines, a, b), a, b});
                    return false;
                });
            }
        }
        std::ranges::sort(pairs, {}, [](const Pair& pair) { return std::tuple(pair.turn, pair.a, pair.b); });
        for (const Pair& pair : pairs)
            if (!m_partner.contains(pair.a) && !m_partner.contains(pair.b)) {
                m_partner.emplace(pair.a, pair.b);
                m_partner.emplace(pair.b, pair.a);
            }
    }

    std::optional<LineEnd> partnerOf(const LineEnd& end) const
    {
        const auto found = m_partner.find(end);
        return found == m_partner.end() ? std::nullopt : std::optional(found->second);
    }

    static const Point& endPoint(const std::vector<Polyline>& lines, const LineEnd& end)
    {
        const std::vector<Point>& vertices = lines[end.line].vertices;
        return end.atBack ? vertices.back() : vertices.front();
    }

private:
    /// The line's way out of its end, into the line.
    static Point2D wayIn(const std::vector<Polyline>& lines, const LineEnd& end)
    {
        const std::vector<Point>& vertices = lines[end.line].vertices;
        const Point& from = endPoint(lines, end);
        const auto inner = [&](std::size_t k) -> const Point& {
            return end.atBack ? vertices[vertices.size() - 1 - k] : vertices[k];
        };
        for (std::size_t k = 1; k < vertices.size(); ++k)
            if (!coincide(inner(k), from))
                return inner(k) - from;
        return {};
    }

    /// How far a chain turns, in radians, where it comes in along one line and goes on along the other.
    static double turnThrough(const std::vector<Polyline>& lines, const LineEnd& a, const LineEnd& b)
    {
        const Point2D in = -1.0 * wayIn(lines, a), out = wayIn(lines, b);
        return std::atan2(std::abs(in.cross(out)), in.dot(out));
    }

    std::map<LineEnd, LineEnd> m_partner;
};

/// The chains of lines that may be turned round, by the joints that the drawing settles.
std::vector<Polyline> chainsThroughJoints(PolylineMap& map, const ChainRules& rules)
{
    std::vector<Polyline> lines;
    for (Polyline& line : map | std::views::values)
        if (!line.vertices.empty())
            lines.push_back(std::move(line));
    std::vector<bool> joinable;
    for (const Polyline& line : lines)
        joinable.push_back(rules.joinClosed || !isClosed(line));
    const Joints joints(lines, rules, joinable);

    std::vector<bool> taken(lines.size(), false);
    std::vector<Polyline> chains;
    for (std::size_t first = 0; first < lines.size(); ++first) {
        if (taken[first])
            continue;
        taken[first] = true;
        Polyline chain = lines[first];
        // Grows at its back, then at its front: the chain is turned round for that and turned back after.
        for (const bool atBack : {true, false}) {
            if (!atBack)
                chain.reverse();
            LineEnd end{first, atBack};
            while (rules.joinClosed || !isClosed(chain)) {
                const std::optional<LineEnd> next = joints.partnerOf(end);
                if (!next || taken[next->line])
                    break;
                taken[next->line] = true;
                Polyline line = lines[next->line];
                if (next->atBack)
                    line.reverse();
                continueChain(chain, line);
                end = {next->line, !next->atBack};
            }
            if (!atBack)
                chain.reverse();
        }
        chains.push_back(std::move(chain));
    }
    return chains;
}

} // namespace

std::vector<Polyline> sortPolyline(PolylineMap lines, const ChainRules& rules)
{
    if (rules.joinReversed)
        return chainsThroughJoints(lines, rules);
    std::vector<Polyline> chains;
    LooseLines loose(lines, rules);
    const auto grow = [&](Polyline& chain) {
        while (rules.joinClosed || !isClosed(chain)) {
            std::optional<Polyline> next = loose.takeTouching(chain.vertices.back());
            if (!next)
                break;
            continueChain(chain, *next);
        }
    };
    while (std::optional<Polyline> chain = loose.takeFirst()) {
        grow(*chain);
        chains.push_back(std::move(*chain));
    }
    return chains;
}

void connectLine(PolylineMap& lines, Rescan rescan)
{
    for (auto chain = lines.begin(); chain != lines.end(); ++chain) {
        for (auto other = std::next(chain); other != lines.end();) {
            if (!joinAtEitherEnd(chain->second, other->second)) {
                ++other;
                continue;
            }
            other = lines.erase(other);
            if (rescan == Rescan::Yes)
                other = std::next(chain);
        }
    }
}

bool vectorDire(const Polyline& line)
{
    const std::vector<Point>& vertices = line.vertices;
    double doubleArea = 0.0;
    for (std::size_t i = 0; i < vertices.size(); ++i)
        doubleArea += vertices[i].cross(vertices[(i + 1) % vertices.size()]);
    return doubleArea > 0.0;
}

void revertSewingLine(const PolylineMap& outline, std::vector<Polyline>& chains)
{
    if (chains.size() != 1 || chains.front().vertices.empty())
        return;
    Polyline& chain = chains.front();
    if (vectorDire(chain) != vectorDire(resetPolyline(outline)))
        chain.reverse();
    if (!isCurvePoint(chain.vertices.front()))
        return;
    chain.vertices.insert(chain.vertices.begin(), chain.vertices.back());
    if (isCurvePoint(chain.vertices.back()))
        chain.vertices.pop_back();
}

void changeLineEndPointType(std::vector<Polyline>& chains)
{
    for (Polyline& chain : chains)
        if (!chain.vertices.empty())
            endCurvesAt(chain.vertices.back());
}

void changeTypePointOfIntersection(std::vector<Polyline>& chains)
{
    if (chains.size() < 2)
        return;
    PositionIndex owners(kEpsilon);
    for (std::size_t chain = 0; chain < chains.size(); ++chain)
        for (const Point& vertex : chains[chain].vertices)
            owners.insert(vertex, chain);

    for (std::size_t chain = 0; chain < chains.size(); ++chain)
        for (Point& vertex : chains[chain].vertices)
            if (isCurvePoint(vertex) && owners.find(vertex, [&](std::size_t owner) { return owner != chain; }))
                endCurvesAt(vertex);
}

} // namespace OrvelSystem::Building
