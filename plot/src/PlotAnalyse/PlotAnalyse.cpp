/*
 * Runs the whole analysis from the constructor, stage by stage, each stage working on the paths,
 * nodes and groups that earlier ones left in the members. The other methods change nothing: they
 * check the links between paths and nodes, or measure the strokes of all frames together.
 */
#include "PlotAnalyse/PlotAnalyse.h"

#include "mainstay/OrvelMainWindow.h"

#include <algorithm>

namespace OrvelSystem::Import {

PlotAnalyse::PlotAnalyse(const PlotFileContent* content, e_Source source) : m_content(content), m_source(source)
{
    ORVEL_REQUIRE(content);
    Creer_Chemins_Et_Points();
    reportProgress(10);

    Prepare_Graphe();
    Traiter_Branches_Mortes();
    reportProgress(20);

    Traiter_Noeuds();
    Generer_Groupe();
    Identifier_Petit_Groupe();
    reportProgress(30);

    // Looks up texts, holes and pen lines by the rectangles of `Groupes`, so the groups must exist
    // by now.
    Integrer_Plot_Data();
}

void PlotAnalyse::Verifier_Integrite() const
{
    for (const auto& path : Chemins)
        ORVEL_REQUIRE(path->References.size() >= 2);
    for (const PointChemin* node : Points_Chemin)
        ORVEL_REQUIRE(!node->References.Est_Vide());
}

FileRectangle PlotAnalyse::Calcule_Rect_Des_Paths() const
{
    FileRectangle bounds;
    for (const auto& frame : m_content->frames) {
        for (const auto& stroke : frame->paths)
            bounds.Englobe(stroke->Get_Rect_Englobant());
    }
    return bounds;
}

t_NIntListe<PlotPath*> PlotAnalyse::Isole_Chemin_Du_Cadre() const
{
    // Compares exactly, without a tolerance: with xMin = 0, a vertex at x = 0.001 is off that
    // side.
    const auto isOnEdge = [bounds = Calcule_Rect_Des_Paths()](const Point& point) {
        return point.x == bounds.xMin || point.x == bounds.xMax || point.y == bounds.yMin || point.y == bounds.yMax;
    };
    t_NIntListe<PlotPath*> border;
    for (const auto& frame : m_content->frames) {
        for (const auto& stroke : frame->paths) {
            if (stroke->Nb_Points() > 1 && std::ranges::all_of(stroke->points(), isOnEdge))
                border.Ajouter_Fin(stroke.get());
        }
    }
    return border;
}

} // namespace OrvelSystem::Import
