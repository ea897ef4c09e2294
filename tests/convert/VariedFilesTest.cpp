// The same pattern written as real files vary, through both readers: each variant must give the pieces of the plain
// writing.
#include "Converted.h"
#include "support/ForeignFiles.h"
#include "support/Patterns.h"

#include "garmentry/geometry/Transform2D.h"

#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <limits>
#include <random>

namespace OrvelSystem::Testing {
namespace {

/// How far apart two results may lie, in centimetres.
constexpr double kSame = 0.01;

// ---- The pattern, as neither format writes it ----------------------------------------------------------------------

enum class Kind { Corner, Curve, Notch };

// Lengths are in centimetres and sizes are graded evenly: with a step of (0.5, 0), ibaRecordsOf
// puts the smallest size two steps, 1 cm, to the left of the base and the largest 1 cm to the
// right. Curve points leave the step at zero, and neither writer reads it for them.
struct Drawn {
    Point2D at;
    /// How far it moves from one size to the next; curve points move with their corners.
    Point2D step = {};
    Kind kind = Kind::Corner;
    /// Where a notch points.
    Point2D towards = {};
};

struct DrawnLine {
    std::vector<Drawn> points;
    /// Ends where it starts, without drawing its first point again.
    bool closed = false;
};

struct DrawnPiece {
    QByteArray name;
    DrawnLine outline;
    std::vector<DrawnLine> internal = {};
    std::vector<DrawnLine> sewing = {};
    std::vector<Drawn> holes = {};
};

Drawn corner(Point2D at, Point2D step)
{
    return {at, step};
}

// `towards` is an offset from the point, not a place. ibaRecordsOf adds the two, so the notch at
// (15, 0) with (0, 1) points at (15, 1), into the piece.
Drawn notchAt(Point2D at, Point2D step, Point2D towards)
{
    return {at, step, Kind::Notch, towards};
}

/// The curve points of a quadratic arc from `from` to `to`, without its ends.
std::vector<Drawn> arc(Point2D from, Point2D control, Point2D to, int strokes)
{
    // Gives strokes - 1 points, since t runs over the inner fractions alone. The armhole of the
    // front, with 6 strokes, gets 5 points, and the middle one at t = 0.5 is 0.25 * (30, 35) + 0.5
    // * (22, 40) + 0.25 * (24, 56) = (24.5, 42.75). The callers draw the ends themselves as
    // corners, because those carry grading steps.
    std::vector<Drawn> points;
    for (int k = 1; k < strokes; ++k) {
        const double t = double(k) / strokes;
        points.push_back({from * ((1 - t) * (1 - t)) + control * (2 * t * (1 - t)) + to * (t * t), {}, Kind::Curve});
    }
    return points;
}

DrawnLine joined(std::initializer_list<std::vector<Drawn>> parts, bool closed)
{
    // The parts are strung together as they are and no shared point is dropped, so two parts must
    // not both hold the point where they meet.
    DrawnLine line{.points = {}, .closed = closed};
    for (const auto& part : parts)
        line.points.insert(line.points.end(), part.begin(), part.end());
    return line;
}

/// A front with a curved armhole and neck, two notches, a drill hole and a dart line.
DrawnPiece front()
{
    // The counts matter to expectAsDrawn, which looks for two notches, one hole and one internal
    // line here. The outline begins at a corner and each arc follows a corner, as ibaRecordsOf
    // needs a graded point to hang curve points on.
    return {.name = "FRONT",
            .outline = joined({{corner({0, 0}, {}), notchAt({15, 0}, {0.5, 0}, {0, 1}), corner({30, 0}, {1, 0}),
                                notchAt({30, 20}, {1, 0.5}, {-1, 0}), corner({30, 35}, {1, 1})},
                               arc({30, 35}, {22, 40}, {24, 56}, 6),
                               {corner({24, 56}, {0.5, 1.5}), corner({8, 60}, {0, 1.5})},
                               arc({8, 60}, {6, 52}, {0, 52}, 5),
                               {corner({0, 52}, {0, 1})}},
                              true),
            .internal = {{{corner({10, 10}, {0.5, 0.25}), corner({10, 30}, {0.5, 1})}}},
            .holes = {corner({20, 25}, {0.5, 0.5})}};
}

/// A back with a curved neck, a seam all round and a pocket.
DrawnPiece back()
{
    // The seam is written by gerberOf alone; ibaOf passes over `sewing`, so the two tests expect a
    // different number of sew lines in this piece.
    return {.name = "BACK",
            .outline = joined(
                {{corner({0, 0}, {}), corner({36, 0}, {1, 0}), corner({36, 60}, {1, 2}), corner({28, 62}, {0.5, 2})},
                 arc({28, 62}, {10, 59}, {0, 60}, 6),
                 {corner({0, 60}, {0, 2})}},
                true),
            .internal = {{{corner({8, 20}, {0.2, 0.5}), corner({16, 20}, {0.5, 0.5}), corner({16, 30}, {0.5, 0.8}),
                           corner({8, 30}, {0.2, 0.8})},
                          true}},
            .sewing = {{{corner({1, 1}, {}), corner({35, 1}, {1, 0}), corner({35, 59}, {1, 2}),
                         corner({27.9, 61}, {0.5, 2}), corner({1, 59}, {0, 2})},
                        true}}};
}

/// A cuff with a notch and a rounded end.
DrawnPiece cuff()
{
    return {.name = "CUFF",
            .outline = joined({{corner({0, 0}, {}), corner({24, 0}, {1, 0})},
                               arc({24, 0}, {28, 3}, {24, 6}, 6),
                               {corner({24, 6}, {1, 0}), notchAt({12, 6}, {0.5, 0}, {0, -1}), corner({0, 6}, {})}},
                              true)};
}

std::vector<DrawnPiece> pattern()
{
    return {front(), back(), cuff()};
}

// ---- Variants -----------------------------------------------------------------------------------------------------

/// How another exporter might write the same pattern.
struct Variation {
    const char* how;
    bool reverses = false; ///< each line either way
    bool restarts = false; ///< each closed line from another point
    bool reorders = false; ///< pieces, lines and holes in another order
    bool doubles = false;  ///< a point of each line drawn again, a little beside itself
    double turn = 0.0;     ///< the whole pattern, in degrees
    // Varier does not act on this flag. The tests hand it to gerberArchive or lectraFiles, which
    // add the damaged piece while writing.
    bool damages = false;  ///< a damaged piece among the good ones
};

// Applies one Variation to a whole pattern, with choices that depend on the seed alone. The public
// settings below have to be set before the call, and the order of the random draws is part of the
// result: an added or moved draw changes what each seed produces.
class Varier
{
public:
    Varier(const Variation& how, unsigned seed) : m_how(how), m_random(seed) {}

