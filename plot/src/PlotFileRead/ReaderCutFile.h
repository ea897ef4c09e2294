// The reader of ANSI cut files, the text that drives a cutting table: "N1*X0Y0*M14*X100Y0*M15*M0*".
#pragma once

#include "PlotFileRead/PlotFileParser.h"

namespace OrvelSystem::Import {

/// Blocks end with an asterisk, and comments stand between slashes. A block with M31 or M20 comes as one command with
/// the block after it, which is its argument. Where a text's argument is a position ("M31*X2065Y4476*BK PKT*"), the
/// text follows it, and comes in the same command.
class CmdExtractorCutFile : public CmdExtractor
{
public:
    using CmdExtractor::CmdExtractor;

    /// Whether the block ends the file: M0 and M00 do, the optional stop M01 does not.
    static bool Est_Commande_Fin_Fichier(std::string_view block);

private:
    std::string FetchNextCommand() override;
};

class TokenizerCutFile : public Tokenizer
{
public:
    /// `factor` is in centimetres per hundredth of an inch, the unit of a file that declares none.
    explicit TokenizerCutFile(double factor) : Tokenizer(factor), m_inchFactor(factor) {}

    Token Tokenize(std::string_view command) override;

    /// The number of the last N command.
    short piece() const { return m_piece; }

    static int DigitToInt(char digit) { return digit - '0'; }
    /// Whether the text starts with the number, whatever follows: M140 reads as M14.
    static bool Num_Cmd(std::string_view text, int number);

private:
    Token tokenizeMachineCommand(std::string_view command);
    Token tokenizePieceNumber(std::string_view digits);
    /// Gives the token, and notes a block that gives none and is no block that a cutter knows.
    Token known(std::string_view block, Token token);
    /// Reads "X...Y..." into the point, and takes it off the command.
    Token Determiner_coordonnees(std::string_view& command);
    /// The token of a command that is paired with the coordinates before it.
    Token Trouver_cmd_jumelee(std::string_view rest);

    short m_piece = 0;
    double m_inchFactor;
};

/// Runs the knife (the base's pen) and a drawing pen, each on its own.
class PlotFileParserCutFile : public PlotFileParser
{
public:
    /// `factor` is in centimetres per file unit.
    PlotFileParserCutFile(PlotFileContent* content, double factor);

private:
    Tokenizer& tokenizer() override { return m_tokenizer; }
    PathMaker& pathMaker() override { return m_pathMaker; }
    bool ExecToken(Token token) override;
    std::unique_ptr<PlotPath> endStroke() override;
    void dotAt(const Point& at) override;

    void lowerDrawingPen();
    void liftDrawingPen();
    void startNextFrame();
    /// The frame length that the current Z command gives.
    double Calculer_longueur_frame() const;

    TokenizerCutFile m_tokenizer;
    PathMakerCutFile m_pathMaker;
    short m_piece = 0;
    double m_frameLength = 0;
    double m_frameStart = 0;
    bool m_drawing = false;
};

} // namespace OrvelSystem::Import
