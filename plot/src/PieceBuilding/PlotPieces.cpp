/*
 * Carries a plot from strokes to finished pieces in two stages. addPieces checks the content, lets
 * the analysis sort the strokes into records, merges those that belong together, then gives each
 * text and hole to its record. buildPieces turns each record left into a piece of the document.
 * The checks that can refuse a file all come before buildPieces, so a refused import adds no
 * piece.
 */
#include "PieceBuilding/PlotPieces.h"

#include "Building/ImportStatus.h"
#include "PieceBuilding/PieceRecords.h"
#include "PieceBuilding/RecordLines.h"
#include "PlotAnalyse/PlotAnalyse.h"
#include "PlotAnalyse/StrokeJoining.h"
#include "garmentry/model/Document.h"
#include "garmentry/model/Piece.h"
#include "garmentry/model/PieceEditor.h"
#include "mainstay/OrvelMainWindow.h"

#include <QCoreApplication>

#include <functional>
#include <utility>

namespace OrvelSystem::Import {

namespace {

using Building::ContourBuilder;

// Qt looks a translation up by context and source text together, so changing this string loses the
// translations filed under it.
constexpr const char* kContext = "OrvelSystem::FileImporter";

void addOutline(PieceEditor& editor, const DxfPieces& record, const ContourBuilder& builder)
{
    // A record of loose lines alone has no outline; it still becomes a piece, made of its details.
    if (record.outlines.empty())
        return;
    const auto contour = builder.convertToContour(record.outlines);
    // An open line bounds no area, so it goes in as an internal segment instead of the piece's
    // contour.
    if (isClosed(record.outlines.begin()->second)) {
        editor.addContour(contour);
        editor.changePointType();
    } else {
        editor.addInternalSegment(contour, false);
    }
}

void addDetails(PieceEditor& editor, DxfPieces& record, const ContourBuilder& builder)
{
    // Must come before the conversion, which takes the internal lines over; a twin left in would
    // become a second segment on top of the first.
    deleteTwoPointMap(record.internalLines);
    for (const auto& contour :
         builder.convertToContourList(record.outlines, std::move(record.internalLines), Building::LineKind::Internal))
        editor.addInternalSegment(contour, false);
    for (const Point& hole : record.punchHoles)
        editor.addPunchHole(Building::plainPoint(hole));
    for (const Point& dot : record.penDots)
        editor.addInternalPoint(std::make_shared<OrvelPoint>(Building::plainPoint(dot)));
    if (!record.pieceTexts.isEmpty())
        editor.addPieceText(record.pieceTexts);
}

} // namespace

bool addPieces(Document& document, PlotFileContent* content, const QTextCodec* codec)
{
    ORVEL_REQUIRE(content != nullptr);
    reportProgress(Progress::Analysing);
    if (content->frames.Est_Vide())
        return warnOfNoPiece(kContext);
    if (refusedAsTangled(*content))
        return false;

    // Declared outside the block because the records outlive the analysis and are handed to
    // buildPieces.
    std::vector<DxfPieces> records;
    // The analysis's graph goes before the pieces are built, so that a large marker does not hold both at once.
    {
        PlotAnalyse analysis(content, PlotAnalyse::Source_Plot_File);
        // The analysis holds the strokes joined into one drawing, so the file's own go before the records are made.
        for (const auto& frame : content->frames)
            frame->paths.Vider();
        records = analysis.Place_Contenu();
        if (!analysis.Border.empty()) {
            FileRectangle bounds;
            for (const Point& point : analysis.Border)
                bounds.Englobe(point);
            Building::ImportReasons::current().add(
                QCoreApplication::translate(kContext,
                                            "Left out the frame drawn round the whole marker, from %1, %2 to %3, %4")
                    .arg(bounds.xMin, 0, 'f', 2)
                    .arg(bounds.yMin, 0, 'f', 2)
                    .arg(bounds.xMax, 0, 'f', 2)
                    .arg(bounds.yMax, 0, 'f', 2));
        }
        if (records.empty())
            return warnOfNoPiece(kContext);
        // Counts the records before any merging, so a file over the limit is refused even if the
        // steps below would have brought it under.
        if (refusedAsTooMany(records.size()))
            return false;
        joinUnnamedAreasToTheNamedPieceBeside(records, analysis.Strings);
        mergeUnnamedRingsIntoTheirPiece(records, analysis.Strings);
        keepLinesWithTheirPiece(records);
        keepNotchMarksOnTheirOutline(records);

        reportProgress(Progress::Attaching);
        // The finder keeps pointers into the vector, so it is filled only after the steps above,
        // which may drop records, and the vector must not change size while it is in use.
        OutlineFinder byPosition;
        for (DxfPieces& record : records) {
            byPosition.add(record);
            changePieceLineType(record);
        }
        // std::cref makes both calls share this finder instead of copying its index. Both lists
        // come from the analysis, so this has to happen before the block ends.
        const QStringList dropped = addStringToPiece(std::cref(byPosition), analysis.Strings, codec) +
                                    addpunchHoleToPiece(std::cref(byPosition), analysis.Punch_Holes);
        if (!dropped.isEmpty())
            Building::ImportReasons::current().add(
                QCoreApplication::translate(kContext, "Left out, since they lie outside every piece: %1")
                    .arg(dropped.join("; ")));
    }
    buildPieces(document, std::move(records));
    return true;
}

void buildPieces(Document& document, std::vector<DxfPieces> records)
{
    reportProgress(Progress::Building);
    const ContourBuilder builder(kPlotBuilding);
    const auto reportBuilt = [&](double pieces) {
        // Counts half a piece once its outline is in. With 4 records the first outline gives 0.5 /
        // 4 = 0.125, which reports 60 + 5 = 65, and the finished piece reports 70. Without records
        // the loop never gets here, so nothing is divided by zero.
        const double share = pieces / static_cast<double>(records.size());
        reportProgress(Progress::Building + static_cast<int>(share * (Progress::Done - Progress::Building)));
    };
    for (double built = 0.0; DxfPieces & record : records) {
        const auto piece = Piece::create(document, QString(), false);
        const auto editor = Piece::startEdition(piece);
        addOutline(*editor, record, builder);
        reportBuilt(built + 0.5);
        addDetails(*editor, record, builder);
        reportBuilt(++built);
        // The piece joins the document only after its outline and details are in.
        document.addPiece(piece, true);
        // A marker of many pieces would otherwise hold every record's lines until the last piece is built.
        record = DxfPieces();
    }
}

bool refusedAsTangled(const PlotFileContent& content)
{
    if (!crossesTooOften(content))
        return false;
    Building::ImportReasons::current().add(
        QCoreApplication::translate(kContext,
                                    "The strokes cross each other more than %1 times and more than once for every "
                                    "%2 segments, more than an import takes, so the file is refused")
            .arg(kMostCrossings)
            .arg(kSegmentsPerCrossing),
        InfoLevel::Error);
    return true;
}

bool refusedAsTooMany(std::size_t pieces)
{
    // Exactly kMostPieces is still accepted.
    if (pieces <= Building::kMostPieces)
        return false;
    Building::ImportReasons::current().add(
        QCoreApplication::translate(kContext, "The file would make %1 pieces, more than the %2 that an import takes")
            .arg(pieces)
            .arg(Building::kMostPieces),
        InfoLevel::Error);
    return true;
}

bool warnOfNoPiece(const char* context)
{
    Building::warnDuringImport(
        QCoreApplication::translate(context, "Could not import, because the file contains no valid piece.\n"));
    // Lets a caller warn and fail in one statement, as addPieces does.
    return false;
}

} // namespace OrvelSystem::Import
