/*
 * Turns the decoded records of an IBA file into lines of points that carry their movement in each
 * size. The dimensions are built first, because LineBuilder expands the deltas of a corner with
 * them. It then walks the point records and the coordinate records by one shared index, adds the
 * points of arcs, and interpolates the points between corners once a line is complete.
 * IBADataLoadFile runs the whole path and turns exceptions into a result code and a problem text.
 */
#include "Lectra/IbaData.h"

#include "ByteCursor.h"
#include "ConverterPiece.h"
#include "Lectra/LectraBytes.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>

#include <new>

namespace OrvelSystem::Converter {
namespace {

constexpr int kSpecialNotchAttribute = 23;

QString tr(const char* text)
{
    return QCoreApplication::translate("Converter", text);
}

/// A point record lacks the position or the grade record that belongs to it.
class MismatchedRecords : public DamagedRecord
{
public:
    // The place is set here, so ibadata_construct_point, which fills in only an empty one, leaves
    // it as it is.
    MismatchedRecords(QString what, QString where) : DamagedRecord(std::move(what)) { setWhere(std::move(where)); }
};

bool isNotch(IbaRecordType type)
{
    return type == IbaRecordType::Notch || type == IbaRecordType::LoneNotch;
}

// Corners already hold one delta array for each dimension; the other points start with none and
// get theirs in the same order. Interpolated points do not become graded, so they never serve as
// anchors for others. The references to both anchors stay valid because only the inner vectors
// grow, not the list of points.
void gradeIntermediatePoints(std::vector<iba_point>& points)
{
    const auto isCorner = [&points](std::size_t i) { return points[i].graded; };
    forEachUngraded(points.size(), isCorner, [&points](std::size_t i, std::size_t before, std::size_t after) {
        const iba_point& first = points[before];
        const iba_point& second = points[after];
        for (std::size_t dimension = 0; dimension < first.deltas.size(); ++dimension) {
            points[i].deltas.push_back(
                {.values = ORVELGrade_Interpoliert(first.position, first.deltas[dimension].values, second.position,
                                                   second.deltas[dimension].values, points[i].position)});
        }
    });
}

/// Walks the records of a file and groups them into lines.
class LineBuilder
{
public:
    // Keeps references to the file and the dimensions, so both must outlive the builder. The index
    // and the position count are not reset, so one builder serves for one pass.
    LineBuilder(const iba_file& file, const std::vector<iba_dimension>& dimensions, const IbaTolerances& tolerances)
        : m_file(file), m_dimensions(dimensions), m_tolerances(tolerances)
    {}

    std::vector<iba_line> ibadata_construct_lines()
    {
        std::vector<iba_line> lines;
        // Each pass moves the index on. A line leaves its last record unconsumed only if that is a
        // boundary and the line opened with something else, so at least its first record has been
        // used.
        while (m_index < m_file.point_records.size()) {
            m_line = {.closed = lines.empty(), .points = {}};
            ibadata_construct_line();
            gradeIntermediatePoints(m_line.points);
            lines.push_back(std::move(m_line));
        }
        return lines;
    }

private:
    const tag_iba_point_record& record() const { return m_file.point_records[m_index]; }

    const tag_iba_coord_record& positionsOf(std::size_t index) const
    {
        // An empty coordinate record is refused as well, because callers take its first position
        // without a further check.
        if (index >= m_file.coord_records.size() || m_file.coord_records[index].empty())
            throw MismatchedRecords(tr("a record has no position"), tr("point record %1").arg(index + 1));
        return m_file.coord_records[index];
    }

    /// Leaves the index at the record that starts the next line.
    void ibadata_construct_line()
    {
        using enum IbaRecordType;
        const IbaRecordType opening = record().type;
        for (bool first = true;; first = false) {
            const IbaRecordType type = record().type;
            ibadata_construct_point();
            // A boundary that did not open this line ends it and opens the next one as well.
            if (type == Boundary && opening != Boundary)
                return;
            ++m_index;
            // A lone notch that comes first is a line by itself, while a boundary that comes first
            // only opens one. Boundary, Point, Boundary is therefore one line of three records,
            // and Point, Boundary, Point, Boundary is two lines that share the first boundary. The
            // test for the last record must come before the next use of record().
            if (type == LineEnd || type == (first ? LoneNotch : Boundary) || m_index == m_file.point_records.size())
                return;
            // The line stops short of the end record, which then forms the next line alone.
            if (record().type == LineEnd && opening != LineStart)
                return;
        }
    }

