/*
 * Treats a diamond-shaped dart as two jugs that share one mouth, each closing to a point at one
 * end of an internal line. The width, the lengths and the closing side are measured from the
 * geometry when asked for, and m_info supplies the remaining settings. develop() turns the
 * difference between wanted and measured values into moves of the side points and the line in
 * every size, then tests the result with fits().
 */
#include "garmentry/commands/features/InternalDartFeature.h"

#include "garmentry/commands/features/JugDrawing.h"
#include "garmentry/commands/features/SharedValues.h"
#include "garmentry/model/Grading.h"

#include <QCoreApplication>

#include <algorithm>

namespace OrvelSystem {
namespace {

/// A half that the base size loses is gone in every size.
double grown(double inThisSize, double inBase, double wanted)
{
    // With 2 in the base and 3 wanted, a size that has 2.4 gets 2.4 + 3 - 2 = 3.4. A size too
    // small to lose as much stops at 0.
    return wanted > kSamePlace ? std::max(inThisSize + wanted - inBase, 0.0) : 0.0;
}

class InternalDartInspector : public FoldInspector<InternalDartFeature, InternalDartInfoEx>
{
public:
    QString name() const override { return QCoreApplication::translate("OrvelSystem::ObjectInfo", "Internal Dart"); }
};

const ObjectInfo::Registration<InternalDartInspector> registration;

} // namespace

InternalDartFeature::InternalDartFeature(const Run& line, Id firstSide, Id secondSide)
{
    runs = {line};
    // The order matters: half() takes the first anchor as the side to which the dart is pressed.
    anchors = {firstSide, secondSide};
}

Jug InternalDartFeature::half(const Shape& shape, Id apex, double pleatLength) const
{
    const Point2D point = shape.vertex(apex)->position;
    return {{*shape.position(anchors.front()), *shape.position(anchors.back())}, {point, point}, pleatLength};
}

std::vector<Chain> InternalDartFeature::sides(const Shape& shape) const
{
    const Jug a = halfA(shape);
    const Jug b = jug(shape);
    // A jug's sides run from mouth to apex, so those of half A are turned round to give lines that
    // run from apex A past the widest place to apex B.
    std::vector lines{a.firstSide().reversed(), a.secondSide().reversed()};
    lines.front().append(b.firstSide());
    lines.back().append(b.secondSide());
    return lines;
}

InternalDartInfo InternalDartFeature::describe(const Shape& shape) const
{
    const Jug a = halfA(shape);
    const Jug b = jug(shape);
    Info info = m_info;
    // The axes of the halves point opposite ways, so half A gives the reverse answer. The longer
    // half is asked because one without length has no direction.
    info.clockwise = a.length() > b.length() ? !a.closesClockwise() : b.closesClockwise();
    info.width = a.mouth.width();
    info.lengthA = a.length();
    info.lengthB = b.length();
    return info;
}

InternalDartInfo InternalDartFeature::withExactMeasures(const Shape& shape, Info entered) const
{
    const Info measured = describe(shape);
    for (const auto measure : {&Info::width, &Info::lengthA, &Info::lengthB})
        entered.*measure = editedLength(measured.*measure, entered.*measure);
    return entered;
}

bool InternalDartFeature::develop(PieceContents& piece, const Info& wanted)
{
    // Measured before anything moves, since the edit changes the base size too and every size
    // grows by the difference from these values.
    const Info before = describe(piece.base);
    m_info = wanted;
    piece.setFeature(std::make_shared<InternalDartFeature>(*this));

    const auto grow = [&](Shape& shape, std::size_t) {
        const Info here = describe(shape);
        const double width = grown(here.width, before.width, wanted.width);
        const double lengthA = grown(here.lengthA, before.lengthA, wanted.lengthA);
        const double lengthB = grown(here.lengthB, before.lengthB, wanted.lengthB);
        if (width <= kSamePlace || lengthA + lengthB <= kSamePlace)
            return false;

        const Chain axis = shape.chain(line());
        const Point2D along = (axis.end() - axis.start()).normalized();
        const Point2D centre = jug(shape).mouth.middle();
        // A width of 3 puts each anchor 1.5 from the centre. The sign decides on which side the
        // first anchor lands, and so which way the dart closes.
        const Point2D half = along.perpendicular() * (wanted.clockwise ? width : -width) / 2.0;
        shape.movePoint(anchors.front(), centre + half);
        shape.movePoint(anchors.back(), centre - half);
        // With unchanged lengths the line is left as it is; otherwise it becomes a straight one
        // through the centre.
        const bool sameLengths = wanted.lengthA == before.lengthA && wanted.lengthB == before.lengthB;
        return sameLengths || shape.replaceRun(line(), {{{centre - along * lengthA, centre + along * lengthB}}});
    };
    return editInEverySize(piece, grow) && fits(piece);
}

void InternalDartFeature::decorate(const PieceContents&, const Shape& shape, Decorations& decorations) const
{
    const Jug a = halfA(shape);
    const Jug b = jug(shape);
    JugDrawing drawing(id, m_info.marks, m_info.punchDistanceFromSide, decorations);
    drawing.addLines(a);
    drawing.addLines(b);
    drawing.addArrow(a, 0.0);
    // The halves share this row, so its holes are asked for once.
    drawing.addHoles(a.mouth, Info::PunchCenterFirst);
    drawing.addTaper(a, {m_info.finishedLengthA, m_info.punchDistanceA, Info::PunchPointA, Info::PunchFinishedFirstA,
                         Info::PunchPleatFirstA});
    drawing.addTaper(b, {m_info.finishedLengthB, m_info.punchDistanceB, Info::PunchPointB, Info::PunchFinishedFirstB,
                         Info::PunchPleatFirstB});
}

} // namespace OrvelSystem
