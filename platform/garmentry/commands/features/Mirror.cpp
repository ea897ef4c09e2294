/*
 * Opens a half piece about a straight side of its outline, and closes it again. foldAt() finds and
 * checks the side, and unfold() hands it to an Unfolder, which replaces it in every size by the
 * reflection of the rest of the outline and then reflects lines, marks, features, allowances and
 * corners. The Mirror keeps the ids of what was made, so that foldUp() can remove it and lay the
 * side back. A changed cut is applied by folding up and unfolding anew, while features that could
 * not get a twin are reflected at drawing time by decorate().
 */
#include "garmentry/commands/features/Mirror.h"

#include "garmentry/commands/Refusal.h"

#include "garmentry/commands/Runs.h"
#include "garmentry/commands/features/FoldFeature.h"
#include "garmentry/commands/features/SeamAllowance.h"
#include "garmentry/commands/features/SeamCorner.h"
#include "garmentry/commands/features/SharedValues.h"
#include "garmentry/commands/features/Sides.h"
#include "garmentry/geometry/Clipping.h"
#include "garmentry/info/ObjectInfo.h"
#include "garmentry/model/Grading.h"

#include <QCoreApplication>

#include <algorithm>

namespace OrvelSystem {
namespace {

/// How far a digitized fold may stray from the straight line, in centimetres.
constexpr double kOnFold = 0.05;
/// How closely the next edge must go on in line to be part of the fold.
constexpr double kInLine = 0.01;
/// How closely a point and the reflection of its image agree.
constexpr double kSameImage = 1e-5;

/// How far the chain reaches to the left and to the right of the line.
Rectangle extentAbout(const Line2D& line, const Chain& chain)
{
    const Point2D origin = line.project(chain.start());
    // Moves and turns the plane so that the line becomes the x axis; yMax is then the reach to the
    // left, and -yMin the reach to the right.
    return chain.transformed(Transform2D::translation(-origin).then(Transform2D::rotation(-line.angle()))).bounds();
}

bool liesOn(const Line2D& line, const Chain& chain, double tolerance)
{
    const Rectangle extent = extentAbout(line, chain);
    return extent.yMax <= tolerance && extent.yMin >= -tolerance;
}

/// A fold in one size.
struct Axis {
    /// The original half lies to its right.
    Line2D line;
    /// How far that half reaches from it.
    double width = 0.0;
    /// How far cloth stands out on the other side.
    double overhang = 0.0;

    Axis(Point2D from, Point2D to, const Chain& half) : line(from, to)
    {
        const Rectangle extent = extentAbout(line, half);
        width = std::max(extent.yMax, -extent.yMin);
        overhang = std::min(extent.yMax, -extent.yMin);
        // A half that reaches 20 to the left and 0.03 to the right has width 20 and overhang 0.03,
        // and the line is turned round so that the half lies to its right. The callers rely on
        // this: a positive signed distance from the axis means the original side.
        if (extent.yMax > -extent.yMin)
            line = Line2D(to, from);
    }

