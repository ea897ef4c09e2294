#include "PieceBuilding.h"

#include "Building/ContourBuilder.h"
#include "Building/ImportStatus.h"
#include "Building/PieceLayout.h"
#include "SewLineAttachment.h"
#include "SewLinesOverOutline.h"
#include "UngradedPoints.h"
#include "garmentry/model/Document.h"
#include "garmentry/model/Piece.h"
#include "garmentry/model/PieceEditor.h"
#include "mainstay/InfoBox.h"
#include "mainstay/OrvelMainWindow.h"
#include "mainstay/Parallel.h"

#include <QCoreApplication>
#include <QScopeGuard>

#include <algorithm>
#include <map>
#include <ranges>

namespace OrvelSystem::Converter {
namespace {

using namespace Building;

constexpr BuildOptions kConverterBuilding{.fitRun = fitThroughInflexions<Geometry::kConverterFitting>,
                                          .chaining = {.joinClosed = true}};

constexpr double kAttachTolerance = 1e-5;
/// A mirror line that meets the outline this near a vertex ends there and does not cross it.
constexpr double kAtVertex = 0.01;

/// Whether the whole line through a and b crosses the segment cd. A level or upright segment never counts.
bool isLinesIntersection(const Point& a, const Point& b, const Point& c, const Point& d)
{
    const Point2D line = b - a;
    const Point2D segment = d - c;
    if (line.cross(segment) == 0.0)
        return false;
    const Point2D meeting = c + segment * (line.cross(a - c) / line.cross(segment));
    if (meeting.equals(c, kAtVertex) || meeting.equals(d, kAtVertex))
        return false;
    return (d.x - meeting.x) * (meeting.x - c.x) > 0.0 && (d.y - meeting.y) * (meeting.y - c.y) > 0.0;
}

/// The contours that a record's lines become. Fitting them is most of the work of an import, and touches nothing
/// but the record, so the records of a file are fitted side by side before any piece takes its contours in.
struct FittedLines {
    std::shared_ptr<OrvelContour> outline;
    ContourList internal;
    ContourList sewing;
    /// With sew lines, how many of their ends were moved onto the outline.
    int attachedEnds = 0;
};

bool keepsSewLines(const converterpiece& record, const PieceOptions& options)
{
    return options.useSewLines && !record.sewLines.empty();
}

/// Fits the lines of one record, which the sew lines' attachment may change.
FittedLines fitLines(converterpiece& record, const ContourBuilder& builder, const PieceOptions& options)
{
    FittedLines fitted;
    const bool withSewLines = keepsSewLines(record, options);
    if (withSewLines && options.attachSewLines) {
        handleOverSewline(record);
        fitted.attachedEnds =
            sewPointToBorderPoint(record.outlines, record.sewLines, kAttachTolerance, record.hasMirrorLine());
    }
    fitted.internal = builder.convertToContourList(record.outlines, record.internalLines, LineKind::Internal);
    fitted.outline = builder.convertToContour(record.outlines);
    if (withSewLines)
        fitted.sewing = builder.convertToContourList(record.outlines, record.sewLines, LineKind::Sewing);
    return fitted;
}

/// Fills one piece of the document from its record and its fitted lines.
class PieceFiller
{
public:
    PieceFiller(PieceEditor& editor, const converterpiece& record, const PieceOptions& options,
                const FittedLines& fitted)
        : m_editor(editor), m_record(record), m_options(options), m_fitted(fitted)
    {}

    void fill()
    {
        if (keepsSewLines(m_record, m_options))
            addOutlineAndSewLines();
        else
            addOutline();
        reportProgress(70);
        addInternalSegments(m_fitted.internal);
        addTemPoints(m_record.internalLines);
        reportProgress(80);
        for (const Point& hole : m_record.holes)
            m_editor.addPunchHole(gradedPoint(hole));
        addMirror();
        reportProgress(90);
        addTextsAndOrient();
    }

private:
    // The progress goes through the steps of the fitting too, which is done by now.
    void addOutline()
    {
        for (const int step : {20, 30})
            reportProgress(step);
        m_editor.addContour(m_fitted.outline);
        reportProgress(40);
        addTemPoints(m_record.outlines);
    }

