// The base of every DXF dialect: collects the file's entities into sections and blocks, in the file's own units.
// An entity that has no list to go to, such as a line outside any block, is dropped.
#pragma once

#include "Building/ImportUnit.h"
#include "Model.h"
#include "Reading/ParseState.h"
#include "Reading/Processor.h"

#include <cstddef>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace OrvelSystem::DXF {

class BasicProcessor : public Processor
{
public:
    using Unit = ImportUnit;
    enum class SmoothAlgorithm { LowPrecision = 0, BestFit = 2 };

    QWidget* optionsPanel() override { return nullptr; }
    /// Forgets what an earlier import collected.
    bool initProcessing(QIODevice& device, const QString& fileName) override;
    /// Makes each block a piece as it is drawn: polylines become contours and lines internal segments.
    bool buildDocument(Document& document) override;

    void onNewATTDEF(const ParseState& /*state*/) override {}
    void onNewVertex(const ParseState& state) override;
    void onNewPoint(const ParseState& state) override;
    void onNewText(const ParseState& state) override;
    void onNewLine(const ParseState& state) override;
    void onNewCircle(const ParseState& state) override;
    void onNewArc(const ParseState& /*state*/) override {}
    void onNewEntity(const ParseState& state) override { ++m_unread[state.entity]; }
    void onBeginPolyline(const ParseState& state) override;
    void onEndPolyline(const ParseState& state) override;
    void onBeginBlock(const ParseState& state) override;
    void onEndBlock(const ParseState& state) override;
    void onNewInsert(const ParseState& state) override;
    void onBeginSection(const ParseState& state) override;
    void onEndSection(const ParseState& state) override;

protected:
    /// The section that holds what is drawn outside any block.
    static constexpr std::string_view kEntitiesSection = "ENTITIES";

    std::list<Section>& sections() { return m_sections; }
    /// Null while none is open.
    Section* openSection() const { return m_section; }
    Block* openBlock() const { return m_block; }
    Polyline* openPolyline() const { return m_polyline; }
    /// The vertices read so far of the open polyline, which it takes at its end.
    std::vector<Point>& openVertices() { return m_vertices; }
    /// The entities of kinds that are not read, by the name that the file gives them.
    const std::map<std::string, std::size_t>& unreadEntities() const { return m_unread; }

    /// Both need an open block, whose polylines and lines are numbered together in file order. A line that the block
    /// holds twice already is not added again.
    void beginPolyline(int layer, int flags);
    void addLine(Line line);

private:
    std::list<Section> m_sections;
    std::map<std::string, std::size_t> m_unread;
    Section* m_section = nullptr;
    Block* m_block = nullptr;
    Polyline* m_polyline = nullptr;
    /// A polyline does not say how many vertices it holds, so they gather here, in a list that keeps its room from one
    /// polyline to the next, and the polyline takes them in one allocation rather than regrowing its own list.
    std::vector<Point> m_vertices;
    int m_entityNumber = 0;
    /// How many copies of each line the open block holds, by its layer and its two ends, the lesser first.
    std::map<std::tuple<int, double, double, double, double>, int> m_linesOfBlock;
};

/// The records of a VERTEX, a POINT and a LINE.
Point toVertex(const ParseState& state);
Point toPoint(const ParseState& state);
Line toLine(const ParseState& state);

} // namespace OrvelSystem::DXF
