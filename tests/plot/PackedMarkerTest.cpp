// Markers as a nesting packs them: real pieces of the examples, every size of each, stacked in columns with their boxes
// touching, turned and mirrored, plotted and cut as plotters and cutters do, and measured piece by piece.
//
// The plot analysis still follows the pen where an edge is drawn twice: the variants that wait for it to read the
// drawing alone run only where ORVEL_PACKED_MARKERS is set. ORVEL_PACKED_MARKERS=1 runs them all and prints, for each
// variant and seed, which pieces came back whole and why the others did not; =all prints the whole ones too.
// ORVEL_PACKED_MARKERS_OUT=FOLDER also writes each plotted file there.
#include "PlottedDrawings.h"
#include "support/Import.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <numeric>
#include <random>
#include <sstream>

namespace OrvelSystem::Import {
namespace {

using namespace Testing;

/// One size of a piece of the examples, as a plotter draws it (cm): its outline in straight steps, closed, its notches,
/// its inner lines and its holes.
struct RealPiece {
    QString name;
    std::vector<Point2D> ring;
    std::vector<Point2D> notches;
    std::vector<std::vector<Point2D>> lines;
    std::vector<Point2D> holes;
};

/// How far a plotter's driver lets a step stray from the curve it stands for (cm).
constexpr double kDriverFlatness = 0.005;

const std::vector<RealPiece>& realPieces()
{
    static const std::vector<RealPiece> all = [] {
        std::vector<RealPiece> pieces;
        for (const char* example : {"t-shirt.dxf", "gerber/bodice.zip", "lectra/SKIRT.vet"}) {
            const QString path = QString(ORVEL_EXAMPLES) + example;
            const auto document = std::make_shared<Document>();
            EXPECT_TRUE(importUnattended(plugins(), path, Plugins::formatNameFor(path), {}, document).ok) << example;
            for (const auto& piece : document->pieces()) {
                for (const GradingSize& size : piece->gradingNest().sizeList()) {
                    const Shape shape = piece->shape(size.number);
                    if (!shape.outline())
                        continue;
                    RealPiece& real = pieces.emplace_back();
                    real.name = piece->name() + ' ' + size.name;
                    real.ring = shape.outline()->chain().flattened(kDriverFlatness);
                    if (!real.ring.front().equals(real.ring.back()))
                        real.ring.push_back(real.ring.front());
                    for (const Vertex& vertex : shape.outline()->vertices) {
                        if (vertex.notch)
                            real.notches.push_back(vertex.position);
                    }
                    for (const Path* line : shape.pathsOf(Path::Role::Internal))
                        real.lines.push_back(line->chain().flattened(kDriverFlatness));
                    for (const Mark& mark : shape.marks) {
                        if (mark.role == Mark::Role::Hole)
                            real.holes.push_back(mark.position);
                    }
                }
            }
        }
        return pieces;
    }();
    return all;
}

bool encloses(const std::vector<Point2D>& ring, Point2D point)
{
    bool inside = false;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        if ((ring[i].y > point.y) != (ring[j].y > point.y) &&
            point.x < ring[j].x + (ring[i].x - ring[j].x) * (point.y - ring[j].y) / (ring[i].y - ring[j].y))
            inside = !inside;
    }
    return inside;
}

/// A place well inside the ring, where a plotter writes the piece's name: the middle of the widest stretch across it.
Point2D placeForTheName(const std::vector<Point2D>& ring)
{
    const auto [low, high] = std::ranges::minmax(ring, {}, &Point2D::y);
    Point2D best = ring.front();
    double widest = -1;
    for (const double height : {0.5, 0.4, 0.6, 0.3, 0.7}) {
        const double y = std::round(low.y + height * (high.y - low.y)) + 0.5;
        std::vector<double> crossings;
        for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
            const Point2D a = ring[i];
            const Point2D b = ring[i + 1];
            if ((a.y > y) != (b.y > y))
                crossings.push_back(a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y));
        }
        std::ranges::sort(crossings);
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            if (crossings[i + 1] - crossings[i] > widest) {
                widest = crossings[i + 1] - crossings[i];
                best = {std::round((crossings[i] + crossings[i + 1]) / 2), std::round(y)};
            }
        }
    }
    return best;
}

