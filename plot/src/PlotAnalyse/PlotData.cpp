// Attaches what the file holds besides its strokes to the groups that hold it.

#include "PlotAnalyse/PlotAnalyse.h"

#include <memory>

namespace OrvelSystem::Import {

namespace {

template <typename Item>
void attach(const OwningList<Item>& items, const GroupIndex& groups, t_NIntListe<Item*> GroupeAnalyse::*list)
{
    for (const auto& item : items) {
        for (GroupeAnalyse* group : groups.holding(FileRectangle(item->position)))
            (group->*list).Ajouter_Fin(item.get());
    }
}

} // namespace

void PlotAnalyse::Integrer_Plot_Data()
{
    const GroupIndex groups(Groupes);
    for (const auto& frame : m_content->frames) {
        Integrer_Punch(frame->punchHoles, groups);
        Integrer_String(frame->strings, groups);
        if (const auto* cut = dynamic_cast<const CutFileFrame*>(frame.get())) {
            Integrer_Notch(cut->notches, groups);
            Integrer_Pen_Path(cut->penPaths, groups);
        } else if (const auto* plot = dynamic_cast<const STDPlotFileFrame*>(frame.get())) {
            Integrer_Pen_Path(plot->textPaths, groups);
        }
    }
}

void PlotAnalyse::Integrer_Punch(const OwningList<PlotPunchHole>& holes, const GroupIndex& groups)
{
    for (const auto& hole : holes)
        Punch_Holes.Ajouter_Debut(hole.get());
    attach(holes, groups, &GroupeAnalyse::Punch_Holes);
}

void PlotAnalyse::Integrer_String(const OwningList<PlotString>& texts, const GroupIndex& groups)
{
    for (const auto& text : texts)
        Strings.Ajouter_Debut(text.get());
    attach(texts, groups, &GroupeAnalyse::Strings);
}

void PlotAnalyse::Integrer_Notch(const OwningList<CutNotch>& notches, const GroupIndex& groups)
{
    attach(notches, groups, &GroupeAnalyse::Notches);
}

void PlotAnalyse::Integrer_Pen_Path(const OwningList<PlotPath>& paths, const GroupIndex& groups)
{
    // The pen lines of a cut file go by their piece numbers, later, and not by where they lie.
    if (m_source == Source_Cut_File) {
        Integrer_Text_Path(paths);
        return;
    }
    // Lettering goes to the piece that it is plotted on, not to each whose rectangle holds it.
    OutlineHolders holderOf(groups);
    for (const auto& path : paths) {
        const std::vector<std::vector<Point>> line{{path->points().begin(), path->points().end()}};
        if (GroupeAnalyse* holder = holderOf.of(line, path->Rect_Englobant(0, 1)))
            holder->Pen_Paths.Ajouter_Fin(path.get());
        else
            addPenPathGroup(path.get());
    }
}

void PlotAnalyse::Integrer_Text_Path(const OwningList<PlotPath>& paths)
{
    for (const auto& path : paths)
        addPenPathGroup(path.get());
}

void PlotAnalyse::addPenPathGroup(PlotPath* path)
{
    Groupes_Pen_Path.Ajouter_Fin(std::make_unique<GroupeAnalyse>());
    Groupes_Pen_Path.Get_Dernier()->Pen_Paths.Ajouter_Fin(path);
}

} // namespace OrvelSystem::Import
