#include "Apparel/ApparelProcessor.h"

#include "Apparel/Annotation.h"
#include "Apparel/Markers.h"
#include "Apparel/Refusal.h"
#include "Apparel/SizeGroups.h"
#include "Building/HeaderVariables.h"
#include "Building/ImportStatus.h"
#include "Building/RuleTable.h"
#include "DrawnPieces.h"
#include "FileUnit.h"
#include "PieceConstruction.h"
#include "PointsDrawnTwice.h"
#include "Reading/Grammar.h"
#include "RuleGrading.h"
#include "Tolerances.h"
#include "garmentry/model/Document.h"
#include "mainstay/OrvelApplication.h"
#include "mainstay/OrvelMainWindow.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <QTextCodec>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace OrvelSystem::DXF {

namespace {

constexpr int kProgressAfterReading = 5;
/// The user's scale changes the geometry but not the rules.
constexpr double kRuleScale = 1.0;
constexpr auto kUnitGiven = "1";

std::string labelOf(const Block& block)
{
    for (const Text& text : block.texts)
        if (const Annotation annotation(text.text); annotation.colons > 0 && annotation.hasKey("PIECE NAME"))
            return std::string(annotation.rest);
    const std::size_t underscore = block.name.rfind('_');
    return underscore == std::string::npos ? std::string() : block.name.substr(0, underscore);
}

Point toMarker(const ParseState& state, PointType type)
{
    Point marker = toPoint(state);
    marker.type = type;
    return marker;
}

} // namespace

ApparelProcessor::ApparelProcessor(const Dialect& dialect) : m_dialect(dialect)
{
    // A fifth entry says that the unit was given for this one import, as on the command line.
    if (const QStringList stored = QSettings().value(m_dialect.settingsKey).toStringList();
        stored.size() == 4 || stored.size() == 5) {
        m_choices.import.restoreUnitAndScale(stored[0], stored[1], stored.value(4) == kUnitGiven);
        m_choices.sewLines = stored[2].toInt() > 0;
        m_choices.points = stored[3].toInt() > 0;
    }
}

QWidget* ApparelProcessor::optionsPanel()
{
    if (!m_panel) {
        m_panel = std::make_unique<DXFOptionsWidget>();
        m_panel->setSewingAndPointOption(true);
        m_panel->setDxfChoices(m_choices);
    }
    return m_panel.get();
}

const DxfChoices& ApparelProcessor::choices() const
{
    if (m_panel)
        m_choices = m_panel->dxfChoices();
    return m_choices;
}

void ApparelProcessor::fileChosen(const QString& fileName)
{
    if (const auto unit = unitNamedIn(fileName)) {
        DxfChoices offered = choices();
        offered.import.offerUnit(*unit);
        m_choices = offered;
        if (m_panel)
            m_panel->setDxfChoices(m_choices);
    }
}

bool ApparelProcessor::initProcessing(QIODevice& device, const QString& fileName)
{
    QStringList stored = choices().import.storedUnitAndScale();
    stored << QString::number(choices().sewLines) << QString::number(choices().points);
    QSettings().setValue(m_dialect.settingsKey, stored);

    m_factor = choices().import.importFactor();
    m_fileName = fileName;
    return BasicProcessor::initProcessing(device, fileName);
}

// --- While the file is read ---

bool ApparelProcessor::stamp(const ParseState& text, std::optional<int> rule)
{
    if (rule && openBlock())
        dealGradeRuleIdentifier(*openBlock(), {text.x, text.y}, *rule, m_dialect.tolerance);
    return rule.has_value();
}

void ApparelProcessor::addDistinctVertex(Point vertex)
{
    std::vector<Point>& vertices = openVertices();
    if (openPolyline() && (vertices.empty() || !coincide(vertices.back(), vertex)))
        vertices.push_back(std::move(vertex));
}

bool ApparelProcessor::keepInternalPoint(const ParseState& point)
{
    const bool isHole = point.layer == Layer::DrillHole;
    if (!isHole && point.layer != Layer::InternalLine)
        return false;
    if (openBlock())
        openBlock()->extraPoints.push_back(toMarker(point, isHole ? PointType::PunchHole : PointType::Plain));
    return true;
}