    void ibadata_construct_point()
    {
        try {
            construct_point();
        } catch (DamagedRecord& damage) {
            // Damage that does not yet name its place, such as too many positions, gets the
            // record's number, counted from 1. The plain rethrow keeps the exception's type, on
            // which the result code depends.
            if (damage.where().isEmpty())
                damage.setWhere(tr("point record %1").arg(m_index + 1));
            throw;
        }
    }

    void construct_point()
    {
        const tag_iba_coord_record& positions = positionsOf(m_index);
        iba_point corner{.position = positions[0],
                         .type = record().type,
                         .code = record().code,
                         .attribute = record().attribute,
                         .graded = true,
                         .deltas = ibadata_construct_corner_grading()};
        std::size_t next = 1;
        // The second position of a notch is its direction and not a point of the line. A notch
        // with a single position stays without a kind or direction.
        if (isNotch(corner.type) && positions.size() > 1) {
            corner.notch = corner.attribute == kSpecialNotchAttribute ? IbaNotch::Special : IbaNotch::Plain;
            corner.notchDirection = positions[next++];
        }
        countPosition();
        // The corner must be in the line before addArcs runs, since nextCorner may read the line's
        // first point.
        m_line.points.push_back(std::move(corner));

        if (record().grade_kind == IbaGradeKind::None) {
            addArcs(positions, next);
            return;
        }
        for (; next < positions.size(); ++next)
            ibadata_create_intermediate_point(positions[next], false);
    }

    std::vector<iba_delta_array> ibadata_construct_corner_grading() const
    {
        // The main grading comes first and the further ones follow in file order. The dimensions
        // are in that order too, so one index serves both.
        std::vector<const tag_iba_grade_record*> grades{&record()};
        for (const iba_extra_grading& grading : m_file.extra_grading) {
            if (m_index >= grading.grade_records.size())
                throw MismatchedRecords(tr("a record has no grade record in a further grading"),
                                        tr("point record %1").arg(m_index + 1));
            grades.push_back(&grading.grade_records[m_index]);
        }
        std::vector<iba_delta_array> arrays;
        for (std::size_t i = 0; i < grades.size(); ++i)
            arrays.push_back({grades[i]->grade_kind, ibadata_expand_deltas(*grades[i], m_dimensions[i])});
        return arrays;
    }

    void ibadata_create_intermediate_point(Point2D position, bool generated)
    {
        countPosition();
        m_line.points.push_back(
            {.position = position, .type = record().type, .code = record().code, .generated = generated});
    }

    /// The positions from `middle` on are in turn the middle and the end of an arc.
    void addArcs(const tag_iba_coord_record& positions, std::size_t middle)
    {
        // Positions 0 to 3 make two arcs: 0, 1, 2 and then 2, 3 and the next corner. A borrowed
        // end is not added here, because the record it belongs to adds it as its own corner. For a
        // notch the middle starts at 2, past the direction, but the arc still starts at position
        // 0.
        for (Point2D start = positions[0]; middle < positions.size(); middle += 2) {
            const bool ownEnd = middle + 1 < positions.size();
            const Point2D end = ownEnd ? positions[middle + 1] : nextCorner();
            const ArcPoints arc = ibadata_create_interpolation(start, positions[middle], end, m_tolerances);
            for (const Point2D point : arc.beforeMiddle)
                ibadata_create_intermediate_point(point, true);
            ibadata_create_intermediate_point(positions[middle], false);
            for (const Point2D point : arc.afterMiddle)
                ibadata_create_intermediate_point(point, true);
            if (ownEnd)
                ibadata_create_intermediate_point(end, false);
            start = end;
        }
    }

