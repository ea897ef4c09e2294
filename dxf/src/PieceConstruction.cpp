/*
 * Builds the document's pieces from the records and lays them out together at the end. addPieces
 * sets up one contour builder for all pieces, with the rule table behind its grading callback, and
 * runs a PieceFiller over each record: lines first, then points, then markings. The records are
 * used up on the way, because their lines are moved into the builder. Scaling is the last step for
 * each piece, once its geometry is complete.
 */
#include "PieceConstruction.h"

#include "BezierFitting.h"
#include "Building/ContourBuilder.h"
#include "Building/LineChains.h"
#include "Building/PieceLayout.h"
#include "Building/SewLineEnds.h"
#include "Building/SewLineOverlaps.h"
#include "DrawnPieces.h"
#include "RuleGrading.h"
#include "Tolerances.h"
#include "garmentry/geometry/Transform2D.h"
#include "garmentry/model/Piece.h"
#include "garmentry/model/PieceEditor.h"
#include "mainstay/OrvelMainWindow.h"

#include <QTextCodec>

#include <algorithm>
#include <cmath>
#include <utility>

namespace OrvelSystem::DXF {

namespace {

constexpr BuildOptions kDxfBuilding{
    .fitRun = createBezierCurve, .splitOutlineLoops = true, .chaining = {.joinReversed = true}};
constexpr TrimRules kDxfTrimming{.onOutline = kSewLineEndOnOutline};

/// The per cents of the whole import that are spent before the pieces are built, and on building them.
constexpr std::size_t kProgressAtStart = 10;
// Shared out among the pieces; with kProgressAtStart it makes 100.
constexpr std::size_t kProgressOfPieces = 90;

struct Choices {
    bool importSewLines;
    bool showImportPoints;
    double factor;
};

/// One piece's share of the progress display.
struct Progress {
    // The calls go down from one in 10 to one in 1, so the display does not run backwards. With
    // base 10 and step 30, one in 10 reports 13, one in 3 reports 20 and one in 1 reports 40,
    // which is the base of the next piece.
    std::size_t base;
    std::size_t step;

    /// Reports that one part in `parts` of the piece is done.
    void reportOneIn(std::size_t parts) const { reportProgress(static_cast<int>(base + step / parts)); }
};

bool isClosedContour(const std::shared_ptr<OrvelContour>& contour)
{
    const auto& points = contour->points();
    return !points.empty() && points.front()->position().equals(points.back()->position(), kClosedSewLine);
}

/// A closed sew line is the whole seam, so any others beside it are internal lines.
void keepOnlyClosedSewLine(ContourList& sewing, ContourList& internal)
{
    // The first closed line wins. Of an open A, a closed B and a closed C, B stays as the seam
    // while A and C join the internal lines. Without a closed line both lists stay as they are.
    const auto closed = std::ranges::find_if(sewing, isClosedContour);
    if (closed == sewing.end())
        return;
    ContourList seam;
    seam.splice(seam.end(), sewing, closed);
    internal.splice(internal.end(), sewing);
    sewing = std::move(seam);
}

/// Fills one piece of the document from its record, which is used up.
class PieceFiller
{
public:
    PieceFiller(PieceEditor& editor, DxfPiece& record, const ContourBuilder& builder, const Choices& choices,
                Progress progress)
        : m_editor(editor), m_record(record), m_builder(builder), m_choices(choices), m_progress(progress)
    {}

    void fill()
    {
        m_progress.reportOneIn(10);
        // Has to come while the record still holds all its lines, since addLines moves them out.
        changePieceLineType(m_record);
        m_progress.reportOneIn(9);
        addLines();
        addImportPoints();
        m_progress.reportOneIn(2);
        addInternalPoints();
        addMarkings();
        m_progress.reportOneIn(1);
    }

private:
    void addLines()
    {
        const bool withSewLines = m_choices.importSewLines && !m_record.sewLines.empty();
        // Must precede the conversion below, which takes the internal lines out of the record.
        if (withSewLines)
            deleteOverPointInSewAndinternalline(m_record.sewLines, m_record.internalLines);
        // From here on the record's internal lines are used up. Their contours wait in this list
        // until the outline has been added, because addOutlineAndSewLines may still put spare sew
        // lines among them.
        ContourList internal = m_builder.convertToContourList(m_record.outline, std::move(m_record.internalLines),
                                                              LineKind::Internal, &m_record.drawings);
        if (withSewLines)
            addOutlineAndSewLines(internal);
        else
            addOutline();
        m_progress.reportOneIn(3);
        for (const auto& contour : internal)
            m_editor.addInternalSegment(contour, false);
    }

    void addOutline()
    {
        const auto outline = m_builder.convertToContour(m_record.outline, &m_record.drawings);
        m_progress.reportOneIn(5);
        m_editor.addContour(outline);
    }

