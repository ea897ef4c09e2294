// Strokes meet only where an end of one lies on a vertex of another. Lines that merely cross, such as a grain line over
// a dart, stay apart.

#include "CourbePolyg2D/PlotTolerance.h"
#include "PlotAnalyse/PathList.h"
#include "PlotAnalyse/PlotAnalyse.h"
#include "PlotAnalyse/StrokeJoining.h"

#include <algorithm>

#include <memory>
#include <utility>

namespace OrvelSystem::Import {

namespace {

/// A loop is more than this many times as long as its gap.
constexpr double kLoopLengthPerGap = 20.0;

/// One end of a stroke, with every passage of the stroke through it when there is more than one. A stroke of one
/// segment passes its ends once, and most strokes of a marker are such steps, so they are not searched.
struct StrokeEnd {
    StrokeEnd(const PlotPath& stroke, double parameter)
        : t(parameter), point(stroke.U(t)),
          passages(stroke.Nb_Segments() > 1 ? stroke.Liste_Param_Unif(point, k_Segment_Epsilon_Contient)
                                            : t_NIntListe<double>{})
    {}

    bool isPassedAgain() const { return passages.Get_Nb_Elements() > 1; }

    double t;
    Point point;
    t_NIntListe<double> passages;
};

bool isSmall(const FileRectangle& bounds)
{
    return bounds.width() <= PlotAnalyse::Pref_Import_Punch_Max_Size &&
           bounds.height() <= PlotAnalyse::Pref_Import_Punch_Max_Size;
}

bool almostCloses(const PlotPath& stroke, const StrokeEnd& start, const StrokeEnd& end)
{
    const double gap = Distance(start.point, end.point);
    return gap < PlotAnalyse::Tolerance_Boucle && gap < stroke.Longueur() / kLoopLengthPerGap &&
           !start.isPassedAgain() && !end.isPassedAgain() && !start.point.equals(end.point);
}

/// Merges the node at the end of a path into the one at its start.
void Simplifier_Reference(const Chemin* path, const Point& start, const Point& end)
{
    PointChemin* startNode = path->Point_Correspondant(start, 0);
    PointChemin* endNode = path->Point_Correspondant(end, 1);
    if (startNode != endNode)
        startNode->Integrer(endNode, Distance(start, end) / path->Plot_Path->Longueur());
}

} // namespace

void PlotAnalyse::Creer_Chemins_Et_Points()
{
    // Joining the strokes first makes the graph the same whatever order, direction and pen runs the plotter chose, and
    // lets an end that lies part way along another stroke meet it there.
    JoinedStrokes joined = joinStrokes(*m_content);
    m_strokes = std::move(joined.strokes);
    for (const auto& frame : m_content->frames) {
        const auto leaves = [&](const auto& stroke) { return frame->Debordement_Du_Frame(stroke.get()); };
        if (Liaison_Frames == FrameLink::Undecided && std::ranges::any_of(frame->paths, leaves))
            Liaison_Frames = FrameLink::Overlapping;
    }
    if (Liaison_Frames == FrameLink::Undecided && joined.framesContinue)
        Liaison_Frames = FrameLink::Continuous;

    PathList currentPiece(Tolerance_Proximite);
    int number = -1;
    int piece = kNoPiece;
    for (const auto& stroke : m_strokes) {
        ++number;
        // Pieces of a cut file often touch, and must not be joined.
        if (std::exchange(piece, stroke->Piece()) != stroke->Piece())
            Chemins.Absorber(currentPiece.takeAll());
        auto path = std::make_unique<Chemin>(stroke.get(), number);
        Trouve_Points_Communs(path.get(), currentPiece);
        currentPiece.append(std::move(path));
    }
    Chemins.Absorber(currentPiece.takeAll());

    // Merging leaves emptied nodes behind; one sweep saves a search for each.
    Points_Chemin.reserve(m_nodes.size());
    for (auto node = m_nodes.rbegin(); node != m_nodes.rend(); ++node) {
        if (!node->References.Est_Vide())
            Points_Chemin.push_back(&*node);
    }
}

/// Gives the path its nodes, and tells whether it meets one of the others.
bool PlotAnalyse::Trouve_Points_Communs(Chemin* path, PathList& others)
{
    const PlotPath& stroke = *path->Plot_Path;
    const StrokeEnd start(stroke, 0);
    const StrokeEnd end(stroke, 1);

    // Small shapes, such as letters, are not split where they come back to an end.
    if (!isSmall(stroke.Get_Rect_Englobant())) {
        for (const StrokeEnd* own : {&start, &end}) {
            if (own->isPassedAgain() && !path->Point_Correspondant(own->point, own->t))
                newNode(own->point)->Ajouter_Reference(path, own->passages);
        }
    }

    const bool meets = joinEnds(path, others);
    Assurer_Existence(start.point, start.t, path);
    Assurer_Existence(end.point, end.t, path);
    if (almostCloses(stroke, start, end))
        Simplifier_Reference(path, start.point, end.point);
    return meets;
}

/// Joins each end of the path to every other path that it lies on, and every end of the others to the path: the
/// joining gave the place to each stroke that the end meets, whichever of them came first.
bool PlotAnalyse::joinEnds(Chemin* path, PathList& others)
{
    const auto joinEnd = [this](Chemin* owner, double t, Chemin* target) {
        const Point end = owner->Plot_Path->U(t);
        const double onTarget = target->Plot_Path->Param_Unif_Point(end, Tolerance_Proximite);
        return onTarget != kNoParameter && Point_Commun(end, owner, t, target, onTarget);
    };

    bool startJoined = false;
    bool endJoined = false;
    bool othersJoined = false;
    for (Chemin* other : others.touching(*path->Plot_Path)) {
        if (!other->Plot_Path->Get_Rect_Englobant().Intersection_Non_Vide(path->Plot_Path->Get_Rect_Englobant()))
            continue;
        startJoined |= joinEnd(path, 0, other);
        endJoined |= joinEnd(path, 1, other);
        othersJoined |= joinEnd(other, 0, path);
        othersJoined |= joinEnd(other, 1, path);
    }
    return startJoined || endJoined || othersJoined;
}

/// Makes one node stand for the point on both paths.
bool PlotAnalyse::Point_Commun(const Point& point, Chemin* path1, double t1, Chemin* path2, double t2)
{
    PointChemin* node1 = path1->Point_Correspondant(point, t1);
    PointChemin* node2 = path2->Point_Correspondant(point, t2);
    if (node1 && node2) {
        if (node1 != node2)
            newNode(point)->Integrer(node1, node2);
        return true;
    }
    if (node1)
        return node1->Ajouter_Reference(path2, Tolerance_Proximite);
    if (node2)
        return node2->Ajouter_Reference(path1, Tolerance_Proximite);

    PointChemin* node = newNode(point);
    if (!node->Ajouter_Reference(path2, Tolerance_Proximite))
        return false;
    node->Ajouter_Reference(path1, Tolerance_Proximite);
    return true;
}

/// Makes sure that the path has a node at the point, with a reference at t.
void PlotAnalyse::Assurer_Existence(const Point& point, double t, Chemin* path)
{
    PointChemin* node = path->Point_Correspondant(point, t);
    (node ? node : newNode(point))->Ajouter_Reference_En(path, t);
}

PointChemin* PlotAnalyse::newNode(const Point& point)
{
    return &m_nodes.emplace_back(point);
}

} // namespace OrvelSystem::Import
