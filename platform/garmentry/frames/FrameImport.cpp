#include "garmentry/frames/FrameImport.h"

#include "garmentry/frames/Frames.h"
#include "garmentry/model/Document.h"
#include "mainstay/OrvelApplication.h"
#include "mainstay/Output.h"

#include <QDataStream>
#include <QHash>
#include <QIODevice>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextCodec>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <variant>

namespace OrvelSystem {
namespace {

using Type = FrameElement::Type;

/// The fields of a line. A colon parts them, since no name can hold one.
enum Field { Kind, Name, FirstEnd, SecondEnd, Detail, FieldCount };

/// A name as the set compares it: letter case and the blanks around it do not count.
QString nameKey(const QString& name)
{
    return name.trimmed().toCaseFolded();
}

/// The elements of the set by name, so that a file of many lines is read in time in proportion to its length.
using NameIndex = QHash<QString, qsizetype>;

/// Quotes a field of the file, cut short where it is long.
QString quoted(const QString& text)
{
    constexpr qsizetype kLongest = 40;
    return '"' + (text.size() > kLongest ? text.left(kLongest - 3) + "..." : text) + '"';
}

/// The point, or why the field is none.
std::variant<Point2D, QString> readPoint(const QString& text)
{
    // No pattern reaches farther, in centimetres.
    constexpr double kFarthest = 1e6;
    const QStringList numbers = text.split(' ');
    bool hasX = false;
    bool hasY = false;
    const Point2D point(numbers.value(0).toDouble(&hasX), numbers.value(1).toDouble(&hasY));
    if (numbers.size() != 2 || !hasX || !hasY || !point.isFinite())
        return FrameImport::tr("%1 is no place: two numbers with a decimal point").arg(quoted(text));
    if (std::abs(point.x) > kFarthest || std::abs(point.y) > kFarthest)
        return FrameImport::tr("%1 lies farther than any pattern, beyond 1000000 cm").arg(quoted(text));
    return point;
}

/// Settles the element's type from what the last field says about an element of that type; or says what is wrong.
QString readKind(const QString& kind, const QString& detail, const FrameSet& set, const NameIndex& names,
                 FrameElement& element)
{
    if (kind == "center") {
        static const QStringList characteristics{"", "folded", "opened", "half"};
        element.type = Type::CenterSegment;
        element.characteristic = static_cast<int>(characteristics.indexOf(detail.toLower()));
        return element.characteristic >= FrameElement::NoCharacteristic
                   ? QString()
                   : FrameImport::tr("a center is folded, opened or half, not %1").arg(quoted(detail));
    }
    if (kind == "frame") {
        const qsizetype center = names.value(nameKey(detail), -1);
        element.type = Type::Frame;
        if (center < 0 || set.elements[center].type != Type::CenterSegment)
            return FrameImport::tr("no center segment before it is named %1").arg(quoted(detail));
        element.centerName = set.elements[center].name;
        return {};
    }
    element.type = Type::Segment;
    if (kind != "segment")
        return FrameImport::tr("%1 is no kind of element").arg(quoted(kind));
    return detail.isEmpty() ? QString() : FrameImport::tr("a segment takes no fifth field");
}

/// Adds the element that the line describes; or says what is wrong with it.
QString addElement(const QString& line, FrameSet& set, NameIndex& names)
{
    QStringList fields = line.split(':');
    if (fields.size() > FieldCount)
        return FrameImport::tr("it has more than %1 fields").arg(int(FieldCount));
    fields.resize(FieldCount);
    for (QString& field : fields)
        field = field.simplified();

    const auto first = readPoint(fields[FirstEnd]);
    const auto second = readPoint(fields[SecondEnd]);
    for (const auto* end : {&first, &second})
        if (const QString* problem = std::get_if<QString>(end))
            return *problem;
    if (std::get<Point2D>(first).equals(std::get<Point2D>(second)))
        return FrameImport::tr("its two ends are one place");
    if (fields[Name].isEmpty())
        return FrameImport::tr("it has no name");
    if (names.contains(nameKey(fields[Name])))
        return FrameImport::tr("the set has an element named %1 already").arg(quoted(fields[Name]));
    FrameElement element{.name = fields[Name], .ends = {{{std::get<Point2D>(first)}, {std::get<Point2D>(second)}}}};
    if (const QString problem = readKind(fields[Kind].toLower(), fields[Detail], set, names, element);
        !problem.isEmpty())
        return problem;
    names.insert(nameKey(element.name), std::ssize(set.elements));
    set.elements.push_back(std::move(element));
    return {};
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

    NameIndex names;
    for (qsizetype i = 0; i < std::ssize(set.elements); ++i)
        names.insert(nameKey(set.elements[i].name), i);
    // Lines may end as on any system, a carriage return alone among them.
    static const QRegularExpression kLineEnd("\r\n|\r|\n");
    const QByteArray bytes = stream.device()->readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (utf8.hasError()) {
        // A file written by an older program in the encoding of its system: its names are read in that encoding
        // rather than with marks in place of their letters, and the user is told.
        const qsizetype valid = QString::fromUtf8(bytes).indexOf(QChar::ReplacementCharacter);
        const qsizetype line = valid < 0 ? 1 : QString::fromUtf8(bytes).left(valid).count('\n') + 1;
        text = OrvelApplication::instance()->codecForCompat()->toUnicode(bytes);
        GetInlineHelp(InfoLevel::Notice)
            << tr("Line %1 is no UTF-8 text, so the file was read as Windows-1252 text.").arg(line);
    }
    const QStringList lines = text.split(kLineEnd);
    for (qsizetype number = 1; number <= lines.size(); ++number) {
        const QString line = lines[number - 1].trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        if (const QString problem = addElement(line, set, names); !problem.isEmpty()) {
            GetInlineHelp(InfoLevel::Error)
                << tr("Line %1 is no new center, frame or segment: %2.").arg(number).arg(problem);
            return false;
        }
    }
    if (set.elements.size() == before) {
        GetInlineHelp(InfoLevel::Error) << tr("The file holds no center, frame or segment.");
        return false;
    }
    document.setFrameSets(std::move(sets));
    return true;
}

} // namespace OrvelSystem
