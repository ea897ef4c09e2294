// Operations on whole piece records: merging one into another, and finding the record that a text or hole lies on.
#pragma once

#include "ListeNonIntru/t_NIntListe.h"
#include "PlotAnalyse/DxfPieces.h"
#include "PlotAnalyse/OutlineMarks.h"
#include "PlotAnalyse/RectangleIndex.h"
#include "PlotFileRead/PlotFileContent.h"
#include "PlotFileRead/PlotItems.h"

#include <QStringList>

#include <functional>
#include <vector>

class QTextCodec;

namespace OrvelSystem::Import {

enum class Nesting { Neither = -1, SecondInFirst = 0, FirstInSecond = 1 };

/// Compares the rectangles of two records. Equal ones count as the first lying in the second.
Nesting compareArea(const DxfPieces& first, const DxfPieces& second);

/// Makes every line of the source, its outline too, an internal line of the target. Nothing else is taken.
void copyDxfpiece(DxfPieces& target, DxfPieces source);

/// A seam line stays no further than this from its outline (cm): the deepest hem allowance.
inline constexpr double kWidestSeamAllowance = 8.0;
/// Where its distance from the outline varies by no more than this factor, it runs at one distance.
inline constexpr double kSeamAllowanceSpread = 1.25;
/// The outline's corners lie up to this factor farther from the seam line than its edges: a square root of two, and
/// some for the seam's own rounding.
inline constexpr double kSeamCornerSpread = 1.6;
/// Each edge of a ring is measured at so many places along it.
inline constexpr int kSeamSamplesPerEdge = 8;

/// Whether a closed ring inside an outline runs along all of it at about one distance, and apart from it: the seam line
/// of a piece plotted with its cut line, which is no piece of its own.
bool isSeamLineOf(const std::vector<Point>& ring, const std::vector<Point>& outline);

/// A closed outline inside another, apart from it, is a piece of its own, as a pocket plotted inside its front is,
/// unless it is the seam line of the piece that holds it, or the plot names that piece and nothing in the ring's own
/// area: then it is the line of a hole or a placement on that piece. Such a ring, and one that meets its holder,
/// becomes an inner line of the holder with all its lines. The records that are left keep their order.
void mergeUnnamedRingsIntoTheirPiece(std::vector<DxfPieces>& records, const t_NIntListe<PlotString*>& texts);

/// A marker names each of its pieces. Two pieces plotted side by side draw the edge that they share twice, as a line
/// drawn twice across a piece may be, and where only one of the two areas holds a name, the other is a part of that
/// piece: it joins the piece's outline, and the edge between them becomes an inner line of it. An area that meets
/// more than one named piece so is left as it is.
void joinUnnamedAreasToTheNamedPieceBeside(std::vector<DxfPieces>& records, const t_NIntListe<PlotString*>& texts);

/// Lines that belong to no outline but reach into pieces, such as a grain line drawn past the edge of a narrow piece,
/// become inner lines of the piece that holds most of them. Lines outside every piece stay records of their own.
void keepLinesWithTheirPiece(std::vector<DxfPieces>& records);

/// What a plotter draws at a point of a piece's outline to mark a notch, a tick, a slit, a V or a T, in one stroke or
/// several and whether or not a vertex of the outline lies there, becomes one notch of that outline: at the point
/// where it stands on the outline, or amid the two where a V stands open on it, turned towards its far end and into
/// the piece. A record left without lines is dropped.
void keepNotchMarksOnTheirOutline(std::vector<DxfPieces>& records);

/// Finds records by the rectangles of their outlines. The records must stay where they are meanwhile.
class OutlineFinder
{
public:
    /// A record without an outline is never found.
    void add(DxfPieces& record);

    /// The first record added that holds the area, borders included; null when there is none.
    DxfPieces* holding(const Rectangle& area) const;
    /// The record whose outline holds the item, the smallest where several do; else the one whose outline passes
    /// nearest, within `kMarkReach`; else null.
    DxfPieces* operator()(const PlotItem& item) const;
    /// Whether the record's outline holds the item or passes within `kMarkReach` of it.
    static bool reaches(const DxfPieces& record, const PlotItem& item);

private:
    RectangleIndex m_rectangles;
    std::vector<DxfPieces*> m_records;
};

/// Gives the record that an item belongs to. An item for which it gives null is dropped.
using RecordFinder = std::function<DxfPieces*(const PlotItem&)>;

/// Both give what they dropped, each as where it lies and what it is.
QStringList addStringToPiece(const RecordFinder& recordOf, const t_NIntListe<PlotString*>& texts,
                             const QTextCodec* codec);
QStringList addpunchHoleToPiece(const RecordFinder& recordOf, const t_NIntListe<PlotPunchHole*>& holes);
/// Puts each notch of a cut file on its piece's cut line, at the point nearest to it, in the direction of the line's
/// normal there.
void addNotchToPiece(const RecordFinder& recordOf, const PlotFileContent& content);

} // namespace OrvelSystem::Import
