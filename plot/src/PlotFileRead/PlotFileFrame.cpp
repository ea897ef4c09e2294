/*
 * Keeps what was drawn on one frame and answers for it as a whole: whether it is empty, its
 * bounds, its moves. Derived frames extend the base's version of each operation with their own
 * lists, so a new list has to go into `Est_Vide`, `contentBounds` and `Translater` alike. Cuts and
 * pen lines are counted apart for repeats, and STD lettering not at all.
 */
#include "PlotFileRead/PlotFileFrame.h"

namespace OrvelSystem::Import {

namespace {

FileRectangle boundsOf(const PlotPath& path)
{
    return path.Get_Rect_Englobant();
}

FileRectangle boundsOf(const PlotItem& item)
{
    return FileRectangle(item.position);
}

template <typename T>
void cover(FileRectangle& bounds, const OwningList<T>& items)
{
    for (const auto& item : items)
        bounds.Englobe(boundsOf(*item));
}

template <typename T>
void translate(OwningList<T>& items, const Point& shift)
{
    for (auto& item : items)
        *item += shift;
}

} // namespace

void PlotFileFrame::Add(std::unique_ptr<PlotPath> path)
{
    // Asking also counts the stroke, so ask once for each and keep it when the answer is no.
    if (!m_drawn.drawnTwice(*path))
        paths.Ajouter_Fin(std::move(path));
}

bool PlotFileFrame::Est_Vide() const
{
    return paths.Est_Vide() && strings.Est_Vide() && punchHoles.Est_Vide();
}

bool PlotFileFrame::Debordement_Du_Frame(const PlotPath* path) const
{
    const FileRectangle& bounds = path->Get_Rect_Englobant();
    // Touching an end is not reaching beyond it: with start 100 and length 50, an `xMax` of 150
    // gives false here, while `Est_Sur_Frontiere` gives true for x = 150.
    return !bounds.holdsNothing() && (bounds.xMin < info.debut || bounds.xMax > info.debut + info.longueur);
}

bool PlotFileFrame::Est_Sur_Frontiere(const Point& point) const
{
    return point.x <= info.debut || point.x >= info.debut + info.longueur;
}

void PlotFileFrame::Min_X_Et_Min_Y(double* minX, double* minY) const
{
    // The call is virtual, so lettering, pen lines and notches of derived frames count too.
    if (const FileRectangle bounds = contentBounds(); !bounds.holdsNothing()) {
        *minX = bounds.xMin;
        *minY = bounds.yMin;
    }
}

FileRectangle PlotFileFrame::contentBounds() const
{
    FileRectangle bounds;
    cover(bounds, paths);
    cover(bounds, strings);
    cover(bounds, punchHoles);
    return bounds;
}

void PlotFileFrame::Translater(const Point& shift)
{
    // The counts are keyed by coordinates from before the move and could turn away a new stroke
    // that lands where an old one was.
    m_drawn.clear();
    info += shift;
    translate(paths, shift);
    translate(strings, shift);
    translate(punchHoles, shift);
}

bool STDPlotFileFrame::Est_Vide() const
{
    return textPaths.Est_Vide() && PlotFileFrame::Est_Vide();
}

FileRectangle STDPlotFileFrame::contentBounds() const
{
    FileRectangle bounds = PlotFileFrame::contentBounds();
    cover(bounds, textPaths);
    return bounds;
}

void STDPlotFileFrame::Translater(const Point& shift)
{
    PlotFileFrame::Translater(shift);
    translate(textPaths, shift);
}

void CutFileFrame::Add(std::unique_ptr<PlotPath> path)
{
    if (!m_drawnPen.drawnTwice(*path))
        penPaths.Ajouter_Fin(std::move(path));
}

bool CutFileFrame::Est_Vide() const
{
    return penPaths.Est_Vide() && notches.Est_Vide() && PlotFileFrame::Est_Vide();
}

FileRectangle CutFileFrame::contentBounds() const
{
    FileRectangle bounds = PlotFileFrame::contentBounds();
    cover(bounds, penPaths);
    cover(bounds, notches);
    return bounds;
}

void CutFileFrame::Translater(const Point& shift)
{
    // The base clears only its own count, that of the cuts.
    m_drawnPen.clear();
    PlotFileFrame::Translater(shift);
    translate(penPaths, shift);
    translate(notches, shift);
}

} // namespace OrvelSystem::Import
