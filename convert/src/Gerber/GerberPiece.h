// A piece as a Gerber archive holds it: lines of dots, sizes and grade rules. Lengths are in file units.
#pragma once

#include "Building/ImportUnit.h"
#include "Source/Point.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

namespace OrvelSystem::Converter {

/// A file unit is a ten-thousandth of an inch.
template <typename Length>
constexpr Length ggtpiece_get_cm(Length units)
{
    return units / (10000.0 / Building::kCentimetersPerInch);
}

/// The id of a dot, or the number of a line, that has none.
inline constexpr int kGerberUnnumbered = 0xFFFF;

struct tag_ggtpiece_dot {
    int id = 0;
    Point2D position;
    std::uint8_t ungraded = 0; ///< 0: the dot has a rule; otherwise it moves with its graded neighbours
    Geometry::PointType type = Geometry::PointType::Plain;
    bool corner = false; ///< no curve passes through it
    int rule = 0;
    int axis = 0; ///< number of the line along which the rule's x runs; 0 is none
};

/// The low byte of a line's type. Any other letter is an internal line.
enum class GerberLineKind : std::uint8_t { Outline = 0, Holes = 'D', Grain = 'G', Mirror = 'M', Sew = 'S' };

struct tag_ggtpiece_line {
    GerberLineKind kind() const { return static_cast<GerberLineKind>(type); }

    int number = kGerberUnnumbered;
    int type = 0;
    std::vector<tag_ggtpiece_dot> dots;
};

/// The movement from one size to the next, for each interval between two break sizes.
using ggtpiece_rule = std::vector<Point2D>;

struct ggtpiece_piece {
    QString name;
    QString category;
    QString description;
    QStringList sizes;                    ///< none in an ungraded piece
    int base_size = 0;                    ///< a position in `sizes`, if the file is sound
    std::vector<std::size_t> intervals;   ///< for each step from size m to m + 1, its place in a rule
    std::map<int, ggtpiece_rule> rules;   ///< by id
    std::vector<tag_ggtpiece_line> lines; ///< the outline first
    bool use_bspline = false;             ///< the curves are drawn with few dots and need sampling

    bool hasBaseSize() const { return base_size >= 0 && base_size < sizes.size(); }

    /// Each dot gets an offset in every size when it is converted, and costs as much as a few offsets even where it
    /// has none.
    std::size_t gradedPositions() const
    {
        constexpr qsizetype kLeastWeight = 8;
        std::size_t dots = 0;
        for (const tag_ggtpiece_line& line : lines)
            dots += line.dots.size();
        return dots * std::max(sizes.size(), kLeastWeight);
    }
};

} // namespace OrvelSystem::Converter