/// A piece where the nesting laid it, in the file's steps.
struct Placed {
    QString name;
    std::vector<Point2D> ring;
    /// Each notch, and the end of its tick, which points into the piece.
    std::vector<std::pair<Point2D, Point2D>> notches;
    std::vector<std::vector<Point2D>> lines;
    std::vector<Point2D> holes;
    Point2D label;
    int orientation = 0; ///< A quarter turn for each unit, after a mirror past 3.
};

struct Marker {
    std::vector<Placed> pieces;
    std::vector<Point2D> frame; ///< Empty where none is drawn.
    /// How long the straight edges that lie on a neighbour's are, on it or a step or two from it (cm).
    double sharedExactly = 0, sharedApart = 0;
};

/// Notch ticks are plotted 5 mm long.
constexpr double kTick = 0.5;
/// The width of the cloth, across which the columns run (cm).
constexpr double kClothWidth = 150;

/// The straight steps of a ring along the sides of its box, as stretches of x on its bottom and top, and of y on its
/// left and right (steps).
struct Sides {
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    std::array<std::vector<std::pair<double, double>>, 4> along; ///< Bottom, top, left, right.
};

Sides sidesOf(const std::vector<Point2D>& ring)
{
    Sides sides{.xMin = std::ranges::min(ring, {}, &Point2D::x).x,
                .yMin = std::ranges::min(ring, {}, &Point2D::y).y,
                .xMax = std::ranges::max(ring, {}, &Point2D::x).x,
                .yMax = std::ranges::max(ring, {}, &Point2D::y).y,
                .along = {}};
    for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
        const Point2D a = ring[i];
        const Point2D b = ring[i + 1];
        const auto add = [&](int side, double from, double to) {
            sides.along[side].emplace_back(std::min(from, to), std::max(from, to));
        };
        if (a.y == b.y && (a.y == sides.yMin || a.y == sides.yMax))
            add(a.y == sides.yMin ? 0 : 1, a.x, b.x);
        if (a.x == b.x && (a.x == sides.xMin || a.x == sides.xMax))
            add(a.x == sides.xMin ? 2 : 3, a.y, b.y);
    }
    return sides;
}

/// How long the piece's bottom and left run along the top and right of the pieces below and beside it, within the
/// steps between them (steps).
double sharedLength(const Sides& piece, const std::vector<Sides>& placed, double within)
{
    const auto overlap = [](const auto& these, const auto& those) {
        double length = 0;
        for (const auto& [a, b] : these)
            for (const auto& [c, d] : those)
                length += std::max(0.0, std::min(b, d) - std::max(a, c));
        return length;
    };
    double length = 0;
    for (const Sides& other : placed) {
        if (std::abs(piece.yMin - other.yMax) <= within)
            length += overlap(piece.along[0], other.along[1]);
        if (std::abs(piece.xMin - other.xMax) <= within)
            length += overlap(piece.along[2], other.along[3]);
    }
    return length;
}