    void addOutlineAndSewLines()
    {
        for (const int step : {20, 30, 40, 50})
            reportProgress(step);
        // The seam of a half piece has to reach the fold at both ends.
        if (m_fitted.sewing.empty() || (m_record.hasMirrorLine() && m_fitted.attachedEnds < 2)) {
            m_editor.addContour(m_fitted.outline);
            addInternalSegments(m_fitted.sewing);
        } else {
            bool unread[2] = {};
            m_editor.addContourAndSewing(m_fitted.outline, m_fitted.sewing, unread[0], unread[1]);
        }
        reportProgress(60);
        addTemPoints(m_record.outlines);
        addTemPoints(m_record.sewLines);
    }

    void addInternalSegments(const ContourList& contours)
    {
        for (const auto& contour : contours)
            m_editor.addInternalSegment(contour, false);
    }

    void addTemPoints(const PolylineMap& lines)
    {
        if (!m_options.addTemPoints)
            return;
        for (const Polyline& line : lines | std::views::values) {
            for (const Point& vertex : line.vertices)
                m_editor.addTemPoint(std::make_shared<OrvelPoint>(gradedPoint(vertex)), false);
        }
    }

    /// A line that cuts through the piece cannot be its fold.
    void addMirror()
    {
        const Line& mirror = m_record.mirrorLine;
        const std::vector<Point>& outline = m_record.outlines.begin()->second.vertices;
        const auto isCrossed = [&mirror](const Point& from, const Point& to) {
            return isLinesIntersection(mirror.start, mirror.end, from, to);
        };
        if (m_record.hasMirrorLine() && std::ranges::adjacent_find(outline, isCrossed) == outline.end())
            m_editor.addMinitor(plainPoint(mirror.start), plainPoint(mirror.end));
    }

    void addTextsAndOrient()
    {
        m_editor.addPieceInfo(m_record.pieceInfo);
        if (!m_record.pieceTexts.isEmpty())
            m_editor.addPieceText(m_record.pieceTexts);
        if (m_record.symmetry > 0)
            m_editor.addSymmetry(static_cast<PieceEditor::SymmetryType>(m_record.symmetry));
        if (std::abs(m_record.rotation) > kEpsilon)
            m_editor.rotationGroupe(m_record.rotation);
    }

    PieceEditor& m_editor;
    const converterpiece& m_record;
    const PieceOptions& m_options;
    const FittedLines& m_fitted;
};

} // namespace

bool addPieces(Document& document, std::vector<converterpiece> records, const PieceOptions& options)
{
    const auto progress = qScopeGuard([] { GetInfoBox()->clear(InfoField::Progress); });
    const GradingNest nest = document.gradingNest();
    const ContourBuilder builder(kConverterBuilding, nest.sizeCount(), setPointGrand);

    // The contours are only read when a piece takes them in, so pieces of one shape share those of the first.
    std::vector<std::size_t> fittedAs(records.size());
    std::map<int, std::size_t> firstOfShape;
    for (std::size_t index = 0; index < records.size(); ++index) {
        const converterpiece& record = records[index];
        fittedAs[index] = record.shape == -1 || record.outlines.empty() || keepsSewLines(record, options)
                              ? index
                              : firstOfShape.try_emplace(record.shape, index).first->second;
    }
    std::vector<FittedLines> fitted(records.size());
    forEachInParallel(records.size(), [&](std::size_t index) {
        if (fittedAs[index] == index && !records[index].outlines.empty())
            fitted[index] = fitLines(records[index], builder, options);
    });

    std::vector<std::shared_ptr<Piece>> pieces;
    for (std::size_t index = 0; index < records.size(); ++index) {
        converterpiece& record = records[index];
        if (record.outlines.empty()) {
            Building::ImportReasons::current().addLoss(
                QCoreApplication::translate("Converter", "\"%1\": the piece has no closed outline, so it was left out")
                    .arg(record.name));
            continue;
        }
        const auto& piece = pieces.emplace_back(Piece::create(document, record.name, true));
        reportProgress(0);
        const auto editor = Piece::startEdition(piece);
        editor->setGradingNest(nest);
        reportProgress(10);
        PieceFiller(*editor, record, options, fitted[fittedAs[index]]).fill();
        reportProgress(100);
    }
    layoutPieces(document, pieces);
    return !pieces.empty();
}

} // namespace OrvelSystem::Converter