    // Works on its own copy, so the caller's pattern stays as drawn. Holes are shuffled and turned
    // but not doubled, and the flags that are off leave their part untouched.
    std::vector<DrawnPiece> operator()(std::vector<DrawnPiece> pieces)
    {
        for (DrawnPiece& piece : pieces) {
            vary(piece.outline);
            for (auto* lines : {&piece.internal, &piece.sewing}) {
                for (DrawnLine& line : *lines)
                    vary(line);
                shuffle(*lines);
            }
            shuffle(piece.holes);
            for (Drawn& hole : piece.holes)
                turn(hole);
        }
        shuffle(pieces);
        return pieces;
    }

    /// Whether a point may start a line of that format.
    std::function<bool(const Drawn&)> mayStart = [](const Drawn&) { return true; };
    /// The distance of a point drawn twice, in centimetres, and the steps of its direction in degrees. It is settled
    /// between its two places, so its gap is kept to twice the tolerance of the comparison or less.
    std::pair<double, double> twinGap{0.0001, 0.015};
    int twinDirections = 360;

private:
    // `count` must not be zero, as it is the divisor. The numbers of std::mt19937 are fixed by the
    // C++ standard, unlike the results of std::shuffle and the standard distributions, so a seed
    // named in a failure gives the same drawing with another standard library.
    std::size_t pick(std::size_t count) { return m_random() % count; }

    template <typename T>
    void shuffle(std::vector<T>& items)
    {
        // Swaps from the back, each item with one at or before its own place. Without `reorders`,
        // or with fewer than two items, the loop does not start and draws no random number.
        for (std::size_t i = items.size(); m_how.reorders && i > 1; --i)
            std::swap(items[i - 1], items[pick(i)]);
    }

