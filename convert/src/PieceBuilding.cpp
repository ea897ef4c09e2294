#include "PieceBuilding.h"

#include "Building/ContourBuilder.h"
#include "Building/PieceLayout.h"
#include "SewLineAttachment.h"
#include "SewLinesOverOutline.h"
#include "UngradedPoints.h"
#include "garmentry/model/Document.h"
#include "garmentry/model/Piece.h"
#include "garmentry/model/PieceEditor.h"
#include "mainstay/InfoBox.h"
#include "mainstay/OrvelMainWindow.h"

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

/// The curves of an outline and its internal lines, as fitted for the first record of a shape.
struct FittedLines {
    std::shared_ptr<OrvelContour> outline;
    ContourList internal;
};

/// Fills one piece of the document from its record, which is used up.
class PieceFiller
{
public:
    PieceFiller(PieceEditor& editor, converterpiece& record, const ContourBuilder& builder, const PieceOptions& options,
                FittedLines* shape)
        : m_editor(editor), m_record(record), m_builder(builder), m_options(options), m_shape(shape)
    {}

    void fill()
    {
        const ContourList internal =
            m_options.useSewLines && !m_record.sewLines.empty() ? addOutlineAndSewLines() : addOutline();
        reportProgress(70);
        addInternalSegments(internal);
        addTemPoints(m_record.internalLines);
        reportProgress(80);
        for (const Point& hole : m_record.holes)
            m_editor.addPunchHole(gradedPoint(hole));
        addMirror();
        reportProgress(90);
        addTextsAndOrient();
    }

private:
    ContourList convertLines(const PolylineMap& lines, LineKind kind) const
    {
        return m_builder.convertToContourList(m_record.outlines, lines, kind);
    }

    /// Returns the internal lines, which go in after the outline.
    ContourList addOutline()
    {
        if (m_shape && m_shape->outline) {
            m_editor.addContour(m_shape->outline);
            addTemPoints(m_record.outlines);
            return m_shape->internal;
        }
        ContourList internal = convertLines(m_record.internalLines, LineKind::Internal);
        reportProgress(20);
        const auto outline = m_builder.convertToContour(m_record.outlines);
        reportProgress(30);
        if (m_shape)
            *m_shape = {outline, internal};
        m_editor.addContour(outline);
        reportProgress(40);
        addTemPoints(m_record.outlines);
        return internal;
    }

    ContourList addOutlineAndSewLines()
    {
        const int attachedEnds = m_options.attachSewLines ? attachSewLines() : 0;
        reportProgress(20);
        ContourList internal = convertLines(m_record.internalLines, LineKind::Internal);
        reportProgress(30);
        const auto outline = m_builder.convertToContour(m_record.outlines);
        reportProgress(40);
        const ContourList sewing = convertLines(m_record.sewLines, LineKind::Sewing);
        reportProgress(50);

        // The seam of a half piece has to reach the fold at both ends.
        if (sewing.empty() || (m_record.hasMirrorLine() && attachedEnds < 2)) {
            m_editor.addContour(outline);
            addInternalSegments(sewing);
        } else {
            bool unread[2] = {};
            m_editor.addContourAndSewing(outline, sewing, unread[0], unread[1]);
        }
        reportProgress(60);
        addTemPoints(m_record.outlines);
        addTemPoints(m_record.sewLines);
        return internal;
    }

    int attachSewLines()
    {
        handleOverSewline(m_record);
        return sewPointToBorderPoint(m_record.outlines, m_record.sewLines, kAttachTolerance, m_record.hasMirrorLine());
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
    converterpiece& m_record;
    const ContourBuilder& m_builder;
    const PieceOptions& m_options;
    FittedLines* m_shape;
};

} // namespace

bool addPieces(Document& document, std::vector<converterpiece> records, const PieceOptions& options)
{
    const auto progress = qScopeGuard([] { GetInfoBox()->clear(InfoField::Progress); });
    const GradingNest nest = document.gradingNest();
    const ContourBuilder builder(kConverterBuilding, nest.sizeCount(), setPointGrand);

    std::vector<std::shared_ptr<Piece>> pieces;
    // The contours are only read when a piece takes them in, so pieces of one shape can share them.
    std::map<int, FittedLines> shapes;
    for (converterpiece& record : records) {
        if (record.outlines.empty())
            continue;
        const auto& piece = pieces.emplace_back(Piece::create(document, record.name, true));
        reportProgress(0);
        const auto editor = Piece::startEdition(piece);
        editor->setGradingNest(nest);
        reportProgress(10);
        FittedLines* shape = record.shape == -1 ? nullptr : &shapes[record.shape];
        PieceFiller(*editor, record, builder, options, shape).fill();
        reportProgress(100);
    }
    layoutPieces(document, pieces);
    return !pieces.empty();
}

} // namespace OrvelSystem::Converter
