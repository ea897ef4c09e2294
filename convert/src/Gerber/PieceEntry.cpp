#include "Gerber/PieceEntry.h"

#include "Building/Polyline.h"
#include "ConverterPiece.h"
#include "Gerber/DotLines.h"

#include <QCoreApplication>

#include <algorithm>

namespace OrvelSystem::Converter {
namespace {

namespace Body {
constexpr std::size_t kCategory = 0;
constexpr std::size_t kDescription = 20;
constexpr std::size_t kSizeCount = 42;
constexpr std::size_t kBaseSize = 54;
constexpr std::size_t kNamedSizes = 56;
constexpr std::size_t kRuleCount = 80;
constexpr std::size_t kOutlineDotCount = 84;
constexpr std::size_t kLineCount = 88;
constexpr std::size_t kSizeTable = 98;
} // namespace Body

namespace Size {
constexpr std::size_t kNameWidth = 6;
constexpr std::size_t kBreakFlag = 8;
constexpr std::size_t kWidth = 10;
} // namespace Size

constexpr std::size_t kPair = 8;
constexpr std::size_t kRuleHead = 26;

constexpr int kNotchBits = 0x07;
constexpr int kExtraPairBit = 0x08;
constexpr int kLabelBit = 0x01;
constexpr std::size_t kAfterLabel = 6;

std::size_t readCount(ByteCursor cursor)
{
    const int count = cursor.read<std::int16_t>();
    if (count < 0)
        throw DamagedRecord(QCoreApplication::translate("Converter", "a count below 0"), cursor.position());
    return count;
}

Point2D readPair(ByteCursor& cursor)
{
    const double x = cursor.read<std::int32_t>();
    const double y = cursor.read<std::int32_t>();
    return {x, y};
}

int readWordIfThere(ByteCursor& cursor)
{
    return cursor.holds(sizeof(std::uint16_t)) ? cursor.read<std::uint16_t>() : 0;
}

QString ggtpiece_read_size(bool named, ByteCursor entry)
{
    return named ? QString::fromLatin1(withoutTrailingBlanks(entry.readText(Size::kNameWidth)))
                 : QString::number(entry.read<std::int16_t>());
}

/// Reads the size table. A new interval of the rules starts at the first size and at each break size.
void parseGrading(ByteCursor& cursor, ggtpiece_piece& piece)
{
    const std::size_t count = readCount(cursor.at(Body::kSizeCount));
    if (count > kMostSizes)
        throw DamagedRecord(QCoreApplication::translate("Converter", "the piece claims %1 sizes, more than %2")
                                .arg(count)
                                .arg(kMostSizes),
                            Body::kSizeCount);
    cursor.require(count, Size::kWidth);
    piece.base_size = cursor.at(Body::kBaseSize).read<std::int16_t>();
    const bool named = cursor.at(Body::kNamedSizes).read<std::uint8_t>() != 0;

    std::size_t interval = 0;
    for (std::size_t size = 0; size < count; ++size, cursor.skip(Size::kWidth)) {
        piece.sizes.append(ggtpiece_read_size(named, cursor));
        if (size > 0 && ByteCursor(cursor).skip(Size::kBreakFlag).read<std::uint8_t>() != 0)
            ++interval;
        if (size + 1 < count)
            piece.intervals.push_back(interval);
    }
}

void parseRules(ByteCursor& cursor, ggtpiece_piece& piece)
{
    const std::size_t count = piece.sizes.isEmpty() ? 0 : readCount(cursor.at(Body::kRuleCount));
    const std::size_t pairs = piece.intervals.empty() ? 0 : piece.intervals.back() + 1;
    cursor.require(count, kRuleHead + pairs * kPair);
    for (std::size_t i = 0; i < count; ++i) {
        const int id = ByteCursor(cursor).read<std::uint16_t>();
        cursor.skip(kRuleHead);
        ggtpiece_rule rule(pairs);
        std::ranges::generate(rule, [&cursor] { return readPair(cursor); });
        piece.rules.try_emplace(id, std::move(rule));
    }
    // Some files close their rules with an empty pair.
    if (count > 0 && cursor.holds(kPair) && ByteCursor(cursor).read<std::uint64_t>() == 0)
        cursor.skip(kPair);
}

tag_ggtpiece_dot ggtpiece_get_dot(ByteCursor& cursor)
{
    tag_ggtpiece_dot dot;
    dot.id = cursor.read<std::uint16_t>();
    dot.position = readPair(cursor);
    dot.ungraded = cursor.read<std::uint8_t>();
    const int flags = cursor.read<std::uint8_t>();
    const std::size_t attributeLength = cursor.read<std::uint16_t>();
    if (flags & kExtraPairBit)
        cursor.readBytes(kPair);
    if (!dot.ungraded) {
        dot.rule = readWordIfThere(cursor);
        dot.axis = readWordIfThere(cursor);
        readWordIfThere(cursor);
    }
    const bool tabbed = cursor.holds(attributeLength) && cursor.readBytes(attributeLength).contains('\t');
    dot.type = flags & kNotchBits ? PointType::Notch : PointType::Plain;
    dot.corner = tabbed || dot.type == PointType::Notch || !dot.ungraded;
    return dot;
}

int standingOf(const tag_ggtpiece_dot& dot)
{
    return dot.type == PointType::Notch ? 2 : dot.corner ? 1 : 0;
}

/// Of a dot drawn twice the one that says more stays: a notch before a corner, a corner before a dot that may lie on a
/// curve. Where both say as much, the dot lies between them, so that it does not matter which the file drew first.
void joinDrawnTwice(tag_ggtpiece_dot& kept, const tag_ggtpiece_dot& other)
{
    if (standingOf(other) > standingOf(kept))
        kept = other;
    else if (standingOf(other) == standingOf(kept))
        kept.position = (kept.position + other.position) * 0.5;
}

bool isDrawnTwice(const tag_ggtpiece_dot& a, const tag_ggtpiece_dot& b)
{
    return ggtpiece_get_cm(a.position.distance(b.position)) < kDrawnTwice;
}

/// A line's dots, each drawn once. A closed line, whether it closes by itself as the outline does or ends on its
/// first dot, has its last dot beside its first.
std::vector<tag_ggtpiece_dot> readDots(ByteCursor& cursor, std::size_t count, bool closesByItself = false)
{
    std::vector<tag_ggtpiece_dot> drawn;
    for (std::size_t i = 0; i < count; ++i)
        drawn.push_back(ggtpiece_get_dot(cursor));
    // Where a line ends on its first dot, that dot is drawn again to close it, not beside itself.
    const bool endsOnStart = drawn.size() > Building::kSmallestLoop && drawn.front().position == drawn.back().position;
    if (endsOnStart) {
        joinDrawnTwice(drawn.front(), drawn.back());
        drawn.pop_back();
    }
    std::vector<tag_ggtpiece_dot> dots;
    for (const tag_ggtpiece_dot& dot : drawn) {
        if (dots.empty() || !isDrawnTwice(dots.back(), dot))
            dots.push_back(dot);
        else
            joinDrawnTwice(dots.back(), dot);
    }
    if ((closesByItself || endsOnStart) && dots.size() > Building::kSmallestLoop &&
        isDrawnTwice(dots.back(), dots.front())) {
        joinDrawnTwice(dots.front(), dots.back());
        dots.pop_back();
    }
    if (endsOnStart)
        dots.push_back(dots.front());
    return dots;
}

tag_ggtpiece_line readInternalLine(ByteCursor& cursor)
{
    tag_ggtpiece_line line;
    line.number = cursor.read<std::uint16_t>();
    line.type = cursor.read<std::uint16_t>();
    const std::size_t dotCount = cursor.read<std::uint16_t>();
    if (dotCount == 0)
        throw DamagedRecord(QCoreApplication::translate("Converter", "an inner line has no dot"), cursor.position());
    const auto flags = cursor.read<std::uint32_t>();
    line.dots = readDots(cursor, dotCount);
    if (flags & kLabelBit) {
        cursor.readBytes(kGerberTextWidth);
        cursor.skip(kAfterLabel);
    }
    return line;
}

/// Files whose curves need a spline say so on their grain line.
bool asksForSpline(const tag_ggtpiece_line& line)
{
    return line.kind() == GerberLineKind::Grain && line.type != static_cast<int>(GerberLineKind::Grain) &&
           line.dots.front().id == kGerberUnnumbered;
}

} // namespace

ggtpiece_piece parsePiece(const ByteCursor& body)
{
    ggtpiece_piece piece;
    piece.category = decodeText(body.at(Body::kCategory).readText(kGerberTextWidth));
    piece.description = decodeText(body.at(Body::kDescription).readText(kGerberTextWidth));

    ByteCursor cursor = body.at(Body::kSizeTable);
    parseGrading(cursor, piece);
    parseRules(cursor, piece);
    piece.lines.emplace_back().dots = readDots(cursor, body.at(Body::kOutlineDotCount).read<std::uint16_t>(), true);
    for (int left = body.at(Body::kLineCount).read<std::uint16_t>(); left > 0; --left)
        piece.lines.push_back(readInternalLine(cursor));

    if (piece.gradedPositions() > kMostGradedPositions)
        throw DamagedRecord(QCoreApplication::translate("Converter", "the piece would hold more than %1 graded "
                                                                     "positions, far more than any pattern")
                                .arg(kMostGradedPositions));

    mergeContinuingLines(piece.lines);
    piece.use_bspline = std::ranges::any_of(piece.lines, asksForSpline);
    for (tag_ggtpiece_line& line : piece.lines) {
        // Drill holes in a row are not points of a curve.
        if (line.kind() != GerberLineKind::Holes)
            findCurvePoints(line.dots, &line == &piece.lines.front());
    }
    return piece;
}

} // namespace OrvelSystem::Converter