    // The step and the notch direction are turned along with the place, or the grading and the
    // notches would still follow the old axes: at a quarter turn a step of (1, 0) has to become
    // (0, 1).
    void turn(Drawn& point) const
    {
        point.at.rotate(m_how.turn);
        point.step.rotate(m_how.turn);
        point.towards.rotate(m_how.turn);
    }

    // The order of the steps counts. The twin goes in first, so that a restart can part it from
    // its point, one at the start of the line and the other at the end, and a reversal can put it
    // ahead of its point. Turning comes last and moves both alike.
    void vary(DrawnLine& line)
    {
        std::vector<Drawn>& points = line.points;
        if (m_how.doubles) {
            const std::size_t at = pick(points.size());
            // The copy keeps the step, so both points grade alike, and the twin of a curve point
            // stays a curve point.
            Drawn twin = points[at];
            // A second notch would change the number of notches that compareShapes counts; as a
            // corner, the twin adds only a point.
            if (twin.kind == Kind::Notch)
                twin.kind = Kind::Corner;
            // pick(1001) gives 0 to 1000, so both ends of the range can occur. With the default
            // range a pick of 500 gives 0.0001 + 0.0149 * 0.5 = 0.00755 cm; where both ends are
            // equal the gap is fixed.
            const double gap = twinGap.first + (twinGap.second - twinGap.first) * (pick(1001) / 1000.0);
            twin.at += Point2D(gap, 0).rotated(360.0 * pick(twinDirections) / twinDirections);
            points.insert(points.begin() + static_cast<std::ptrdiff_t>(at) + 1, twin);
        }
        // An open line is left alone, since starting it elsewhere would join its ends and change
        // its shape.
        if (m_how.restarts && line.closed) {
            // At least one point must qualify, or pick would divide by zero. Each closed line of
            // the pattern has corners, which both tests accept as a start.
            std::vector<std::size_t> starts;
            for (std::size_t i = 0; i < points.size(); ++i)
                if (mayStart(points[i]))
                    starts.push_back(i);
            std::ranges::rotate(points, points.begin() + static_cast<std::ptrdiff_t>(starts[pick(starts.size())]));
        }
        // The reversal is drawn by lot for each line, so one piece can mix both directions. A
        // closed line A B C D becomes D C B A and then, with its last point brought to the front,
        // A D C B. A start that `mayStart` allowed therefore stays the start.
        if (m_how.reverses && pick(2)) {
            std::ranges::reverse(points);
            // A closed line keeps its start.
            if (line.closed)
                std::ranges::rotate(points, points.end() - 1);
        }
        for (Drawn& point : points)
            turn(point);
    }

