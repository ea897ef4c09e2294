#include "garmentry/frames/FrameImport.h"

#include "garmentry/frames/Frames.h"
#include "garmentry/model/Document.h"
#include "mainstay/Output.h"

#include <QDataStream>
#include <QTextStream>

#include <algorithm>
#include <optional>
#include <utility>

namespace OrvelSystem {
namespace {

using Type = FrameElement::Type;

/// The fields of a line. A colon parts them, since no name can hold one.
enum Field { Kind, Name, FirstEnd, SecondEnd, Detail, FieldCount };

const FrameElement* elementNamed(const FrameSet& set, const QString& name)
{
    const auto found = std::ranges::find_if(
        set.elements, [&](const FrameElement& element) { return Frames::identicalNames(element.name, name); });
    return found == set.elements.end() ? nullptr : &*found;
}

std::optional<Point2D> readPoint(const QString& text)
{
    const QStringList numbers = text.split(' ');
    bool hasX = false;
    bool hasY = false;
    const Point2D point(numbers.value(0).toDouble(&hasX), numbers.value(1).toDouble(&hasY));
    return numbers.size() == 2 && hasX && hasY && point.isFinite() ? std::optional(point) : std::nullopt;
}

/// Settles the element's type, and what the last field says about an element of that type.
bool readKind(const QString& kind, const QString& detail, const FrameSet& set, FrameElement& element)
{
    if (kind == "center") {
        static const QStringList characteristics{"", "folded", "opened", "half"};
        element.type = Type::CenterSegment;
        element.characteristic = static_cast<int>(characteristics.indexOf(detail.toLower()));
        return element.characteristic >= FrameElement::NoCharacteristic;
    }
    if (kind == "frame") {
        const FrameElement* center = elementNamed(set, detail);
        element.type = Type::Frame;
        element.centerName = center ? center->name : QString();
        return center && center->type == Type::CenterSegment;
    }
    element.type = Type::Segment;
    return kind == "segment" && detail.isEmpty();
}

bool addElement(const QString& line, FrameSet& set)
{
    QStringList fields = line.split(':');
    if (fields.size() > FieldCount)
        return false;
    fields.resize(FieldCount);
    for (QString& field : fields)
        field = field.simplified();

    const std::optional<Point2D> first = readPoint(fields[FirstEnd]);
    const std::optional<Point2D> second = readPoint(fields[SecondEnd]);
    if (!first || !second || first->equals(*second) || fields[Name].isEmpty() || elementNamed(set, fields[Name]))
        return false;
    FrameElement element{.name = fields[Name], .ends = {{{*first}, {*second}}}};
    if (!readKind(fields[Kind].toLower(), fields[Detail], set, element))
        return false;
    set.elements.push_back(std::move(element));
    return true;
}

} // namespace

QStringList FrameImport::listFrameSetName(const Document* document) const
{
    QStringList names;
    for (const FrameSet& set : document->frameSets())
        names.append(set.name);
    return names;
}

void FrameImport::setFrameSet(const Document& document, int index)
{
    m_setName = listFrameSetName(&document).value(index);
}

bool FrameImport::buildDocument(QDataStream& stream, Document& document) const
{
    FrameSets sets = document.frameSets();
    FrameSet& set = setNamed(sets, m_setName.isEmpty() ? tr("Set %1").arg(1) : m_setName);
    const std::size_t before = set.elements.size();

    QTextStream text(stream.device());
    for (int number = 1; !text.atEnd(); ++number) {
        const QString line = text.readLine().trimmed();
        if (!line.isEmpty() && !line.startsWith('#') && !addElement(line, set)) {
            GetInlineHelp(InfoLevel::Error) << tr("Line %1 is no new center, frame or segment.").arg(number);
            return false;
        }
    }
    if (set.elements.size() == before)
        return false;
    document.setFrameSets(std::move(sets));
    return true;
}

} // namespace OrvelSystem