    Transform2D reflection() const { return Transform2D::reflection(line); }
    /// What lies to its left is reflected.
    Line2D borderAt(double distance) const { return line.translated(line.normal().normalized() * distance); }
};

/// The rest of the loop, from the end of the run round to its start.
Run restOf(const Shape& shape, const Run& run)
{
    return onwards(shape, run, run.from);
}

Axis axisOf(const Shape& shape, const Run& run)
{
    return {shape.vertex(run.from)->position, shape.vertex(run.to)->position, shape.chain(restOf(shape, run))};
}

/// Beyond the piece where nothing is cut off.
Line2D borderOf(MirrorCut cut, const Axis& axis, const Axis& base)
{
    // Whether there is a cut is decided by the base width alone, so that all sizes agree. Twice
    // the width puts the border clear of the half, and nothing is lost.
    if (cut.cutDistance <= 0.0 || cut.cutDistance >= base.width)
        return axis.borderAt(2.0 * axis.width);
    // With a base width of 20 and a cut at 5, a size 24 wide is cut at 6, or at 5 if every size is
    // to have the same value.
    return axis.borderAt(cut.cutDistance * (cut.sameValue ? 1.0 : axis.width / base.width));
}

/// The edge with its neighbours, as far as they go on in line; notches do not end a fold.
Run straightSideAround(const Path& loop, std::size_t edge)
{
    const Run segment = loop.runAround(edge);
    std::size_t from = *loop.indexOfVertex(segment.from);
    std::size_t to = *loop.indexOfVertex(segment.to);
    const Line2D line(loop.vertices[from].position, loop.vertices[to].position);
    // Each edge is held against the line of the first segment and not against its neighbour, so
    // that a gentle curve cannot join the fold bit by bit.
    const auto isInLine = [&](std::size_t i) { return line.isValid() && liesOn(line, {{loop.edge(i)}}, kInLine); };
    // Stopping before the two ends meet leaves at least one edge out of the run, even if the whole
    // loop lies in line.
    while (loop.previous(from) != to && isInLine(loop.previous(from)))
        from = loop.previous(from);
    while (loop.next(to) != from && isInLine(to))
        to = loop.next(to);
    return loop.run(from, to);
}

/// Takes away the features that stand wholly on the run, which is about to become another line.
void clearFeaturesOn(PieceContents& piece, const Run& run)
{
    // One run on the side is enough for the whole feature to go. This has to happen while the side
    // still has its edges, since the runs are compared on the base shape.
    std::erase_if(piece.features, [&](const auto& feature) {
        return std::ranges::any_of(feature->runs, [&](const Run& part) { return includes(piece.base, run, part); });
    });
}

const Vertex* vertexOf(const Path& path, Point2D position)
{
    const auto found = std::ranges::find_if(
        path.vertices, [&](const Vertex& vertex) { return vertex.position.equals(position, kSameImage); });
    return found == path.vertices.end() ? nullptr : &*found;
}

/// The ends of a cut are the only points of an image that have no original.
void takeAfterOriginal(Vertex& image, const Path& original, const Transform2D& reflection)
{
    // A reflection undoes itself, so the same transform leads from the image back to the original.
    const Vertex* source = vertexOf(original, reflection.map(image.position));
    image.notch = source ? source->notch : std::nullopt;
    if (source)
        image.category = source->category;
    if (image.notch && image.notch->hasAngle())
        image.notch->angle = reflection.mapAngle(image.notch->angle);
}

// Does one unfolding and is then spent. m_half is a copy of the piece from before the edit:
// originals are looked up there and their images in m_piece. The fold's run serves for both, as
// the side in one and as its replacement in the other.
class Unfolder
{
public:
    Unfolder(PieceContents& piece, const Run& fold, MirrorCut cut) : m_piece(piece), m_half(piece), m_fold(fold)
    {
        m_mirror->cut = cut;
        m_mirror->runs = {fold};
        // Taken first, because the border of each size depends on the width of the base.
        const Axis base = axisOf(m_half.base, fold);
        for (std::size_t size = 0; size < piece.sizeCount(); ++size) {
            m_shapes.push_back(piece.shape(size));
            m_axes.push_back(axisOf(m_shapes.back(), fold));
            m_borders.push_back(borderOf(cut, m_axes.back(), base));
        }
    }

    std::shared_ptr<const Mirror> run()
    {
        // The rest runs from the end of the fold round to its start. Turned round it goes the same
        // way as the fold, so its reflection can take the fold's place.
        const Run rest = restOf(m_half.base, m_fold).reversed();
        const auto outline = imagesOf([&](const Shape& shape) { return shape.chain(rest); });
        if (outline.empty())
            return nullptr;
        planLineImages();
        clearFeaturesOn(m_piece, m_fold);
        const auto open = [&](Shape& shape, std::size_t size) {
            // The order matters: markFold() copies the vertices of the side, which layOutline()
            // then replaces.
            markFold(shape, size);
            addImages(shape, size);
            return layOutline(shape, size, outline);
        };
        if (!editInEverySize(m_piece, open))
            return nullptr;

        // From here on images are searched for in the edited base shape, so the outline and the
        // lines must already be in place.
        reflectFeatures();
        reflectAllowances();
        reflectCorners();
        m_piece.setFeature(m_mirror);
        return m_mirror;
    }

private:
    struct LineImage {
        // Points into m_half, which does not change, so it stays valid while the piece is edited.
        const Path* original;
        GradedChain sizes;
    };

