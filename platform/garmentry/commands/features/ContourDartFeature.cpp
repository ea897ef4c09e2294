/*
 * Shapes a dart whose mouth is a run of the outline and whose apex is a mark of the piece. Width,
 * length and closing side are measured from the geometry through evenJug(), while m_info supplies
 * the other settings. develop(), ungradeWidth() and evenLegs() all change a size through resize(),
 * which moves the apex and the ends of the mouth. develop() also puts a copy of the feature into
 * the piece; undevelop() removes it and leads the outline along the legs.
 */
#include "garmentry/commands/features/ContourDartFeature.h"

#include "garmentry/commands/Refusal.h"
#include "garmentry/commands/Runs.h"
#include "garmentry/commands/features/JugDrawing.h"
#include "garmentry/commands/features/SharedValues.h"
#include "garmentry/model/Grading.h"

#include <QCoreApplication>

namespace OrvelSystem {
namespace {

/// As a part of the dart's length.
constexpr double kArrowDepth = 0.2;

/// Moves the vertex at which the mouth ends. The segment beyond turns and stretches about its far end.
bool dragLegEnd(Shape& shape, const Run& mouth, Point2D target)
{
    const Run segment = *segmentAfter(shape, mouth);
    const Chain edge = shape.chain(segment);
    if (edge.start().equals(target, kSamePlace))
        return true;

    const Point2D before = edge.start() - edge.end();
    const Point2D after = target - edge.end();
    // Refuses to turn the segment by a right angle or more, or to shrink it to nothing. On a
    // segment 10 long, an end moved 3 along it leaves a scale of 0.7; moved 12, it passes the far
    // end and the product is -20.
    if (before.dot(after) <= kSamePlace)
        return false;
    return shape.replaceRun(
        segment, edge.transformed(Transform2D::similarity({edge.end(), edge.start()}, {edge.end(), target})));
}

class ContourDartInspector : public FoldInspector<ContourDartFeature, ContourDartInfoEx>
{
public:
    QString name() const override { return QCoreApplication::translate("OrvelSystem::ObjectInfo", "Dart"); }
};

const ObjectInfo::Registration<ContourDartInspector> registration;

} // namespace

ContourDartFeature::ContourDartFeature(const Run& mouth, Id apex)
{
    runs = {mouth};
    anchors = {apex};
}

Jug ContourDartFeature::jug(const Shape& shape) const
{
    const Point2D point = *shape.position(apex());
    return {
        {shape.vertex(mouth().from)->position, shape.vertex(mouth().to)->position}, {point, point}, m_info.pleatLength};
}

Jug ContourDartFeature::evenJug(const Shape& shape) const
{
    Jug even = jug(shape);
    const Point2D point = even.end.first;
    const double leg = (point.distance(even.mouth.first) + point.distance(even.mouth.second)) / 2.0;
    // Each end slides along its own leg while the apex stays. Legs of 9 and 11 both become 10, so
    // the width measured here can differ from that of the drawn mouth.
    for (Point2D* end : {&even.mouth.first, &even.mouth.second})
        *end = point + (*end - point).normalized() * leg;
    return even;
}

ContourDartInfo ContourDartFeature::describe(const Shape& shape) const
{
    const Jug even = evenJug(shape);
    Info info = m_info;
    info.clockwise = even.closesClockwise();
    info.width = even.mouth.width();
    info.length = even.length();
    return info;
}

ContourDartInfo ContourDartFeature::withExactMeasures(const Shape& shape, Info entered) const
{
    const Info measured = describe(shape);
    entered.width = editedLength(measured.width, entered.width);
    entered.length = editedLength(measured.length, entered.length);
    return entered;
}

bool ContourDartFeature::develop(PieceContents& piece, const Info& wanted, QString* refusal)
{
    const Info before = describe(piece.base);
    const FoldsOnEdges folds(piece);
    if (refusal) {
        // The attempt below may reverse the mouth, overwrite m_info and alter the piece, so the
        // reasons are sought with copies taken beforehand.
        const PieceContents original = piece;
        const ContourDartFeature untouched = *this;
        if (develop(piece, wanted))
            return true;
        const QString outcome = QCoreApplication::translate("OrvelSystem::ContourDartFeature", "No dart");
        // A size that the exporter drew crossed refuses for that reason, whatever else it says.
        const auto reasonIn = [&](std::size_t size) {
            const Shape shape = original.shape(size);
            const QString why = whyNotIn(shape, before, wanted);
            const QString crossed = why.isEmpty() ? QString() : crossedOutline(shape);
            return crossed.isEmpty() ? why : crossed;
        };
        *refusal = refusalIn(original, outcome, reasonIn);
        // Where every size can take the dart, what stops it is the fold beside it.
        if (refusal->isEmpty())
            *refusal = foldRefusal(piece, folds, outcome);
        if (refusal->isEmpty()) {
            const auto takes = [&](PieceContents& oneSize) {
                ContourDartFeature trial = untouched;
                return trial.develop(oneSize, wanted);
            };
            *refusal = refusalOf(
                original, outcome, takes,
                QCoreApplication::translate("OrvelSystem::ContourDartFeature", "the piece cannot take it there"));
        }
        return false;
    }
    // The closing side is measured from the direction of the mouth, so changing it means reversing
    // the run.
    if (wanted.clockwise != before.clockwise)
        runs.front() = mouth().reversed();
    m_info = wanted;
    // The piece gets a copy, so the mouth and the settings must be final by now.
    piece.setFeature(std::make_shared<ContourDartFeature>(*this));

    const auto grow = [&](Shape& shape, std::size_t) {
        const Jug even = evenJug(shape);
        // The difference is passed on, not the wanted value: if the base goes from 3 to 3.5, a
        // size of 3.4 goes to 3.9.
        return resize(shape, even.mouth.width() + wanted.width - before.width,
                      even.length() + wanted.length - before.length);
    };
    // A dart cut into the edge that a fold runs along would leave the fold across its mouth.
    return editInEverySize(piece, grow) &&
           trueMouth(piece, mouth(), [this](const Shape& shape) { return jug(shape); }) && fits(piece) &&
           !folds.pulledOff(piece);
}

QString ContourDartFeature::whyNotIn(Shape shape, const Info& before, const Info& wanted) const
{
    const auto say = [](const char* text) {
        return QCoreApplication::translate("OrvelSystem::ContourDartFeature", text);
    };
    const Jug even = evenJug(shape);
    const double width = even.mouth.width() + wanted.width - before.width;
    const double length = even.length() + wanted.length - before.length;
    // Negated comparisons also refuse a measure that is not a number.
    if (!(width > kSamePlace) || !(length > kSamePlace))
        return say("it would have no width or no length");
    // The width is tried alone, at the old length, so that a failure here lies with the edges
    // beside the mouth. The next call goes on from the widened shape, which is a copy of the
    // caller's.
    if (!resize(shape, width, even.length()))
        return say("it would be wider than the stretch of edge beside it");
    if (!resize(shape, width, length) || !fitsIn(shape))
        return say("it would reach out of the piece");
    return {};
}

bool ContourDartFeature::ungradeWidth(PieceContents& piece) const
{
    const double width = evenJug(piece.base).mouth.width();
    return editInEverySize(piece,
                           [&](Shape& shape, std::size_t) { return resize(shape, width, evenJug(shape).length()); });
}

bool ContourDartFeature::evenLegs(PieceContents& piece) const
{
    return editInEverySize(piece, [&](Shape& shape, std::size_t) {
        // This has an effect although the measures are the size's own: resize() puts the ends
        // where evenJug() has them, and those differ from the drawn ones when the legs do.
        const Jug even = evenJug(shape);
        return resize(shape, even.mouth.width(), even.length());
    });
}

bool ContourDartFeature::resize(Shape& shape, double width, double length) const
{
    const Jug even = evenJug(shape);
    if (!opensOntoOutline(shape) || std::min({width, length, even.mouth.width(), even.length()}) <= kSamePlace)
        return false;
    // The middle of the evened mouth stays in place. For a width of 4 the ends land 2 to either
    // side of it, and moving the apex first does not disturb them, as both are worked out
    // beforehand.
    const Point2D middle = even.mouth.middle();
    const Point2D half = (even.mouth.first - middle).normalized() * (width / 2.0);
    if (std::abs(length - even.length()) > kSamePlace)
        shape.movePoint(apex(), middle + even.axis() * length);
    // dragLegEnd() moves the end of a run, so the first end needs the mouth reversed. A failure
    // may leave the shape partly changed.
    return dragLegEnd(shape, mouth().reversed(), middle + half) && dragLegEnd(shape, mouth(), middle - half);
}

bool ContourDartFeature::undevelop(PieceContents& piece) const
{
    piece.removeFeature(id);
    return editInEverySize(piece, [this](Shape& shape, std::size_t) {
        // The V goes down the first leg and up the other, in the direction of the mouth that it
        // replaces. It must be built before the mark is erased, since jug() reads the apex from
        // the shape.
        Chain legs = jug(shape).firstSide();
        legs.append(jug(shape).secondSide().reversed());
        std::erase_if(shape.marks, [this](const Mark& mark) { return mark.id == apex(); });
        if (!shape.replaceRun(mouth(), legs))
            return false;
        for (const Id vertex : shape.verticesOf(mouth()))
            shape.vertex(vertex)->category = OrvelPoint::Category::Key;
        return true;
    });
}

void ContourDartFeature::decorate(const PieceContents& piece, const Shape& shape, Decorations& decorations) const
{
    const Jug folded = jug(shape);
    const Chain edge = shape.chain(mouth());
    JugDrawing drawing(id, m_info.marks, m_info.punchDistanceFromSide, decorations);
    drawing.reachCutLine(piece, shape);
    drawing.addLines(folded);
    drawing.addArrow(folded, folded.length() * kArrowDepth);
    drawing.addNotches(folded, edge, Info::NotchFirst);
    drawing.addTaper(folded, {m_info.finishedLength, m_info.punchDistance, Info::PunchPoint, Info::PunchFinishedFirst,
                              Info::PunchPleatFirst});
    // A finished length of 0 stands for the whole length of the dart.
    drawing.addCut(folded, edge, m_info.jugCut, m_info.finishedLength > 0.0 ? m_info.finishedLength : folded.length());
}

} // namespace OrvelSystem