void ApparelProcessor::keepMarker(const ParseState& point, PointType type)
{
    if (openBlock())
        openBlock()->points.push_back(toMarker(point, type));
}

void ApparelProcessor::markLatestStroke(const ParseState& point, PointType type)
{
    // A corner or curve point follows the stroke it belongs to, so that the end of an inner line drawn as a line
    // does not turn the seam that it ends on, whichever of the two the file draws first.
    Block* block = openBlock();
    if (!block)
        return;
    const Point marker = toMarker(point, type);
    Polyline* polyline = latestPolyline();
    Line* line = block->lines.empty() ? nullptr : &block->lines.back();
    const bool marked = line && (!polyline || line->number > polyline->number)
                            ? applyMarker(*line, marker, m_dialect.tolerance)
                            : polyline && applyMarker(*polyline, marker, m_dialect.tolerance);
    if (!marked)
        keepMarker(point, type);
}

Polyline* ApparelProcessor::latestPolyline() const
{
    return openBlock() && !openBlock()->polylines.empty() ? &openBlock()->polylines.back() : nullptr;
}

namespace {

bool isOutline(const Polyline& line)
{
    return line.layer == Layer::Boundary || line.layer == Layer::BoundaryValidation;
}

bool isSewLine(const Polyline& line)
{
    return line.layer == Layer::SewLine || line.layer == Layer::SewLineValidation;
}

bool isInner(const Polyline& line)
{
    return !isOutline(line) && !isSewLine(line);
}

/// Whether a polyline of the block closes by itself: a closed one, or the only one of its layer on the cut line.
bool closesItself(const Block& block, const Polyline& polyline)
{
    constexpr int kClosedFlag = 1;
    return (polyline.flags > 0 && (polyline.flags & kClosedFlag) != 0) ||
           (isOutline(polyline) && std::ranges::count(block.polylines, polyline.layer, &Polyline::layer) == 1);
}

std::optional<NearestPlace> nearestPlaceIn(const Block& block, const Polyline& polyline, Point2D point)
{
    return nearestPlace(polyline, point, closesItself(block, polyline));
}

} // namespace

std::vector<Rectangle> ApparelProcessor::PolylineBoxes::of(const Block& block)
{
    std::vector<Rectangle> boxes;
    boxes.reserve(block.polylines.size());
    for (const Polyline& polyline : block.polylines)
        boxes.push_back(boundsOf(polyline.vertices));
    return boxes;
}

bool ApparelProcessor::PolylineBoxes::mayReach(std::size_t polyline, Point2D point, double within) const
{
    const Rectangle& box = boxes[polyline];
    // Past the box by more than the distance, in x or in y, no vertex or step of the polyline is that near. The margin
    // covers the rounding of a place worked out along a step.
    const double margin =
        within +
        kBoxMargin *
            (1.0 + within + std::max({std::abs(box.xMin), std::abs(box.xMax), std::abs(box.yMin), std::abs(box.yMax)}));
    return !(box.xMin - point.x > margin || point.x - box.xMax > margin || box.yMin - point.y > margin ||
             point.y - box.yMax > margin);
}

namespace {

/// Cuts the notch into every polyline of the kind that passes within the distance of it. True when one does.
bool cutOn(Block& block, const ApparelProcessor::PolylineBoxes& boxes, const Point& notch,
           bool (*kind)(const Polyline&), double within, double tolerance)
{
    std::vector<std::pair<Polyline*, NearestPlace>> places;
    std::size_t index = 0;
    for (Polyline& polyline : block.polylines) {
        const std::size_t at = index++;
        if (kind(polyline) && boxes.mayReach(at, notch, within))
            if (const std::optional<NearestPlace> place = nearestPlaceIn(block, polyline, notch);
                place && place->distance <= within)
                places.emplace_back(&polyline, *place);
    }
    for (auto& [polyline, place] : places)
        cutNotchAt(*polyline, place, notch, tolerance);
    return !places.empty();
}

} // namespace

