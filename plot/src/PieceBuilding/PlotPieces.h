// From the strokes of a plot to pieces of the document. They stay where they were plotted and are not graded.
#pragma once

#include "PlotAnalyse/DxfPieces.h"
#include "PlotFileRead/PlotFileContent.h"

#include <cstddef>
#include <vector>

class QTextCodec;

namespace OrvelSystem {
class Document;
}

namespace OrvelSystem::Import {

/// The per cents of an import at which its stages begin; the analysis reports 10 to 30.
namespace Progress {
enum : int { Analysing = 5, Attaching = 40, Building = 60, Done = 100 };
}

/// Adds the pieces of an HPGL or STD plot. False, after a warning, when it holds none. The content keeps its texts and
/// holes but gives up its strokes once they are joined, since a marker of many strokes would otherwise hold them twice.
bool addPieces(Document& document, PlotFileContent* content, const QTextCodec* codec);

/// Adds one nameless piece for each record, for plots and cut files alike.
void buildPieces(Document& document, std::vector<DxfPieces> records);

/// Whether the strokes cross each other too often to be cut apart; the user is told so. Asked before the analysis.
bool refusedAsTangled(const PlotFileContent& content);
/// Whether a file of so many pieces is more than an import takes; the user is told so. Asked before any is built.
bool refusedAsTooMany(std::size_t pieces);

/// Tells the user, in the words of `context`, that the file holds no piece. Always false.
bool warnOfNoPiece(const char* context);

} // namespace OrvelSystem::Import
