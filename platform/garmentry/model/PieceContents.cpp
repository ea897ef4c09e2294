/*
 * Works out a piece in any size by adding stored offsets to the one base shape, and keeps offsets
 * and features in step with the ids of that shape. bounds goes through the sizes with shape and
 * has the features decorate each one. When an edit replaces ids, redirectFeatures has to run
 * before dropOrphans, which discards every feature that no longer stands on the base.
 */
#include "garmentry/model/PieceContents.h"

#include <algorithm>
#include <cmath>

namespace OrvelSystem {

void renameId(Id& id, const Renaming& successors)
{
    // Takes one step only: with A to B and B to C in the map, A becomes B. An id that is not in
    // the map stays.
    if (const auto found = successors.find(id); found != successors.end())
        id = found->second;
}

std::size_t PieceContents::sizeCount() const
{
    return static_cast<std::size_t>(std::max(nest.sizeCount(), 1));
}

std::size_t PieceContents::baseIndex() const
{
    return nest.indexOf(nest.mediumSize()).value_or(0);
}

std::size_t PieceContents::indexOf(SizeNumber number) const
{
    return nest.indexOf(number).value_or(baseIndex());
}

Shape PieceContents::shape(std::size_t size) const
{
    Shape shape = base;
    if (isGraded() && size != baseIndex()) {
        shape.forEachPoint([&](Id id, Point2D& position) {
            // A list shorter than the nest counts as zero for the sizes it lacks.
            if (const auto found = offsets.find(id); found != offsets.end() && size < found->second.size())
                position += found->second[size];
        });
    }
    return shape;
}

std::vector<Point2D> PieceContents::offsetsOf(Id point) const
{
    const auto found = offsets.find(point);
    std::vector<Point2D> values = found == offsets.end() ? std::vector<Point2D>() : found->second;
    values.resize(sizeCount());
    return values;
}

void PieceContents::setOffsets(Id point, std::vector<Point2D> values)
{
    values.resize(sizeCount());
    values[baseIndex()] = {};
    // Zero lists are not stored, because isGraded takes any entry as a sign of grading and
    // equality compares the maps.
    if (std::ranges::all_of(values, [](Point2D offset) { return offset.equals(Point2D::origin()); }))
        offsets.erase(point);
    else
        offsets[point] = std::move(values);
}

Rectangle PieceContents::bounds() const
{
    Rectangle box = base.bounds();
    // Without offsets and features every size is the base, so one measurement does.
    if (!isGraded() && features.empty())
        return box;
    for (std::size_t size = 0; size < sizeCount(); ++size) {
        const Shape graded = shape(size);
        box = box.united(graded.bounds());
        for (const Decorations::Line& line : decorations(graded).lines) {
            if (!line.chain.empty())
                box = box.united(line.chain.bounds());
        }
    }
    return box;
}

Decorations PieceContents::decorations(const Shape& shape) const
{
    Decorations decorations;
    for (const auto& feature : features)
        feature->decorate(*this, shape, decorations);
    return decorations;
}

bool PieceContents::isFinite() const
{
    bool finite = std::ranges::all_of(
        offsets, [](const auto& entry) { return std::ranges::all_of(entry.second, &Point2D::isFinite); });
    base.forEachPoint([&](Id, Point2D position) { finite = finite && position.isFinite(); });
    return finite && std::ranges::all_of(base.texts, [](const PieceText& text) {
               return std::isfinite(text.height) && std::isfinite(text.angle);
           });
}

void PieceContents::transform(const Transform2D& transform)
{
    base.transform(transform);
    for (auto& [id, values] : offsets) {
        // An offset is a difference between two places, so mapVector has to leave out any shift:
        // moving the piece by (100, 0) keeps an offset of (1, 0).
        for (Point2D& offset : values)
            offset = transform.mapVector(offset);
    }
}

std::shared_ptr<const Feature> PieceContents::feature(Id id) const
{
    const auto found = std::ranges::find(features, id, &Feature::id);
    return found == features.end() ? nullptr : *found;
}

std::vector<std::shared_ptr<const Feature>> PieceContents::featuresAt(Id element) const
{
    std::vector<std::shared_ptr<const Feature>> found;
    std::ranges::copy_if(features, std::back_inserter(found),
                         [&](const auto& feature) { return feature->covers(base, element); });
    return found;
}

void PieceContents::setFeature(std::shared_ptr<const Feature> feature)
{
    // Replacing in place keeps the order in which the features decorate.
    if (const auto found = std::ranges::find(features, feature->id, &Feature::id); found != features.end())
        *found = std::move(feature);
    else
        features.push_back(std::move(feature));
}

void PieceContents::removeFeature(Id id)
{
    std::erase_if(features, [id](const auto& feature) { return feature->id == id; });
}

void PieceContents::redirectFeatures(const Renaming& successors)
{
    for (auto& feature : features) {
        // Copies of the contents share their features, so a feature is cloned before its ids
        // change. Otherwise contents kept for undo would change too.
        const std::shared_ptr<Feature> copy = feature->clone();
        for (Id& anchor : copy->anchors)
            renameId(anchor, successors);
        for (Run& run : copy->runs) {
            for (Id* id : {&run.from, &run.to, &run.via})
                renameId(*id, successors);
        }
        feature = copy;
    }
}

void PieceContents::dropOrphans()
{
    decltype(offsets) kept;
    // extract gives an empty node for a point without offsets, and inserting that does nothing.
    // What is left in the old map goes with it.
    base.forEachPoint([&](Id id, Point2D) { kept.insert(offsets.extract(id)); });
    offsets = std::move(kept);
    std::erase_if(features, [this](const auto& feature) { return !feature->standsOn(base); });
}

} // namespace OrvelSystem