void ApparelProcessor::placeOffOutline(Block& block, const PolylineBoxes& boxes, const Point& notch) const
{
    const double tolerance = m_dialect.tolerance;
    const auto markOn = [&](bool (*kind)(const Polyline&)) {
        bool found = false;
        std::size_t index = 0;
        for (Polyline& polyline : block.polylines) {
            const std::size_t at = index++;
            if (kind(polyline) && (m_dialect.marksValidationCurves || !isValidLine(polyline)) &&
                boxes.mayReach(at, notch, tolerance))
                found |= applyMarker(polyline, notch, tolerance);
        }
        return found;
    };
    // Off the cut line, the sew line takes it before an inner line that meets it there.
    const bool onSewLine = markOn(isSewLine) || cutOn(block, boxes, notch, isSewLine, tolerance, tolerance);
    bool found = onSewLine || markOn(isInner);
    for (Line& line : block.lines)
        if (!found)
            found |= applyMarker(line, notch, tolerance);
    if (!found)
        cutOn(block, boxes, notch, isInner, tolerance, tolerance);
    if (!onSewLine || choices().sewLines)
        return;

    // Without its sew line, a piece keeps the notch on the cut line across from it, unless the cut line has its own
    // notch there.
    std::optional<NearestPlace> nearest;
    Point2D low = notch, high = notch;
    for (const Polyline& polyline : block.polylines) {
        if (!isOutline(polyline))
            continue;
        for (const Point& vertex : polyline.vertices) {
            low = {std::min(low.x, vertex.x), std::min(low.y, vertex.y)};
            high = {std::max(high.x, vertex.x), std::max(high.y, vertex.y)};
        }
        if (const std::optional<NearestPlace> place = nearestPlaceIn(block, polyline, notch);
            place && (!nearest || place->distance < nearest->distance))
            nearest = place;
    }
    if (!nearest)
        return;
    const double sameNotch = std::max(tolerance, kSameNotchShare * Geometry::Distance(low, high));
    const auto notchedThere = [&](const Polyline& polyline) {
        return isOutline(polyline) && std::ranges::any_of(polyline.vertices, [&](const Point& vertex) {
                   return vertex.type == PointType::Notch && Geometry::Distance(vertex, nearest->position) < sameNotch;
               });
    };
    if (std::ranges::none_of(block.polylines, notchedThere))
        cutOn(block, boxes, notch, isOutline, nearest->distance * (1.0 + 1e-9) + tolerance, tolerance);
}

void ApparelProcessor::onEndBlock(const ParseState& state)
{
    if (Block* block = openBlock()) {
        // A notch is cut into the cut line wherever it lies on it, vertex or not; a validation curve takes it too,
        // so that its design line still passes through the curve's vertices. The notches off the cut line come
        // after all of those, so that they can tell where the cut line has a notch of its own.
        const PolylineBoxes boxes{PolylineBoxes::of(*block)};
        std::vector<const Point*> offOutline;
        for (const Point& marker : block->points) {
            if (marker.type == PointType::Notch) {
                if (!cutOn(*block, boxes, marker, isOutline, m_dialect.tolerance, m_dialect.tolerance))
                    offOutline.push_back(&marker);
                continue;
            }
            // A corner or curve point on the cut line is the cut line's, not that of an inner line that ends there,
            // however the file splits the cut line and orders its entities.
            for (const bool outline : {true, false}) {
                bool found = false;
                std::size_t index = 0;
                for (Polyline& polyline : block->polylines)
                    if (const std::size_t at = index++; isOutline(polyline) == outline &&
                                                        (m_dialect.marksValidationCurves || !isValidLine(polyline)) &&
                                                        boxes.mayReach(at, marker, m_dialect.tolerance))
                        found |= applyMarker(polyline, marker, m_dialect.tolerance);
                if (found)
                    break;
            }
        }
        for (const Point* notch : offOutline)
            placeOffOutline(*block, boxes, *notch);
    }
    BasicProcessor::onEndBlock(state);
}

// --- Afterwards ---

