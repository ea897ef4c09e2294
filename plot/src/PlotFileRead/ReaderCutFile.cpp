#include "PlotFileRead/ReaderCutFile.h"

#include "Building/ImportUnit.h"
#include "PlotFileRead/PlotText.h"

#include <algorithm>
#include <array>
#include <utility>

namespace OrvelSystem::Import {

namespace {

using Token = PlotFileDef::Token;

constexpr char kEndOfBlock = '*';
constexpr char kCommentMark = '/';

constexpr auto kMachineCommands = std::to_array<std::pair<int, Token>>({
    {14, Token::PenDown},
    {15, Token::PenUp},
    {43, Token::PunchHole},
    {44, Token::SecondPunchHole},
    {68, Token::Notch},
    {69, Token::NewFrame},
    {31, Token::Text},
});

bool takesArgument(std::string_view block)
{
    return block.find("M31") != std::string_view::npos || block.find("M20") != std::string_view::npos;
}

bool isIntegerCharacter(char c)
{
    return isDigit(c) || c == '-';
}

/// "G70" gives the lengths that follow in hundredths of an inch, as a file that declares nothing; "G71" in tenths of
/// a millimetre.
constexpr std::string_view kInchUnits = "G70";
constexpr std::string_view kMetricUnits = "G71";
/// Centimetres per tenth of a millimetre, over centimetres per hundredth of an inch.
constexpr double kMetricOverInch = 0.01 / (Building::kCentimetersPerInch / 100.0);

/// Whether the block is a position and nothing else: "X2065Y4476".
bool isPosition(std::string_view block)
{
    const auto number = [&block] {
        if (block.starts_with('-'))
            block.remove_prefix(1);
        return !takeWhile(block, isDigit).empty();
    };
    if (!block.starts_with('X'))
        return false;
    block.remove_prefix(1);
    if (!number() || !block.starts_with('Y'))
        return false;
    block.remove_prefix(1);
    return number() && block.empty();
}

bool isLetterCommand(std::string_view block)
{
    return std::ranges::all_of(block.substr(1), isDigit);
}

bool isText(std::string_view command)
{
    return command.starts_with("M31");
}

/// Whether a block that gives no token is one that a cutter knows all the same: a comment, a G code, a numbered M
/// or D command, or the mark that some programs end a file with. Any other, such as a garbled "M-r14", is damaged.
bool isKnownBlock(std::string_view block)
{
    if (block.empty() || block.find_first_not_of('\x1A') == std::string_view::npos)
        return true;
    // The number of a G, M or D command runs up to its argument, if it takes one: "M1?" is a damaged "M15".
    const auto numbered = [block] {
        const std::string_view number = block.substr(1, block.find(kEndOfBlock) - 1);
        return !number.empty() && std::ranges::all_of(number, isDigit);
    };
    switch (block.front()) {
    case kCommentMark:
        return true;
    case 'G':
        return numbered();
    // The header blocks that cutters write before their first piece: "H1", "QX".
    case 'H':
        return block.size() > 1 && std::ranges::all_of(block.substr(1), isDigit);
    case 'Q':
        return std::ranges::all_of(block.substr(1), [](char c) { return isDigit(c) || (c >= 'A' && c <= 'Z'); });
    case 'M':
    case 'D':
        return numbered();
    default:
        return false;
    }
}

} // namespace

bool CmdExtractorCutFile::Est_Commande_Fin_Fichier(std::string_view block)
{
    return block.starts_with("M0") && (block.size() != 3 || block.back() == '0');
}

std::string CmdExtractorCutFile::FetchNextCommand()
{
    char first = Lire_Char();
    while (first == kEndOfBlock)
        first = Lire_Char();
    if (!first && atEnd())
        return finish();

    std::string command(1, first);
    Lire_jusqu_a(first == kCommentMark ? kCommentMark : kEndOfBlock, command);
    if (first != kCommentMark && takesArgument(command)) {
        std::string argument;
        Lire_jusqu_a(kEndOfBlock, argument);
        if (isText(command) && isPosition(argument)) {
            std::string text;
            Lire_jusqu_a(kEndOfBlock, text);
            argument += kEndOfBlock + text;
        }
        command = (command + kEndOfBlock + argument).substr(0, kMaxCommandLength);
    }
    return Est_Commande_Fin_Fichier(command) ? finish() : command;
}

bool TokenizerCutFile::Num_Cmd(std::string_view text, int number)
{
    const std::size_t digits = number < 10 ? 1 : number < 100 ? 2 : 3;
    if (number < 0 || number > 999 || text.size() < digits)
        return false;
    int value = 0;
    for (const char digit : text.substr(0, digits))
        value = value * 10 + DigitToInt(digit);
    return value == number;
}

Token TokenizerCutFile::Tokenize(std::string_view command)
{
    if (command.empty())
        return Token::EndOfFile;
    const std::string_view number = command.substr(1);
    switch (command.front()) {
    // A letter command is the letter alone, or with a number: "BACK" is a label that has lost its M31, not a cut.
    case 'A':
        return known(command, isLetterCommand(command) ? Token::PenUp : Token::None);
    case 'B':
        return known(command, isLetterCommand(command) ? Token::PenDown : Token::None);
    case 'D':
        return known(command, Num_Cmd(number, 1)   ? Token::DrawingPenDown
                              : Num_Cmd(number, 2) ? Token::DrawingPenUp
                                                   : Token::None);
    case 'E':
        return known(command, isLetterCommand(command) ? Token::Notch : Token::None);
    case 'G':
        if (command == kInchUnits)
            setFactor(m_inchFactor);
        else if (command == kMetricUnits)
            setFactor(m_inchFactor * kMetricOverInch);
        return known(command, Token::None);
    case 'M':
        return known(command, tokenizeMachineCommand(command));
    case 'N':
        return known(command, tokenizePieceNumber(number));
    case 'R':
        return known(command, isLetterCommand(command) ? Token::PunchHole : Token::None);
    case 'X': {
        const std::string_view block = command;
        const Token token = known(block, Determiner_coordonnees(command));
        return token == Token::None || command.empty() ? token : Trouver_cmd_jumelee(command);
    }
    case 'Z':
        Set_arguments(textFrom(number, 1)); // One character stands between the letter and the length.
        return Token::FrameLength;
    default:
        return known(command, Token::None);
    }
}

Token TokenizerCutFile::known(std::string_view block, Token token)
{
    if (token == Token::None && !isKnownBlock(block))
        noteUnknown();
    return token;
}

Token TokenizerCutFile::tokenizeMachineCommand(std::string_view command)
{
    for (const auto& [number, token] : kMachineCommands) {
        if (!Num_Cmd(command.substr(1), number))
            continue;
        if (token == Token::Text) {
            std::string_view text = textFrom(command, std::string_view("M31*").size());
            // A text placed by a position of its own stands there.
            if (const std::size_t end = text.find(kEndOfBlock);
                end != std::string_view::npos && isPosition(text.substr(0, end))) {
                std::string_view position = text.substr(0, end);
                Determiner_coordonnees(position);
                text.remove_prefix(end + 1);
            }
            Set_text(text);
        }
        return token;
    }
    return Token::None;
}

Token TokenizerCutFile::tokenizePieceNumber(std::string_view digits)
{
    if (!std::ranges::all_of(digits, isDigit))
        return Token::None;
    m_piece = 0;
    for (const char digit : digits)
        m_piece = static_cast<short>(m_piece * 10 + DigitToInt(digit));
    return Token::PieceNumber;
}

Token TokenizerCutFile::Determiner_coordonnees(std::string_view& command)
{
    command.remove_prefix(1);
    std::string pair(takeWhile(command, isIntegerCharacter));
    if (command.starts_with('Y')) {
        command.remove_prefix(1);
        pair.append(",").append(takeWhile(command, isIntegerCharacter));
    }
    // The coordinates are whole numbers, and only a command follows them, in capitals: "X1e308", "Xnan" and "X1.5"
    // hold none.
    if (!command.empty() && !(command.front() >= 'A' && command.front() <= 'Z'))
        noteNoNumber();
    return withPoint(Token::Point, pair);
}

Token TokenizerCutFile::Trouver_cmd_jumelee(std::string_view rest)
{
    const Token token = Tokenize(rest);
    return token == Token::PenDown ? Token::MoveDown : token == Token::PenUp ? Token::MoveUp : token;
}

PlotFileParserCutFile::PlotFileParserCutFile(PlotFileContent* content, double factor)
    : PlotFileParser(content, std::make_unique<CutFileFrame>(0, 0)), m_tokenizer(factor)
{}

bool PlotFileParserCutFile::ExecToken(Token token)
{
    // Marks go to the last coordinates read, even where a paired command has left the knife elsewhere.
    const Point& point = m_tokenizer.point();
    switch (token) {
    case Token::Point:
        if (m_drawing)
            m_pathMaker.MoveTo(point);
        moveTo(point);
        return true;
    case Token::MoveUp:
        liftPen();
        moveTo(point);
        return true;
    case Token::MoveDown:
        lowerPen();
        moveTo(point);
        return true;
    case Token::Text:
        if (!m_tokenizer.texte().empty())
            frame().Add(std::make_unique<CutString>(m_tokenizer.texte(), point, m_piece));
        return true;
    case Token::PunchHole:
    case Token::SecondPunchHole:
        frame().Add(std::make_unique<CutPunchHole>(point, token == Token::PunchHole ? 0 : 1, m_piece));
        return true;
    case Token::Notch:
        frame().Add(std::make_unique<CutNotch>(m_piece, point));
        return true;
    case Token::PieceNumber:
        liftPen();
        m_piece = m_tokenizer.piece();
        return true;
    case Token::DrawingPenDown:
        lowerDrawingPen();
        return true;
    case Token::DrawingPenUp:
        liftDrawingPen();
        return true;
    case Token::FrameLength:
        m_frameLength = Calculer_longueur_frame();
        frame().Set_longueur_frame(m_frameLength);
        return true;
    case Token::NewFrame:
        startNextFrame();
        return true;
    case Token::EndOfFile:
        liftDrawingPen();
        endUnmeasuredFrame(std::make_unique<CutFileFrame>(0, 0));
        return true;
    default:
        return PlotFileParser::ExecToken(token);
    }
}

std::unique_ptr<PlotPath> PlotFileParserCutFile::endStroke()
{
    return m_pathMaker.End(m_piece, true);
}

void PlotFileParserCutFile::lowerDrawingPen()
{
    if (!std::exchange(m_drawing, true))
        m_pathMaker.Begin(position());
}

/// The knife down and up again in one place cuts a hole there.
void PlotFileParserCutFile::dotAt(const Point& at)
{
    frame().Add(std::make_unique<CutPunchHole>(at, 0, m_piece));
}

void PlotFileParserCutFile::liftDrawingPen()
{
    if (!std::exchange(m_drawing, false))
        return;
    // A pen line keeps the points that repeat, so a dot can be a line of one place.
    auto line = m_pathMaker.End(m_piece, false);
    if (line && line->Longueur() > 0.0)
        static_cast<CutFileFrame&>(frame()).Add(std::move(line));
    else
        frame().Add(std::make_unique<CutPunchHole>(line ? line->U(0.0) : position(), 0, m_piece, true));
}

void PlotFileParserCutFile::startNextFrame()
{
    liftPen();
    if (handOverFrame(std::make_unique<CutFileFrame>(m_frameStart + m_frameLength, m_frameLength)))
        m_frameStart += m_frameLength;
}

double PlotFileParserCutFile::Calculer_longueur_frame() const
{
    std::string_view arguments = m_tokenizer.arguments();
    return toNumber(takeWhile(arguments, isDigit)) * m_tokenizer.facteur();
}

} // namespace OrvelSystem::Import
