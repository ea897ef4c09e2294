#include "Lectra/LectraProcessor.h"

#include "Building/ImportStatus.h"
#include "Building/SizeRange.h"
#include "ByteCursor.h"
#include "Lectra/LectraBytes.h"
#include "Lectra/VetData.h"
#include "PieceBuilding.h"
#include "Source/Errors.h"
#include "garmentry/model/Document.h"
#include "mainstay/Output.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace OrvelSystem {
namespace {

using namespace Converter;

constexpr double kUnitsPerCentimeter = 100.0;
constexpr double kNotchPi = 3.14159265;

std::vector<int> sizeNumbers(const iba_dimension& series)
{
    std::vector<int> numbers;
    for (const iba_size_entry& size : series.sizes)
        numbers.push_back(size.number);
    return numbers;
}

/// The sizes of the variant: the series that most of its pieces give, and of several, the one with most sizes, the
/// first of those. The pieces of a variant are graded in one size range, so a piece whose series the others do not
/// share has had a number of it damaged, and would make up sizes for every piece.
const iba_dimension& agreedSeries(const std::vector<iba_file_data>& pieces)
{
    const auto sharing = [&pieces](const iba_file_data& piece) {
        return std::ranges::count_if(pieces, [&piece](const iba_file_data& other) {
            return sizeNumbers(other.mainDimension()) == sizeNumbers(piece.mainDimension()) &&
                   other.mainDimension().base_index == piece.mainDimension().base_index;
        });
    };
    const auto rank = [&](const iba_file_data& piece) {
        return std::pair{sharing(piece), piece.mainDimension().sizes.size()};
    };
    return std::ranges::max_element(pieces, {}, rank)->mainDimension();
}

/// Whether the piece has the variant's base size, and every size of it is one of the variant's: a piece may be graded
/// in fewer sizes than the others, but in none that they lack.
bool keepsToSeries(const iba_file_data& piece, const iba_dimension& series)
{
    const std::vector<int> sizes = sizeNumbers(series);
    const iba_dimension& own = piece.mainDimension();
    if (own.sizes[own.base_index].number != series.sizes[series.base_index].number)
        return false;
    return std::ranges::all_of(sizeNumbers(piece.mainDimension()),
                               [&sizes](int number) { return std::ranges::find(sizes, number) != sizes.end(); });
}

QString describedSeries(const iba_dimension& series)
{
    const std::vector<int> numbers = sizeNumbers(series);
    return QCoreApplication::translate("LectraProcessor", "%n sizes, %1 to %2, base %3", nullptr,
                                       static_cast<int>(numbers.size()))
        .arg(numbers.front())
        .arg(numbers.back())
        .arg(series.sizes[series.base_index].number);
}

GradingNest generateGradingNest(const iba_dimension& series)
{
    std::vector<Building::NamedSize> sizes;
    for (const iba_size_entry& size : series.sizes)
        sizes.push_back({SizeNumber(size.number), QString::fromLatin1(size.name).trimmed()});
    return Building::makeGradingNest(sizes, series.base_index);
}

/// Turns the lines of one piece into a record whose offsets are in the sizes of the nest.
class RecordBuilder
{
public:
    RecordBuilder(const iba_file_data& piece, const iba_dimension& nest) : m_piece(piece), m_nest(nest) {}

    /// Nothing for a piece without a line of two points.
    std::optional<converterpiece> build()
    {
        for (const iba_line& line : m_piece.lines) {
            if (line.points.size() > 1)
                addLine(line);
            else if (!line.points.empty() && isHole(line.points.front()))
                m_record.holes.push_back(convertPosition(line.points.front()));
        }
        if (m_lineNumber == 0)
            return std::nullopt;
        m_record.name = m_piece.piece_name;
        generatePieceInfo();
        return std::move(m_record);
    }

private:
    static bool isDrawnTwice(const Point& a, const Point& b) { return a.distance(b) < kDrawnTwice; }

    static bool isHole(const iba_point& point) { return point.attribute == '#' || point.attribute == '%'; }

    static bool marksGrain(const iba_point& point)
    {
        return point.code == 'Q' || (point.code == 'T' && point.type == IbaRecordType::Boundary);
    }

    static bool marksMirror(const iba_point& point) { return point.code == 0 && point.type == IbaRecordType::Boundary; }