/// Packs `count` sizes of the example pieces, chosen by chance, on a grid of `step` cm: stacked in columns across the
/// cloth, each pushed along the cloth until its box touches a box beside it, or lies a step or two from it. Most are
/// turned or mirrored so that as much of their straight edges as can lies along their neighbours' straight edges.
Marker packed(std::mt19937& chance, std::size_t count, double step, bool framed)
{
    const std::vector<RealPiece>& real = realPieces();
    std::vector<std::size_t> chosen(real.size());
    std::iota(chosen.begin(), chosen.end(), 0);
    std::ranges::shuffle(chosen, chance);
    chosen.resize(std::min(count, chosen.size()));

    const auto gap = [&] { return std::array{0.0, 0.0, 1.0, 2.0}[chance() % 4]; };
    Marker marker;
    std::vector<Sides> placedSides;
    double columnY = 0;
    double right = 0;
    for (const std::size_t index : chosen) {
        const RealPiece& piece = real[index];
        // Every point in the orientation's frame, on the grid, with the box's corner at the origin.
        const auto oriented = [&](int orientation) {
            const auto turn = [orientation](Point2D p) {
                if (orientation >= 4)
                    p = Point2D(-p.x, p.y);
                for (int k = 0; k < orientation % 4; ++k)
                    p = Point2D(-p.y, p.x);
                return p;
            };
            Point2D corner(std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
            for (const Point2D p : piece.ring)
                corner = Point2D(std::min(corner.x, turn(p).x), std::min(corner.y, turn(p).y));
            return [turn, corner, step](Point2D p) {
                const Point2D q = (turn(p) - corner) / step;
                return Point2D(std::round(q.x), std::round(q.y));
            };
        };
        const auto ringIn = [&](int orientation, Point2D at) {
            std::vector<Point2D> ring;
            const auto place = oriented(orientation);
            for (const Point2D p : piece.ring) {
                if (ring.empty() || !ring.back().equals(place(p) + at))
                    ring.push_back(place(p) + at);
            }
            return ring;
        };
        // Up the column, then along the cloth against whatever lies beside it.
        const double below = gap();
        const double beside = gap();
        const auto placeFor = [&](int orientation) {
            const Sides sides = sidesOf(ringIn(orientation, {0, 0}));
            double y = columnY + below;
            if (y > 0 && y + sides.yMax > kClothWidth / step)
                y = 0;
            double x = 0;
            for (const Sides& other : placedSides) {
                if (other.yMin < y + sides.yMax && y < other.yMax)
                    x = std::max(x, other.xMax + beside);
            }
            return Point2D(x, y);
        };
        std::vector<double> shared;
        for (int orientation = 0; orientation < 8; ++orientation)
            shared.push_back(sharedLength(sidesOf(ringIn(orientation, placeFor(orientation))), placedSides, 2));
        const double most = std::ranges::max(shared);
        std::vector<int> orientations;
        for (int orientation = 0; orientation < 8; ++orientation) {
            if (shared[orientation] == most || chance() % 4 == 0)
                orientations.push_back(orientation);
        }
        const int orientation = orientations[chance() % orientations.size()];
        const Point2D at = placeFor(orientation);

        Placed& placed = marker.pieces.emplace_back();
        placed.orientation = orientation;
        placed.name = QString("%1 %2").arg(piece.name).arg(marker.pieces.size());
        placed.ring = ringIn(orientation, at);
        const Sides sides = sidesOf(placed.ring);
        marker.sharedExactly += sharedLength(sides, placedSides, 0) * step;
        marker.sharedApart += sharedLength(sides, placedSides, 2) * step - sharedLength(sides, placedSides, 0) * step;
        placedSides.push_back(sides);
        const auto place = [&, grid = oriented(orientation)](Point2D p) { return grid(p) + at; };
        for (const Point2D notch : piece.notches) {
            const Point2D foot = place(notch);
            const auto nearest = std::ranges::min_element(placed.ring, {}, [&](Point2D p) { return p.distance(foot); });
            const std::size_t i = static_cast<std::size_t>(nearest - placed.ring.begin());
            const std::size_t last = placed.ring.size() - 1;
            const Point2D along = placed.ring[i == last ? 1 : i + 1] - placed.ring[i == 0 ? last - 1 : i - 1];
            Point2D into = Point2D(-along.y, along.x).normalized();
            if (!encloses(placed.ring, foot + into * (0.1 / step)))
                into = -into;
            const Point2D tip = foot + into * (kTick / step);
            placed.notches.emplace_back(*nearest, Point2D(std::round(tip.x), std::round(tip.y)));
        }
        for (const std::vector<Point2D>& line : piece.lines) {
            std::vector<Point2D>& drawn = placed.lines.emplace_back();
            for (const Point2D p : line)
                drawn.push_back(place(p));
        }
        for (const Point2D hole : piece.holes)
            placed.holes.push_back(place(hole));
        placed.label = placeForTheName(placed.ring);
        columnY = at.y + placedSides.back().yMax;
        right = std::max(right, placedSides.back().xMax);
    }
    if (framed) {
        // Drawn round the marker: touching its pieces, a step off them, or a centimetre.
        const double margin = std::array{0.0, 1.0, std::round(1.0 / step)}[chance() % 3];
        double top = 0;
        for (const Placed& piece : marker.pieces)
            top = std::max(top, std::ranges::max(piece.ring, {}, &Point2D::y).y);
        marker.frame = {{-margin, -margin},
                        {right + margin, -margin},
                        {right + margin, top + margin},
                        {-margin, top + margin},
                        {-margin, -margin}};
    }
    return marker;
}

/// A closed ring cut into one to four pen runs at places chosen by chance. The tips of spikes are never a place to
/// stop, since the pen goes out and back there within its run.
std::vector<std::vector<Point2D>> penRuns(const std::vector<Point2D>& ring, const std::vector<std::size_t>& tips,
                                          std::mt19937& chance)
{
    std::vector<std::size_t> stops;
    for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
        if (std::ranges::find(tips, i) == tips.end())
            stops.push_back(i);
    }
    std::ranges::shuffle(stops, chance);
    stops.resize(std::min<std::size_t>(stops.size(), 1 + chance() % 4));
    std::ranges::sort(stops);
    std::vector<std::vector<Point2D>> runs;
    for (std::size_t k = 0; k < stops.size(); ++k) {
        const std::size_t from = stops[k];
        const std::size_t to = k + 1 < stops.size() ? stops[k + 1] : stops.front() + ring.size() - 1;
        std::vector<Point2D>& run = runs.emplace_back();
        for (std::size_t i = from; i <= to; ++i)
            run.push_back(ring[i % (ring.size() - 1)]);
    }
    return runs;
}

