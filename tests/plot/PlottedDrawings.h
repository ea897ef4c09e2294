// Drawings in plotter units, plotted as the many plotters and drivers plot them, and the pieces that an import makes of
// them, turned back to where they were drawn.
#pragma once

#include "PlotFiles.h"
#include "support/Import.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <tuple>
#include <utility>
#include <vector>

namespace OrvelSystem::Import {

/// A drawing in plotter units: its strokes, a closed one ending where it starts, and what is plotted beside them.
struct Drawing {
    std::vector<std::vector<Point2D>> strokes;
    std::vector<std::pair<Point2D, QByteArray>> labels = {}; ///< "*" is a punch; an empty label a pen dot.
};

/// The drawing as one of the many plotters and drivers would plot it: strokes in another order and direction, a
/// closed stroke started elsewhere, every segment its own stroke (by chance, or as `eachSegmentAs` says), relative
/// steps rounded one by one, and the whole turned by 90 or 180 degrees, or by `turnAs` where given. Seed 0 plots it as
/// it is given.
inline QByteArray plottedAsVaried(const Drawing& drawing, unsigned seed, int& turn, std::optional<int> turnAs = {},
                                  int stepsPerUnit = 1, std::optional<bool> eachSegmentAs = {})
{
    std::mt19937 chance(seed);
    const bool varied = seed != 0;
    const bool eachSegmentByChance = varied && chance() % 3 == 0;
    const bool eachSegment = eachSegmentAs.value_or(eachSegmentByChance);
    const bool relative = varied && chance() % 2 == 0;
    turn = varied ? std::array{0, 90, 180}[chance() % 3] : 0;
    turn = turnAs.value_or(turn);
    const auto turned = [&](Point2D p) {
        return turn == 90    ? Point2D(-p.y, p.x)
               : turn == 180 ? Point2D(-p.x, -p.y)
               : turn == 270 ? Point2D(p.y, -p.x)
                             : p;
    };
    const std::vector<std::vector<Point2D>> strokes =
        varied ? Import::strokesAsVaried(drawing.strokes, chance, eachSegment) : drawing.strokes;

    QByteArray file = "IN;SP1;" + QByteArray(relative ? "PR;" : "PA;");
    Point2D pen{0, 0}; // Where a plotter that rounds each relative step stands.
    const auto move = [&](Point2D to) {
        const Point2D target = turned(to) / stepsPerUnit;
        if (!relative)
            return QByteArray::number(qRound(target.x)) + ',' + QByteArray::number(qRound(target.y));
        const Point2D step(std::round(target.x - pen.x), std::round(target.y - pen.y));
        pen += step;
        return QByteArray::number(step.x) + ',' + QByteArray::number(step.y);
    };
    for (const std::vector<Point2D>& stroke : strokes) {
        file += "PU" + move(stroke.front()) + ";PD";
        for (std::size_t i = 1; i < stroke.size(); ++i)
            file += move(stroke[i]) + (i + 1 < stroke.size() ? "," : ";");
    }
    file += "PU;PA;";
    for (const auto& [at, label] : drawing.labels) {
        const Point2D place = turned(at) / stepsPerUnit;
        file += "PU" + QByteArray::number(qRound(place.x)) + ',' + QByteArray::number(qRound(place.y)) + ';';
        file += label.isEmpty() ? QByteArray("PD;PU;") : "LB" + label + '\x03';
    }
    return file + "PU;";
}

/// A piece as the import left it, turned back by the plot's turn.
struct Found {
    double area = 0;
    std::vector<Point2D> outline;
    std::vector<Point2D> drawn; ///< The outline's curves, flattened.
    std::vector<std::pair<Point2D, double>> notches;
    std::vector<std::vector<Point2D>> lines;
    std::vector<std::pair<Point2D, QString>> texts;
    std::vector<Point2D> marks;
};

inline std::vector<Found> foundPieces(const ImportResult& result, int turn)
{
    const auto back = [turn](Point2D p) {
        return turn == 90    ? Point2D(p.y, -p.x)
               : turn == 180 ? Point2D(-p.x, -p.y)
               : turn == 270 ? Point2D(-p.y, p.x)
                             : p;
    };
    std::vector<Found> found;
    for (const auto& piece : result.document->pieces()) {
        const Shape& shape = piece->base();
        Found& each = found.emplace_back();
        for (const Path& path : shape.paths) {
            for (const Vertex& vertex : path.vertices) {
                if (vertex.notch)
                    each.notches.emplace_back(back(vertex.position),
                                              std::fmod(vertex.notch->angle - turn + 720.0, 360.0));
            }
        }
        if (const Path* outline = shape.outline()) {
            for (const Vertex& vertex : outline->vertices)
                each.outline.push_back(back(vertex.position));
            for (const Point2D point : outline->chain().flattened(0.001))
                each.drawn.push_back(back(point));
            each.area = std::abs(outline->chain().area());
        }
        for (const Path* line : shape.pathsOf(Path::Role::Internal)) {
            auto& points = each.lines.emplace_back();
            for (const Vertex& vertex : line->vertices)
                points.push_back(back(vertex.position));
            if (line->closed && !points.empty())
                points.push_back(points.front());
        }
        for (const PieceText& text : shape.texts)
            each.texts.emplace_back(back(text.position), text.text);
        for (const Mark& mark : shape.marks)
            each.marks.push_back(back(mark.position));
    }
    // Pieces of one area by where they lie, once turned back.
    std::ranges::sort(found, {}, [](const Found& piece) {
        Point2D middle(0, 0);
        for (const Point2D p : piece.outline)
            middle += p / static_cast<double>(piece.outline.size());
        return std::tuple(std::round(piece.area * 100), std::round(middle.x), std::round(middle.y));
    });
    return found;
}

inline double distanceToPolyline(Point2D point, const std::vector<Point2D>& line, bool closed)
{
    double nearest = line.empty() ? std::numeric_limits<double>::infinity() : point.distance(line.front());
    const std::size_t edges = closed ? line.size() : line.size() - 1;
    for (std::size_t i = 0; i < edges && line.size() > 1; ++i) {
        const Point2D a = line[i];
        const Point2D b = line[(i + 1) % line.size()];
        const Point2D edge = b - a;
        const double t = std::clamp((point - a).dot(edge) / std::max(edge.dot(edge), 1e-300), 0.0, 1.0);
        nearest = std::min(nearest, point.distance(a + edge * t));
    }
    return nearest;
}

/// A plotter's step (cm).
constexpr double kPlotterStep = 0.0025;

/// The drawing as an STD plot holds it: every segment a stroke of two points, in units of `millimetres`, each point
/// rounded to the nearest, the strokes in another order and direction.
inline QByteArray plottedAsSTD(const Drawing& drawing, unsigned seed, double millimetres)
{
    std::mt19937 chance(seed);
    const double stepsPerUnit = millimetres / (10 * kPlotterStep);
    const auto x = [&](Point2D p) { return static_cast<qint32>(std::lround(p.x / stepsPerUnit)); };
    const auto y = [&](Point2D p) { return static_cast<qint16>(std::lround(p.y / stepsPerUnit)); };
    QByteArray file;
    for (const std::vector<Point2D>& segment : Import::strokesAsVaried(drawing.strokes, chance, true))
        file += stdStroke(x(segment[0]), y(segment[0]), x(segment[1]), y(segment[1]));
    return file;
}

} // namespace OrvelSystem::Import
