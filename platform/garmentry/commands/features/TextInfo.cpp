/*
 * Condenses one or more inspected texts into a single record for the dialog and writes the user's
 * answer back to each of them. Where the texts differ, describe puts a marker in the record, and
 * change describes them again to tell a chosen value from an untouched one. Size, angle and
 * alignment go through applyLettering, which has to run before a text is laid along a line,
 * because laying it sets the angle anew.
 */
#include "garmentry/commands/features/TextInfo.h"

#include "garmentry/commands/features/SharedValues.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>

namespace OrvelSystem {
namespace {

constexpr double kCentimetersPerPoint = 2.54 / 72.0;
/// A free text this near to a line can be laid along it, in centimetres.
constexpr double kOnLine = 0.5;

int letterSizeOf(const PieceText& text)
{
    // Whole points lose precision: 0.635 cm gives exactly 18, but 0.4 cm is 11.34 points and gives
    // 11.
    return roundToNearest(text.height / kCentimetersPerPoint);
}

bool liesAlongLine(const PieceText& text, const Shape& shape)
{
    return text.along && shape.contains(*text.along);
}

/// The direction in which a line passes the text.
Point2D directionAt(const PieceText& text, const Chain& line)
{
    // On a curve this is the tangent at the place nearest to the text, so moving the text along
    // the line changes the result.
    return line.tangentAt(line.nearest(text.position));
}

/// The id of nothing when no line is near.
Id edgeUnder(const PieceText& text, const Shape& shape)
{
    Id nearest;
    double least = kOnLine;
    for (const Path& path : shape.paths) {
        for (std::size_t i = 0; i < path.edgeCount(); ++i) {
            // The limit shrinks to the best distance so far, so the nearest edge wins; of two
            // equally near, the later one does.
            if (const double distance = Chain{{path.edge(i)}}.distanceFrom(text.position); distance <= least) {
                least = distance;
                nearest = path.vertices[i].edge;
            }
        }
    }
    return nearest;
}

/// Texts of different words cannot be given one wording, but they are shown, each once and in order, so that the
/// user sees which texts a change of their lettering reaches.
QString eachWording(const std::vector<PieceText>& texts)
{
    QStringList wordings;
    for (const PieceText& text : texts)
        if (!wordings.contains(text.text))
            wordings << text.text;
    return wordings.join('\n');
}

class TextInspector : public Inspector<TextInfo>
{
    Q_DECLARE_TR_FUNCTIONS(OrvelSystem::TextInfo)

public:
    QString name() const override { return tr("Text"); }

    std::vector<Id> objectsAt(const PieceContents& piece, Id element) const override
    {
        // A text that is not placed is passed over, so picking it yields no object to inspect.
        const auto text = std::ranges::find(piece.base.texts, element, &PieceText::id);
        return text != piece.base.texts.end() && text->isPlaced() ? std::vector{element} : std::vector<Id>();
    }

    TextInfo describe(const Objects& objects) const override
    {
        TextInfo record;
        record.texts = objects;
        std::vector<PieceText> texts;
        for (const Object& object : objects) {
            texts.push_back(textOf(object));
            if (!record.pieces.contains(object.piece))
                record.pieces << object.piece;
        }
        const auto wording = sharedValue(texts, &PieceText::text);
        // Only a wording that all the texts share can be edited; otherwise the field holds a list
        // of wordings, which must not be written back as a text.
        record.textEditable = wording.has_value();
        record.text = wording ? *wording : eachWording(texts);
        record.letterSize = sharedValue(texts, letterSizeOf).value_or(0);
        record.alignment = sharedValue(texts, &PieceText::alignment).value_or(TextInfo::kNoHorizontalAlignment);
        const auto angle = sharedValue(texts, &PieceText::angle);
        // Full turns are dropped and the sign is kept: 450 is shown as 90, and -90 stays -90.
        record.angle = angle ? std::fmod(*angle, 360.0) : TextInfo::kNoAngle;
        record.reverse = sharedValue(texts, &PieceText::isReversed).value_or(false);

        record.segmentAlign = sharedState(
            objects, [](const Object& object) { return liesAlongLine(textOf(object), object.piece->base()); });
        const auto isOnLine = [](const Object& object) {
            return bool(edgeUnder(textOf(object), object.piece->base()));
        };
        // True if every text lies along a line already, or if none does and each has a line near
        // enough to be laid on. A mixed selection gives false.
        record.onSegment = record.segmentAlign == Qt::Checked ||
                           (record.segmentAlign == Qt::Unchecked && std::ranges::all_of(objects, isOnLine));
        return record;
    }

