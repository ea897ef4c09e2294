#include "PieceBuilding/CutPieces.h"

#include "PieceBuilding/PieceRecords.h"
#include "PieceBuilding/PlotPieces.h"
#include "PlotAnalyse/PlotAnalyse.h"
#include "mainstay/OrvelMainWindow.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <ranges>
#include <utility>
#include <vector>

namespace OrvelSystem::Import {

namespace {

using NumberedPieces = std::map<int, DxfPieces>;

constexpr const char* kContext = "CutFileProcessor";

/// Files that do not begin with this piece use its number for whatever lies inside the others.
constexpr int kFirstPiece = 1;

bool cutsFirstPieceFirst(const PlotFileContent& content)
{
    for (const auto& frame : content.frames)
        if (!frame->paths.Est_Vide())
            return frame->paths.First()->Piece() == kFirstPiece;
    return false;
}

int pieceNumber(const DxfPieces& record)
{
    return (record.outlines.empty() ? record.internalLines : record.outlines).begin()->second.number;
}

/// Of two records with one number, the later outline stays unless it lies within the earlier record.
void merge(NumberedPieces& pieces, DxfPieces record)
{
    const auto [entry, isNew] = pieces.try_emplace(pieceNumber(record));
    DxfPieces& stored = entry->second;
    if (isNew || (!record.outlines.empty() &&
                  (stored.outlines.empty() || compareArea(stored, record) != Nesting::SecondInFirst)))
        std::swap(stored, record);
    copyDxfpiece(stored, std::move(record));
}

void addOutlines(OutlineFinder& finder, NumberedPieces& pieces)
{
    for (DxfPieces& piece : pieces | std::views::values)
        finder.add(piece);
}

/// An outline that lies in no other piece is the first piece after all. The rest goes to the piece around it.
void placeByPosition(NumberedPieces& pieces, std::vector<DxfPieces> setAside)
{
    OutlineFinder others;
    addOutlines(others, pieces);
    std::vector<DxfPieces> details;
    for (DxfPieces& record : setAside) {
        if (!record.outlines.empty() && !others.holding(compareArea(record)))
            merge(pieces, std::move(record));
        else
            details.push_back(std::move(record));
    }

    OutlineFinder all;
    addOutlines(all, pieces);
    for (DxfPieces& detail : details)
        if (DxfPieces* piece = all.holding(compareArea(detail)))
            copyDxfpiece(*piece, std::move(detail));
}

NumberedPieces groupePiece(std::vector<DxfPieces> records, bool byPieceNumber)
{
    NumberedPieces pieces;
    std::vector<DxfPieces> setAside;
    for (DxfPieces& record : records) {
        if (!byPieceNumber && pieceNumber(record) == kFirstPiece)
            setAside.push_back(std::move(record));
        else
            merge(pieces, std::move(record));
    }
    placeByPosition(pieces, std::move(setAside));
    return pieces;
}

void addMarks(NumberedPieces& pieces, const PlotAnalyse& analysis, const PlotFileContent& content,
              const QTextCodec* codec, bool byPieceNumber)
{
    OutlineFinder byPosition;
    addOutlines(byPosition, pieces);
    const auto byNumber = [&](const PlotItem& item) -> DxfPieces* {
        const auto piece = pieces.find(item.Piece());
        return piece == pieces.end() ? nullptr : &piece->second;
    };
    // Where the numbers may not be the pieces', an item still goes to the piece of its number when it lies on that
    // piece: a notch on an edge that two pieces share lies on both, and only its number tells whose it is.
    const auto byNumberWhereItLies = [&](const PlotItem& item) -> DxfPieces* {
        DxfPieces* numbered = byNumber(item);
        return numbered && OutlineFinder::reaches(*numbered, item) ? numbered : byPosition(item);
    };
    const RecordFinder recordOf = byPieceNumber ? RecordFinder(byNumber) : RecordFinder(byNumberWhereItLies);
    addStringToPiece(recordOf, analysis.Strings, codec);
    addpunchHoleToPiece(recordOf, analysis.Punch_Holes);
    addNotchToPiece(recordOf, content);
}

} // namespace

bool addCutPieces(Document& document, const PlotFileContent& content, const QTextCodec* codec)
{
    reportProgress(Progress::Analysing);
    if (content.frames.Est_Vide())
        return warnOfNoPiece(kContext);

    if (refusedAsTangled(content))
        return false;
    const bool byPieceNumber = cutsFirstPieceFirst(content);
    std::vector<DxfPieces> inOrder;
    // As for a plot, the analysis goes before the pieces are built.
    {
        PlotAnalyse analysis(&content, PlotAnalyse::Source_Cut_File);
        std::vector<DxfPieces> records = analysis.Place_Contenu();
        reportProgress(Progress::Attaching);
        NumberedPieces pieces = groupePiece(std::move(records), byPieceNumber);
        if (pieces.empty())
            return warnOfNoPiece(kContext);
        if (refusedAsTooMany(pieces.size()))
            return false;
        addMarks(pieces, analysis, content, codec, byPieceNumber);
        inOrder.reserve(pieces.size());
        std::ranges::move(pieces | std::views::values, std::back_inserter(inOrder));
    }
    buildPieces(document, std::move(inOrder));
    return true;
}

} // namespace OrvelSystem::Import
