/*
 * Joins the bounds stored with each line, so these must be up to date; sew lines, texts and holes
 * do not count.
 */
#include "PlotAnalyse/DxfPieces.h"

#include "CourbePolyg2D/FileRectangle.h"

namespace OrvelSystem::Import {

Rectangle compareArea(const DxfPieces& record)
{
    FileRectangle area;
    for (const PolylineMap* lines : {&record.outlines, &record.internalLines}) {
        for (const auto& [key, line] : *lines)
            area.Englobe(FileRectangle(line.bounds));
    }
    return area;
}

} // namespace OrvelSystem::Import