    bool change(DocumentEdit& edit, const Object& object, const TextInfo& answer) const override
    {
        // The dialog rounds, and has no undetermined direction: only what differs from what it showed has been chosen.
        const TextInfo shown = describe(answer.texts);
        TextInfo chosen = answer;
        // A text of 12.4 points is shown as 12. If the answer is still 12, the size becomes 0,
        // which applyLettering skips, and the height stays at 12.4.
        if (answer.letterSize == shown.letterSize)
            chosen.letterSize = 0;
        // When the texts had different angles, an answer that looks the same as the marker still
        // counts as chosen.
        if (OrvelLocale().formatAngle(answer.angle) == OrvelLocale().formatAngle(shown.angle) &&
            shown.angle != TextInfo::kNoAngle)
            chosen.angle = TextInfo::kNoAngle;

        Shape& shape = edit.contents(object.piece).base;
        PieceText& text = *std::ranges::find(shape.texts, object.id, &PieceText::id);
        if (answer.textEditable && answer.text != shown.text) {
            // A blank wording is refused before anything in this text has been altered.
            if (answer.text.trimmed().isEmpty())
                return false;
            text.text = answer.text;
        }
        applyLettering(text, chosen);

        if (!liesAlongLine(text, shape)) {
            if (answer.segmentAlign == Qt::Checked)
                layAlong(text, shape, edgeUnder(text, shape), answer.reverse);
        } else if (answer.segmentAlign == Qt::Unchecked) {
            // The angle is left alone, so a text taken off its line keeps its slant.
            text.along.reset();
            text.isReversed = false;
        } else if (answer.reverse != shown.reverse && answer.reverse != text.isReversed) {
            // With a mixed selection the record shows false, so ticking reverse turns just the
            // texts that are not reversed yet, and leaving it alone turns none. The run is turned
            // first, because the new angle is read from it.
            text.along = text.along->reversed();
            text.isReversed = answer.reverse;
            text.angle = directionAt(text, shape.chain(*text.along)).angle();
        }
        return true;
    }

private:
    static const PieceText& textOf(const Object& object)
    {
        // The object must name a text that its piece still has, since the result of the search is
        // used directly.
        return *std::ranges::find(object.piece->base().texts, object.id, &PieceText::id);
    }
};

// Nothing here refers to this object again; it exists for what its construction does.
const ObjectInfo::Registration<TextInspector> registration;

} // namespace

void applyLettering(PieceText& text, const TextInfo& info)
{
    if (info.letterSize > 0)
        text.height = info.letterSize * kCentimetersPerPoint;
    if (info.angle != TextInfo::kNoAngle)
        text.angle = info.angle;
    // Each direction is replaced separately, and the markers for an undetermined one are in
    // neither set. A text at left and top that is given AlignJustify with AlignBottom ends up at
    // left and bottom.
    for (const Qt::Alignment choices :
         {Qt::AlignLeft | Qt::AlignHCenter | Qt::AlignRight, Qt::AlignTop | Qt::AlignVCenter | Qt::AlignBottom}) {
        if (info.alignment & choices)
            text.alignment = (text.alignment & ~choices) | (info.alignment & choices);
    }
}

void layAlong(PieceText& text, const Shape& shape, Id edge, bool reverse)
{
    const Path& path = *shape.pathOf(edge);
    // The edge has to belong to a path of this shape. The text takes the whole segment around it,
    // not the edge alone.
    const Run segment = path.runAround(*path.indexOfEdge(edge));
    const Point2D direction = directionAt(text, shape.chain(segment));
    // On an upright line a text reads upwards, as on a technical drawing.
    const bool isReadable = std::abs(direction.x) > kSamePlace ? direction.x > 0.0 : direction.y > 0.0;
    // The run is kept if exactly one of the two flags is set. For a direction of (-0.6, 0.8),
    // which is not readable, an unreversed text takes the reversed run and the angle of (0.6,
    // -0.8); a reversed one keeps the run and its direction.
    text.along = isReadable != reverse ? segment : segment.reversed();
    text.isReversed = reverse;
    text.angle = (isReadable != reverse ? direction : -direction).angle();
}

} // namespace OrvelSystem
