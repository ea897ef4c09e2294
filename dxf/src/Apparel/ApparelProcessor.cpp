#include "Apparel/ApparelProcessor.h"

#include "Apparel/Markers.h"
#include "Apparel/SizeGroups.h"
#include "Building/HeaderVariables.h"
#include "Building/ImportStatus.h"
#include "Building/RuleTable.h"
#include "PieceConstruction.h"
#include "RuleGrading.h"
#include "garmentry/model/Document.h"
#include "mainstay/OrvelApplication.h"
#include "mainstay/OrvelMainWindow.h"

#include <QSettings>

#include <utility>

namespace OrvelSystem::DXF {

namespace {

constexpr int kProgressAfterReading = 5;
/// The user's scale changes the geometry but not the rules.
constexpr double kRuleScale = 1.0;
/// The size of a block that names none.
constexpr const char* kNoSize = "0";

Point toMarker(const ParseState& state, PointType type)
{
    Point marker = toPoint(state);
    marker.type = type;
    return marker;
}

} // namespace

ApparelProcessor::ApparelProcessor(const Dialect& dialect)
    : m_dialect(dialect), m_options(std::make_unique<DXFOptionsWidget>())
{
    m_options->setSewingAndPointOption(true);
    if (const QStringList stored = QSettings().value(m_dialect.settingsKey).toStringList(); stored.size() == 4) {
        m_options->restoreUnitAndScale(stored[0], stored[1]);
        m_options->setImportSewingLine(stored[2].toInt() > 0);
        m_options->setPoints(stored[3].toInt() > 0);
    }
}

bool ApparelProcessor::initProcessing(QIODevice& device, const QString& fileName)
{
    QStringList stored = m_options->storedUnitAndScale();
    stored << QString::number(m_options->ImportSewingLine()) << QString::number(m_options->points());
    QSettings().setValue(m_dialect.settingsKey, stored);

    m_factor = m_options->importFactor();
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
    Polyline* polyline = openPolyline();
    if (polyline && (polyline->vertices.empty() || !coincide(polyline->vertices.back(), vertex)))
        polyline->vertices.push_back(std::move(vertex));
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

void ApparelProcessor::markLatestPolyline(const ParseState& point, PointType type)
{
    Polyline* polyline = latestPolyline();
    if (!polyline || !applyMarker(*polyline, toMarker(point, type), m_dialect.tolerance))
        keepMarker(point, type);
}

Polyline* ApparelProcessor::latestPolyline() const
{
    return openBlock() && !openBlock()->polylines.empty() ? &openBlock()->polylines.back() : nullptr;
}

void ApparelProcessor::onEndBlock(const ParseState& state)
{
    if (Block* block = openBlock()) {
        for (const Point& marker : block->points) {
            for (Polyline& polyline : block->polylines)
                if (m_dialect.marksValidationCurves || !isValidLine(polyline))
                    applyMarker(polyline, marker, m_dialect.tolerance);
            if (marker.type == PointType::Notch)
                for (Line& line : block->lines)
                    applyMarker(line, marker, m_dialect.tolerance);
        }
    }
    BasicProcessor::onEndBlock(state);
}

// --- Afterwards ---

bool ApparelProcessor::buildDocument(Document& document)
{
    if (!m_options->hasUsableScale())
        return false;
    // The file may have broken off in the middle of a piece.
    onEndBlock({});
    reportProgress(kProgressAfterReading);

    RuleTable rules;
    const bool hasRuleFile = loadRuleFile(rules);
    if (!hasRuleFile)
        rules.initRuleTable(sections(), kRuleScale);

    prepareSections();
    std::vector<DxfPiece> pieces = extractPieces();
    if (pieces.empty()) {
        warn("Could not import, because the file contains no valid piece.\n");
        return false;
    }

    if (hasRuleFile && m_dialect.spreadsRules) {
        for (DxfPiece& piece : pieces) {
            dealPointGrand(piece.outline, piece.sewLines);
            setPointGrand(rules, piece.internalPoints);
        }
    }
    const bool drawsEverySize = !hasRuleFile && rules.sizeCount() >= 2 && !rules.sampleSize.empty();
    if (drawsEverySize && !mergeSizes(pieces, rules))
        warn("Some piece could not import grading.\n");

    if (m_options->points())
        setPieceTemPoint(pieces);
    finishPieces(pieces);
    addPieces(document, rules, std::move(pieces), OrvelApplication::instance()->codecForCompat(),
              m_options->ImportSewingLine(), m_options->points(), m_factor);
    // Last, so that an import that fails leaves the document its sizes.
    document.setGradingNest(rules.gradingNest());
    return true;
}

bool ApparelProcessor::loadRuleFile(RuleTable& rules)
{
    std::string name;
    extractVariable("GRADE RULE TABLE", sections(), name);
    return !name.empty() && readRuleTable(m_fileName, name, rules, kRuleScale);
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
    piece.sizeName = kNoSize;
    for (const Text& text : block.texts)
        dealText(text, piece);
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

void ApparelProcessor::warn(const char* text) const
{
    warnDuringImport(QCoreApplication::translate(m_dialect.translationContext, text));
}

} // namespace OrvelSystem::DXF