    /// The piece does not move in the sizes it lacks. They go in front until its base meets the nest's, the rest
    /// behind.
    void setNotGradingPointToZero(std::vector<Point2D>& offsets) const
    {
        ORVEL_REQUIRE(offsets.size() <= m_nest.sizes.size());
        const std::size_t missing = m_nest.sizes.size() - offsets.size();
        const std::size_t base = std::min(m_piece.mainDimension().base_index, m_nest.base_index);
        offsets.insert(offsets.begin(), std::min(m_nest.base_index - base, missing), Point2D());
        offsets.resize(m_nest.sizes.size());
    }

    Point convertPosition(const iba_point& source) const
    {
        Point point(source.position / kUnitsPerCentimeter);
        const iba_delta_array& grading = source.deltas.front();
        if (grading.kind == IbaGradeKind::None)
            return point;
        std::vector<Point2D> offsets;
        offsets.reserve(m_nest.sizes.size());
        for (const Point2D delta : grading.values)
            offsets.push_back(delta / kUnitsPerCentimeter);
        setNotGradingPointToZero(offsets);
        point.sizeOffsets = offsets;
        return point;
    }

    Point convertVertex(const iba_point& source) const
    {
        Point point = convertPosition(source);
        point.type = source.graded ? PointType::Plain : PointType::Curve;
        if (source.notch == IbaNotch::None)
            return point;
        const Point2D direction = source.notchDirection / kUnitsPerCentimeter - point;
        point.type = PointType::Notch;
        point.angle = std::atan2(direction.y, direction.x) * 180.0 / kNotchPi;
        point.notchFlag = source.notch == IbaNotch::Special;
        point.thickness = point.notchFlag ? 1.0 : 0.0;
        return point;
    }

    void addLine(const iba_line& line)
    {
        Polyline polyline;
        std::vector<Point>& vertices = polyline.vertices;
        bool grain = false;
        bool mirror = false;
        for (const iba_point& source : line.points) {
            Point vertex = convertVertex(source);
            if (!vertices.empty() && isDrawnTwice(vertex, vertices.back())) {
                joinDrawnTwice(vertices.back(), vertex);
                continue;
            }
            vertices.push_back(std::move(vertex));
            grain = grain || marksGrain(source);
            mirror = mirror || marksMirror(source);
        }
        // A closed line, whether it closes by itself as the outline does or ends on its first point, has its last
        // point beside its first.
        const bool endsOnStart =
            line.points.size() > Building::kSmallestLoop && line.points.front().position == line.points.back().position;
        if (endsOnStart && vertices.size() > 1 && Building::coincide(vertices.front(), vertices.back())) {
            Building::keepNotch(vertices.front(), vertices.back());
            vertices.pop_back();
        }
        if ((line.closed || endsOnStart) && vertices.size() > Building::kSmallestLoop &&
            isDrawnTwice(vertices.back(), vertices.front())) {
            joinDrawnTwice(vertices.front(), vertices.back());
            vertices.pop_back();
        }
        if (endsOnStart)
            vertices.push_back(vertices.front());
        if (vertices.size() < 2)
            return;

        polyline.number = m_lineNumber++;
        if (grain) {
            const Point2D direction = vertices.back() - vertices.front();
            m_record.rotation = std::atan2(direction.y, direction.x);
        } else if (mirror) {
            m_record.mirrorLine = {{}, vertices.back(), vertices.front(), polyline.number};
        } else {
            add2PolylineMap(line.closed ? m_record.outlines : m_record.internalLines, std::move(polyline));
        }
    }

    void generatePieceInfo()
    {
        m_record.addInfo("Piece Name:" + m_piece.piece_name);
        m_record.addInfo("Description:" + decodeText(m_piece.description));
    }