    const Axis& baseAxis() const { return m_axes[m_half.baseIndex()]; }
    const Path& halfOutline() const { return *m_half.base.pathOf(m_fold.via); }

    /// What is left of a line after the cut, reflected.
    std::vector<GradedChain> imagesOf(const auto& chainIn) const
    {
        GradedChain sizes;
        std::ranges::transform(m_shapes, std::back_inserter(sizes), chainIn);
        // All sizes are divided together, so that each part has a chain in every size. If that
        // yields nothing, a line simply gets no image, whereas for the outline run() gives up.
        std::vector<GradedChain> parts = partsLeftOf(sizes, m_borders).value_or(std::vector<GradedChain>());
        for (GradedChain& part : parts) {
            for (std::size_t size = 0; size < part.size(); ++size)
                part[size] = part[size].transformed(m_axes[size].reflection());
        }
        return parts;
    }

    bool liesOnFold(const Path& path) const
    {
        return path.edgeCount() > 0 && liesOn(baseAxis().line, path.chain(), kOnFold);
    }

    void planLineImages()
    {
        for (const Path& path : m_half.base.paths) {
            if (&path == &halfOutline() || path.edgeCount() == 0)
                continue;
            // A line on the fold would be its own image. If it marks an earlier fold, markFold()
            // removes it, as a new line is about to take its place.
            if (liesOnFold(path)) {
                if (path.role == Path::Role::Mirror)
                    m_oldFolds.push_back(path.id);
                continue;
            }
            for (GradedChain& sizes : imagesOf([&](const Shape& shape) { return shape.pathOf(path.id)->chain(); }))
                m_lines.push_back({&path, std::move(sizes)});
        }
    }

    /// The line of the fold keeps the notches that the side had, for when the piece is closed again.
    void markFold(Shape& shape, std::size_t size) const
    {
        std::erase_if(shape.paths, [&](const Path& path) { return std::ranges::count(m_oldFolds, path.id) > 0; });
        Path fold{Path::Role::Mirror};
        for (const Id id : shape.verticesOf(m_fold)) {
            const Vertex& vertex = *shape.vertex(id);
            const bool isEnd = id == m_fold.from || id == m_fold.to;
            // foldUp() takes back only the inner vertices, so the ends need no notch here.
            fold.vertices.push_back({vertex.position, vertex.category, isEnd ? std::nullopt : vertex.notch});
        }
        if (size == m_half.baseIndex())
            m_mirror->anchors = {fold.id};
        shape.paths.push_back(std::move(fold));
    }

    void addImages(Shape& shape, std::size_t size)
    {
        const Transform2D reflection = m_axes[size].reflection();
        // This runs once for each size, so the list is started afresh instead of growing.
        m_mirror->images.clear();
        for (const auto& [original, sizes] : m_lines) {
            const Chain& base = sizes[m_half.baseIndex()];
            // The reflection of an older fold line has no mirror standing on it, and so becomes an
            // ordinary internal line.
            const Path::Role role = original->role == Path::Role::Mirror ? Path::Role::Internal : original->role;
            // A closed line that the cut has divided gives open parts. The base size decides, so
            // that the image is of the same kind in every size.
            Path image =
                Path::along(sizes[size], role, original->closed && base.start().equals(base.end(), kSameImage));
            for (Vertex& vertex : image.vertices)
                takeAfterOriginal(vertex, *m_shapes[size].pathOf(original->id), reflection);
            m_mirror->images.push_back(shape.paths.emplace_back(std::move(image)).id);
        }
        for (const Mark& mark : m_half.base.marks) {
            // Which marks get an image is decided in the base size, and holds for all. A mark on
            // the fold would coincide with its image, and one beyond the border is cut away.
            if (!mark.isImportPoint() && baseAxis().line.signedDistance(mark.position) > kOnFold &&
                m_borders[m_half.baseIndex()].signedDistance(mark.position) <= 0.0) {
                shape.marks.push_back({reflection.map(*shape.position(mark.id)), mark.role});
                m_mirror->images.push_back(shape.marks.back().id);
                m_markImages[mark.id] = shape.marks.back().id;
            }
        }
    }

