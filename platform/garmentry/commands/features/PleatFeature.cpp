/*
 * Opens, widens, narrows and removes a pleat by moving one side of the piece as a rigid whole
 * while the other stays. develop() passes the work to developOn(), which lets spread() move the
 * side in every size, then checks the folds, settles the pressing direction, stores a copy of the
 * feature in the piece and trues the mouths. The widths and the direction are measured on the
 * shape by way of jug(); the remaining characteristics come from m_info. A closed end B is a
 * single vertex, an open one a second run.
 */
#include "garmentry/commands/features/PleatFeature.h"

#include "garmentry/commands/Refusal.h"
#include "garmentry/commands/Runs.h"
#include "garmentry/commands/Slash.h"
#include "garmentry/commands/features/JugDrawing.h"
#include "garmentry/commands/features/SharedValues.h"
#include "garmentry/model/Grading.h"
#include "garmentry/model/LinesOnEdges.h"

#include <QCoreApplication>

#include <algorithm>

namespace OrvelSystem {
namespace {

/// As a part of the pleat's length.
constexpr double kArrowDepth = 0.3;

class PleatInspector : public FoldInspector<PleatFeature, PleatInfoEx>
{
public:
    QString name() const override { return QCoreApplication::translate("OrvelSystem::ObjectInfo", "Pleat"); }
};

const ObjectInfo::Registration<PleatInspector> registration;

/// Sides of two widths always turn the fold's edge, so the user is told to even them. Sides of one width turn it only
/// in a size in which the pleat lies askew to the fold, and so does a fold that lies on its edge in some sizes only:
/// the size is named.
QString foldRefusal(const PieceContents& piece, const FoldsOnEdges& folds, std::size_t size, bool twoWidths)
{
    const auto say = [](const char* text) {
        return QCoreApplication::translate("OrvelSystem::DevelopPleatCommand", text);
    };
    // The size is left out when the fold lies on its edge in every size and the widths differ,
    // since the advice then holds whatever the size.
    if (folds.inEverySize() && twoWidths)
        return say("No pleat: it would pull the fold line off its edge; give sides A and B the same width");
    const QString name = piece.nest.sizeList().value(static_cast<qsizetype>(size)).name;
    if (twoWidths)
        return say("No pleat: it would pull the fold line off its edge in size %1; give sides A and B the same width")
            .arg(name);
    return say("No pleat: it would pull the fold line off its edge in size %1").arg(name);
}

} // namespace

PleatFeature::PleatFeature(const Run& mouthA, const Run& mouthB)
{
    runs = {mouthA};
    setMouthB(mouthB);
}

// Keeps one of two states: a second run and no anchor when B is open, or one run and one anchor
// when B is a point. isOpenAtB() and mouthB() tell them apart by the number of runs.
void PleatFeature::setMouthB(const Run& mouth)
{
    runs.resize(1);
    anchors.clear();
    if (mouth.from == mouth.to)
        anchors.push_back(mouth.from);
    else
        runs.push_back(mouth);
}

Run PleatFeature::movingStretch(const Shape& shape) const
{
    return onwards(shape, mouthA(), mouthB().to);
}

// The rows are read from the staying side to the moving one and swapped if the pleat is pressed
// the other way. With B closed, both ends of its row are the same vertex, so its width is 0.
Jug PleatFeature::jug(const Shape& shape) const
{
    const auto across = [&](const Run& mouth) {
        return Jug::Row{shape.vertex(mouth.from)->position, shape.vertex(mouth.to)->position};
    };
    const Jug fromStayingSide{across(mouthA()), across(mouthB())};
    return m_pressedToMovingSide ? fromStayingSide.pressedTheOtherWay() : fromStayingSide;
}

PleatInfo PleatFeature::describe(const Shape& shape) const
{
    const Jug folded = jug(shape);
    Info info = m_info;
    info.clockwise = folded.closesClockwise();
    info.widthA = folded.mouth.width();
    info.widthB = folded.end.width();
    return info;
}

// developOn() finds a changed width by exact comparison, so what was entered is first matched
// against the measured widths.
PleatInfo PleatFeature::withExactMeasures(const Shape& shape, Info entered) const
{
    const Info measured = describe(shape);
    entered.widthA = editedLength(measured.widthA, entered.widthA);
    entered.widthB = editedLength(measured.widthB, entered.widthB);
    return entered;
}

bool PleatFeature::develop(PieceContents& piece, const Info& wanted, QString* refusal)
{
    if (!refusal)
        return developOn(piece, wanted, nullptr);
    // A failed attempt may already have altered both the piece and this feature. The trials that
    // look for the reason therefore start from copies made before it.
    const PieceContents original = piece;
    const PleatFeature untouched = *this;
    if (developOn(piece, wanted, refusal))
        return true;
    if (refusal->isEmpty()) {
        const auto takes = [&](PieceContents& oneSize) {
            PleatFeature trial = untouched;
            return trial.developOn(oneSize, wanted, nullptr);
        };
        const auto say = [](const char* text) {
            return QCoreApplication::translate("OrvelSystem::DevelopPleatCommand", text);
        };
        *refusal = refusalOf(original, say("No pleat"), takes, say("the piece cannot take it there"));
    }
    return false;
}

bool PleatFeature::developOn(PieceContents& piece, const Info& wanted, QString* refusal)
{
    const Info before = describe(piece.base);
    const bool widthsChange = wanted.widthA != before.widthA || wanted.widthB != before.widthB;
    // Taken before anything moves, so that pulledOff() can later tell which folds have left their
    // edges.
    const FoldsOnEdges folds(piece);
    // End A must have a width, while B may be closed. If neither width changes the side is not
    // moved at all, and just the other characteristics are renewed.
    if (!opensOntoOutline(piece.base) || wanted.widthA <= kSamePlace ||
        (widthsChange && !spread(piece, before, wanted)))
        return false;
    // Cloth is folded along a straight line: a side that turns would leave the fold as a chord across the cloth.
    if (const auto size = folds.pulledOff(piece)) {
        if (refusal)
            *refusal = foldRefusal(piece, folds, *size, wanted.widthA != wanted.widthB);
        return false;
    }
    // The direction is measured after the side has moved, and the flag is flipped if it is not the
    // wanted one. This has to come before the feature is copied into the piece, or the copy would
    // keep the old direction.
    if (jug(piece.base).closesClockwise() != wanted.clockwise)
        m_pressedToMovingSide = !m_pressedToMovingSide;
    m_info = wanted;
    piece.setFeature(std::make_shared<PleatFeature>(*this));
    return trueMouths(piece) && fits(piece);
}

bool PleatFeature::spread(PieceContents& piece, const Info& before, const Info& wanted)
{
    // A closed B is slit first, which gives it a second vertex. The moving stretch must be read
    // after that, as it ends at the new vertex.
    const bool opensAtB = wanted.widthB > kSamePlace;
    if (opensAtB && !isOpenAtB())
        setMouthB(slit(piece, movingStretch(piece.base).reversed()));

    const Side side(piece.base, movingStretch(piece.base));
    const bool moved = editInEverySize(piece, [&](Shape& shape, std::size_t) {
        const Info here = describe(shape);
        // A width that was not changed keeps the measure of each size. If A goes from 4 to 6 and B
        // stays at 2 in the base size but is 2.5 in another, that other size gets 6 and 2.5.
        const double widthA = wanted.widthA == before.widthA ? here.widthA : wanted.widthA;
        const double widthB = wanted.widthB == before.widthB ? here.widthB : wanted.widthB;
        // Beyond this the sides would lie in one line.
        if (std::abs(widthA - widthB) >= 2.0 * slashBetween(mouthA().from, mouthB().from)(shape).length())
            return false;
        side.move(shape, movement(shape, widthA, widthB));
        return true;
    });

    // The side has been moved first, so the two ends of the mouth already meet when the gap is
    // closed. What remains is the vertex on the staying side.
    if (moved && !opensAtB && isOpenAtB()) {
        const Run gap = mouthB();
        closeGap(piece, gap);
        setMouthB({gap.from, gap.from, Id()});
    }
    return moved;
}

// The two sides are mirror images about the middle of the pleat, or they would not meet when it is folded.
Transform2D PleatFeature::movement(const Shape& shape, double widthA, double widthB) const
{
    const Chain staying = slashBetween(mouthA().from, mouthB().from)(shape);
    const Chain moving = shape.chain(movingStretch(shape));
    const Point2D along = staying.tangentAt(0.0);
    // The sign of the area tells on which side of the line from A to B the moving cloth lies, so
    // the pleat opens towards it.
    const Point2D square = moving.signedArea() > 0.0 ? -along.perpendicular() : along.perpendicular();
    // Each side leans by half the difference of the widths. For widths 6 and 2 and a side of 20
    // the sine is 4 / 40 = 0.1, and the new side is again 20 long, so a shift and a turn are
    // enough. The limit in spread() keeps the sine below 1.
    const double sine = (widthA - widthB) / (2.0 * staying.length());
    const Point2D across = square * std::sqrt(1.0 - sine * sine) + along * sine;

    const Point2D endA = staying.start() + across * widthA;
    const Point2D endB = staying.end() + across * widthB;
    return Transform2D::translation(endA - moving.start())
        .then(Transform2D::rotation((moving.end() - moving.start()).angle(endB - endA), endA));
}

bool PleatFeature::trueMouths(PieceContents& piece) const
{
    // jug() swaps its rows when the pleat is pressed to the moving side, so the mouths are turned
    // round to match. For B the jug is also seen from its other end.
    const auto fromFirstSide = [this](const Run& mouth) { return m_pressedToMovingSide ? mouth.reversed() : mouth; };
    return trueMouth(piece, fromFirstSide(mouthA()), [this](const Shape& shape) { return jug(shape); }) &&
           (!isOpenAtB() ||
            trueMouth(piece, fromFirstSide(mouthB()), [this](const Shape& shape) { return jug(shape).fromTheEnd(); }));
}

// The feature is still read after its removal, so the caller must hold it by a pointer other than
// the piece's.
bool PleatFeature::undevelop(PieceContents& piece) const
{
    piece.removeFeature(id);
    return editInEverySize(piece, [this](Shape& shape, std::size_t) {
        const std::vector<Chain> lines = sides(shape);
        for (const Chain& line : lines)
            shape.paths.push_back(Path::along(line, Path::Role::Internal, false));
        return true;
    });
}

void PleatFeature::decorate(const PieceContents& piece, const Shape& shape, Decorations& decorations) const
{
    const Jug a = jug(shape);
    const Jug b = a.fromTheEnd();
    const Chain edgeA = shape.chain(mouthA());
    JugDrawing drawing(id, m_info.marks, m_info.punchDistanceFromSide, decorations);
    drawing.reachCutLine(piece, shape);
    drawing.addLines(a);
    drawing.addArrow(a, a.length() * kArrowDepth);
    drawing.addNotches(a, edgeA, Info::NotchFirstA);
    drawing.addNotches(b, isOpenAtB() ? shape.chain(mouthB()) : Chain(), Info::NotchFirstB);
    drawing.addHoles(a.rowAt(m_info.punchDistanceA), Info::PunchFirstA);
    drawing.addHoles(b.rowAt(m_info.punchDistanceB), Info::PunchFirstB);
    // Without a punch distance at A the cut goes halfway: 6 on a pleat 12 long.
    drawing.addCut(a, edgeA, m_info.jugCut, m_info.punchDistanceA > 0.0 ? m_info.punchDistanceA : a.length() / 2.0);
}

} // namespace OrvelSystem