bool ApparelProcessor::buildDocument(Document& document)
{
    if (!choices().import.hasUsableScale())
        return false;
    // The file may have broken off in the middle of a piece.
    onEndBlock({});
    reportProgress(kProgressAfterReading);
    // The pieces are built in the units that the file declares, so that every tolerance is a length in those; a unit
    // chosen otherwise only scales the result. A file that declares none is built in its own numbers, whatever unit
    // they are read in.
    const auto units = declaredUnits(sections());
    double rescale = 1.0;
    const double built = choices().import.scale() *
                         (units ? centimetersPer(*units == "METRIC" ? ImportUnit::Millimeter : ImportUnit::Inch) : 1.0);
    if (!units || choices().import.unitChosen())
        rescale = m_factor / built;
    m_factor = built;

    RuleTable rules;
    const bool hasRuleFile = loadRuleFile(rules, rescale);
    if (!hasRuleFile)
        rules.initRuleTable(sections(), kRuleScale);
    if (rules.sizeCount() > Building::kMostSizes) {
        Building::addReason(m_fileName, QString(),
                            translated("the blocks name %1 sizes, more than the %2 that a size range may have")
                                .arg(rules.sizeCount())
                                .arg(Building::kMostSizes),
                            InfoLevel::Error);
        return false;
    }

    reportBlocksNamedAmiss();
    prepareSections();
    std::vector<DxfPiece> pieces = extractPieces();
    if (pieces.empty()) {
        Building::addReason(m_fileName, QString(), whatTheFileHoldsInstead(sections(), unreadEntities()),
                            InfoLevel::Error);
        warn("Could not import, because the file contains no valid piece.\n");
        return false;
    }

    if (hasRuleFile && m_dialect.spreadsRules) {
        for (DxfPiece& piece : pieces) {
            dealPointGrand(piece.outline, piece.sewLines);
            setPointGrand(rules, piece.internalPoints);
        }
    }
    if (!hasRuleFile) {
        // The sizes are those of blocks that name one clearly, in the order in which the pieces draw them.
        std::vector<std::string> sizes = sizeOrder(pieces);
        placeSampleByItsDrawing(sizes, pieces, rules.sampleSize);
        rules.setSizeList(std::move(sizes));
        if (rules.sizeCount() >= 2) {
            std::vector<DrawnBlock> blocks;
            for (const DxfPiece& piece : pieces)
                blocks.push_back({piece.sizeName, piece.pieceName, piece.pieceLabel});
            const MergeReport report = mergeSizes(pieces, rules);
            reportUndrawnSizes(blocks, report, rules.getSizeList());
            reportMerge(report, rules, rescale);
        } else
            // A piece drawn in one size draws its points twice as the sizes of a graded piece do.
            for (DxfPiece& piece : pieces) {
                std::vector<DxfPiece> alone;
                alone.push_back(std::move(piece));
                joinPointsDrawnTwice(alone, rules.getSizeList());
                piece = std::move(alone.front());
            }
    }

    reportDroppedLines(pieces);
    if (choices().points)
        setPieceTemPoint(pieces);
    finishPieces(pieces);
    addPieces(document, rules, std::move(pieces), OrvelApplication::instance()->codecForCompat(), choices().sewLines,
              choices().points, m_factor, rescale);
    // Last, so that an import that fails leaves the document its sizes.
    document.setGradingNest(rules.gradingNest());
    sayUnitTaken(m_fileName, units, choices().import, readWhole());
    return true;
}

bool ApparelProcessor::loadRuleFile(RuleTable& rules, double rescale)
{
    std::string name;
    extractVariable("GRADE RULE TABLE", sections(), name);
    return !name.empty() && readRuleTable(m_fileName, name, rules, kRuleScale / rescale);
}

std::vector<DxfPiece> ApparelProcessor::extractPieces()
{
    std::vector<DxfPiece> pieces;
    for (Section& section : sections()) {
        scaleObjectsInSection(section, m_factor);
        for (const Block& block : section.blocks)
            if (DxfPiece piece = extractPiece(block); !piece.outline.empty())
                pieces.push_back(std::move(piece));
    }
    return pieces;
}

DxfPiece ApparelProcessor::extractPiece(const Block& block) const
{
    DxfPiece piece;
    for (const Text& text : block.texts)
        dealText(text, piece);
    piece.sizeName = clearSize(piece.sizeTexts);
    piece.pieceLabel = labelOf(block);
    // Lines first: a polyline may replace one of them, or lie over one.
    for (const Line& line : block.lines)
        dealLine(line, m_dialect.lines, piece);
    for (const Polyline& polyline : block.polylines)
        dealPolyline(polyline, m_dialect.lines, piece);
    if (!block.name.empty())
        piece.pieceName = block.name;
    piece.internalPoints = block.extraPoints;
    return piece;
}

