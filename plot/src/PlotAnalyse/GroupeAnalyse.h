#pragma once

#include "Chemin2D/PointChemin.h"
#include "PlotAnalyse/RectangleIndex.h"
#include "PlotFileRead/PlotItems.h"

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace OrvelSystem::Import {

struct GroupFaces;

/// Whether a shape is no wider and no taller than a punch: a mark on a piece, never a piece of its own.
bool isPunchSized(const FileRectangle& bounds);

/// Whether a text names something: lettering of one sign or more, not blanks alone.
bool isName(const PlotString& text);

/// An outline: the links of one walk through the graph, in walking order.
class GabaritAnalyse : public t_NIntListe<PointCheminVoisin*>
{
public:
    using t_NIntListe::t_NIntListe;

    /// Whether the walk came back to the node that it started from.
    bool isClosed() const;

    FileRectangle Calc_Rect_Englobant() const;
    /// The rectangle as it was last computed, or computed afresh.
    FileRectangle Get_Rect_Englobant(bool recompute) const;

private:
    mutable FileRectangle m_bounds;
};

/// Whether the two are one closed walk taken in opposite directions. An outline does not equal itself.
bool operator==(const GabaritAnalyse& a, const GabaritAnalyse& b);

/// The loose lines of a group. Where pieces touch, one group has hundreds of outlines and all their lettering, so the
/// lines of one outline are found through an index.
class LooseLines : public t_NIntListe<PointCheminVoisin*>
{
public:
    /// Offers, in order, the lines whose whole stroke lies within `area`, and removes those that are taken.
    void offerWithin(const FileRectangle& area, const std::function<bool(PointCheminVoisin*)>& take);

private:
    void aboutToChange() override { m_index.reset(); }

    std::unique_ptr<RectangleIndex> m_index;
    std::vector<t_Elem<PointCheminVoisin*>> m_byRank;
};

/// A group: one connected part of the graph, with the outlines walked in it, its loose lines, and what lies in its
/// rectangle. It owns its outlines only.
class GroupeAnalyse
{
public:
    /// Computes the rectangle of the outlines and loose lines; the flag is passed on to the outlines.
    FileRectangle Calc_Rect_Englobant(bool recomputeOutlines);
    /// The rectangle as it was last computed, or computed afresh.
    FileRectangle Get_Rect_Englobant(bool recompute);

    /// Appends the reference marks that lie at the point.
    void Get_Reperes(const Point* point, t_NIntListe<Point*>* marks) const;
    /// Makes the point a reference mark if a loose line hangs from the node.
    void Ajouter_Repere_Au_Besoin(const PointChemin* node, Point* point);

    OwningList<GabaritAnalyse> Gabarits;
    LooseLines Liens;
    t_NIntListe<GroupeAnalyse*> Details;
    t_NIntListe<PlotString*> Strings;
    t_NIntListe<PlotPunchHole*> Punch_Holes;
    t_NIntListe<CutNotch*> Notches;
    t_NIntListe<PlotPath*> Pen_Paths;
    t_NIntListe<Point*> Reperes;

    /// Where the names plotted within the group's rectangle stand, known before its pieces are found.
    std::vector<Point> namePlaces;
    /// The pieces and inner lines that the group's lines enclose, once found (`piecesOf`).
    std::shared_ptr<GroupFaces> faces;

private:
    FileRectangle m_bounds;
};

/// Finds groups by their rectangles, as these were last computed.
class GroupIndex
{
public:
    explicit GroupIndex(const OwningList<GroupeAnalyse>& groups);

    void add(GroupeAnalyse* group);
    /// The groups whose rectangles hold `inner`, in the order in which they were added.
    std::vector<GroupeAnalyse*> holding(const FileRectangle& inner) const;
    /// The groups whose rectangles meet `area`, in the same order.
    std::vector<GroupeAnalyse*> overlapping(const FileRectangle& area) const;

private:
    std::vector<GroupeAnalyse*> m_groups;
    RectangleIndex m_rectangles;
};

/// Which piece some lines belong to. Pieces nest in a marker, and a piece's rectangle often holds its neighbour's
/// marks, so of the groups whose rectangles hold the lines, the one whose outline holds most of them takes them, the
/// smallest of those that hold as much. Lines that no outline holds go to the outline that passes nearest, within
/// `kMarkReach`.
class OutlineHolders
{
public:
    explicit OutlineHolders(const GroupIndex& groups) : m_groups(groups) {}

    /// Null where no group takes them.
    GroupeAnalyse* of(const std::vector<std::vector<Point>>& lines, const FileRectangle& bounds);
    /// The same for every line of a group, gathered only where a group with an outline may take them.
    GroupeAnalyse* of(GroupeAnalyse& minor);

private:
    struct Ring {
        std::vector<Point> points;
        FileRectangle bounds;
        double area = 0.0;
    };
    /// The rings of the pieces that the group's lines enclose.
    const std::vector<Ring>& ringsOf(GroupeAnalyse* group);
    /// Where none holds any of the lines and `nearby` is set, the one whose outline passes nearest.
    GroupeAnalyse* holderAmong(const std::vector<GroupeAnalyse*>& candidates,
                               const std::vector<std::vector<Point>>& lines, const FileRectangle& bounds,
                               bool nearby = true);

    const GroupIndex& m_groups;
    std::unordered_map<const GroupeAnalyse*, std::vector<Ring>> m_rings;
};

} // namespace OrvelSystem::Import
