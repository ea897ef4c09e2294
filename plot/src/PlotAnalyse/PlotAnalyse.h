#pragma once

#include "PlotAnalyse/DxfPieces.h"
#include "PlotAnalyse/GroupeAnalyse.h"
#include "PlotFileRead/PlotFileContent.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace OrvelSystem::Import {

class PathList;

/// Finds the pieces in the strokes of a plot or cut file. A plotter draws in whatever order is fastest, so the strokes
/// are joined into a graph where they meet, the branches that lead nowhere are pruned, and what remains is walked into
/// outlines. Each stage has a source file of its own.
class PlotAnalyse
{
    /// The strokes as one drawing; the paths point into them.
    std::vector<std::unique_ptr<PlotPath>> m_strokes;

public:
    enum e_Source { Source_Cut_File = 0, Source_Plot_File = 1 };

    /// How consecutive frames relate. The first stroke that tells decides it for the whole file.
    enum class FrameLink {
        Undecided = -1,
        Overlapping = 0, ///< A stroke that leaves its frame is plotted again in the next.
        Continuous = 1,  ///< Strokes go on where those of the previous frame stopped.
    };

    /// A point lies on a stroke when it is this close to one of its vertices, in x and in y (cm).
    static constexpr double Tolerance_Proximite = 0.001;
    /// A stroke whose ends are closer than this is meant as a loop (cm).
    static constexpr double Tolerance_Boucle = 0.075;
    /// A closed shape no wider and no taller than this is a mark or a letter, not a piece (cm).
    static constexpr double Pref_Import_Punch_Max_Size = 5.0;

    /// Runs the whole analysis and reports 10, 20 and 30 per cent. The content must outlive it.
    PlotAnalyse(const PlotFileContent* content, e_Source source);

    /// One record for each outline, and for each group of lines that belongs to none. Call it once.
    std::vector<DxfPieces> Place_Contenu();

    // What follows is at hand for the analysis's users; an import needs none of it.

    /// Makes each of `Petits_Groupes` a detail of every group that holds it.
    void Integrer_Petit_Groupe();
    /// Gives each path a group of its own among `Groupes_Pen_Path`.
    void Integrer_Text_Path(const OwningList<PlotPath>& paths);
    /// Throws unless every path has two references and every node one.
    void Verifier_Integrite() const;
    /// Whether a border is drawn around the plot; none is ever recognised.
    static bool Verifier_Si_Cadre_Est_Present() { return false; }
    /// The rectangle around all strokes.
    FileRectangle Calcule_Rect_Des_Paths() const;
    /// The strokes whose vertices all lie on the edge of that rectangle.
    t_NIntListe<PlotPath*> Isole_Chemin_Du_Cadre() const;

    /// Every text and every punch hole of the content, the last read first.
    t_NIntListe<PlotString*> Strings;
    t_NIntListe<PlotPunchHole*> Punch_Holes;

    OwningList<Chemin> Chemins;
    std::vector<PointChemin*> Points_Chemin; ///< The nodes, newest first.
    FrameLink Liaison_Frames = FrameLink::Undecided;
    /// The frame drawn round the whole marker, which is no piece; empty where there is none.
    std::vector<Point> Border;

    OwningList<GroupeAnalyse> Groupes;          ///< Placed as pieces.
    OwningList<GroupeAnalyse> Petits_Groupes;   ///< Waiting to become details; no stage puts any here.
    OwningList<GroupeAnalyse> Groupes_Pen_Path; ///< One for each pen line that lies in no piece.
    OwningList<GroupeAnalyse> Groupes_Integres; ///< Merged into another group, and not placed themselves.

private:
    // PathCreation.cpp: a path for every stroke, and a node wherever one ends.
    void Creer_Chemins_Et_Points();
    bool Trouve_Points_Communs(Chemin* path, PathList& others);
    bool joinEnds(Chemin* path, PathList& others);
    bool Point_Commun(const Point& point, Chemin* path1, double t1, Chemin* path2, double t2);
    void Assurer_Existence(const Point& point, double t, Chemin* path);
    PointChemin* newNode(const Point& point);

    // GraphCleaning.cpp: afterwards every active link lies on a cycle or between two.
    void Prepare_Graphe();
    static void Elimine_Aller_Retour(PointChemin* tip);
    static void eliminateSlits(PointChemin* root);
    void Traiter_Branches_Mortes();
    void Traiter_Noeuds();

    // GroupBuilding.cpp
    void Generer_Groupe();
    void Identifier_Petit_Groupe();
    void mergeIntoHolders(OwningList<GroupeAnalyse> minorGroups, GroupIndex& holders);

    // PlotData.cpp: texts, holes, notches and pen lines go to the groups whose rectangles hold them.
    void Integrer_Plot_Data();
    void Integrer_Punch(const OwningList<PlotPunchHole>& holes, const GroupIndex& groups);
    void Integrer_String(const OwningList<PlotString>& texts, const GroupIndex& groups);
    static void Integrer_Notch(const OwningList<CutNotch>& notches, const GroupIndex& groups);
    void Integrer_Pen_Path(const OwningList<PlotPath>& paths, const GroupIndex& groups);
    void addPenPathGroup(PlotPath* path);

    // Placement.cpp
    class Records;
    void Place_Groupe(Records& records, GroupeAnalyse* group);
    void Place_Groupe_Detail(DxfPieces& record, GroupeAnalyse* group, bool byOutline = false);
    void Place_GroupePunch(const GroupeAnalyse* detail);

    const PlotFileContent* m_content;
    /// Where the nodes live, in the order in which they were made: in few blocks, so that walks over them go through
    /// memory in order, and the end of the analysis frees them at once.
    std::deque<PointChemin> m_nodes;
    /// Where strokes cross each other, to a millionth of a centimetre, sorted: a line cut there goes on through.
    std::vector<std::pair<std::int64_t, std::int64_t>> m_crossings;
    e_Source m_source;
};

} // namespace OrvelSystem::Import
