// An IBA piece as lines of points, each with its movement in every size. Lengths are in hundredths of a centimetre.
#pragma once

#include "Lectra/IbaArcs.h"
#include "Lectra/IbaGrading.h"

namespace OrvelSystem::Converter {

enum class IbaNotch { None = 0, Plain = 1, Special = 2 };

struct iba_delta_array {
    IbaGradeKind kind = IbaGradeKind::EverySize;
    Deltas values; ///< one for each size of its dimension
};

struct iba_point {
    Point2D position;
    IbaRecordType type{};
    std::uint8_t code = 0;
    std::uint8_t attribute = 0;
    bool graded = false;    ///< a corner, with deltas from the file; the others are interpolated
    bool generated = false; ///< made by subdividing an arc
    IbaNotch notch = IbaNotch::None;
    Point2D notchDirection = {};              ///< a place that the notch points to
    std::vector<iba_delta_array> deltas = {}; ///< one for each dimension
};

struct iba_line {
    bool closed = false; ///< the first line, which is the outline; the others are cut-outs
    std::vector<iba_point> points;
};

/// How many of a piece are cut, by the two counts of a variant's article.
struct IbaQuantity {
    int first = 1;
    int second = 0;
};

struct iba_file_data {
    const iba_dimension& mainDimension() const { return dimensions.front(); }

    std::vector<iba_dimension> dimensions; ///< the main size series, then the extra gradings
    std::vector<iba_line> lines;
    QByteArray name; ///< the piece code
    QByteArray description;
    QString piece_name; ///< the name of the file
};

enum class LectraResult { Loaded = 0, NoMemory = 1, Unreadable = 2, VariantNotOpened = 3, RecordsDoNotMatch = 4 };

/// Appends the file's piece to `pieces`, or on failure nothing; then `why` receives what was wrong and where.
LectraResult IBADataLoadFile(const QString& path, const IbaTolerances& tolerances, std::vector<iba_file_data>& pieces,
                             IbaProblem* why = nullptr);

} // namespace OrvelSystem::Converter