    /// Where the line goes on after this record: the outline's last record leads back to its start.
    Point2D nextCorner() const
    {
        const std::size_t next = m_index + 1;
        // A following record that is neither a point nor a notch no longer belongs to the outline,
        // so the outline closes on its own first point.
        if (m_line.closed && next < m_file.point_records.size()) {
            const IbaRecordType type = m_file.point_records[next].type;
            if (type != IbaRecordType::Point && !isNotch(type))
                return m_line.points.front().position;
        }
        // After the last coordinate record the remainder is 0, which leads to the first one. The
        // divisor is not zero, as the current record's position has already been found.
        return positionsOf(next % m_file.coord_records.size()).front();
    }

    /// Arcs are cut into many points, and each point gets an offset for every size of every dimension.
    void countPosition()
    {
        if (m_sizesPerPoint == 0) {
            for (const iba_dimension& dimension : m_dimensions)
                m_sizesPerPoint += dimension.sizes.size();
            // A point costs as much as a few offsets even where it has none.
            constexpr std::size_t kLeastWeight = 8;
            // This also makes the weight nonzero, so it is worked out only on the first call.
            // Sizes of 5 and 2 add up to 7 and count as 8; a sum of 12 stays 12.
            m_sizesPerPoint = std::max(m_sizesPerPoint, kLeastWeight);
        }
        // Counted before the point is stored, so the limit stops the growth of the line rather
        // than reporting it afterwards.
        if (++m_positions * m_sizesPerPoint > kMostGradedPositions)
            throw DamagedRecord(tr("the piece would hold more than %1 graded positions, far more than any pattern")
                                    .arg(kMostGradedPositions));
    }

    const iba_file& m_file;
    const std::vector<iba_dimension>& m_dimensions;
    IbaTolerances m_tolerances;
    std::size_t m_index = 0;
    iba_line m_line;
    std::size_t m_positions = 0;
    std::size_t m_sizesPerPoint = 0;
};

iba_file_data ibadata_analyze_file(const iba_file& file, const IbaTolerances& tolerances)
{
    iba_file_data data;
    data.name = file.name;
    data.description = file.description;
    data.dimensions.push_back(ibadata_construct_main_dimension(file));
    for (const iba_extra_grading& grading : file.extra_grading)
        data.dimensions.push_back(ibadata_construct_extra_dimension(grading));
    // The list of dimensions must be complete by now, because the builder reads it by reference.
    data.lines = LineBuilder(file, data.dimensions, tolerances).ibadata_construct_lines();
    return data;
}

} // namespace

LectraResult IBADataLoadFile(const QString& path, const IbaTolerances& tolerances, std::vector<iba_file_data>& pieces,
                             IbaProblem* why)
{
    const auto fail = [why](LectraResult result, IbaProblem problem) {
        if (why)
            *why = {problem.where, QStringLiteral("%1 (error %2)").arg(problem.what).arg(static_cast<int>(result))};
        return result;
    };
    try {
        const std::optional<iba_file> file = iba_file_load(path);
        if (!file) {
            const LectraResult result =
                iba_get_last_error() == IbaError::Memory ? LectraResult::NoMemory : LectraResult::Unreadable;
            // iba_file_load clears the problem when it starts and sets it when decoding fails, so
            // an empty text means that the file could not be read. A text from there already ends
            // with its own error number and is passed on without a second one.
            if (IbaProblem problem = iba_get_last_problem(); !problem.what.isEmpty()) {
                if (why)
                    *why = problem;
                return result;
            }
            return fail(result, {{}, fileProblem(path)});
        }
        // The analysis ends before the list grows, so damage found in it appends nothing.
        pieces.push_back(ibadata_analyze_file(*file, tolerances));
        // Only the last suffix is dropped: "a.b.iba" gives "a.b".
        pieces.back().piece_name = QFileInfo(path).completeBaseName();
        return LectraResult::Loaded;
    } catch (const MismatchedRecords& damage) {
        // This type is also a DamagedRecord, so its handler has to stand before the general one.
        return fail(LectraResult::RecordsDoNotMatch, {damage.where(), damage.reason()});
    } catch (const DamagedRecord& damage) {
        return fail(LectraResult::Unreadable, {damage.where(), damage.reason()});
    } catch (const std::bad_alloc&) {
        return fail(LectraResult::NoMemory, {{}, tr("there was not enough memory for the piece")});
    }
}

} // namespace OrvelSystem::Converter