enum class Format { HPGL, STD, Cut };
enum class Notches {
    Ticks,    ///< Strokes of their own, from the outline into the piece.
    Spikes,   ///< The outline's stroke goes out to the tip and back.
    Commands, ///< A cutter's notch command.
};

/// What the pen or the knife draws of the marker: each piece's outline in runs, with its ticks, and its inner lines.
struct Strokes {
    std::vector<std::vector<std::vector<Point2D>>> outlines;
    std::vector<std::vector<std::vector<Point2D>>> lines;
    std::vector<std::vector<Point2D>> frame;
};

Strokes strokesOf(const Marker& marker, Notches notches, std::mt19937& chance)
{
    Strokes strokes;
    for (const Placed& piece : marker.pieces) {
        std::vector<Point2D> outline = piece.ring;
        std::vector<std::size_t> tips;
        auto& drawn = strokes.outlines.emplace_back();
        for (const auto& [foot, tip] : piece.notches) {
            if (notches == Notches::Ticks)
                drawn.push_back({foot, tip});
            if (notches != Notches::Spikes)
                continue;
            const auto at = std::ranges::find_if(outline, [&](Point2D p) { return p.equals(foot); });
            const std::size_t i = static_cast<std::size_t>(at - outline.begin()) % (outline.size() - 1);
            outline.insert(outline.begin() + static_cast<std::ptrdiff_t>(i) + 1, {tip, foot});
            for (std::size_t& other : tips)
                other += other > i ? 2 : 0;
            tips.push_back(i + 1);
        }
        for (std::vector<Point2D>& run : penRuns(outline, tips, chance))
            drawn.push_back(std::move(run));
        strokes.lines.push_back(piece.lines);
    }
    if (!marker.frame.empty())
        strokes.frame = penRuns(marker.frame, {}, chance);
    return strokes;
}

/// In plotter units, for a grid of `step` cm.
Drawing drawingOf(const Marker& marker, const Strokes& strokes, double step)
{
    const double units = step / kPlotterStep;
    Drawing drawing;
    const auto add = [&](const std::vector<Point2D>& stroke) {
        std::vector<Point2D>& drawn = drawing.strokes.emplace_back();
        for (const Point2D p : stroke)
            drawn.push_back(p * units);
    };
    for (const auto& piece : strokes.outlines)
        std::ranges::for_each(piece, add);
    for (const auto& piece : strokes.lines)
        std::ranges::for_each(piece, add);
    std::ranges::for_each(strokes.frame, add);
    for (const Placed& piece : marker.pieces) {
        drawing.labels.emplace_back(piece.label * units, piece.name.toLatin1());
        for (const Point2D hole : piece.holes)
            drawing.labels.emplace_back(hole * units, "*");
    }
    return drawing;
}

