#pragma once

#include "PlotFileRead/CmdExtractor.h"
#include "PlotFileRead/PathMaker.h"
#include "PlotFileRead/PlotFileContent.h"
#include "PlotFileRead/Tokenizer.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace OrvelSystem::Import {

/// The third layer of a reader: plays the plotter, and fills a content with what it draws. A new parser has its pen
/// up at the origin.
class PlotFileParser : public PlotFileDef
{
public:
    virtual ~PlotFileParser() = default;

    /// Executes one command; false when it means nothing to this parser.
    bool Exec(std::string_view command);
    /// No plotter or cutter reaches this many of its units from its origin. Far beyond it the lengths of strokes grow
    /// so large that their rounding outgrows every tolerance of the analysis.
    static constexpr double kReachInUnits = 1e9;

    /// Executes every command that the extractor delivers, and stops at the first point beyond reach.
    void ExecAll(CmdExtractor& commands);
    /// Where the command that went beyond reach starts, if one did.
    std::optional<qint64> beyondReachAt() const { return m_beyondReachAt; }
    /// Where the command starts whose value was no number, if one was: the reading stopped there.
    std::optional<qint64> noNumberAt() const { return m_noNumberAt; }
    /// The commands that the format does not know, each with where it starts, in the order of the file.
    const std::vector<PassedOver>& unknownCommands() const { return m_unknown; }
    /// Where coordinates stand that make no whole pair, in the order of the file.
    const std::vector<qint64>& brokenPairs() const { return m_brokenPairs; }

protected:
    PlotFileParser(PlotFileContent* content, std::unique_ptr<PlotFileFrame> firstFrame);

    virtual Tokenizer& tokenizer() = 0;
    virtual PathMaker& pathMaker() = 0;
    /// The base knows pen up, pen down and points.
    virtual bool ExecToken(Token token);

    void lowerPen();
    void moveTo(const Point& point);
    void liftPen();
    /// The stroke that the pen has drawn, if any.
    virtual std::unique_ptr<PlotPath> endStroke();
    /// What the pen leaves where it went down and up again without moving: a mark at one point, as a punch is.
    virtual void dotAt(const Point& at);

    const Point& position() const { return m_position; }
    PlotFileFrame& frame() { return *m_frame; }
    /// Unless the current frame is empty, hands it to the content and goes on in `next`. Tells whether it did.
    bool handOverFrame(std::unique_ptr<PlotFileFrame> next);
    /// Ends the stroke and the frame, in the formats that do not say how long that frame is.
    void endUnmeasuredFrame(std::unique_ptr<PlotFileFrame> next);

private:
    bool withinReach(const Point& point);

    PlotFileContent* m_content;
    std::unique_ptr<PlotFileFrame> m_frame;
    Point m_position;
    bool m_penDown = false;
    std::optional<qint64> m_beyondReachAt;
    std::optional<qint64> m_noNumberAt;
    std::vector<PassedOver> m_unknown;
    std::vector<qint64> m_brokenPairs;
};

} // namespace OrvelSystem::Import
