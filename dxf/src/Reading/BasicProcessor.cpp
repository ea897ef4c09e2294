/*
 * Gathers the parser's events into sections, blocks and entities, then turns each block into a
 * piece once reading is over. The begin and end events move pointers to the open section, block
 * and polyline, and the entity events follow these to the list that takes the entity. The pointers
 * lead into the containers that own the elements, so a polyline needs an open block, and a block
 * an open section. An event without the parent it needs is ignored.
 */
#include "Reading/BasicProcessor.h"

#include "Building/FileText.h"
#include "DrawnPieces.h"

#include <iterator>
#include <tuple>
#include <utility>

namespace OrvelSystem::DXF {

Point toVertex(const ParseState& state)
{
    Point vertex(state.x, state.y);
    vertex.layer = state.layer;
    return vertex;
}

Point toPoint(const ParseState& state)
{
    Point point = toVertex(state);
    point.z = state.z;
    point.angle = state.angle;
    point.thickness = state.thickness;
    point.notchFlag = state.notchFlag;
    return point;
}

Line toLine(const ParseState& state)
{
    return {{state.layer}, Point(state.x, state.y), Point(state.x2, state.y2)};
}

// The entity number and the line counts are not reset here, as every block resets them when it
// begins.
bool BasicProcessor::initProcessing(QIODevice& /*device*/, const QString& /*fileName*/)
{
    m_section = nullptr;
    m_block = nullptr;
    m_polyline = nullptr;
    m_vertices.clear();
    m_sections.clear();
    m_unread.clear();
    return true;
}

// Only blocks are drawn; texts and inserts held by a section itself are not passed on here.
bool BasicProcessor::buildDocument(Document& document)
{
    for (const Section& section : m_sections)
        for (const Block& block : section.blocks)
            addDrawnPiece(document, block.name, [&](PieceEditor& editor) { drawLines(editor, block); });
    return true;
}

void BasicProcessor::onBeginSection(const ParseState& state)
{
    // The sections are in a std::list, so this pointer stays valid as more are added.
    m_section = &m_sections.emplace_back();
    // Readers take the names of the sections in any letter case, and so do the dialects.
    m_section->name = upperCase(state.name);
}

void BasicProcessor::onEndSection(const ParseState& /*state*/)
{
    m_section = nullptr;
}

void BasicProcessor::onBeginBlock(const ParseState& state)
{
    if (!m_section)
        return;
    m_block = &m_section->blocks.emplace_back();
    m_block->layer = state.layer;
    m_block->name = state.name;
    m_block->flags = state.flags;
    m_block->x = state.x;
    m_block->y = state.y;
    m_entityNumber = 0;
    m_linesOfBlock.clear();
}

void BasicProcessor::onEndBlock(const ParseState& /*state*/)
{
    m_block = nullptr;
    m_polyline = nullptr;
    m_vertices.clear();
}

// The number is taken at the start and not given back: if polyline 1 is dropped at its end, the
// next entity is still 2.
void BasicProcessor::beginPolyline(int layer, int flags)
{
    m_polyline = &m_block->polylines.emplace_back();
    m_polyline->layer = layer;
    m_polyline->flags = flags;
    m_polyline->number = m_entityNumber++;
    m_vertices.clear();
}

void BasicProcessor::onBeginPolyline(const ParseState& state)
{
    if (m_block)
        beginPolyline(state.layer, state.flags);
}

void BasicProcessor::onNewVertex(const ParseState& state)
{
    if (!m_polyline)
        return;
    Point vertex = toVertex(state);
    // Only a repeat of the vertex just before is skipped: A, A, B, A becomes A, B, A, so a closed
    // outline keeps its return to the start.
    if (m_vertices.empty() || !isSamePos(m_vertices.back(), vertex))
        m_vertices.push_back(std::move(vertex));
}

void BasicProcessor::onEndPolyline(const ParseState& /*state*/)
{
    if (!m_polyline)
        return;
    Polyline* polyline = std::exchange(m_polyline, nullptr);
    // One vertex draws nothing. The open polyline is the last in the block, so pop_back removes
    // this one.
    if (m_vertices.size() < 2) {
        m_block->polylines.pop_back();
    } else {
        // The closing vertex becomes a full copy of the first, layer included, before both are
        // moved out.
        if (isSamePos(m_vertices.front(), m_vertices.back()))
            m_vertices.back() = m_vertices.front();
        polyline->vertices.assign(std::make_move_iterator(m_vertices.begin()),
                                  std::make_move_iterator(m_vertices.end()));
    }
    m_vertices.clear();
}

void BasicProcessor::addLine(Line line)
{
    // A block is one piece, in which a line drawn again, in either direction, is the same line. Exporters write a
    // line twice where two lines of the piece run along it, and what joins the lines of a piece takes both copies, so
    // two are kept; further copies say nothing more. Loose lines are each a piece of their own, and keep every copy.
    if (!m_block->entitiesBlock) {
        constexpr int kCopiesKept = 2;
        // Only the key is sorted, by x and then y: (5,0)-(1,2) and (1,2)-(5,0) both count as
        // (1,2)-(5,0), while the stored line keeps its direction.
        auto ends = std::pair(line.start.position(), line.end.position());
        if (std::tie(ends.second.x, ends.second.y) < std::tie(ends.first.x, ends.first.y))
            std::swap(ends.first, ends.second);
        // A new key starts at 0, so the third copy finds 2 and returns before it uses up a number.
        int& copies = m_linesOfBlock[{line.layer, ends.first.x, ends.first.y, ends.second.x, ends.second.y}];
        if (copies == kCopiesKept)
            return;
        ++copies;
    }
    line.number = m_entityNumber++;
    m_block->lines.push_back(std::move(line));
}

void BasicProcessor::onNewLine(const ParseState& state)
{
    if (Line line = toLine(state); m_block && !isSamePos(line.start, line.end))
        addLine(std::move(line));
}

void BasicProcessor::onNewPoint(const ParseState& state)
{
    if (m_block)
        m_block->points.push_back(toPoint(state));
}

void BasicProcessor::onNewText(const ParseState& state)
{
    if (m_block || m_section) {
        auto& texts = m_block ? m_block->texts : m_section->texts;
        texts.push_back({{state.layer}, state.x, state.y, state.size, state.angle, state.text, {}});
    }
}

void BasicProcessor::onNewCircle(const ParseState& state)
{
    if (m_block)
        m_block->circles.push_back({{}, state.x, state.y, state.size});
}

// An insert goes to the section even while a block is open.
void BasicProcessor::onNewInsert(const ParseState& state)
{
    if (m_section)
        m_section->inserts.push_back({{state.layer}, state.name, state.x, state.y});
}

} // namespace OrvelSystem::DXF