/// As a cutting table takes it, in its steps: each piece under a number of its own, with its knife runs, the inner
/// lines that its pen draws, its name, notches and holes.
QByteArray cutFile(const Marker& marker, const Strokes& strokes, std::mt19937& chance, bool eachSegment)
{
    const auto at = [](Point2D p) {
        return 'X' + QByteArray::number(qRound(p.x)) + 'Y' + QByteArray::number(qRound(p.y));
    };
    std::vector<std::size_t> order(marker.pieces.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::shuffle(order, chance);
    QByteArray file;
    for (const std::size_t k : order) {
        const Placed& piece = marker.pieces[k];
        file += 'N' + QByteArray::number(k + 1) + '*';
        for (const std::vector<Point2D>& run : strokesAsVaried(strokes.outlines[k], chance, eachSegment)) {
            file += at(run.front()) + "*M14*";
            for (std::size_t i = 1; i < run.size(); ++i)
                file += at(run[i]) + '*';
            file += "M15*";
        }
        for (const std::vector<Point2D>& line : strokesAsVaried(strokes.lines[k], chance, eachSegment)) {
            file += at(line.front()) + "*D1*";
            for (std::size_t i = 1; i < line.size(); ++i)
                file += at(line[i]) + '*';
            file += "D2*";
        }
        file += at(piece.label) + "*M31*" + piece.name.toLatin1() + '*';
        for (const auto& [foot, tip] : piece.notches)
            file += at(foot) + "E*";
        for (const Point2D hole : piece.holes)
            file += at(hole) + "*M43*";
    }
    return file + "M0*";
}

struct Variant {
    const char* name;
    Format format;
    Notches notches;
    bool eachSegment; ///< Every segment its own stroke or cut, else runs split at random.
    bool framed;      ///< With a rectangle drawn round the whole marker.
    bool awaited;     ///< Whole only once the analysis reads the drawing rather than the pen runs.
};

/// The file's own step (cm): a plotter's, a tenth of a millimetre in STD, a hundredth of an inch in a cut file.
double stepOf(Format format)
{
    return format == Format::HPGL ? kPlotterStep : format == Format::STD ? 0.01 : 2.5396825396825 / 100;
}

/// Whether a piece came back as it was packed, and if not, why.
struct Verdict {
    QString piece;
    bool whole = false;
    QString why;
};

/// An outline may stray this far from the plotted steps, either way (cm).
constexpr double kOutlineWithin = 0.05;
constexpr double kNotchWithin = 0.1;

/// Each piece of the marker measured in what the import found, and what the import made that no piece accounts for.
std::pair<std::vector<Verdict>, QStringList> measured(const Marker& marker, double step,
                                                      const std::vector<Found>& found, bool named)
{
    const auto bounds = [](const Found& piece) {
        Rectangle box(std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
                      std::numeric_limits<double>::max(), -std::numeric_limits<double>::max());
        for (const Point2D p : piece.drawn)
            box = Rectangle(std::min(box.xMin, p.x), std::max(box.xMax, p.x), std::min(box.yMin, p.y),
                            std::max(box.yMax, p.y));
        return box;
    };
    const auto isFrame = [&](const Found& piece) {
        const Rectangle box = bounds(piece);
        return !marker.frame.empty() && std::abs(box.xMin - marker.frame[0].x * step) < 0.1 &&
               std::abs(box.xMax - marker.frame[2].x * step) < 0.1 &&
               std::abs(box.yMax - marker.frame[2].y * step) < 0.1;
    };
    // "none", or as many as three of the marker's names that lie inside it.
    const auto namesIn = [&](const Found& piece) {
        QStringList names;
        for (const Placed& other : marker.pieces) {
            if (!piece.drawn.empty() && encloses(piece.drawn, other.label * step))
                names << other.name;
        }
        return names.isEmpty()    ? QString("none")
               : names.size() > 3 ? QString("%1 pieces").arg(names.size())
                                  : names.join(", ");
    };
    std::vector<bool> accounted(found.size(), false);
    std::vector<Verdict> verdicts;
    const auto cm = [step](const std::vector<Point2D>& points) {
        std::vector<Point2D> scaled;
        for (const Point2D p : points)
            scaled.push_back(p * step);
        return scaled;
    };
    for (const Placed& piece : marker.pieces) {
        Verdict& verdict = verdicts.emplace_back(Verdict{.piece = piece.name, .why = {}});
        const Point2D label = piece.label * step;
        // The innermost piece found round its name's place.
        std::optional<std::size_t> holder;
        for (std::size_t k = 0; k < found.size(); ++k) {
            if (!found[k].drawn.empty() && encloses(found[k].drawn, label) &&
                (!holder || found[k].area < found[*holder].area))
                holder = k;
        }
        if (!holder) {
            verdict.why = "missing";
            for (const Found& other : found) {
                if (std::ranges::any_of(other.texts, [&](const auto& text) { return text.second == piece.name; }))
                    verdict.why += QString(", its name on a piece round the names of %1").arg(namesIn(other));
            }
            continue;
        }
        accounted[*holder] = true;
        const Found& it = found[*holder];
        QStringList others;
        for (const Placed& other : marker.pieces) {
            if (&other != &piece && encloses(it.drawn, other.label * step))
                others << other.name;
        }
        if (!others.isEmpty()) {
            verdict.why = QString("merged with %1 other%2%3: %4")
                              .arg(others.size())
                              .arg(others.size() > 1 ? "s" : "")
                              .arg(isFrame(it) ? " into the frame" : "")
                              .arg(others.size() > 3 ? others.mid(0, 3).join(", ") + ", ..." : others.join(", "));
            continue;
        }
        const std::vector<Point2D> ring = cm(piece.ring);
        double out = 0;
        for (const Point2D p : it.drawn)
            out = std::max(out, distanceToPolyline(p, ring, true));
        double in = 0;
        for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
            in = std::max(in, distanceToPolyline(ring[i], it.drawn, true));
            in = std::max(in, distanceToPolyline((ring[i] + ring[i + 1]) / 2, it.drawn, true));
        }
        QStringList faults;
        if (out > kOutlineWithin || in > kOutlineWithin)
            faults << QString("outline off by %1 cm (found %2 cm from the plotted, plotted %3 cm from the found)")
                          .arg(std::max(out, in), 0, 'f', 2)
                          .arg(out, 0, 'f', 2)
                          .arg(in, 0, 'f', 2);
        const auto near = [](Point2D p, const auto& places, auto position) {
            return std::ranges::any_of(places,
                                       [&](const auto& other) { return p.distance(position(other)) <= kNotchWithin; });
        };
        const std::size_t notchesFound = std::ranges::count_if(piece.notches, [&](const auto& notch) {
            return near(notch.first * step, it.notches, [](const auto& other) { return other.first; });
        });
        const std::size_t notchesExtra = std::ranges::count_if(it.notches, [&](const auto& notch) {
            return !near(notch.first, piece.notches, [step](const auto& other) { return other.first * step; });
        });
        if (notchesFound < piece.notches.size())
            faults << QString("notches found %1 of %2").arg(notchesFound).arg(piece.notches.size());
        if (notchesExtra > 0)
            faults << QString("%1 notch%2 where it has none").arg(notchesExtra).arg(notchesExtra > 1 ? "es" : "");
        QStringList texts;
        for (const auto& [at, text] : it.texts)
            texts << '"' + text + '"';
        if (named && texts != QStringList{'"' + piece.name + '"'})
            faults << "texts " + (texts.isEmpty() ? QString("none") : texts.join(' '));
        verdict.whole = faults.isEmpty();
        verdict.why = verdict.whole ? "whole" : faults.join(", ");
    }
    QStringList extra;
    for (std::size_t k = 0; k < found.size(); ++k) {
        if (accounted[k])
            continue;
        const Rectangle box = bounds(found[k]);
        extra << (found[k].drawn.empty() ? QString("a piece without an outline, of %1 lines and %2 texts")
                                               .arg(found[k].lines.size())
                                               .arg(found[k].texts.size())
                  : isFrame(found[k]) ? QString("the frame")
                                      : QString("%1 x %2 cm at %3, %4")
                                            .arg(box.width(), 0, 'f', 1)
                                            .arg(box.height(), 0, 'f', 1)
                                            .arg(box.xMin, 0, 'f', 1)
                                            .arg(box.yMin, 0, 'f', 1));
    }
    return {verdicts, extra};
}

