// The reader of STD plots, a byte format without a header. A command group of four bytes (a stroke, a stroke of
// lettering or the end of a frame) is followed by two point records: x in 32 bits and y in 16, signed and big-endian.
#pragma once

#include "PlotFileRead/PlotFileParser.h"

namespace OrvelSystem::Import {

/// Delivers groups and point records as they stand, zero bytes included. It skips unknown groups, the two records after
/// a frame end, and whatever the end of the file cuts short.
class CmdExtractorSTD : public CmdExtractor
{
public:
    using CmdExtractor::CmdExtractor;

    /// Whether four bytes are a command group.
    static bool Commande_trouve(std::string_view group);

private:
    std::string FetchNextCommand() override;

    int m_recordsToCome = 0;
};

class TokenizerSTD : public Tokenizer
{
public:
    explicit TokenizerSTD(double factor) : Tokenizer(factor) {}

    Token Tokenize(std::string_view record) override;

private:
    bool m_secondPointIsNext = false;
};

/// Makes a path of two points of every stroke.
class PlotFileParserSTD : public PlotFileParser
{
public:
    /// `factor` is in centimetres per file unit.
    PlotFileParserSTD(PlotFileContent* content, double factor);

private:
    Tokenizer& tokenizer() override { return m_tokenizer; }
    PathMaker& pathMaker() override { return m_pathMaker; }
    bool ExecToken(Token token) override;

    void drawStroke();

    TokenizerSTD m_tokenizer;
    PathMaker m_pathMaker;
    bool m_lettering = false;
};

} // namespace OrvelSystem::Import
