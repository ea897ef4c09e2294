// The same graded pieces, written as different exporters write them, come in as the same pieces.
#include "DxfImport.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace OrvelSystem::Testing {
namespace {

using namespace Dxf;

/// One piece in one size, as its block draws it: the outline as the exporter splits it, from one corner to the next,
/// its notches and its curve points, and the validation curve of each stroke, which passes through its points.
struct DrawnSize {
    QByteArray size;
    std::vector<Points> strokes;
    Points notches;
    Points curvePoints;
    std::vector<Points> validation = {};
    /// On the inner-line layer: lines from the outline into the piece, across it, and curved.
    std::vector<Points> innerLines = {};
};

struct DrawnPiece {
    QByteArray name;
    std::vector<DrawnSize> sizes;
};

const std::vector<std::pair<QByteArray, double>> kSizes{{"S", -2}, {"M", 0}, {"L", 3}, {"XL", 6}};

/// A curve from a to b that bows by `bow` to the left of the way from a to b, through `count` points between them.
Points arc(Point2D a, Point2D b, double bow, int count)
{
    const Point2D chord = b - a;
    const double length = a.distance(b);
    const Point2D left(-chord.y / length, chord.x / length);
    Points points;
    for (int k = 1; k <= count; ++k) {
        const double t = static_cast<double>(k) / (count + 1);
        points.push_back(a + t * chord + bow * std::sin(std::numbers::pi * t) * left);
    }
    return points;
}

/// The curve through a stroke's points twice as finely: its strokes are straight but where they bow as `arc` does.
std::vector<Points> validationOf(const std::vector<Points>& strokes,
                                 const std::vector<std::pair<std::size_t, double>>& bows)
{
    std::vector<Points> curves;
    for (std::size_t s = 0; s < strokes.size(); ++s) {
        const auto bow = std::ranges::find(bows, s, &std::pair<std::size_t, double>::first);
        if (bow == bows.end()) {
            curves.push_back(strokes[s]);
            continue;
        }
        Points curve{strokes[s].front()};
        const Points finer =
            arc(strokes[s].front(), strokes[s].back(), bow->second, 2 * static_cast<int>(strokes[s].size() - 1) - 1);
        curve.insert(curve.end(), finer.begin(), finer.end());
        curve.push_back(strokes[s].back());
        curves.push_back(curve);
    }
    return curves;
}

/// A front: hem with a notch, side seam, armhole, shoulder, neck and centre front, graded by `grade` in width.
DrawnSize front(const QByteArray& size, double grade)
{
    const double w = 40 + grade, h = 60 + grade / 2;
    const Point2D hemNotch(w / 2, 0), armhole(w, 0.65 * h), shoulder(w - 8, 0.92 * h), neck(w - 20 - grade / 4, h),
        centre(0, h - 8);
    const Points armholeCurve = arc(armhole, shoulder, 2.5, 5), neckCurve = arc(neck, centre, -3, 4);
    Points armholeStroke{armhole}, neckStroke{neck};
    armholeStroke.insert(armholeStroke.end(), armholeCurve.begin(), armholeCurve.end());
    armholeStroke.push_back(shoulder);
    neckStroke.insert(neckStroke.end(), neckCurve.begin(), neckCurve.end());
    neckStroke.push_back(centre);
    Points curvePoints = armholeCurve;
    curvePoints.insert(curvePoints.end(), neckCurve.begin(), neckCurve.end());
    // The side seam ends in a point drawn twice, a tenth of a millimetre apart in size S and a centimetre in the
    // others, as exporters draw the end of a seam where an armhole starts.
    const Point2D beforeArmhole = armhole - Point2D(0, size == "S" ? 0.01 : 1.0);
    const std::vector<Points> strokes{{{0, 0}, hemNotch, {w, 0}},
                                      {{w, 0}, beforeArmhole, armhole},
                                      armholeStroke,
                                      {shoulder, neck},
                                      neckStroke,
                                      {centre, {0, 0}}};
    // A seam from the hem notch up, a pocket drawn in short strokes that bend, and a line from the centre front in.
    Points pocket{{8, 30 + grade / 2}};
    const Points bend = arc(pocket.front(), {18 + grade / 2, 30 + grade / 2}, -2, 4);
    pocket.insert(pocket.end(), bend.begin(), bend.end());
    pocket.push_back({18 + grade / 2, 30 + grade / 2});
    const std::vector<Points> inner{{hemNotch, {w / 2, 20 + grade}}, pocket, {centre, {12 + grade, h - 8}}};
    return {size, strokes, {hemNotch}, curvePoints, validationOf(strokes, {{2, 2.5}, {4, -3}}), inner};
}

/// A back with a curved top, which arrives turned and started elsewhere in some forms.
DrawnSize back(const QByteArray& size, double grade)
{
    const double w = 36 + grade, h = 58 + grade / 2;
    Points top{{w, h}};
    const Points curve = arc({w, h}, {0, h}, -4, 5);
    top.insert(top.end(), curve.begin(), curve.end());
    top.push_back({0, h});
    const std::vector<Points> strokes{{{0, 0}, {w, 0}, {w, h}}, top, {{0, h}, {0, 0}}};
    // A line across from side to side, and one from the top down that the larger sizes draw with a corner.
    Points fromTop{top[3], {w / 2, 30}};
    if (grade > 0)
        fromTop.insert(fromTop.begin() + 1, {fromTop.front().x + grade / 3, 45});
    const std::vector<Points> inner{{{0, 20}, {w, 20}}, fromTop};
    return {size, strokes, {{w, 0.4 * h}}, curve, validationOf(strokes, {{1, -4}}), inner};
}

/// A yoke whose top is drawn in many short strokes: as it widens from one size to the next, the points near its side
/// slide along the curve by about as far as they lie apart.
DrawnSize yoke(const QByteArray& size, double grade)
{
    const double w = 30 + grade, h = 12 + grade / 4;
    Points top{{w, h}};
    const Points curve = arc({w, h}, {0, h}, -3, 19);
    top.insert(top.end(), curve.begin(), curve.end());
    top.push_back({0, h});
    const std::vector<Points> strokes{{{0, 0}, {w, 0}}, {{w, 0}, {w, h}}, top, {{0, h}, {0, 0}}};
    const std::vector<Points> inner{{{0, h / 2}, {w, h / 2}}};
    return {size, strokes, {{w / 2, 0}}, curve, validationOf(strokes, {{2, -3}}), inner};
}

std::vector<DrawnPiece> pieces()
{
    std::vector<DrawnPiece> all{{"FRONT", {}}, {"BACK", {}}, {"YOKE", {}}};
    for (const auto& [size, grade] : kSizes) {
        all[0].sizes.push_back(front(size, grade));
        all[1].sizes.push_back(back(size, grade));
        all[2].sizes.push_back(yoke(size, grade));
    }
    return all;
}

/// How an exporter may write the same pieces.
enum class Form {
    Plain,
    OnePolylineClosedByFlag,
    OnePolylineRepeatingItsStart,
    OnePolylineStartedElsewhere,
    SplitAtEveryVertex,
    SizeMajor,
    SampleFirst,
    Shuffled,
    CrLf,
    KeysWithBlanks,
    /// Started elsewhere, with the notches, corners and curve points marked in the sample size's block alone.
    MarkedInTheSampleSizeOnly,
};

const char* nameOf(Form form)
{
    constexpr std::array names{"plain",
                               "one polyline closed by flag",
                               "one polyline repeating its start",
                               "one polyline started elsewhere",
                               "split at every vertex",
                               "size-major",
                               "sample first",
                               "shuffled",
                               "CRLF",
                               "keys with blanks",
                               "marked in the sample size only"};
    return names[static_cast<std::size_t>(form)];
}

QByteArray blockOf(const DrawnPiece& piece, const DrawnSize& drawn, std::size_t at, Form form, bool withValidation,
                   unsigned seed)
{
    // Each size lies elsewhere in the file, on its own grade reference line.
    const Point2D origin(120.0 * static_cast<double>(at), piece.name == "BACK"   ? 90.0
                                                          : piece.name == "YOKE" ? 180.0
                                                                                 : 0.0);
    const auto placed = [&](Points points) {
        for (Point2D& point : points)
            point += origin;
        return points;
    };
    const QByteArray colon = form == Form::KeysWithBlanks ? " : " : ": ";
    QByteArray entities = text("Piece Name" + colon + piece.name) + text("SIZE" + colon + drawn.size) +
                          line(5, origin, origin + Point2D(5, 0));
    Points outline;
    for (const Points& stroke : drawn.strokes)
        outline.insert(outline.end(), stroke.begin(), stroke.end() - 1);
    switch (form) {
    case Form::OnePolylineClosedByFlag:
        entities += polyline(1, placed(outline), 1);
        break;
    case Form::OnePolylineRepeatingItsStart:
        outline.push_back(outline.front());
        entities += polyline(1, placed(outline));
        break;
    case Form::OnePolylineStartedElsewhere:
    case Form::MarkedInTheSampleSizeOnly:
        // Every size at the same vertex, as an exporter starts them.
        std::ranges::rotate(outline, outline.begin() + static_cast<std::ptrdiff_t>(seed % outline.size()));
        outline.push_back(outline.front());
        entities += polyline(1, placed(outline));
        break;
    case Form::SplitAtEveryVertex:
        outline.push_back(outline.front());
        for (std::size_t i = 0; i + 1 < outline.size(); ++i)
            entities += polyline(1, placed({outline[i], outline[i + 1]}));
        break;
    default:
        for (const Points& stroke : drawn.strokes)
            entities += polyline(1, placed(stroke));
    }
    if (withValidation)
        for (const Points& curve : drawn.validation)
            entities += polyline(84, placed(curve));
    if (form != Form::MarkedInTheSampleSizeOnly || drawn.size == "M") {
        for (const Point2D& notch : placed(drawn.notches))
            entities += point(4, notch);
        for (const Point2D& curvePoint : placed(drawn.curvePoints))
            entities += point(3, curvePoint);
        // The corners, where one stroke ends and the next begins, as these dialects mark them.
        for (const Points& stroke : drawn.strokes)
            entities += point(2, placed({stroke.front()}).front());
    }
    // After the marks, which mark the stroke drawn before them.
    for (const Points& inner : drawn.innerLines)
        entities += polyline(8, placed(inner));
    return block(piece.name + '_' + drawn.size, entities);
}

QByteArray written(Form form, bool withValidation, unsigned seed = 1)
{
    const std::vector<DrawnPiece> all = pieces();
    struct Entry {
        const DrawnPiece* piece;
        std::size_t size;
    };
    std::vector<Entry> order;
    for (const DrawnPiece& piece : all)
        for (std::size_t size = 0; size < piece.sizes.size(); ++size)
            order.push_back({&piece, size});
    if (form == Form::SizeMajor)
        std::ranges::stable_sort(order, {}, &Entry::size);
    if (form == Form::SampleFirst)
        std::ranges::stable_partition(order,
                                      [](const Entry& entry) { return entry.piece->sizes[entry.size].size == "M"; });
    if (form == Form::Shuffled)
        std::ranges::shuffle(order, std::mt19937(seed));
    QByteArray blocks;
    for (const Entry& entry : order)
        blocks += blockOf(*entry.piece, entry.piece->sizes[entry.size], entry.size, form, withValidation, seed);
    const QByteArray colon = form == Form::KeysWithBlanks ? " : " : ": ";
    QByteArray bytes = file(blocks, text("Sample Size" + colon + "M"));
    if (form == Form::CrLf)
        bytes.replace("\n", "\r\n");
    return bytes;
}

/// How far apart two outlines lie at most, each measured from the other along its whole length.
double apart(const Path& a, const Path& b)
{
    const auto oneWay = [](const Chain& from, const Chain& to) {
        double farthest = 0.0;
        for (int k = 0; k <= 300; ++k)
            farthest = std::max(farthest, to.distanceFrom(from.pointAt(from.length() * k / 300)));
        return farthest;
    };
    return std::max(oneWay(a.chain(), b.chain()), oneWay(b.chain(), a.chain()));
}

/// How far the farthest of one shape's notches lies from the nearest of the other's, each measured from the other.
double notchesApart(const Points& a, const Points& b)
{
    const auto oneWay = [](const Points& from, const Points& to) {
        double farthest = 0.0;
        for (const Point2D& notch : from) {
            double nearest = std::numeric_limits<double>::infinity();
            for (const Point2D& other : to)
                nearest = std::min(nearest, notch.distance(other));
            farthest = std::max(farthest, nearest);
        }
        return farthest;
    };
    return std::max(oneWay(a, b), oneWay(b, a));
}

/// The names of the piece's sizes, in the order of its nest.
std::vector<QString> sizeNames(const Piece& piece)
{
    std::vector<QString> names;
    for (const SizeNumber number : piece.gradingNest().sizeNumberList())
        names.push_back(piece.gradingNest().getSize(number).name);
    return names;
}

class ExporterForms : public testing::TestWithParam<const char*>
{
};

INSTANTIATE_TEST_SUITE_P(Dialects, ExporterForms, testing::Values("DXF-AAMA", "DXF-ASTM"),
                         [](const auto& dialect) { return std::string(dialect.param + 4); });

TEST_P(ExporterForms, EveryFormGivesThePiecesOfThePlainOne)
{
    // With validation curves or without, each drawn as the strokes of the plain form are.
    for (const bool withValidation : {false, true}) {
        const auto plain = importDxf(GetParam(), written(Form::Plain, withValidation));
        ASSERT_THAT(namesOf(*plain.document), testing::UnorderedElementsAre("FRONT_M", "BACK_M", "YOKE_M"));
        for (const Form form :
             {Form::OnePolylineClosedByFlag, Form::OnePolylineRepeatingItsStart, Form::OnePolylineStartedElsewhere,
              Form::SplitAtEveryVertex, Form::SizeMajor, Form::SampleFirst, Form::Shuffled, Form::CrLf,
              Form::KeysWithBlanks, Form::MarkedInTheSampleSizeOnly})
            for (const unsigned seed :
                 form == Form::Shuffled ? std::vector{1u, 2u, 3u}
                 : form == Form::OnePolylineStartedElsewhere || form == Form::MarkedInTheSampleSizeOnly
                     ? std::vector{1u, 4u, 7u, 10u, 13u}
                     : std::vector{1u}) {
                // Where the outline is not split as its validation curves are, the corner where a curve meets a
                // straight stroke lies up to 0.15 mm from the plain form's.
                const bool splitOtherwise = form == Form::OnePolylineClosedByFlag ||
                                            form == Form::OnePolylineRepeatingItsStart ||
                                            form == Form::OnePolylineStartedElsewhere ||
                                            form == Form::SplitAtEveryVertex || form == Form::MarkedInTheSampleSizeOnly;
                const double within = withValidation && splitOtherwise ? 0.02 : 0.01;
                const std::string where = std::string(nameOf(form)) + ", seed " + std::to_string(seed) +
                                          (withValidation ? ", with validation curves" : "");
                const auto result = importDxf(GetParam(), written(form, withValidation, seed));
                EXPECT_EQ(result.messages, plain.messages) << where;
                EXPECT_THAT(namesOf(*result.document), testing::UnorderedElementsAreArray(namesOf(*plain.document)))
                    << where;
                for (const auto& expected : plain.document->pieces()) {
                    const auto found = std::ranges::find(result.document->pieces(), expected->name(), &Piece::name);
                    if (found == result.document->pieces().end())
                        continue;
                    const Piece& piece = **found;
                    // Sizes come in the order of the size range whatever the order of the blocks, as far as the
                    // file tells it: shuffled blocks tell none.
                    const std::vector<QString> names = sizeNames(piece), wantedNames = sizeNames(*expected);
                    if (form == Form::Shuffled)
                        EXPECT_THAT(names, testing::UnorderedElementsAreArray(wantedNames)) << where;
                    else
                        EXPECT_EQ(names, wantedNames) << where;
                    for (std::size_t size = 0; size < wantedNames.size(); ++size) {
                        const auto named = std::ranges::find(names, wantedNames[size]);
                        if (named == names.end())
                            continue;
                        const Shape got = asDrawn(piece, static_cast<std::size_t>(named - names.begin())),
                                    wanted = asDrawn(*expected, size);
                        EXPECT_LT(apart(*got.outline(), *wanted.outline()), within)
                            << where << ", " << expected->name().toStdString() << " size " << size;
                        // Its curves are whole wherever the file starts it: no point is put into one there. Validation
                        // curves split otherwise than their outline shape it otherwise.
                        if (!withValidation || !splitOtherwise) {
                            EXPECT_EQ(got.outline()->vertices.size(), wanted.outline()->vertices.size())
                                << where << ", " << expected->name().toStdString() << " size " << size;
                        }
                        EXPECT_EQ(notchesOf(got).size(), notchesOf(wanted).size())
                            << where << ", " << expected->name().toStdString() << " size " << size;
                        EXPECT_LT(notchesApart(notchesOf(got), notchesOf(wanted)), within)
                            << where << ", " << expected->name().toStdString() << " size " << size;
                        const auto gotLines = got.pathsOf(Path::Role::Internal),
                                   wantedLines = wanted.pathsOf(Path::Role::Internal);
                        ASSERT_EQ(gotLines.size(), wantedLines.size())
                            << where << ", " << expected->name().toStdString() << " size " << size;
                        for (std::size_t line = 0; line < wantedLines.size(); ++line)
                            EXPECT_LT(apart(*gotLines[line], *wantedLines[line]), within)
                                << where << ", " << expected->name().toStdString() << " size " << size
                                << ", inner line " << line;
                    }
                }
            }
    }
}

} // namespace
} // namespace OrvelSystem::Testing
