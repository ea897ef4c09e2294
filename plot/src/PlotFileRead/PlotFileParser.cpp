#include "PlotFileRead/PlotFileParser.h"

#include <cmath>
#include <utility>

namespace OrvelSystem::Import {

PlotFileParser::PlotFileParser(PlotFileContent* content, std::unique_ptr<PlotFileFrame> firstFrame)
    : m_content(content), m_frame(std::move(firstFrame))
{}

bool PlotFileParser::Exec(std::string_view command)
{
    return ExecToken(tokenizer().Tokenize(command));
}

void PlotFileParser::ExecAll(CmdExtractor& commands)
{
    while (!commands.fin()) {
        const qint64 start = commands.nextCommandAt();
        const std::string_view command = commands.GetNextCommand();
        Exec(command);
        if (tokenizer().takeUnknown())
            m_unknown.push_back({start, std::string(command.substr(0, kQuotedLength))});
        // A pair that the end of the file breaks is said as the break.
        if (tokenizer().takeBrokenPair() && !commands.brokeOffAt())
            m_brokenPairs.push_back(start);
        // Marks take the point of their command, the pen the sum of relative moves.
        if (!withinReach(position()) || !withinReach(tokenizer().point())) {
            m_beyondReachAt = start;
            return;
        }
        // Where the file breaks off, a pair may have lost its end; that is said as the break.
        if (tokenizer().takeNoNumber() && !commands.brokeOffAt()) {
            m_noNumberAt = start;
            return;
        }
    }
}

bool PlotFileParser::withinReach(const Point& point)
{
    // Also false for a coordinate that is no number.
    const double reach = kReachInUnits * std::abs(tokenizer().facteur());
    return std::abs(point.x) <= reach && std::abs(point.y) <= reach;
}

bool PlotFileParser::ExecToken(Token token)
{
    switch (token) {
    case Token::PenUp:
        liftPen();
        return true;
    case Token::PenDown:
        lowerPen();
        return true;
    case Token::Point:
        moveTo(tokenizer().point());
        return true;
    default:
        return false;
    }
}

void PlotFileParser::lowerPen()
{
    if (!std::exchange(m_penDown, true))
        pathMaker().Begin(m_position);
}

void PlotFileParser::moveTo(const Point& point)
{
    if (m_penDown)
        pathMaker().MoveTo(point);
    m_position = point;
}

void PlotFileParser::liftPen()
{
    if (!std::exchange(m_penDown, false))
        return;
    const bool dot = pathMaker().stillAtItsStart();
    if (auto stroke = endStroke())
        m_frame->Add(std::move(stroke));
    else if (dot)
        dotAt(m_position);
}

void PlotFileParser::dotAt(const Point& at)
{
    // A plotter has only pens.
    m_frame->Add(std::make_unique<PlotPunchHole>(at, true));
}

std::unique_ptr<PlotPath> PlotFileParser::endStroke()
{
    return pathMaker().End(0, false);
}

bool PlotFileParser::handOverFrame(std::unique_ptr<PlotFileFrame> next)
{
    if (m_frame->Est_Vide())
        return false;
    m_content->Add(std::exchange(m_frame, std::move(next)));
    return true;
}

void PlotFileParser::endUnmeasuredFrame(std::unique_ptr<PlotFileFrame> next)
{
    // Longer than any marker, in any unit. A frame that ends with the pen down keeps the length it has.
    constexpr double kEndlessFrame = 400000.0;
    if (!m_penDown && !m_frame->Est_Vide())
        m_frame->Set_longueur_frame(kEndlessFrame);
    liftPen();
    handOverFrame(std::move(next));
}

} // namespace OrvelSystem::Import