    Variation m_how;
    std::mt19937 m_random;
};

// ---- Writing it in each format ------------------------------------------------------------------------------------

/// Five sizes a format's file names, and the base among them.
constexpr int kSizes = 5;
// Counted from zero, so two sizes lie below the base and two above it.
constexpr int kBase = 2;

GerberPiece gerberOf(const DrawnPiece& drawn)
{
    GerberPiece piece{.name = drawn.name, .outline = {}};
    const auto dotOf = [&piece](const Drawn& point) {
        if (point.kind == Kind::Curve)
            return Dot{point.at};
        piece.rules.push_back({point.step});
        return Dot{.position = point.at, .rule = int(piece.rules.size()), .notch = point.kind == Kind::Notch};
    };
    // The closing dot is a copy of the first one and so shares its rule; a second call of dotOf
    // would add another.
    const auto dotsOf = [&](const DrawnLine& line) {
        std::vector<Dot> dots;
        for (const Drawn& point : line.points)
            dots.push_back(dotOf(point));
        if (line.closed)
            dots.push_back(dots.front());
        return dots;
    };
    piece.outline = dotsOf(drawn.outline);
    // dotsOf has closed the line by repeating its first dot, which the outline goes without. This
    // relies on the outline being marked closed: from an open one it would take away a real dot.
    piece.outline.pop_back();
    int number = 1;
    for (const DrawnLine& line : drawn.internal)
        piece.lines.push_back({'I', dotsOf(line), number++});
    for (const DrawnLine& line : drawn.sewing)
        piece.lines.push_back({'S', dotsOf(line), number++});
    if (!drawn.holes.empty()) {
        DotLine holes{'D', {}, number++};
        for (const Drawn& hole : drawn.holes)
            holes.dots.push_back(dotOf(hole));
        piece.lines.push_back(holes);
    }
    return piece;
}

QByteArray gerberArchive(const std::vector<DrawnPiece>& pieces, bool damaged)
{
    std::vector<TestFile> entries;
    for (const DrawnPiece& piece : pieces)
        entries.push_back({piece.name + ".tmp", gerberPiece(gerberOf(piece))});
    if (damaged) {
        // Cut short in its dots, between two good pieces.
        const QByteArray sound = gerberPiece(gerberOf(front()));
        entries.insert(entries.begin() + 1,
                       {"BAD.tmp", QByteArray(sound).replace(21, 5, QByteArray("BAD\0\0", 5)).chopped(40)});
    }
    return zipArchive(entries);
}

QPoint hundredths(Point2D centimetres)
{
    // Rounding moves a point by up to 0.005 cm on each axis, about 0.007 cm in all, which is still
    // within kSame. std::lround rounds halves away from zero, alike on both sides of it.
    return {int(std::lround(centimetres.x * 100)), int(std::lround(centimetres.y * 100))};
}

/// A line's records: a record for each graded point, which also draws the curve points after it.
std::vector<IbaRecord> ibaRecordsOf(const DrawnLine& line, std::optional<int> firstType = {}, int lastType = 1)
{
    // The first point must not be a curve point, as there would be no record yet to add it to.
    // Varier keeps to this through `mayStart`.
    std::vector<IbaRecord> records;
    for (const Drawn& point : line.points) {
        if (point.kind == Kind::Curve) {
            records.back().positions.push_back(hundredths(point.at));
            continue;
        }
        // The two deltas lead from the base straight to the smallest and the largest size: a step
        // of 0.5 cm is 50 hundredths and gives -100 and 100.
        const QPoint step = hundredths(point.step);
        IbaRecord& record = records.emplace_back(
            IbaRecord{.positions = {hundredths(point.at)}, .deltas = {step * -kBase, step * (kSizes - 1 - kBase)}});
        // The notch at (15, 0) gets the positions (1500, 0) and (1500, 100), the second showing
        // its direction. A curve point right after a notch would land behind that second position;
        // the pattern's arcs all start at corners.
        if (point.kind == Kind::Notch) {
            record.type = 6;
            record.positions.push_back(hundredths(point.at + point.towards));
        }
    }
    // An outline closes by itself; another line draws its start again.
    if (!firstType)
        return records;
    // The repeated start takes the same deltas, so that the line stays closed in each size. It has
    // to be added before the types are set, because the last type belongs on the final record.
    if (line.closed)
        records.push_back({.positions = {records.front().positions.front()}, .deltas = records.front().deltas});
    records.front().type = *firstType;
    records.back().type = lastType;
    return records;
}

QByteArray ibaOf(const DrawnPiece& drawn)
{
    constexpr int kLineStart = 7;
    constexpr int kLineEnd = 3;
    std::vector<IbaRecord> records = ibaRecordsOf(drawn.outline);
    // A lone record of nothing ends the outline.
    records.push_back({.positions = {records.front().positions.front()}, .type = kLineEnd});
    for (const DrawnLine& line : drawn.internal)
        std::ranges::move(ibaRecordsOf(line, kLineStart, kLineEnd), std::back_inserter(records));
    // Each hole is a line of a single record, which therefore carries the type that ends a line.
    for (const Drawn& hole : drawn.holes) {
        const QPoint step = hundredths(hole.step);
        records.push_back({.positions = {hundredths(hole.at)},
                           .type = kLineEnd,
                           .deltas = {step * -kBase, step * (kSizes - 1 - kBase)},
                           .attribute = '#'});
    }
    return ibaFile(records, {36, {2, 2, 0}, {40, 44, 0}});
}

struct LectraFiles {
    QByteArray variant;
    std::vector<TestFile> pieces;
};

LectraFiles lectraFiles(const std::vector<DrawnPiece>& pieces, bool damaged)
{
    LectraFiles files;
    std::vector<VetArticle> articles;
    for (const DrawnPiece& piece : pieces) {
        articles.push_back({piece.name});
        files.pieces.push_back({piece.name + ".IBA", ibaOf(piece)});
    }
    // The damaged piece is listed second, among the good ones, under the name its file bears. The
    // file itself lacks its last 8 bytes.
    if (damaged) {
        articles.insert(articles.begin() + 1, {"BAD"});
        files.pieces.push_back({"BAD.IBA", ibaOf(front()).chopped(8)});
    }
    files.variant = vetFile(articles);
    return files;
}

// ---- Measuring ----------------------------------------------------------------------------------------------------

struct NotchAt {
    Point2D position;
    Notch notch;
};

// Takes the notches of every path, whatever its role, so one that strayed from the outline to
// another line is still counted.
std::vector<NotchAt> notchesOf(const Shape& shape)
{
    std::vector<NotchAt> notches;
    for (const Path& path : shape.paths)
        for (const Vertex& vertex : path.vertices)
            if (vertex.notch)
                notches.push_back({vertex.position, *vertex.notch});
    return notches;
}

std::vector<Point2D> holesOf(const Shape& shape)
{
    std::vector<Point2D> holes;
    for (const Mark& mark : shape.marks)
        if (mark.role == Mark::Role::Hole)
            holes.push_back(mark.position);
    return holes;
}

/// What differs between two results, one line each; nothing when they are the same.
class Differences
{
public:
    // The whole comparison runs here, and lines() only hands out what was found. Both results must
    // hold a document, which the tests assert first. Pieces are matched by name because their
    // order may differ; a surplus piece shows in the count alone.
    Differences(const ImportResult& plain, const ImportResult& varied, double turn) : m_turn(turn)
    {
        const auto& expected = plain.document->pieces();
        const auto& got = varied.document->pieces();
        if (got.size() != expected.size())
            note("", QStringLiteral("%1 pieces in place of %2").arg(got.size()).arg(expected.size()));
        for (const auto& piece : expected) {
            const auto other = std::ranges::find(got, piece->name(), &Piece::name);
            if (other == got.end())
                note(piece->name(), "is missing");
            else
                comparePieces(*piece, **other);
        }
    }

