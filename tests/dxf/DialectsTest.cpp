// What each dialect does in its own way.
#include "DxfImport.h"
#include "support/Transcript.h"

#include <numbers>

namespace OrvelSystem::Testing {
namespace {

using namespace Dxf;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::UnorderedElementsAre;

// Shared cut line on layer 1, 40 wide and 60 high. The corner coordinates and widths expected
// further down are worked out from it, so changing its size changes those numbers too.
const QByteArray kOutline = polyline(1, rectangle(40, 60));
// Rule 7 leaves the sample size M where it is and moves size L by {2, 1}. With the size list M L,
// size index 0 is M and 1 is L.
const TestFile kRules{"style.rul", "GRADE RULE TABLE: T\nSAMPLE SIZE: M\nSIZE LIST: M L\nRULE: DELTA 7 0,0 2,1\n"};

// Keeps the order of the shape's texts. Each text falls under exactly one value of pieceInfo, so
// the two calls together account for every text of a shape.
QStringList textsOf(const Shape& shape, bool pieceInfo)
{
    QStringList texts;
    for (const PieceText& text : shape.texts)
        if (text.isPieceInfo == pieceInfo)
            texts << text.text;
    return texts;
}

TEST(DxfDialects, EachSortsTextsItsOwnWay)
{
    // The byte FC is a one-byte ü, which must arrive decoded as "Grün". The n after it is no hex
    // digit, so the escape ends there.
    const QByteArray texts = text("Piece: Gr\xFCn") + text("comment: cut 2 ") + text("Time: 11:26") +
                             text("loose", {}, 2) + text("Key: elsewhere", {}, 4) + text("remark", {}, 15) +
                             text("NM", {}, 8) + text("TILT: 3") + text("#7", {}, 8) + text("# 7", {}, 8) +
                             text("size:M");
    // Both lists are compared whole and in order, so a text missing from both must have been
    // dropped. "# 7" and "size:M" are dropped in all three cases, while "#7" survives in ASTM and
    // TIIP. TIIP also rewrites texts: "Piece: Grün" becomes "PIECE NAME: Grün", and "comment: cut
    // 2 " becomes "cut 2".
    const struct {
        const char* format;
        QStringList info, others;
    } cases[] = {
        {"DXF-AAMA",
         {"Piece: Grün", "comment: cut 2 ", "TILT: 3"},
         {"Time: 11:26", "loose", "Key: elsewhere", "remark", "NM"}},
        {"DXF-ASTM", {"Piece: Grün", "comment: cut 2 ", "Time: 11:26"}, {"loose", "Key: elsewhere", "remark", "#7"}},
        {"DXF-TIIP", {"PIECE NAME: Grün", "TILT: 3"}, {"cut 2", "Key: elsewhere", "remark", "NM", "#7"}},
    };
    for (const auto& [format, info, others] : cases) {
        const Shape shape = importBlock(format, kOutline + texts);
        EXPECT_EQ(textsOf(shape, true), info) << format;
        EXPECT_EQ(textsOf(shape, false), others) << format;
    }
}

TEST(DxfDialects, AamaAndAstmGradeHolesAndCarryRulesFromSewLinesToTheOutline)
{
    // Each "# 7" text stands exactly on what it grades: the hole at {10, 10} and the end of the
    // layer 14 sew line at {0, 60}, which is also a corner of the outline. The point at {20, 20}
    // has no rule text.
    const QByteArray entities = kOutline + point(4, {99, 99}) + point(13, {10, 10}) + text("# 7", {10, 10}) +
                                point(8, {20, 20}) + polyline(14, {{0, 0}, {5, 30}, {0, 60}}) + text("# 7", {0, 60});
    for (const char* format : {"DXF-AAMA", "DXF-ASTM"}) {
        // The text in the file names table T, the same name that kRules carries.
        const auto result = importDxf(format, file(block("FRONT", entities), text("GRADE RULE TABLE: T")), {kRules});
        const Shape large = asDrawn(*result.document->pieces().at(0), 1);
        // The hole goes from {10, 10} to {12, 11} by rule 7, while the point without a rule stays
        // at {20, 20} in size L.
        EXPECT_THAT(marksOf(large, Mark::Role::Hole), AreAt({{12, 11}})) << format;
        EXPECT_THAT(marksOf(large, Mark::Role::Point), AreAt({{20, 20}})) << format;
        // Only the corner shared with the sew line's end moves, from {0, 60} to {2, 61}. The rule
        // text lies on the sew line, but the outline has to follow.
        EXPECT_THAT(verticesOf(*large.outline()), AreAt({{0, 0}, {40, 0}, {40, 60}, {2, 61}})) << format;
    }
}

TEST(AamaImport, RoundsACoarseInternalCurveInEverySize)
{
    // The pocket turns by 53 degrees at both curve points, and lies 3 cm further right in size L.
    const auto sized = [](const QByteArray& size, double x) {
        const Points pocket{{x, 20}, {x + 6, 12}, {x + 16, 12}, {x + 22, 20}};
        // The layer 3 points mark the two inner vertices as curve points; the ends of the pocket
        // are left unmarked.
        return block(size, text("SIZE: " + size) + kOutline + polyline(8, pocket) + point(3, pocket[1]) +
                               point(3, pocket[2]));
    };
    const auto result = importDxf("DXF-AAMA", file(sized("M", 5) + sized("L", 8), text("SAMPLE SIZE: M")));
    const auto pocket = [&](std::size_t size) {
        return asDrawn(*result.document->pieces().at(0), size).pathsOf(Path::Role::Internal).at(0)->chain();
    };

    // The natural spline through the four points sags by 1.2 in the middle.
    EXPECT_LT(pocket(0).distanceFrom({16, 10.8}), 0.02);
    // Size L starts at x = 8 and M at x = 5, so moving L's curve back by 3 must lay it on M's.
    // This fails if only the first size is rounded.
    for (const Point2D& point : pocket(1).flattened())
        EXPECT_LT(pocket(0).distanceFrom(point - Point2D(3, 0)), 0.02);
}

TEST(AamaImport, TheExampleIsAGradedGarment)
{
    const auto result =
        importUnattended(plugins(), ORVEL_EXAMPLE, "DXF-AAMA", {.sewLines = true}, std::make_shared<Document>());

    EXPECT_THAT(result.messages, ElementsAre("Now Importing, Please Wait...", "Import Done"));
    ASSERT_THAT(namesOf(*result.document), UnorderedElementsAre("FRONT", "BACK", "SLEEVE"));
    for (const auto& piece : result.document->pieces()) {
        // An assertion that stops the test, because the loop below asks for five shapes by index.
        ASSERT_EQ(piece->contents().sizeCount(), 5u);
        // Starting at 0 makes the first size prove a positive area. Each later size must then be
        // strictly larger than the one before, so the sizes have to come in ascending order.
        double smaller = 0;
        for (std::size_t size = 0; size < 5; ++size) {
            const Shape shape = piece->contents().shape(size);
            EXPECT_GT(shape.outline()->chain().area(), smaller);
            smaller = shape.outline()->chain().area();
            EXPECT_GE(notchesOf(shape).size(), 2u);
            // The narrowest allowance is 3/8 inch.
            const Chain sewLine = shape.pathsOf(Path::Role::SewLine).at(0)->chain();
            // 3/8 inch is 0.9525 cm, and the tolerance accepts distances from 0.80 to 1.10.
            for (const Point2D& notch : notchesOf(shape))
                EXPECT_NEAR(sewLine.distanceFrom(notch), 0.95, 0.15);
        }
    }
}

TEST(AstmImport, APieceNameOpensALoosePiece)
{
    const QByteArray back =
        text("Piece Name: Back: left ") + group(100, "AcDbText") + polyline(1, rectangle(30, 70)) + point(81, {30, 0});
    // " Piece Name" has no colon and opens nothing, and repeating "Front" in another case adds no
    // second piece. Only the first colon separates the name, so "Back: left " keeps its own colon
    // and loses just the outer blanks.
    const auto result = importDxf("DXF-ASTM", file({}, kOutline + text(" Piece Name") + text("Piece Name:Front") +
                                                           kOutline + text("piece name: Front") + back));

    ASSERT_THAT(namesOf(*result.document), ElementsAre("Front", "Back: left"));
    EXPECT_THAT(notchesOf(asDrawn(*result.document->pieces().back(), 0)), AreAt({{30, 0}}));
}

TEST(AstmImport, TextsTurnAndFlipAPiece)
{
    // The hole starts at {10, 5} in a 40 by 60 piece. The rotation takes it to {5, 40 - 10}, FLIP:
    // X to {10, 60 - 5} and FLIP: Y to {40 - 10, 5}. A lower-case axis and an infinite angle leave
    // it in place.
    const std::pair<QByteArray, Point2D> cases[] = {{"Rotation: 90", {5, 30}},
                                                    {"FLIP: X", {10, 55}},
                                                    {"FLIP: Y", {30, 5}},
                                                    {"FLIP: y", {10, 5}},
                                                    {"ROTATION: inf", {10, 5}}};
    for (const auto& [annotation, hole] : cases) {
        const Shape shape = importBlock("DXF-ASTM", text(annotation) + kOutline + point(13, {10, 5}));
        EXPECT_THAT(marksOf(shape, Mark::Role::Hole), AreAt({hole})) << annotation.constData();
        // The annotation is used up even when it has no effect, so it must not remain as a text.
        EXPECT_TRUE(shape.texts.empty());
    }
}

TEST(AstmImport, ALinkedNotchStaysOnItsOwnLayer)
{
    // The layer 8 line starts on the outline corner {40, 0}, where the notch also lies, so both
    // paths could claim it. The trailing group 50 gives the notch point an angle of 90.
    const QByteArray entities = kOutline + line(8, {40, 0}, {30, 10}) + point(4, {40, 0}) + number(50, 90);
    // Unlinked, it is cut into the cut line only, and not listed again on the line that starts there.
    const Shape unlinked = importBlock("DXF-ASTM", entities);
    ASSERT_THAT(notchesOf(unlinked), AreAt({{40, 0}}));
    EXPECT_TRUE(unlinked.outline()->vertices[1].notch.has_value());

    const Shape shape =
        importBlock("DXF-ASTM", entities + entity("ATTDEF", 1) + place({40, 0}, 11) + group(1, "Link: 4"));
    ASSERT_THAT(notchesOf(shape), AreAt({{40, 0}}));
    // value() throws if the corner has no notch, so this line requires the notch to be there and
    // to carry no angle once it is linked.
    EXPECT_FALSE(shape.outline()->vertices[1].notch.value().hasAngle());
}

TEST(AstmImport, TheFilesUnitsSayHowCloselyAValidationCurveMustFit)
{
    // The layer 84 curve misses the outline's corner by 0.0005 and bulges to x = 42. In METRIC
    // that is close enough for the curve to replace the straight edge, giving width 42; in ENGLISH
    // it is not, and the width stays 40.
    const QByteArray entities = kOutline + polyline(84, {{0, 0}, {40.0005, 0}, {42, 30}, {40, 60}, {0, 60}});
    for (const auto& [units, width] : {std::pair{"METRIC", 42.0}, std::pair{"ENGLISH", 40.0}}) {
        const auto result = importDxf("DXF-ASTM", file(block("FRONT", entities), text(QByteArray("Units: ") + units)));
        EXPECT_NEAR(result.document->pieces().at(0)->boundingRect().width(), width, 0.01) << units;
    }
}

TEST(TiipImport, CodesTakeThePlaceOfLayers)
{
    // The codes stand in group code 2, or in a comment, and a vertex may carry them in place of its layer.
    for (const int codeGroup : {2, 999}) {
        const auto codes = [&](const QByteArray& list) { return group(codeGroup, list); };
        const auto vertex = [&](const QByteArray& list, Point2D position) {
            // With group 2 the vertex keeps a numeric layer and adds its codes; in the 999 round
            // the code list itself is written as the layer.
            return group(0, "VERTEX") + (codeGroup == 2 ? number(8, 8) + codes(list) : group(8, list)) +
                   place(position);
        };
        const auto coded = [&](const QByteArray& list, Point2D start, Point2D end) {
            return line(1, start, end) + codes(list);
        };
        const QByteArray outline = entity("POLYLINE", 8) + codes(" 1,0") + vertex("1,1", {0, 0}) +
                                   vertex("1,9", {40, 0}) + vertex("0,2", {40, 50}) + vertex("1,2,7,7,7", {20, 60}) +
                                   vertex("1", {0, 50}) + group(0, "SEQEND");
        const Shape shape = importBlock(
            "DXF-TIIP", outline + coded("2", {5, 5}, {35, 5}) + coded("3", {5, 8}, {9, 8}) +
                            coded("4", {0, 0}, {0, 50}) + coded("7", {5, 9}, {9, 9}) + coded("10", {10, 20}, {20, 20}) +
                            coded("12", {10, 30}, {20, 30}) + coded("5", {15, 40}, {15, 40}) + point(13, {9, 9}));

        // The vertex at {20, 60} is a curve point, so it is not listed as a corner, yet the
        // outline must still pass through it.
        EXPECT_THAT(verticesOf(*shape.outline()), AreAt({{0, 0}, {40, 0}, {40, 50}, {0, 50}})) << codeGroup;
        EXPECT_LT(shape.outline()->chain().distanceFrom({20, 60}), 0.01) << codeGroup;
        EXPECT_THAT(marksOf(shape, Mark::Role::Point), AreAt({{40, 0}, {10, 20}, {20, 20}, {15, 40}})) << codeGroup;
        // The total rules out further marks: the line with code 10 gives one at each end, the
        // zero-length line with code 5 gives a single one, and the layer 13 point at {9, 9} gives
        // none.
        EXPECT_EQ(shape.marks.size(), 4u) << codeGroup;
        EXPECT_EQ(shape.pathsOf(Path::Role::SewLine).size(), 1u) << codeGroup;
        EXPECT_EQ(shape.pathsOf(Path::Role::Mirror).size(), 1u) << codeGroup;
        EXPECT_EQ(shape.pathsOf(Path::Role::Internal).size(), 2u) << codeGroup;
    }
}

TEST(PlainDxfImport, ABlockIsAPieceWhereItIsDrawn)
{
    // Holds awkward input on purpose: a repeated first vertex, a polyline of one point, and a
    // layer 13 point that must not become a mark. The group 50 belongs to the text before it and
    // sets its angle.
    const QByteArray panel = polyline(7, {{10, 10}, {10, 10}, {50, 10}, {50, 70}}) + polyline(1, {{5, 5}}) +
                             line(1, {20, 20}, {30, 20}) + circle({100, 50}, 10) + text("SIZE: M", {20, 30}) +
                             number(50, 90) + text("cut 2") + point(13, {20, 20});
    const Transcript transcript;
    const auto result =
        importBytes("plain.dxf",
                    file(block("PANEL", panel) + block("NOTES", text("only words")) +
                         block("DOT", circle({}, 0.000001)) + block("EMPTY", {})),
                    {.format = "DXF-Basic", .options = {.unit = ImportOptions::Unit::Millimeter, .scale = 2}});

    ASSERT_THAT(namesOf(*result.document), ElementsAre("PANEL", "DOT"));
    // Four blocks give steps of 25, counting also those that yield no piece.
    EXPECT_THAT(transcript.progress, testing::IsSupersetOf({25, 50}));
    const Shape& shape = result.document->pieces().front()->base();
    const auto outlines = shape.pathsOf(Path::Role::Outline);
    ASSERT_EQ(outlines.size(), 2u);
    // Millimetres become centimetres and are then doubled, so 10 turns into 2 and 70 into 14. The
    // repeated {10, 10} appears once.
    EXPECT_THAT(verticesOf(*outlines[0]), AreAt({{2, 2}, {10, 2}, {10, 14}}));
    EXPECT_THAT(verticesOf(*shape.pathsOf(Path::Role::Internal).at(0)), AreAt({{4, 4}, {6, 4}}));
    EXPECT_THAT(textsOf(shape, false), ElementsAre("SIZE: M", "cut 2"));
    EXPECT_EQ(shape.texts.front().angle, 90);
    EXPECT_TRUE(shape.marks.empty());

    const Path& ring = *outlines[1];
    ASSERT_EQ(ring.edgeCount(), 8u);
    // Each of the eight edges spans 45 degrees. Its control point lies where the end tangents
    // meet, at radius times tan 22.5°, which is 2 * (√2 - 1), about 0.83 above the start.
    EXPECT_THAT((Points{ring.vertices[0].position, ring.vertices[0].control.value()}),
                AreAt({{22, 10}, {22, 10 + 2 * (std::numbers::sqrt2 - 1)}}));
    // A quadratic edge is furthest from the true circle at its middle, where the radius is about
    // 2.0063, so 0.007 leaves little room.
    for (const Point2D& point : ring.chain().flattened())
        EXPECT_NEAR(point.distance({20, 10}), 2, 0.007);
}

TEST(PlainDxfImport, ProgressEndsAtAHundredWhenSeveralSectionsHoldBlocks)
{
    const Transcript transcript;
    importDxf("DXF-Basic", section("BLOCKS", block("A", kOutline) + block("B", kOutline)) + file(block("C", kOutline)));
    // Progress is counted per section: two blocks give 50 and 100, then the single block of the
    // next section gives 100 again.
    EXPECT_THAT(transcript.progress, ElementsAre(50, 100, 100));
}

TEST(PlainDxfImport, EachLooseEntityIsAPiece)
{
    const auto result = importDxf(
        "DXF-Basic", file({}, circle({}, 5) + line(0, {0, 0}, {9, 0}) + kOutline + entity("ARC", 0) + text("cut 2")));

    const auto& pieces = result.document->pieces();
    ASSERT_THAT(namesOf(*result.document), ElementsAre("", "", "", ""));
    // Pieces come in the reverse of the file's order: the circle, written first, is last, with the
    // line and the outline before it.
    EXPECT_THAT(textsOf(pieces[0]->base(), false), ElementsAre("cut 2"));
    EXPECT_THAT(verticesOf(*pieces[1]->base().outline()), AreAt(rectangle(40, 60)));
    EXPECT_EQ(pieces[2]->base().paths.at(0).role, Path::Role::Internal);
    EXPECT_EQ(pieces[3]->base().outline()->edgeCount(), 8u);

    // Words, points and entities that are not read make no piece, and the import says so instead of being done.
    const std::pair<QByteArray, const char*> nothingDrawn[] = {
        {text("cut 2"), "only 1 TEXT"},
        {point(0, {1, 1}) + point(0, {2, 1}), "only 2 POINT"},
        {entity("LWPOLYLINE", 1) + entity("SPLINE", 1) + entity("LWPOLYLINE", 1),
         "only 2 LWPOLYLINE, which is not read, 1 SPLINE, which is not read"},
    };
    // Counts are grouped by entity type in order of first appearance, so the two LWPOLYLINE
    // entities are added up although a SPLINE stands between them.
    for (const auto& [entities, held] : nothingDrawn) {
        const auto refused = importDxf("DXF-Basic", file({}, entities));
        EXPECT_FALSE(refused.ok);
        EXPECT_TRUE(refused.document->pieces().empty());
        std::vector<std::string> messages;
        for (const QString& message : refused.messages)
            messages.push_back(message.toStdString());
        // Both fragments must occur in the same message, not merely somewhere in the list.
        EXPECT_THAT(messages, Contains(AllOf(HasSubstr("nothing in the file is drawn as a piece"), HasSubstr(held))));
    }
    // The outline alone would import, so the refusal comes from the scale of 0.
    EXPECT_FALSE(importBytes("plain.dxf", file({}, kOutline), {.format = "DXF-Basic", .options = {.scale = 0}}).ok);
}

} // namespace
} // namespace OrvelSystem::Testing