TEST(PackedMarker, EveryPieceComesBackWholeWithItsNameAndNotchesHoweverTheMarkerIsPlotted)
{
    const QString shown = qEnvironmentVariable("ORVEL_PACKED_MARKERS");
    const QString keptIn = qEnvironmentVariable("ORVEL_PACKED_MARKERS_OUT");

    const Variant variants[] = {
        {"HPGL, pen runs split at random", Format::HPGL, Notches::Ticks, false, false, true},
        {"HPGL, each segment its own stroke", Format::HPGL, Notches::Ticks, true, false, true},
        {"HPGL, framed", Format::HPGL, Notches::Ticks, false, true, true},
        {"HPGL, notches as spikes in the outline", Format::HPGL, Notches::Spikes, false, false, true},
        {"STD in 0.1 mm", Format::STD, Notches::Ticks, true, false, true},
        {"STD in 0.1 mm, framed", Format::STD, Notches::Ticks, true, true, true},
        {"cut file, knife runs split at random", Format::Cut, Notches::Commands, false, false, false},
        {"cut file, each segment its own cut", Format::Cut, Notches::Commands, true, false, false},
    };
    constexpr unsigned kSeeds = 4;
    constexpr std::size_t kPieces = 18;
    std::ostringstream table;
    for (const Variant& variant : variants) {
        if (variant.awaited && shown.isEmpty())
            continue;
        std::size_t whole = 0, all = 0, extras = 0;
        for (unsigned seed = 1; seed <= kSeeds; ++seed) {
            std::mt19937 chance(seed);
            const double step = stepOf(variant.format);
            const Marker marker = packed(chance, kPieces, step, variant.framed);
            const Strokes strokes = strokesOf(marker, variant.notches, chance);
            int turn = 0;
            QByteArray file;
            ImportResult result;
            if (variant.format == Format::HPGL) {
                file = plottedAsVaried(drawingOf(marker, strokes, step), seed, turn, {}, 1, variant.eachSegment);
                result = importBytes("marker.plt", file);
            } else if (variant.format == Format::STD) {
                file = plottedAsSTD(drawingOf(marker, strokes, step), seed, 10 * step);
                result = importBytes("marker.std", file,
                                     {.options = {.unit = ImportOptions::Unit::Millimeter, .scale = 10 * step}});
            } else {
                file = cutFile(marker, strokes, chance, variant.eachSegment);
                result = importBytes("marker.txt", file, {.format = "Cut File ANSI"});
            }
            const std::string story = std::string(variant.name) + ", seed " + std::to_string(seed);
            if (!keptIn.isEmpty()) {
                QFile kept(QDir(keptIn).filePath(QString("%1-%2.%3")
                                                     .arg(&variant - variants)
                                                     .arg(seed)
                                                     .arg(variant.format == Format::HPGL  ? "plt"
                                                          : variant.format == Format::STD ? "std"
                                                                                          : "txt")));
                EXPECT_TRUE(kept.open(QIODevice::WriteOnly) && kept.write(file) == file.size()) << story;
            }
            EXPECT_TRUE(result.ok) << story << ": " << result.messages.join(" / ").toStdString();
            // An STD plot holds no lettering.
            const auto [verdicts, extra] =
                measured(marker, step, foundPieces(result, turn), variant.format != Format::STD);
            const std::size_t wholeHere = std::ranges::count_if(verdicts, &Verdict::whole);
            std::ostringstream report;
            report << story << ": " << wholeHere << " of " << verdicts.size() << " whole, "
                   << result.document->pieces().size() << " imported ("
                   << std::ranges::count_if(marker.pieces,
                                            [](const Placed& piece) { return piece.orientation % 4 != 0; })
                   << " turned, "
                   << std::ranges::count_if(marker.pieces, [](const Placed& piece) { return piece.orientation >= 4; })
                   << " mirrored, straight edges shared over " << qRound(marker.sharedExactly)
                   << " cm, and a step or two apart over " << qRound(marker.sharedApart) << " cm)";
            if (!extra.isEmpty())
                report << ", " << extra.size() << " extra: " << extra.join("; ").toStdString();
            report << '\n';
            for (const Verdict& verdict : verdicts) {
                if (!verdict.whole || shown == "all")
                    report << "    " << verdict.piece.toStdString() << ": " << verdict.why.toStdString() << '\n';
            }
            EXPECT_TRUE(wholeHere == verdicts.size() && extra.isEmpty()) << report.str();
            table << report.str();
            whole += wholeHere;
            all += verdicts.size();
            extras += extra.size();
        }
        table << "== " << variant.name << ": " << whole << " of " << all << " whole, " << extras << " extra\n";
    }
    if (!shown.isEmpty())
        std::cout << table.str();
}

} // namespace
} // namespace OrvelSystem::Import
