// An IBA file, which holds one piece, split into its records. Lengths are in hundredths of a centimetre.
//
// The k-th point record, the k-th coordinate record and the k-th grade record of each extra grading belong together.
#pragma once

#include "GradeInterpolation.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace OrvelSystem::Converter {

/// Size numbers as a first one and three runs, each with a step and a limit.
struct iba_size_series {
    int baseSize() const { return size_limit[0]; }
    int breakSize() const { return size_limit[1]; }

    int first_size = 0;
    std::array<int, 3> size_limit{};
    std::array<int, 3> size_step{};
};

/// Where the header holds the series of the piece's own sizes.
inline constexpr std::size_t kHeaderSeriesOffset = 58;

/// Any other value is an ordinary point.
enum class IbaRecordType : std::uint8_t {
    Point = 1,
    LineEnd = 3,
    Notch = 6,
    LineStart = 7,
    Boundary = 8,
    LoneNotch = 9,
};

/// What the deltas of a record stand for. Any other value is an error.
enum class IbaGradeKind : std::uint8_t {
    None = 1,     ///< no deltas; the record's further positions describe arcs
    Extremes = 2, ///< the smallest and the largest size
    ExtremesToo = 3,
    WithBreak = 4,      ///< the smallest, the break size and the largest
    EverySize = 5,      ///< every size but the base
    EachAfterBreak = 6, ///< the smallest, the break size and every size after that
    EachAfterBreakToo = 7,
};

struct tag_iba_grade_record {
    IbaRecordType type{};
    IbaGradeKind grade_kind{};
    Deltas deltas;
};

/// A corner with its grading in the main dimension.
struct tag_iba_point_record : tag_iba_grade_record {
    std::uint8_t attribute = 0;
    std::uint8_t code = 0;
};

/// The corner's position, then those that lead on to the next corner.
using tag_iba_coord_record = std::vector<Point2D>;

/// A further dimension in which the piece is graded, such as a length or a cup.
struct iba_extra_grading {
    std::vector<QByteArray> size_names;
    iba_size_series series;
    std::vector<tag_iba_grade_record> grade_records;
};

struct iba_file {
    QByteArray name;
    QByteArray description;
    iba_size_series series;
    std::vector<tag_iba_point_record> point_records;
    std::vector<iba_extra_grading> extra_grading;
    std::vector<QByteArray> alphanumeric_table; ///< names of the main sizes
    std::vector<tag_iba_coord_record> coord_records;
};

enum class IbaError {
    None = 0,
    Memory = 1001,
    PointRecord = 1002,
    TooManyGradings = 1003,
    CoordRecord = 1004,
    ExtraGrading = 1005,
    SizeTable = 1006,
};

/// Nothing when the file cannot be read, which leaves the last error alone, or when a record is damaged.
std::optional<iba_file> iba_file_load(const QString& path);

IbaError iba_get_last_error();

/// What was wrong with a file that did not load, and where, for the user.
struct IbaProblem {
    QString where;
    QString what;
};

/// Of the last load that failed for a damaged record; empty otherwise.
IbaProblem iba_get_last_problem();

} // namespace OrvelSystem::Converter