    bool layOutline(Shape& shape, std::size_t size, const std::vector<GradedChain>& parts) const
    {
        Chain whole;
        // A cut across the half divides the outline, and a straight edge closes the gap. With
        // parts of 3 and 4 edges it is edge 3 of 8. If there is a single part no edge is added,
        // and the mirror's cutEdge stays empty.
        std::optional<std::size_t> cutEdge;
        for (const GradedChain& part : parts) {
            if (!whole.empty()) {
                cutEdge = whole.edges.size();
                whole.edges.push_back({whole.end(), part[size].start()});
            }
            whole.append(part[size]);
        }
        if (!shape.replaceRun(m_fold, whole))
            return false;

        const std::vector<Id> vertices = shape.verticesOf(m_fold);
        // The first and last vertices are the corners on the fold. They belong to the original
        // half and keep their own notches.
        for (std::size_t i = 1; i + 1 < vertices.size(); ++i)
            takeAfterOriginal(*shape.vertex(vertices[i]), *m_shapes[size].pathOf(m_fold.via),
                              m_axes[size].reflection());
        m_mirror->cutEdge = cutEdge ? shape.edgesOf(m_fold)[*cutEdge] : Id();
        return true;
    }

    /// Nothing unless all of the run has been reflected.
    std::optional<Run> imageOf(const Run& run) const
    {
        const Chain image = m_half.base.chain(run).transformed(baseAxis().reflection());
        for (const Path& path : m_piece.base.paths) {
            const Vertex* from = vertexOf(path, image.start());
            const Vertex* to = vertexOf(path, image.end());
            if (!from || !to || !(path.indexOfEdge(m_fold.via) || std::ranges::count(m_mirror->images, path.id) > 0))
                continue;
            // Two vertices of a loop are joined by two ways round it. The edge nearest to the
            // middle of the expected image picks the right one.
            const std::size_t edge = path.chain().nearest(image.pointAt(image.length() / 2.0)).edge;
            const Run found{from->id, to->id, path.vertices[edge].edge};
            // A different length means that part of the run was cut off or that another line joins
            // the two points, and then there is no full image.
            if (std::abs(m_piece.base.chain(found).length() - image.length()) <= kSameImage)
                return found;
        }
        return std::nullopt;
    }

    /// Of a mark, or of a vertex of the outline.
    std::optional<Id> imageOf(Id point) const
    {
        if (const auto mark = m_markImages.find(point); mark != m_markImages.end())
            return mark->second;
        const Vertex* original = m_half.base.vertex(point);
        const Vertex* image =
            original ? vertexOf(*m_piece.base.pathOf(m_fold.via), baseAxis().line.reflect(original->position))
                     : nullptr;
        return image ? std::optional(image->id) : std::nullopt;
    }

    /// Null unless all that the feature stands on has been reflected.
    std::shared_ptr<Feature> imageOf(const Feature& feature) const
    {
        const std::shared_ptr<Feature> image = feature.clone();
        image->id = Id::create();
        const auto reflect = [this](auto& part) {
            const auto reflected = imageOf(part);
            // A part without an image is left alone here; the clone is then discarded as a whole.
            part = reflected.value_or(part);
            return reflected.has_value();
        };
        return std::ranges::all_of(image->anchors, reflect) && std::ranges::all_of(image->runs, reflect) ? image
                                                                                                         : nullptr;
    }