    QStringList lines() const { return m_lines; }

private:
    void note(const QString& where, const QString& what) { m_lines.append(where + ": " + what); }

    void comparePieces(const Piece& expected, const Piece& got)
    {
        const QString name = expected.name();
        QStringList names, otherNames;
        for (const GradingSize& size : expected.gradingNest().sizeList())
            names << size.name;
        for (const GradingSize& size : got.gradingNest().sizeList())
            otherNames << size.name;
        if (names != otherNames)
            note(name, "sizes " + otherNames.join(' ') + " in place of " + names.join(' '));
        QStringList texts, otherTexts;
        for (const PieceText& text : expected.base().texts)
            texts << text.text;
        for (const PieceText& text : got.base().texts)
            otherTexts << text.text;
        if (texts != otherTexts)
            note(name, "texts " + otherTexts.join('|') + " in place of " + texts.join('|'));

        // Pieces lie wherever there is room: the turned outline is moved so that its first vertex lies on the vertex
        // of the other from which it fits best, and then so that its vertices lie on the nearest of the other's, on
        // the whole.
        const Transform2D turn = Transform2D::rotation(m_turn);
        const Chain outline = expected.base().outline()->chain().transformed(turn);
        const std::vector<Vertex>& otherVertices = got.base().outline()->vertices;
        Point2D shift;
        double best = std::numeric_limits<double>::infinity();
        for (const Vertex& vertex : otherVertices) {
            const Point2D trial = vertex.position - outline.start();
            const double off =
                deviation(outline.transformed(Transform2D::translation(trial)), got.base().outline()->chain());
            if (off < best) {
                best = off;
                shift = trial;
            }
        }
        // The first fit rests on one vertex, which may itself be displaced where a point was drawn
        // twice. If it is off by 0.007 cm and the nine other vertices of an outline are exact, the
        // mean of what is left, 0.0063 cm, takes most of that back.
        Point2D mean;
        for (const Vertex& vertex : expected.base().outline()->vertices) {
            const Point2D place = turn.map(vertex.position) + shift;
            const auto nearest = std::ranges::min(otherVertices, {},
                                                  [&](const Vertex& other) { return other.position.distance(place); });
            mean += (nearest.position - place) * (1.0 / expected.base().outline()->vertices.size());
        }
        // Found from the base size alone and used for every size, so a size that was graded to the
        // wrong place is not moved back into line but shows up as a difference.
        const Transform2D onto = turn.then(Transform2D::translation(shift + mean));
        // Sizes that only one side has are passed over here; the size names compared above have
        // already told of them.
        for (std::size_t size = 0; size < expected.contents().sizeCount() && size < got.contents().sizeCount();
             ++size) {
            Shape shape = expected.contents().shape(size);
            shape.transform(onto);
            compareShapes(shape, got.contents().shape(size), QStringLiteral("%1, size %2").arg(name).arg(size));
        }
    }

