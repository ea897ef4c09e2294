// Strokes meet where an end of one lies on another, and wherever one crosses another: a grain line ruled across a dart
// or an outline meets both there, and the areas that the strokes enclose are those between all of their meetings.

#include "CourbePolyg2D/PlotTolerance.h"
#include "PlotAnalyse/OutlineMarks.h"
#include "PlotAnalyse/PathList.h"
#include "PlotAnalyse/PlanarGraph.h"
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

/// The stroke with a point added at each place where another stroke crosses it between two of its points, marked as
/// none of the drawing's own.
std::unique_ptr<PlotPath> withPointsAt(const PlotPath& stroke, const std::vector<Point2D>& cut)
{
    t_Tableau<Point> points;
    std::size_t own = 0;
    for (const Point2D at : cut) {
        if (own < stroke.points().size() && at.x == stroke[static_cast<int>(own)].x &&
            at.y == stroke[static_cast<int>(own)].y)
            points.push_back(stroke[static_cast<int>(own++)]);
        else {
            Point& crossing = points.emplace_back(at);
            crossing.betweenVertices = true;
        }
    }
    if (stroke.Piece() == kNoPiece)
        return std::make_unique<PlotPath>(std::move(points));
    return std::make_unique<CutPath>(std::move(points), static_cast<short>(stroke.Piece()));
}

/// Gives each stroke a point wherever another stroke of its piece crosses or touches it, and tells where two strokes,
/// by their numbers, meet so.
std::vector<PlanarGraph::Meeting> cutWhereStrokesMeet(std::vector<std::unique_ptr<PlotPath>>& strokes, double tolerance)
{
    std::vector<PlanarGraph::Meeting> meetings;
    for (std::size_t first = 0; first < strokes.size();) {
        std::size_t last = first;
        std::vector<std::vector<Point2D>> points;
        for (; last < strokes.size() && strokes[last]->Piece() == strokes[first]->Piece(); ++last)
            points.emplace_back(strokes[last]->points().begin(), strokes[last]->points().end());
        if (points.size() < 2) {
            first = last;
            continue;
        }
        PlanarGraph::CutStrokes cut = PlanarGraph::cutWhereTheyCross(points, tolerance);
        for (std::size_t k = 0; k < points.size(); ++k) {
            if (cut.strokes[k].size() != points[k].size())
                strokes[first + k] = withPointsAt(*strokes[first + k], cut.strokes[k]);
        }
        for (PlanarGraph::Meeting& meeting : cut.meetings) {
            meeting.first += static_cast<std::uint32_t>(first);
            meeting.second += static_cast<std::uint32_t>(first);
            meetings.push_back(meeting);
        }
        first = last;
    }
    return meetings;
}

} // namespace

void PlotAnalyse::Creer_Chemins_Et_Points()
{
    // Joining the strokes first makes the graph the same whatever order, direction and pen runs the plotter chose, and
    // lets an end that lies part way along another stroke meet it there.
    JoinedStrokes joined = joinStrokes(*m_content);
    m_strokes = std::move(joined.strokes);
    Border = std::move(joined.border);
    const std::vector<PlanarGraph::Meeting> meetings =
        cutWhereStrokesMeet(m_strokes, std::max(kJoinTolerance, m_content->unit));
    for (const auto& frame : m_content->frames) {
        const auto leaves = [&](const auto& stroke) { return frame->Debordement_Du_Frame(stroke.get()); };
        if (Liaison_Frames == FrameLink::Undecided && std::ranges::any_of(frame->paths, leaves))
            Liaison_Frames = FrameLink::Overlapping;
    }
    if (Liaison_Frames == FrameLink::Undecided && joined.framesContinue)
        Liaison_Frames = FrameLink::Continuous;

    PathList currentPiece(Tolerance_Proximite);
    std::vector<Chemin*> pathOf;
    pathOf.reserve(m_strokes.size());
    int number = -1;
    int piece = kNoPiece;
    for (const auto& stroke : m_strokes) {
        ++number;
        // Pieces of a cut file often touch, and must not be joined.
        if (std::exchange(piece, stroke->Piece()) != stroke->Piece())
            Chemins.Absorber(currentPiece.takeAll());
        auto path = std::make_unique<Chemin>(stroke.get(), number);
        pathOf.push_back(path.get());
        Trouve_Points_Communs(path.get(), currentPiece);
        currentPiece.append(std::move(path));
    }
    Chemins.Absorber(currentPiece.takeAll());
    for (const PlanarGraph::Meeting& meeting : meetings) {
        Chemin* first = pathOf[meeting.first];
        Chemin* second = pathOf[meeting.second];
        const double t1 = first->Plot_Path->Param_Unif_Point(meeting.at, Tolerance_Proximite);
        const double t2 = second->Plot_Path->Param_Unif_Point(meeting.at, Tolerance_Proximite);
        if (t1 != kNoParameter && t2 != kNoParameter && Point_Commun(meeting.at, first, t1, second, t2))
            m_crossings.push_back(placeOf(meeting.at));
    }
    std::ranges::sort(m_crossings);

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