    void addOutlineAndSewLines(ContourList& internal)
    {
        // A seam that the file draws closed is a line of its own, whole as drawn, however near it runs to the cut
        // line; only the ends of open sew lines, and of one opened at the fold, are brought onto the cut line.
        PolylineMap joined = m_record.sewLines;
        // A trial on a copy: the record keeps its separate lines unless they join into one closed
        // line. Four open lines that form a ring are thus taken as a closed seam, while four that
        // do not close go to the trimming one by one. With a mirror line the trimming is used in
        // either case.
        connectLine(joined);
        if (joined.size() == 1 && isClosed(joined.begin()->second) && !m_record.hasMirrorLine())
            m_record.sewLines = std::move(joined);
        else
            sewPointToBorderPoint(m_record.outline, m_record.sewLines, m_choices.factor, m_record.hasMirrorLine(),
                                  kDxfTrimming);
        m_progress.reportOneIn(8);
        const auto outline = m_builder.convertToContour(m_record.outline, &m_record.drawings);
        m_progress.reportOneIn(6);
        // Moves the sew lines out of the record, so it has to follow the trimming, which works on
        // them in place.
        ContourList sewing = m_builder.convertToContourList(m_record.outline, std::move(m_record.sewLines),
                                                            LineKind::Sewing, &m_record.drawings);
        m_progress.reportOneIn(4);
        keepOnlyClosedSewLine(sewing, internal);

        bool unread[2] = {};
        // The conversion may yield no sew contour although the record had sew lines; the outline
        // must still be added then.
        if (sewing.empty())
            m_editor.addContour(outline);
        else
            m_editor.addContourAndSewing(outline, sewing, unread[0], unread[1]);
    }

    void addImportPoints()
    {
        // The last argument is false for these vertices of lines, and true in addInternalPoints
        // for points that lie on no line.
        if (m_choices.showImportPoints)
            for (const Point& point : m_record.importPoints)
                m_editor.addTemPoint(std::make_shared<OrvelPoint>(gradedPoint(point)), false);
    }

    void addInternalPoints()
    {
        for (const Point& point : m_record.internalPoints) {
            if (point.type == PointType::PunchHole)
                m_editor.addPunchHole(gradedPoint(point));
            else
                m_editor.addInternalPoint(std::make_shared<OrvelPoint>(gradedPoint(point)));
            if (m_choices.showImportPoints)
                m_editor.addTemPoint(std::make_shared<OrvelPoint>(plainPoint(point)), true);
        }
    }

    void addMarkings()
    {
        if (m_record.hasMirrorLine())
            m_editor.addMinitor(gradedPoint(m_record.mirrorLine.start), gradedPoint(m_record.mirrorLine.end));
        m_editor.addPieceInfo(m_record.infoTexts);
        if (!m_record.pieceTexts.isEmpty())
            m_editor.addPieceText(m_record.pieceTexts);
        // Zero stands for no symmetry. Any other number is cast as it is, so the record has to
        // hold a value of SymmetryType.
        if (m_record.symmetry != 0)
            m_editor.addSymmetry(static_cast<PieceEditor::SymmetryType>(m_record.symmetry));
        // Comes after the lines, points, mirror line and texts, so that the editor already has
        // them when it turns the piece.
        if (std::abs(m_record.rotation) > kEpsilon)
            m_editor.rotationGroupe(m_record.rotation);
    }

    // The editor, record and builder are only referred to, so a filler must not outlive them; the
    // choices and the progress are copied, as the caller passes the choices as a temporary.
    PieceEditor& m_editor;
    DxfPiece& m_record;
    const ContourBuilder& m_builder;
    Choices m_choices;
    Progress m_progress;
};

} // namespace

void addPieces(Document& document, const RuleTable& rules, std::vector<DxfPiece> pieces, const QTextCodec* codec,
               bool importSewLines, bool showImportPoints, double factor, double rescale)
{
    // The callback refers to the rule table and does not copy it, which holds because the builder
    // ends with this function.
    const ContourBuilder builder(kDxfBuilding, rules.sizeCount(),
                                 [&rules](std::vector<Point>& vertices) { setPointGrand(rules, vertices); });
    reportProgress(kProgressAtStart);

    std::vector<std::shared_ptr<Piece>> built;
    for (DxfPiece& record : pieces) {
        // Inside the loop there is at least one piece, so the divisor is not zero. The division
        // drops the rest: four pieces get 22 each and end at 98, and with more than 90 pieces the
        // step is 0 and the display stays at 10.
        const std::size_t step = kProgressOfPieces / pieces.size();
        // The pieces already built serve as the index of this one.
        const Progress progress{kProgressAtStart + built.size() * step, step};
        const auto piece = Piece::create(document, decoded(record.pieceName.c_str(), codec), true);
        const auto editor = Piece::startEdition(piece);
        // Set before the filler adds any graded point.
        editor->setGradingNest(rules.gradingNest());
        // The transform moves the texts, and their heights grow with the piece.
        for (QList<OrvelText>* texts : {&record.infoTexts, &record.pieceTexts})
            for (OrvelText& text : *texts)
                text.height *= rescale;
        PieceFiller(*editor, record, builder, {importSewLines, showImportPoints, factor}, progress).fill();
        // Has to follow fill(), as it scales what the piece holds by then. It works about the
        // origin, so distances from there grow alike.
        if (rescale != 1.0)
            editor->transform(Transform2D::scaling(rescale, rescale));
        built.push_back(piece);
    }
    // Waits until every piece has its final size.
    layoutPieces(document, built);
}

} // namespace OrvelSystem::DXF