    /// A dart, a pleat or a shirring gets a twin of its own, which outlives the mirror when the piece is cut up.
    void reflectFeatures()
    {
        // Works on a copy of the list, because setFeature() adds twins to the piece during the
        // loop. Allowances and corners have their own steps, which can also deal with those that
        // are only partly reflected.
        for (const auto& feature : std::vector(m_piece.features)) {
            if (dynamic_cast<const SeamAllowance*>(feature.get()) || dynamic_cast<const SeamCorner*>(feature.get()))
                continue;
            if (const auto image = imageOf(*feature))
                m_piece.setFeature(image);
            else
                m_mirror->mirroredFeatures.push_back(feature->id);
        }
    }

    std::shared_ptr<const SeamAllowance> allowanceOfOriginal(const Bezier& image) const
    {
        // The middle of an edge is tested, since its ends may touch neighbours with another
        // allowance. The cut edge has no original on the outline and gets none.
        const Point2D original = baseAxis().line.reflect(image.pointAt(0.5));
        const Chain outline = halfOutline().chain();
        const Chain::Place place = outline.nearest(original);
        return outline.pointAt(place).equals(original, kSameImage)
                   ? allowanceOn(m_half, halfOutline().vertices[place.edge].edge)
                   : nullptr;
    }

    void reflectAllowances()
    {
        const Chain image = m_piece.base.chain(m_fold);
        const std::vector<Id> edges = m_piece.base.edgesOf(m_fold);
        const std::vector<Id> vertices = m_piece.base.verticesOf(m_fold);
        std::vector<std::shared_ptr<const SeamAllowance>> originals;
        for (const Bezier& edge : image.edges)
            originals.push_back(allowanceOfOriginal(edge));

        // Neighbouring edges with the same original share one allowance. Originals A, A, none, B
        // give one run over edges 0 and 1 and another over edge 3.
        for (std::size_t from = 0, to = 1; from < edges.size(); from = to++) {
            while (to < edges.size() && originals[to] == originals[from])
                ++to;
            if (originals[from])
                reflectAllowance(*originals[from], {vertices[from], vertices[to], edges[from]});
        }
    }

    void reflectAllowance(const SeamAllowance& original, Run image)
    {
        const Chain chain = m_half.base.chain(original.run());
        const auto shareAt = [&](Id vertex) {
            const Point2D place = baseAxis().line.reflect(m_piece.base.vertex(vertex)->position);
            return chain.distanceTo(chain.nearest(place)) / chain.length();
        };
        // Turned to run the same way as the original, so that the first width and notch stay at
        // the matching end.
        if (shareAt(image.from) > shareAt(image.to))
            image = image.reversed();
        SeamAllowanceInfo info = original.info;
        // If the cut leaves the first six tenths of an allowance, the shares are 0 and 0.6: the
        // second width is read at 0.6, and the second notch goes, as that end is no longer there.
        info.width1 = original.widthAt(shareAt(image.from));
        info.width2 = original.widthAt(shareAt(image.to));
        info.notch1 &= shareAt(image.from) < kSameImage;
        info.notch2 &= shareAt(image.to) > 1.0 - kSameImage;
        addAllowance(m_piece, image, info);
    }

    void reflectCorners()
    {
        for (const auto& chosen : m_half.featuresOf<SeamCorner>()) {
            const auto corner = seamCornerAt(m_half, chosen->vertex());
            const auto image = corner ? imageOf(chosen->vertex()) : std::nullopt;
            // A corner on the fold is its own image, and must not be finished a second time.
            if (image && *image != chosen->vertex())
                finishCorner(m_piece, *image, corner->side1Arrives ? corner->finish.swapped() : corner->finish);
        }
    }

    PieceContents& m_piece;
    const PieceContents m_half;
    const Run m_fold;
    const std::shared_ptr<Mirror> m_mirror = std::make_shared<Mirror>();
    // One for each size.
    std::vector<Shape> m_shapes;
    std::vector<Axis> m_axes;
    std::vector<Line2D> m_borders;

