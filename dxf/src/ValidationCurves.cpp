#include "ValidationCurves.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

namespace OrvelSystem::DXF {

namespace {

constexpr double kSameVertex = 1e-5;

struct LayerPair {
    int design;
    int validation;
};

constexpr std::array<LayerPair, 4> kLayerPairs{{
    {Layer::Boundary, Layer::BoundaryValidation},
    {Layer::SewLine, Layer::SewLineValidation},
    {Layer::InternalLine, Layer::InternalLineValidation},
    {Layer::InternalCutout, Layer::InternalCutoutValidation},
}};

/// The design line's vertex in place of the curve's, which keeps a rule that was stamped on it.
void takeDesignVertex(Point& vertex, Point design)
{
    if (vertex.gradeRule > 0)
        design.gradeRule = vertex.gradeRule;
    design.gradeFlag = design.gradeFlag || vertex.gradeFlag;
    vertex = std::move(design);
}

std::vector<Polyline> asDesignLines(std::vector<Polyline> curves)
{
    for (Polyline& curve : curves)
        if (const auto pair = std::ranges::find(kLayerPairs, curve.layer, &LayerPair::validation);
            pair != kLayerPairs.end())
            curve.layer = pair->design;
    return curves;
}

/// The curve as it runs along the line: turned round where it starts at the line's end.
Polyline alongLine(const Polyline& curve, const Polyline& line, double tolerance)
{
    Polyline along = curve;
    if (!line.vertices.empty() && !curve.vertices.empty() &&
        !isSamePos(line.vertices.front(), curve.vertices.front(), tolerance) &&
        isSamePos(line.vertices.front(), curve.vertices.back(), tolerance))
        along.reverse();
    return along;
}

/// Each line takes the lowest-numbered curve left that passes through all of its vertices, whichever way the file
/// draws either of them, so that neither their order nor their directions decide which curve shapes which line.
void takeCurves(std::vector<Polyline>& designLines, std::vector<Polyline> curves, double tolerance)
{
    std::ranges::stable_sort(curves, {}, &Polyline::number);
    std::vector<bool> used(curves.size(), false);
    for (Polyline& line : designLines)
        for (std::size_t curve = 0; curve < curves.size(); ++curve)
            if (!used[curve] && qualityValidationCurve(line, alongLine(curves[curve], line, tolerance), tolerance)) {
                used[curve] = true;
                break;
            }
}

std::vector<Polyline> takeLayer(std::list<Polyline>& lines, int layer)
{
    std::vector<Polyline> taken;
    for (Polyline& line : lines)
        if (line.layer == layer)
            taken.push_back(std::move(line));
    lines.remove_if([&](const Polyline& line) { return line.layer == layer; });
    return taken;
}

void mergeCurves(Block& block, double tolerance)
{
    std::vector<Polyline> merged;
    for (const LayerPair& pair : kLayerPairs) {
        std::vector<Polyline> designLines = takeLayer(block.polylines, pair.design);
        const std::vector<Polyline> curves = takeLayer(block.polylines, pair.validation);
        std::ranges::move(qualityValidationCurve(std::move(designLines), curves, tolerance),
                          std::back_inserter(merged));
    }
    std::ranges::move(block.polylines, std::back_inserter(merged));
    deleteSamePointInLine(merged, tolerance);
    block.polylines.assign(std::move_iterator(merged.begin()), std::move_iterator(merged.end()));
}

} // namespace

void qualityValidationCurve(std::list<Section>& sections, double tolerance)
{
    for (Section& section : sections)
        for (Block& block : section.blocks)
            mergeCurves(block, tolerance);
}

std::vector<Polyline> qualityValidationCurve(std::vector<Polyline> designLines, const std::vector<Polyline>& curves,
                                             double tolerance)
{
    if (designLines.empty())
        return asDesignLines(curves);
    takeCurves(designLines, curves, tolerance);
    return designLines;
}

bool qualityValidationCurve(Polyline& designLine, const Polyline& curve, double tolerance)
{
    std::vector<Point> merged = curve.vertices;
    auto next = designLine.vertices.cbegin();
    for (Point& vertex : merged) {
        if (next != designLine.vertices.cend() && isSamePos(vertex, *next, tolerance)) {
            takeDesignVertex(vertex, *next++);
        } else {
            vertex.type = PointType::Curve;
            vertex.fromValidationCurve = true;
        }
    }
    if (next != designLine.vertices.cend())
        return false;
    designLine.vertices = std::move(merged);
    designLine.ruleNumber = curve.ruleNumber;
    designLine.marked = curve.marked;
    return true;
}

void deleteSamePointInLine(std::vector<Polyline>& lines, double tolerance)
{
    for (Polyline& line : lines) {
        std::vector<Point> kept;
        Point2D previous;
        for (Point& vertex : line.vertices) {
            const bool repeats = !kept.empty() && previous.equals(vertex, tolerance);
            previous = vertex;
            if (repeats) {
                keepNotch(kept.back(), vertex);
                // The design line's vertex is the one that every size has.
                kept.back().fromValidationCurve = kept.back().fromValidationCurve && vertex.fromValidationCurve;
            } else {
                kept.push_back(std::move(vertex));
            }
        }
        line.vertices = std::move(kept);
    }
}

void optimizeCurve(const Polyline& curve, PolylineMap& lines)
{
    const auto withEnds = [&](const Polyline& ends) {
        return std::ranges::find_if(lines,
                                    [&](const auto& entry) { return haveSameEnds(entry.second, ends, kSameVertex); });
    };
    auto found = withEnds(curve);
    if (found == lines.end()) {
        Polyline turned = curve;
        turned.reverse();
        found = withEnds(turned);
    }
    if (found != lines.end())
        qualityValidationCurve(found->second, alongLine(curve, found->second, kSameVertex), kSameVertex);
}

} // namespace OrvelSystem::DXF