    const iba_file_data& m_piece;
    const iba_dimension& m_nest;
    converterpiece m_record;
    int m_lineNumber = 0;
};

/// Appends the record with the article's fabric and its quantity text: twice for an article that has both counts.
void splitPiece(std::vector<converterpiece>& records, const converterpiece& record, const IbaArticle& article)
{
    const auto append = [&](int first, int second) {
        converterpiece& copy = records.emplace_back(record);
        if (!article.fabric.isEmpty())
            copy.addInfo("Fabric:" + article.fabric);
        copy.addInfo(QStringLiteral("Quantity:%1,%2").arg(first).arg(second));
    };
    const IbaQuantity quantity = article.quantity;
    const bool hasFirst = static_cast<std::int16_t>(quantity.first) > 0;
    if (hasFirst)
        append(quantity.first, 0);
    if (!hasFirst || quantity.second > 0)
        append(1, quantity.second);
}

std::vector<converterpiece> generatePiece(const iba_dimension& nest, const std::vector<iba_file_data>& pieces,
                                          const std::vector<IbaArticle>& articles, const QString& folder)
{
    // Each piece is built once, however many articles cut it, and its records share one shape.
    std::vector<std::optional<converterpiece>> built(pieces.size());
    std::vector<bool> tried(pieces.size());
    std::vector<converterpiece> records;
    for (const IbaArticle& article : articles) {
        const iba_file_data& piece = pieces[article.piece];
        std::optional<converterpiece>& record = built[article.piece];
        // A piece that draws nothing is said as such below, whatever its series.
        if (!piece.lines.empty() && !keepsToSeries(piece, nest)) {
            if (!tried[article.piece])
                Building::addLoss(folder + '/' + piece.piece_name + ".IBA", QString(),
                                  QCoreApplication::translate("LectraProcessor",
                                                              "its size series (%1) is out of keeping with the one "
                                                              "of the variant's other pieces (%2), so one of its "
                                                              "numbers is damaged and the piece was left out")
                                      .arg(describedSeries(piece.mainDimension()), describedSeries(nest)));
            tried[article.piece] = true;
            continue;
        }
        if (!tried[article.piece]) {
            tried[article.piece] = true;
            if ((record = RecordBuilder(piece, nest).build()))
                record->shape = static_cast<int>(article.piece);
        }
        if (record)
            splitPiece(records, *record, article);
        else
            Building::addLoss(folder + '/' + piece.piece_name + ".IBA", QString(),
                              QCoreApplication::translate("LectraProcessor", "the piece has no line of two points, so "
                                                                             "it was left out"));
    }
    return records;
}

} // namespace

LectraProcessor::LectraProcessor(QString path) : m_path(std::move(path)) {}

bool LectraProcessor::open(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toUpper();
    std::vector<FailedPiece> failed;
    IbaProblem why;
    LectraResult result = LectraResult::Unreadable;
    std::optional<IbaProblem> cut;
    if (suffix == "VET") {
        result = VETDataLoadFile(path, {}, m_fileData, m_articles, failed, &cut);
        if (result != LectraResult::Loaded)
            why.what = QStringLiteral("%1 (error %2)").arg(fileProblem(path)).arg(static_cast<int>(result));
    } else if (suffix == "IBA") {
        result = IBADataLoadFile(path, {}, m_fileData, &why);
        if (result == LectraResult::Loaded)
            m_articles.push_back({m_fileData.size() - 1, {}, {}});
    }

    if (result != LectraResult::Loaded)
        failed.push_back({path, why});
    // A variant of many articles that lack their files says so once, with how often.
    Building::ImportReasons& reasons = Building::ImportReasons::current();
    if (cut)
        reasons.addLoss(Building::reasonLine(path, cut->where, cut->what));
    for (const auto& [failedPath, reason] : failed) {
        // A file that opened but is damaged says what is wrong with it, and where.
        if (QFile file(failedPath); file.open(QIODevice::ReadOnly) && !reason.what.isEmpty()) {
            reasons.addLoss(
                Building::reasonLine(failedPath, reason.where, tr("%1; the piece was left out").arg(reason.what)));
            continue;
        }
        reasons.addLoss(tr("failed to open") + ' ' + failedPath);
        if (!reason.what.isEmpty())
            reasons.add(Building::reasonLine(failedPath, reason.where, reason.what));
    }
    return result == LectraResult::Loaded;
}

bool LectraProcessor::buildDocument(Document& document)
{
    if (!open(m_path) || m_fileData.empty())
        return false;
    const iba_dimension& sizes = agreedSeries(m_fileData);
    std::vector<converterpiece> records = generatePiece(sizes, m_fileData, m_articles, QFileInfo(m_path).path());
    if (hasAnyOutline(records))
        document.setGradingNest(generateGradingNest(sizes));
    return addPieces(document, std::move(records), {});
}

} // namespace OrvelSystem
