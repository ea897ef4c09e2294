// The reader of HPGL plots. It knows straight strokes, labels, pages and origins; every other command is skipped with
// its arguments, so arcs, circles and fills draw nothing.
#pragma once

#include "PlotFileRead/PlotFileParser.h"

namespace OrvelSystem::Import {

/// Commands end with a semicolon. The coordinates after a pen command come as commands of their own, one for each pair.
class CmdExtractorGGT : public CmdExtractor
{
public:
    using CmdExtractor::CmdExtractor;

private:
    static constexpr char kEndOfText = 3;

    std::string FetchNextCommand() override;
    std::string readInstruction(char first);

    char m_labelTerminator = kEndOfText;
};

class TokenizerGGT : public Tokenizer
{
public:
    explicit TokenizerGGT(double factor) : Tokenizer(factor) {}

    Token Tokenize(std::string_view command) override;
    /// Makes the point absolute by adding what it is relative to.
    void Pt_Rel_en_Abs(const Point& reference);

private:
    /// Of "SC xmin,xmax,ymin,ymax" only the origin (xmin, ymin) is used.
    void Calcule_scale_factor(std::string_view arguments);
};

/// The kind of plotter, which sets how long a page can be.
enum class Traceur {
    FixedPage = 0,  ///< Always advances by its longest page.
    WindowPage = 1, ///< Advances by the length of the input window.
};

class PlotFileParserGGT : public PlotFileParser
{
public:
    /// `factor` is in centimetres per plotter unit.
    PlotFileParserGGT(PlotFileContent* content, Traceur plotter, double factor);

private:
    Tokenizer& tokenizer() override { return m_tokenizer; }
    PathMaker& pathMaker() override { return m_pathMaker; }
    bool ExecToken(Token token) override;

    void advancePage();
    void setScalingOrigin(const Point& origin);
    /// Takes the window's length from the arguments of "IW", which may be empty.
    void Calculer_longueur_fenetre(std::string_view arguments);

    TokenizerGGT m_tokenizer;
    PathMaker m_pathMaker;
    Traceur m_plotter;
    double m_maxLength;
    double m_windowLength;
    bool m_absolute = true;
    Point m_pageOrigin;
    Point m_scalingOrigin;
};

} // namespace OrvelSystem::Import