QString ApparelProcessor::translated(const char* text) const
{
    return QCoreApplication::translate(m_dialect.translationContext, text);
}

void ApparelProcessor::warn(const char* text) const
{
    warnDuringImport(translated(text));
}

void ApparelProcessor::reportDroppedLines(const std::vector<DxfPiece>& pieces) const
{
    QStringList lines;
    for (const DxfPiece& piece : pieces)
        for (const std::size_t line : piece.droppedLines)
            lines << translated("%1: internal line %2").arg(decoded(piece.pieceName), QString::number(line));
    if (!lines.isEmpty())
        warnDuringImport(
            translated("These internal lines repeat the outline and are left out:\n%1\n").arg(lines.join("\n")));
    QStringList trimmed;
    for (const DxfPiece& piece : pieces)
        for (const std::size_t line : piece.trimmedLines)
            trimmed << translated("%1: internal line %2").arg(decoded(piece.pieceName), QString::number(line));
    if (!trimmed.isEmpty())
        warnDuringImport(translated("These internal lines repeat the outline over part of their length, which is "
                                    "left out:\n%1\n")
                             .arg(trimmed.join("\n")));
}

void ApparelProcessor::reportBlocksNamedAmiss()
{
    QTextCodec* codec = OrvelApplication::instance()->codecForCompat();
    const auto decoded = [&](const std::string& name) { return codec->toUnicode(name.data(), int(name.size())); };
    std::map<std::string, int> blocks;
    for (const Section& section : sections())
        for (const Block& block : section.blocks)
            if (!block.entitiesBlock)
                ++blocks[block.name];
    for (const auto& [name, count] : blocks)
        if (count > 1)
            Building::addLoss(m_fileName, QString(),
                              translated("the file gives the block %1 %2 times, so the piece that it draws may come "
                                         "in more than once")
                                  .arg(Building::quoted(decoded(name)))
                                  .arg(count));
    // A block whose keyword is damaged was left out, and said to be.
    if (blocksDamaged())
        return;
    std::set<std::string> missing;
    for (const Section& section : sections())
        for (const Insert& insert : section.inserts)
            if (!blocks.contains(insert.name) && missing.insert(insert.name).second)
                Building::addLoss(m_fileName, QString(),
                                  translated("an INSERT names the block %1, which the file does not hold, so what it "
                                             "draws is missing")
                                      .arg(Building::quoted(decoded(insert.name))));
}

void ApparelProcessor::reportUndrawnSizes(const std::vector<DrawnBlock>& pieces, const MergeReport& report,
                                          const std::vector<std::string>& sizes) const
{
    // A piece some of whose blocks arrive alone was not merged as drawn; that is said of it already.
    std::set<std::string> alone(report.sizeless.begin(), report.sizeless.end());
    alone.insert(report.repeated.begin(), report.repeated.end());
    alone.insert(report.withoutSample.begin(), report.withoutSample.end());
    for (const std::vector<MergeFailure>* failures : {&report.unmerged, &report.apart})
        for (const MergeFailure& failure : *failures)
            alone.insert(failure.pieceName);
    QTextCodec* codec = OrvelApplication::instance()->codecForCompat();
    const auto decoded = [&](const std::string& name) { return codec->toUnicode(name.data(), int(name.size())); };
    // The sizes that each piece draws, by its label, in the order in which the pieces first come.
    std::vector<std::pair<std::string, std::set<std::string>>> drawn;
    std::set<std::string> unmerged;
    for (const DrawnBlock& piece : pieces) {
        if (!piece.pieceLabel.empty() && alone.contains(piece.pieceName))
            unmerged.insert(piece.pieceLabel);
        if (piece.pieceLabel.empty() || piece.sizeName.empty())
            continue;
        auto found = std::ranges::find(drawn, piece.pieceLabel, &std::pair<std::string, std::set<std::string>>::first);
        if (found == drawn.end())
            found = drawn.insert(drawn.end(), {piece.pieceLabel, {}});
        found->second.insert(piece.sizeName);
    }
    for (const auto& [label, own] : drawn) {
        if (own.size() < 2 || unmerged.contains(label))
            continue;
        QStringList lacking;
        for (const std::string& size : sizes)
            if (!own.contains(size))
                lacking << decoded(size);
        if (!lacking.isEmpty())
            Building::addLoss(m_fileName, QString(),
                              (lacking.size() == 1 ? translated("no block draws the piece %1 in its size %2, so that "
                                                                "size was made from the sizes that are drawn")
                                                   : translated("no block draws the piece %1 in its sizes %2, so "
                                                                "those sizes were made from the sizes that are drawn"))
                                  .arg(Building::quoted(decoded(label)), lacking.join(", ")));
    }
}

