#include "garmentry/scene/PatternSelection.h"

#include <algorithm>

namespace OrvelSystem {
namespace {

std::set<Id> allParts(const Shape& shape)
{
    std::set<Id> parts;
    shape.forEachPoint([&](Id id, Point2D) { parts.insert(id); });
    for (const Path& path : shape.paths) {
        for (std::size_t i = 0; i < path.edgeCount(); ++i)
            parts.insert(path.vertices[i].edge);
    }
    return parts;
}

bool isSelected(const PatternSelection::Entry& entry)
{
    const Piece::Selected& standing = entry.piece->selected();
    return standing.whole || (!entry.selected.whole && std::ranges::includes(standing.parts, entry.selected.parts));
}

bool add(const PatternSelection::Entry& entry)
{
    Piece::Selected standing = entry.piece->selected();
    if (standing.whole || entry.selected.whole)
        return entry.piece->setSelected({true, {}});
    standing.parts.insert(entry.selected.parts.begin(), entry.selected.parts.end());
    return entry.piece->setSelected(std::move(standing));
}

bool subtract(const PatternSelection::Entry& entry)
{
    std::set<Id> parts =
        entry.piece->isPieceAllSelected() ? allParts(entry.piece->base()) : entry.piece->selected().parts;
    std::erase_if(parts, [&](Id id) { return entry.selected.contains(id); });
    return entry.piece->setSelected({false, std::move(parts)});
}

bool isHidden(const Shape& shape, Id id, const ViewFilter& filter)
{
    if (const Path* path = shape.pathOf(id))
        return !isShown(path->role, filter);
    return !filter.isVisible(ViewFilter::Texts) && std::ranges::count(shape.texts, id, &PieceText::id) > 0;
}

} // namespace

bool isShown(Path::Role role, const ViewFilter& filter)
{
    return (role != Path::Role::SewLine || filter.isVisible(ViewFilter::SewLines)) &&
           (role != Path::Role::Internal || filter.isVisible(ViewFilter::InternalLines));
}

PatternSelection::PatternSelection(Point2D position, double tolerance, Hit hit, std::vector<Bezier> nearbyEdges)
    : m_position(position), m_tolerance(tolerance), m_hit(std::move(hit)), m_nearbyEdges(std::move(nearbyEdges))
{
    if (m_hit.kind == Kind::Piece)
        m_entries.push_back({m_hit.piece, {true, {}}});
    else if (m_hit.kind != Kind::None)
        m_entries.push_back({m_hit.piece, {false, {m_hit.id}}});
}

const PatternSelection& PatternSelection::of(const std::shared_ptr<Selection>& selection)
{
    static const PatternSelection nothing;
    const auto* pattern = dynamic_cast<const PatternSelection*>(selection.get());
    return pattern ? *pattern : nothing;
}

const PatternSelection& PatternSelection::validIn(const Document& document, const std::shared_ptr<Selection>& selection)
{
    return of(selection).isValidIn(document) ? of(selection) : of(nullptr);
}

std::shared_ptr<PatternSelection> PatternSelection::selectedObjects(const Document& document, const ViewFilter& filter)
{
    std::vector<Entry> entries;
    for (const auto& piece : document.pieces()) {
        Piece::Selected selected = piece->selected();
        std::erase_if(selected.parts, [&](Id id) { return isHidden(piece->base(), id, filter); });
        if (!selected.isEmpty())
            entries.push_back({piece, std::move(selected)});
    }
    return std::make_shared<PatternSelection>(std::move(entries));
}

bool PatternSelection::setGroupSelection(const std::shared_ptr<Piece>& piece, bool selected, bool withChildren)
{
    return piece->setSelected({selected, withChildren ? std::set<Id>() : piece->selected().parts});
}

bool PatternSelection::setChildrenSelection(const std::shared_ptr<Piece>& piece, bool selected)
{
    return setGroupSelection(piece, selected, true);
}

Selection::Kind PatternSelection::kind() const
{
    return m_hit.kind == Kind::None && !isEmpty() ? Kind::Several : m_hit.kind;
}

QList<std::shared_ptr<Piece>> PatternSelection::pieces() const
{
    QList<std::shared_ptr<Piece>> pieces;
    std::ranges::transform(m_entries, std::back_inserter(pieces), &Entry::piece);
    return pieces;
}

std::vector<PatternSelection::Entry> PatternSelection::entriesWithRuns() const
{
    const auto picked = m_hit.kind == Kind::Edge ? run() : std::nullopt;
    if (!picked)
        return m_entries;
    const std::vector<Id> edges = m_hit.piece->base().edgesOf(*picked);
    return {{m_hit.piece, {false, {edges.begin(), edges.end()}}}};
}

bool PatternSelection::select(bool wholeRuns)
{
    return std::ranges::count_if(wholeRuns ? entriesWithRuns() : m_entries, add) > 0;
}

bool PatternSelection::toggle()
{
    const auto flip = [](const Entry& entry) { return isSelected(entry) ? subtract(entry) : add(entry); };
    return std::ranges::count_if(entriesWithRuns(), flip) > 0;
}

bool PatternSelection::groupSelect(bool selected, bool withChildren)
{
    const auto set = [&](const Entry& entry) { return setGroupSelection(entry.piece, selected, withChildren); };
    return std::ranges::count_if(m_entries, set) > 0;
}

SnapResult PatternSelection::snap(unsigned flags, Point2D reference) const
{
    const bool onPattern = (flags & Snap::kPattern) != 0;
    if (m_hit.kind == Kind::Point && onPattern)
        return {m_hit.point, Snap::kPattern};
    if (const auto constructed = constructedPlace(flags, reference))
        return *constructed;
    if ((m_hit.kind == Kind::Edge || m_hit.kind == Kind::Feature) && onPattern)
        return {m_hit.point, Snap::kPattern};
    return {m_position, 0};
}

std::optional<SnapResult> PatternSelection::constructedPlace(unsigned flags, Point2D reference) const
{
    const auto segment = run();
    if (!segment)
        return std::nullopt;
    const Bezier edge = *m_hit.piece->base().edge(m_hit.place->edge);
    const auto isInner = [](double t) { return t > 0.0 && t < 1.0; };

    std::vector<SnapResult> places;
    for (const Bezier& other : m_nearbyEdges) {
        if (other == edge || !(flags & Snap::kIntersection))
            continue;
        for (const auto& [here, there] : edge.intersections(other)) {
            if (isInner(here) && isInner(there))
                places.push_back({edge.pointAt(here), Snap::kIntersection});
        }
    }
    if (const double t = edge.nearest(reference); isInner(t) && !edge.pointAt(t).equals(reference, kSamePlace))
        places.push_back({edge.pointAt(t), Snap::kPerpendicular});
    if (flags & Snap::kMiddle) {
        const Chain chain = m_hit.piece->base().chain(*segment);
        places.push_back({chain.pointAt(chain.length() / 2.0), Snap::kMiddle});
    }

    const auto found = std::ranges::find_if(places, [&](const SnapResult& place) {
        return (place.kind & flags) != 0 && place.point.distance(m_position) <= m_tolerance;
    });
    return found == places.end() ? std::nullopt : std::optional(*found);
}

bool PatternSelection::isValidIn(const Document& document) const
{
    if (!std::ranges::all_of(m_entries, [&](const Entry& entry) { return document.contains(entry.piece); }))
        return false;
    if (!m_hit.id)
        return true;

    const PieceContents& contents = m_hit.piece->contents();
    if (m_hit.place) {
        const auto edge = contents.base.edge(m_hit.place->edge);
        return edge && contents.base.contains(m_hit.id) &&
               edge->pointAt(m_hit.place->t).equals(m_hit.point, kSamePlace);
    }
    return contents.base.contains(m_hit.id) || contents.feature(m_hit.id);
}

bool PatternSelection::clickOnSelectedContour() const
{
    return !isEmpty() && std::ranges::all_of(m_entries, isSelected);
}

const Path* PatternSelection::path() const
{
    const Path* line = m_hit.place ? m_hit.piece->base().pathOf(m_hit.place->edge) : nullptr;
    // Undo can take a picked vertex away and leave the edge that led to it.
    return line && (m_hit.kind != Kind::Point || line->indexOfVertex(m_hit.id)) ? line : nullptr;
}

std::optional<Run> PatternSelection::run() const
{
    const Path* line = path();
    if (!line)
        return std::nullopt;
    return fromNearerEnd(line->runAround(*line->indexOfEdge(m_hit.place->edge)));
}

std::optional<Run> PatternSelection::edgeRun() const
{
    const Path* line = path();
    if (!line)
        return std::nullopt;
    const std::size_t edge = *line->indexOfEdge(m_hit.place->edge);
    return fromNearerEnd(line->run(edge, line->next(edge)));
}

Run PatternSelection::fromNearerEnd(const Run& forwards) const
{
    const Shape& shape = m_hit.piece->base();
    const std::vector<Id> edges = shape.edgesOf(forwards);
    const auto edge = static_cast<std::size_t>(std::ranges::find(edges, m_hit.place->edge) - edges.begin());
    const Chain chain = shape.chain(forwards);
    return chain.distanceTo({edge, m_hit.place->t}) <= chain.length() / 2.0 ? forwards : forwards.reversed();
}

std::vector<std::shared_ptr<const Feature>> PatternSelection::features() const
{
    if (!m_hit.id)
        return {};
    if (auto feature = m_hit.piece->contents().feature(m_hit.id))
        return {std::move(feature)};
    return m_hit.piece->contents().featuresAt(m_hit.id);
}

} // namespace OrvelSystem