    void compareShapes(const Shape& expected, const Shape& got, const QString& where)
    {
        const std::pair<Path::Role, const char*> roles[] = {{Path::Role::Outline, "outline"},
                                                            {Path::Role::SewLine, "sew line"},
                                                            {Path::Role::Internal, "internal line"}};
        for (const auto& [role, kind] : roles) {
            const auto want = expected.pathsOf(role);
            std::vector<const Path*> have = got.pathsOf(role);
            if (have.size() != want.size())
                note(where, QStringLiteral("%1 %2s in place of %3").arg(have.size()).arg(kind).arg(want.size()));
            for (const Path* path : want) {
                // Stays infinite when no line of that role came in, so a lost line is noted here
                // as well as in the count. Two expected lines may find the same nearest one; the
                // count is what tells them apart.
                double nearest = std::numeric_limits<double>::infinity();
                for (const Path* other : have)
                    nearest = std::min(nearest, deviation(path->chain(), other->chain()));
                if (nearest > kSame)
                    note(where, QStringLiteral("an %1 lies %2 mm off").arg(kind).arg(nearest * 10, 0, 'f', 3));
            }
        }

        const std::vector<NotchAt> notches = notchesOf(expected), otherNotches = notchesOf(got);
        if (notches.size() != otherNotches.size())
            note(where, QStringLiteral("%1 notches in place of %2").arg(otherNotches.size()).arg(notches.size()));
        for (const NotchAt& notch : notches) {
            const auto same = [&](const NotchAt& other) {
                if (!other.position.equals(notch.position, kSame) || other.notch.kind != notch.notch.kind ||
                    other.notch.hasAngle() != notch.notch.hasAngle())
                    return false;
                // Angles are compared as directions, so 180 and -180 degrees are the same. The
                // tolerance of 0.001 on the unit vector is about 0.06 degrees.
                return !notch.notch.hasAngle() ||
                       Point2D(1, 0).rotated(other.notch.angle).equals(Point2D(1, 0).rotated(notch.notch.angle), 1e-3);
            };
            if (std::ranges::none_of(otherNotches, same))
                note(where, QStringLiteral("no notch like the one at (%1, %2)")
                                .arg(notch.position.x, 0, 'f', 2)
                                .arg(notch.position.y, 0, 'f', 2));
        }

        std::vector<Point2D> holes = holesOf(expected), otherHoles = holesOf(got);
        const auto matched = [&](Point2D hole) {
            return std::ranges::any_of(otherHoles, [&](Point2D other) { return other.equals(hole, kSame); });
        };
        if (holes.size() != otherHoles.size() || !std::ranges::all_of(holes, matched))
            note(where, QStringLiteral("%1 holes, not all where the %2 lie").arg(otherHoles.size()).arg(holes.size()));
    }