void ApparelProcessor::reportMerge(const MergeReport& report, const RuleTable& rules, double rescale) const
{
    QTextCodec* codec = OrvelApplication::instance()->codecForCompat();
    const auto decoded = [&](const std::string& name) { return codec->toUnicode(name.data(), int(name.size())); };
    const auto listed = [&](const std::vector<std::string>& names) {
        QStringList decodedNames;
        for (const std::string& name : names)
            decodedNames << decoded(name);
        return decodedNames.join(", ");
    };
    // Where a size's lines differ from the sample size's, and how.
    const auto differs = [&](const MergeFailure& failure) {
        if (!failure.place)
            return translated("its size %1 has other lines than the sample size %2.")
                .arg(decoded(failure.sizeName), decoded(rules.sampleSize));
        return translated("its size %1 differs from the sample size %2 near (%3, %4) cm.")
            .arg(decoded(failure.sizeName), decoded(rules.sampleSize),
                 QString::number(failure.place->x * rescale, 'f', 2),
                 QString::number(failure.place->y * rescale, 'f', 2));
    };
    for (const MergeFailure& failure : report.unmerged) {
        if (failure.sizeName.empty())
            warnDuringImport(translated("%1 could not import grading: it is drawn in one size only.\n")
                                 .arg(decoded(failure.pieceName)));
        else
            warnDuringImport(
                translated("%1 could not import grading: %2\n").arg(decoded(failure.pieceName), differs(failure)));
    }
    for (const MergeFailure& failure : report.apart)
        warnDuringImport(
            translated("%1 arrives alone and ungraded: %2\n").arg(decoded(failure.pieceName), differs(failure)));
    if (!report.sizeless.empty())
        warnDuringImport(translated("The size of these blocks is missing or not among the file's sizes, so each "
                                    "arrives alone and ungraded: %1\n")
                             .arg(listed(report.sizeless)));
    if (!report.repeated.empty())
        warnDuringImport(translated("These blocks give a size that their piece has already, so each arrives alone "
                                    "and ungraded: %1\n")
                             .arg(listed(report.repeated)));
    if (!report.withoutSample.empty()) {
        if (std::ranges::find(rules.getSizeList(), rules.sampleSize) == rules.getSizeList().end())
            warnDuringImport(translated("The file names no sample size among its sizes, so these blocks arrive "
                                        "alone and ungraded: %1\n")
                                 .arg(listed(report.withoutSample)));
        else
            warnDuringImport(translated("These blocks have no block of the sample size %1 beside them, so each "
                                        "arrives alone and ungraded: %2\n")
                                 .arg(decoded(rules.sampleSize), listed(report.withoutSample)));
    }
    if (!report.strayed.empty()) {
        QStringList sizes;
        for (const auto& [piece, size] : report.strayed)
            sizes << translated("%1: size %2").arg(decoded(piece), decoded(size));
        warnDuringImport(translated("In these sizes the outline crosses itself or the grade reference line lies "
                                    "outside the piece, so they may lie apart from the other sizes:\n%1\n")
                             .arg(sizes.join("\n")));
    }
    if (!report.looseLines.empty()) {
        QStringList lines;
        for (const auto& [piece, line] : report.looseLines)
            lines << translated(line.kind == LooseLine::Sewing ? "%1: sew line %2" : "%1: internal line %2")
                         .arg(decoded(piece), QString::number(line.rank + 1));
        warnDuringImport(translated("Some sizes draw these lines with other points, so the lines follow those sizes "
                                    "only as closely as their points allow:\n%1\n")
                             .arg(lines.join("\n")));
    }
}

} // namespace OrvelSystem::DXF