    std::vector<LineImage> m_lines;
    std::vector<Id> m_oldFolds;
    Renaming m_markImages;
};

/// A mirror has no undetermined values, so of several the first is shown, and only what is changed reaches the others.
class MirrorInspector : public FeatureInspector<Mirror, MirrorInfo>
{
    Q_DECLARE_TR_FUNCTIONS(OrvelSystem::MirrorInfo)

public:
    QString name() const override { return tr("Mirror"); }

    MirrorInfo describe(const Objects& objects) const override
    {
        MirrorInfo record;
        // The second copy stays as it was shown, so that change() can tell what has been altered.
        record.cut = record.shown = featureOf(objects.front()).cut;
        return record;
    }

    bool change(DocumentEdit& edit, const Object& object, const MirrorInfo& answer) const override
    {
        const Mirror& mirror = featureOf(object);
        MirrorCut cut = mirror.cut;
        // If the first of two mirrors is cut at 5 and the other at 8, and only sameValue is
        // altered, the other keeps its 8.
        if (editedLength(answer.shown.cutDistance, answer.cut.cutDistance) != answer.shown.cutDistance)
            cut.cutDistance = answer.cut.cutDistance;
        if (answer.cut.sameValue != answer.shown.sameValue)
            cut.sameValue = answer.cut.sameValue;
        if (cut == mirror.cut && !answer.closePiece)
            return true;

        PieceContents& piece = edit.contents(object.piece);
        // Fetched before folding up, which takes the cut edge away together with its allowance.
        const auto facingAllowance = allowanceOn(piece, mirror.cutEdge);
        const auto fold = foldUp(piece, mirror);
        if (!fold || answer.closePiece)
            return fold.has_value();
        const auto anew = unfold(piece, *fold, cut);
        if (anew && anew->cutEdge && facingAllowance) {
            const Path& outline = *piece.base.pathOf(anew->cutEdge);
            const Run facing = outline.runAround(*outline.indexOfEdge(anew->cutEdge));
            // The old run has to be judged on the piece as it was, since its edge is gone from the
            // edited one. The new run follows the outline, and is turned if the old one went
            // against it, so that the widths do not change ends.
            const bool backwards = object.piece->base().isBackwards(facingAllowance->run());
            addAllowance(piece, backwards ? facing.reversed() : facing, facingAllowance->info);
        }
        return anew != nullptr;
    }
};

const ObjectInfo::Registration<MirrorInspector> registration;

} // namespace

void Mirror::decorate(const PieceContents& piece, const Shape& shape, Decorations& decorations) const
{
    // The originals draw into a separate set, which is then clipped and reflected; their own
    // decorations are not added again here.
    Decorations half;
    for (const Id original : mirroredFeatures) {
        // A feature that has left the piece since the unfolding is passed over.
        if (const auto feature = piece.feature(original))
            feature->decorate(piece, shape, half);
    }
    const Axis axis = axisOf(shape, reflection());
    const Line2D border = borderOf(cut, axis, axisOf(piece.base, reflection()));
    const Transform2D flip = axis.reflection();
    const auto isReflected = [&](Point2D point) {
        return axis.line.signedDistance(point) > kOnFold && border.signedDistance(point) <= 0.0;
    };

    for (const Decorations::Line& line : half.lines) {
        // Lines are divided at the border, so that the part of a dart short of the cut is still
        // shown. Notches and holes are points, and are reflected or left out whole.
        for (const Chain& part : partsLeftOf(line.chain, border))
            decorations.lines.push_back({id, line.style, part.transformed(flip)});
    }
    for (const Decorations::NotchMark& notch : half.notches) {
        if (isReflected(notch.position))
            decorations.notches.push_back({id, flip.map(notch.position), flip.mapVector(notch.direction), notch.kind});
    }
    for (const Decorations::Hole& hole : half.holes) {
        if (isReflected(hole.position))
            decorations.holes.push_back({id, flip.map(hole.position)});
    }
}

std::optional<Run> foldAt(const PieceContents& piece, Point2D place, QString* refusal)
{
    const auto outline = std::ranges::find_if(piece.base.paths, [&](const Path& path) {
        return path.role == Path::Role::Outline && boundsCloth(&path) && path.chain().distanceFrom(place) <= kOnFold;
    });
    // Where no outline is near, or the side belongs to a fold, the refusal is left untouched; it
    // is only filled in when a size stands in the way.
    if (outline == piece.base.paths.end())
        return std::nullopt;

    const Run fold = straightSideAround(*outline, outline->chain().nearest(place).edge);
    // A pleat would go with its mouth, and take the notches at its other end along.
    if (std::ranges::any_of(piece.base.edgesOf(fold), [&](Id edge) { return belongsToFold(piece, edge); }))
        return std::nullopt;
    const auto reasonIn = [&](std::size_t size) {
        const Shape shape = piece.shape(size);
        const auto say = [](const char* text) { return QCoreApplication::translate("OrvelSystem::Mirror", text); };
        // Tested first, because an axis needs two distinct points for its direction.
        if (shape.vertex(fold.from)->position.equals(shape.vertex(fold.to)->position, kOnFold))
            return say("the fold would have no length");
        const Axis axis = axisOf(shape, fold);
        if (!liesOn(axis.line, shape.chain(fold), kOnFold))
            return say("the side is not straight");
        // A little cloth beyond the line is allowed for, up to 0.05 cm. With more, the reflected
        // half would overlap the original.
        if (axis.overhang > kOnFold) {
            const QString crossed = crossedOutline(shape);
            return crossed.isEmpty() ? say("the cloth lies on both sides of the fold line") : crossed;
        }
        return QString();
    };
    const QString why = refusalIn(piece, QCoreApplication::translate("OrvelSystem::Mirror", "No mirror"), reasonIn);
    if (why.isEmpty())
        return fold;
    if (refusal)
        *refusal = why;
    return std::nullopt;
}

std::shared_ptr<const Mirror> unfold(PieceContents& piece, const Run& fold, MirrorCut cut)
{
    // A distance of zero is valid and reflects the whole half; only a negative one is refused.
    return cut.cutDistance >= 0.0 ? Unfolder(piece, fold, cut).run() : nullptr;
}

std::optional<Run> foldUp(PieceContents& piece, const Mirror& mirror)
{
    if (!mirror.standsOn(piece.base))
        return std::nullopt;
    const Run fold = mirror.reflection();
    const auto isImage = [&](const auto& part) { return std::ranges::count(mirror.images, part.id) > 0; };
    const auto close = [&](Shape& shape, std::size_t) {
        std::erase_if(shape.paths, isImage);
        std::erase_if(shape.marks, isImage);

        // The corners may have been moved since the fold was marked.
        const std::vector<Vertex> marked = shape.pathOf(mirror.fold())->vertices;
        std::vector<Point2D> points{shape.vertex(fold.from)->position, shape.vertex(fold.to)->position};
        // The marked points are projected onto the line between the present corners, so that the
        // side comes back straight even if a corner has moved.
        const Line2D line(points.front(), points.back());
        // Each point goes in just before the last one, which keeps the marked order between the
        // two corners.
        for (std::size_t i = 1; i + 1 < marked.size(); ++i)
            points.insert(points.end() - 1, line.project(marked[i].position));
        if (!shape.replaceRun(fold, Chain::through(points)))
            return false;
        const std::vector<Id> vertices = shape.verticesOf(fold);
        // The side was laid through as many points as were marked, so the same index names the
        // same vertex in both lists.
        for (std::size_t i = 1; i + 1 < marked.size(); ++i) {
            shape.vertex(vertices[i])->category = marked[i].category;
            shape.vertex(vertices[i])->notch = marked[i].notch;
        }
        return true;
    };
    // Done before the edit, while the run still has the edges on which these features stand. The
    // mirror may go with them and is read again in close(), so the caller has to hold it apart
    // from this piece.
    clearFeaturesOn(piece, fold);
    if (!editInEverySize(piece, close))
        return std::nullopt;
    piece.dropOrphans();
    // The run is valid again as the plain side, and can be handed straight to unfold().
    return fold;
}

} // namespace OrvelSystem
