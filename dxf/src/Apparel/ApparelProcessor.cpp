#include "Apparel/ApparelProcessor.h"

#include "Apparel/Annotation.h"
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
#include <QStringList>
#include <QTextCodec>

#include <optional>
#include <string>
#include <utility>

namespace OrvelSystem::DXF {

namespace {

constexpr int kProgressAfterReading = 5;
/// The user's scale changes the geometry but not the rules.
constexpr double kRuleScale = 1.0;
/// The size of a block that names none.
constexpr const char* kNoSize = "0";

/// The word of the file's "UNITS" text, when it names metric or inch units.
std::optional<std::string> declaredUnits(const std::list<Section>& sections)
{
    for (const Section& section : sections) {
        for (const Text& text : section.texts) {
            const Annotation annotation(text.text);
            if (annotation.colons != 1 || upperCase(trimmed(annotation.key)) != "UNITS")
                continue;
            if (const std::string word = upperCase(annotation.value);
                word == "METRIC" || word == "ENGLISH" || word == "IMPERIAL")
                return word;
        }
    }
    return std::nullopt;
}

bool isMetric(ImportUnit unit)
{
    return unit == ImportUnit::Centimeter || unit == ImportUnit::Millimeter;
}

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
    if (const auto units = declaredUnits(sections()); units && (*units == "METRIC") != isMetric(m_options->unit()))
        Building::addReason(
            m_fileName, QString(),
            translated("the file gives its lengths in %1 units, but they are read in the chosen unit, %2")
                .arg(Building::shortened(QString::fromLatin1(*units).toLower()), m_options->unitText()));

    RuleTable rules;
    const bool hasRuleFile = loadRuleFile(rules);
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
    if (drawsEverySize)
        reportMerge(mergeSizes(pieces, rules));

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

QString ApparelProcessor::translated(const char* text) const
{
    return QCoreApplication::translate(m_dialect.translationContext, text);
}

void ApparelProcessor::warn(const char* text) const
{
    warnDuringImport(translated(text));
}

void ApparelProcessor::reportMerge(const MergeReport& report) const
{
    QTextCodec* codec = OrvelApplication::instance()->codecForCompat();
    const auto decoded = [&](const std::string& name) { return codec->toUnicode(name.data(), int(name.size())); };
    if (!report.allGraded)
        warn("Some piece could not import grading.\n");
    if (!report.sizeless.empty()) {
        QStringList names;
        for (const std::string& name : report.sizeless)
            names << decoded(name);
        warnDuringImport(translated("The size of these blocks is missing or not among the file's sizes, so each "
                                    "arrives alone and ungraded: %1\n")
                             .arg(names.join(", ")));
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
