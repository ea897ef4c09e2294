/*
 * Copies the run of a segment and pastes its shape, its length or its inner points onto another.
 * The copy keeps the source's contents and run, and paste brings those contents into the target's
 * nest so that sizes can be compared by index. The chosen steps go in a fixed order, shape, then
 * length, then points, since each works on the line that the one before has left. A step that
 * fails ends the paste without a command.
 */
#include "garmentry/commands/editing/CopyPasteShapeCommand.h"

#include "garmentry/commands/DocumentEdit.h"
#include "garmentry/commands/editing/Merging.h"
#include "garmentry/commands/editing/PickedRun.h"
#include "garmentry/commands/editing/SegmentLengthCommand.h"
#include "garmentry/model/Grading.h"

namespace OrvelSystem {
namespace {

/// A point inside a segment, by its distance from the start in each size.
struct InnerPoint {
    // The index is that of the size, in the order that chainsInEverySize gives.
    std::vector<double> distances;
    std::optional<Notch> notch;
};

std::vector<InnerPoint> innerPointsOf(const PieceContents& piece, const Run& run)
{
    const std::vector<Id> vertices = piece.base.verticesOf(run);
    std::vector<InnerPoint> points;
    // The first and last vertices are left out, since they are the ends of the run and not points
    // inside it.
    for (std::size_t i = 1; i + 1 < vertices.size(); ++i)
        points.push_back({{}, piece.base.vertex(vertices[i])->notch});
    for (const Chain& chain : chainsInEverySize(piece, run)) {
        // Inner point i lies at the end of edge i. In a run of four vertices, point 0 is the
        // second vertex, reached after edge 0.
        for (std::size_t i = 0; i < points.size(); ++i)
            points[i].distances.push_back(chain.distanceTo({i, 1.0}));
    }
    return points;
}

/// Notches come to stand square to their new line.
bool addInnerPoints(PieceContents& piece, const Run& run, const std::vector<InnerPoint>& points)
{
    // Having nothing to add is a success, while an empty result from the insertion below is a
    // failure.
    if (points.empty())
        return true;
    // Regrouped from points to sizes for the insertion: two points in three sizes become three
    // lists of two distances.
    std::vector<std::vector<double>> distances(piece.sizeCount());
    for (const InnerPoint& point : points) {
        for (std::size_t size = 0; size < distances.size(); ++size)
            distances[size].push_back(point.distances[size]);
    }
    const std::vector<Id> added = insertPoints(piece, run, distances);
    for (std::size_t i = 0; i < added.size(); ++i) {
        if (points[i].notch)
            piece.base.vertex(added[i])->notch = Notch{kAngleNotGiven, points[i].notch->kind};
    }
    return !added.empty();
}

/// The target's own notches must not be lost with its joints: each keeps its share of the length.
bool pasteShape(PieceContents& target, const Run& run, const PieceContents& source, const Run& sourceRun)
{
    // Measured before the run is replaced, as the joints are gone afterwards.
    std::vector<InnerPoint> notches = innerPointsOf(target, run);
    std::erase_if(notches, [](const InnerPoint& point) { return !point.notch; });
    // Between outlines, what is hollow stays hollow.
    const auto sourceSide = hasClothOnLeft(source.base, sourceRun);
    const auto targetSide = hasClothOnLeft(target.base, run);
    // Both sides must be known, so a run without a side is laid on unmirrored.
    const bool mirrored = sourceSide && targetSide && sourceSide != targetSide;

    const bool laid = editInEverySize(target, [&](Shape& shape, std::size_t size) {
        const Chain old = shape.chain(run);
        Chain model = source.shape(size).chain(sourceRun);
        // The choice of axis does not matter, because the similarity below puts both ends in place
        // anyway. Only the side to which the line bulges is turned over.
        if (mirrored)
            model = model.transformed(Transform2D::reflection(Line2D::xAxis()));
        model = model.transformed(Transform2D::similarity({model.start(), model.end()}, {old.start(), old.end()}));
        // With an old length of 8 and a new one of 6, a notch at 4 goes to 4 × 6 / 8 = 3. The
        // model already has its final scale here.
        for (InnerPoint& notch : notches)
            notch.distances[size] *= model.length() / old.length();

        // Straight first, so that none of the old joints stays.
        return shape.replaceRun(run, Chain{{{old.start(), old.end()}}}) && shape.replaceRun(run, model);
    });
    // A model whose ends coincide in some size has no finite scale to the target, which can leave
    // coordinates that are not finite. Notches are added only after that is ruled out.
    return laid && target.isFinite() && addInnerPoints(target, run, notches);
}

bool pasteMeasure(PieceContents& target, const Run& run, const PieceContents& source, const Run& sourceRun,
                  bool keepExtremes)
{
    return editInEverySize(target, [&](Shape& shape, std::size_t size) {
        // Negative where the target is the longer one, which shortens it. A source of 30 and a
        // target of 28 give 2 to add.
        const double missing = source.shape(size).chain(sourceRun).length() - shape.chain(run).length();
        return SegmentLengthCommand::apply(
            shape, run, {.lengthToAdd = missing, .keepExtremes = keepExtremes, .endPointOnly = true});
    });
}

} // namespace

CopyPasteShapeCommand* CopyPasteShapeCommand::ShapeCopy::paste(const std::shared_ptr<Document>& document,
                                                               const std::shared_ptr<Selection>& pick) const
{
    const auto segment = PickedRun::of(PatternSelection::validIn(*document, pick));
    // Pasting a run onto itself is declined. This compares the contents held by the copy, not the
    // piece.
    if (!segment || segment->isReadOnly() || (segment->piece->sharedContents() == m_source && segment->run == m_run))
        return nullptr;

    DocumentEdit edit(document);
    PieceContents& target = edit.contents(segment->piece);
    const Run& run = segment->run;
    const PieceContents source = inNest(*m_source, target.nest);
    if (m_options.testFlag(PasteShape) && !pasteShape(target, run, source, m_run))
        return nullptr;
    // Follows the shape, which was scaled to fit between the target's ends. A source of length 12
    // that was laid on at half size measures 6, and this step adds the other 6.
    if (m_options.testFlag(PasteMeasure) && !pasteMeasure(target, run, source, m_run, m_options.testFlag(KeepExtremes)))
        return nullptr;
    // These distances are the source's own and are not scaled, so the points go in last, when the
    // line has its final length.
    if (m_options.testFlag(ReportIntermediate) && !addInnerPoints(target, run, innerPointsOf(source, m_run)))
        return nullptr;
    return edit.finish<CopyPasteShapeCommand>(tr("Paste Shape/Measure"));
}

std::shared_ptr<CopyPasteShapeCommand::ShapeCopy> CopyPasteShapeCommand::copy(const std::shared_ptr<Document>& document,
                                                                              const std::shared_ptr<Selection>& pick)
{
    const auto segment = PickedRun::of(PatternSelection::validIn(*document, pick));
    // A loop starts and ends at the same place, so it has no span that could be fitted between the
    // ends of a target.
    return segment && !segment->isLoop() ? std::make_shared<ShapeCopy>(segment->piece->sharedContents(), segment->run)
                                         : nullptr;
}

} // namespace OrvelSystem
