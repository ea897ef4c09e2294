#pragma once

#include "PlotFileRead/PlotFileDef.h"
#include "SharedGeometry.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace OrvelSystem::Import {

/// The second layer of a reader: turns one command into a token and the data that go with it. The data of a token
/// stay until another token replaces them.
class Tokenizer : public PlotFileDef
{
public:
    virtual ~Tokenizer() = default;

    virtual Token Tokenize(std::string_view command) = 0;

    /// Centimetres per file unit.
    double facteur() const { return m_factor; }
    /// The point of the last token that had one, in centimetres.
    const Point& point() const { return m_point; }
    /// The text of the last label.
    const std::string& texte() const { return m_text; }
    /// The arguments of the last command that leaves them to the parser.
    const std::string& arguments() const { return m_arguments; }

    /// The point that "x,y" stands for; nothing when the text is no such pair.
    std::optional<Point> Creer_Point2D(std::string_view pair) const;

    /// Whether the last command held a value that a program wrote as no number ("nan", "inf", or "1e308" in a format
    /// without exponents), and forgets it. A pair that merely lacks a number is left out as the plotter would.
    bool takeNoNumber() { return std::exchange(m_noNumber, false); }
    /// Whether the last command was none that the format knows, such as a damaged "P?": it is passed over, and forgets
    /// it. A command that the format knows and the reader makes nothing of does not count.
    bool takeUnknown() { return std::exchange(m_unknown, false); }
    /// Whether the last command was coordinates that make no whole pair, such as a lone last number before the
    /// terminator, and forgets it: they are passed over.
    bool takeBrokenPair() { return std::exchange(m_brokenPair, false); }

protected:
    explicit Tokenizer(double factor) : m_factor(factor) {}

    void Set_point(const Point& point) { m_point = point; }
    /// Where a file declares its own unit, the lengths that follow take that unit's factor.
    void setFactor(double factor) { m_factor = factor; }
    void Set_text(std::string_view text) { m_text = text; }
    void Set_arguments(std::string_view arguments) { m_arguments = arguments; }
    /// Takes the pair as the point and gives `token`. A malformed pair gives the origin and no token.
    Token withPoint(Token token, std::string_view pair);
    void noteNoNumber() { m_noNumber = true; }
    void noteUnknown() { m_unknown = true; }
    void noteBrokenPair() { m_brokenPair = true; }

private:
    double m_factor;
    Point m_point;
    std::string m_text;
    std::string m_arguments;
    bool m_noNumber = false;
    bool m_unknown = false;
    bool m_brokenPair = false;
};

} // namespace OrvelSystem::Import