    double m_turn;
    QStringList m_lines;
};

// ---- The tests ----------------------------------------------------------------------------------------------------

const Variation kVariations[] = {
    {.how = "reversed", .reverses = true},
    {.how = "restarted", .restarts = true},
    {.how = "reordered", .reorders = true},
    {.how = "drawn twice", .doubles = true},
    {.how = "turned a quarter", .turn = 90},
    {.how = "turned a half", .turn = 180},
    {.how = "with a damaged piece", .damages = true},
    {.how = "all at once", .reverses = true, .restarts = true, .reorders = true, .doubles = true, .turn = 90},
};
constexpr unsigned kSeeds[] = {1, 2, 3, 4};

/// The messages that say nothing of a piece left out.
QStringList plainMessages(const ImportResult& result)
{
    return result.messages.filter(QRegularExpression("^(?!.*BAD).*$"));
}

/// The plain writing itself comes in as drawn, so that the comparisons measure something.
void expectAsDrawn(const ImportResult& plain, bool withSeam)
{
    ASSERT_TRUE(plain.ok);
    ASSERT_EQ(plain.document->pieces().size(), 3);
    const Shape front = Converted(plain, "FRONT").base(), back = Converted(plain, "BACK").base();
    EXPECT_EQ(notchesOf(front).size(), 2U);
    EXPECT_EQ(notchesOf(Converted(plain, "CUFF").base()).size(), 1U);
    EXPECT_EQ(holesOf(front).size(), 1U);
    EXPECT_EQ(front.pathsOf(Path::Role::Internal).size(), 1U);
    EXPECT_EQ(back.pathsOf(Path::Role::Internal).size(), 1U);
    EXPECT_EQ(back.pathsOf(Path::Role::SewLine).size(), withSeam ? 1U : 0U);
    EXPECT_EQ(Converted(plain, "FRONT").sizeNames().size(), kSizes);
}

void expectSameResults(const ImportResult& plain, const ImportResult& varied, const Variation& how,
                       const std::string& where)
{
    // Has to come before Differences, which reads the document without a check. Comparing its
    // lines with an empty list makes a failure print each difference.
    ASSERT_TRUE(varied.ok) << where;
    EXPECT_EQ(Differences(plain, varied, how.turn).lines(), QStringList()) << where;
    // With a damaged piece some message must name it; otherwise the messages have to equal those
    // of the plain writing, in the same order.
    if (how.damages)
        EXPECT_FALSE(varied.messages.filter("BAD").isEmpty()) << where;
    else
        EXPECT_EQ(plainMessages(varied), plainMessages(plain)) << where;
}

TEST(VariedFiles, AGerberPatternIsTheSameHoweverItsArchiveIsWritten)
{
    const ImportResult plain = importBytes("model.zip", gerberArchive(pattern(), false));
    expectAsDrawn(plain, true);
    for (const Variation& how : kVariations) {
        for (const unsigned seed : kSeeds) {
            // A new Varier for each round starts the random sequence afresh, so a failing seed can
            // be run by itself.
            Varier vary(how, seed);
            const ImportResult varied = importBytes("model.zip", gerberArchive(vary(pattern()), how.damages));
            expectSameResults(plain, varied, how, std::string(how.how) + ", seed " + std::to_string(seed));
        }
    }
}

TEST(VariedFiles, ALectraVariantIsTheSameHoweverItsFilesAreWritten)
{
    const auto import = [](const LectraFiles& files) {
        return importBytes("model.vet", files.variant, {.beside = files.pieces});
    };
    // Its format has no seams.
    const ImportResult plain = import(lectraFiles(pattern(), false));
    expectAsDrawn(plain, false);
    for (const Variation& how : kVariations) {
        for (const unsigned seed : kSeeds) {
            Varier vary(how, seed);
            // Each line starts at a graded point, which carries the points after it.
            vary.mayStart = [](const Drawn& point) { return point.kind != Kind::Curve; };
            // The nearest that a file of whole hundredths can draw a point twice.
            vary.twinGap = {0.01, 0.01};
            // Quarter turns keep the twin exactly one hundredth away along an axis. At 45 degrees
            // the offset would be 0.0071 cm on both axes, which rounds to a whole hundredth on
            // each for a point on the grid and leaves the two 0.0141 cm apart.
            vary.twinDirections = 4;
            const ImportResult varied = import(lectraFiles(vary(pattern()), how.damages));
            expectSameResults(plain, varied, how, std::string(how.how) + ", seed " + std::to_string(seed));
        }
    }
}

} // namespace
} // namespace OrvelSystem::Testing
