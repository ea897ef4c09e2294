/*
 * Turns plotter text into frames in three steps. The extractor cuts the text into instructions and
 * coordinate pairs, the tokenizer makes a token of each and keeps its point, text or arguments,
 * and the parser carries the token out on the pen, the origins and the current frame. The parser
 * must use those values at once, since the next command may overwrite them. Strokes and marks are
 * stored at absolute positions: a pair is added to the origins or to the last position first.
 */
#include "PlotFileRead/ReaderGGT.h"

#include "Building/FileText.h"
#include "PlotFileRead/PlotText.h"

#include <algorithm>
#include <array>
#include <utility>

namespace OrvelSystem::Import {

namespace {

using Token = PlotFileDef::Token;

constexpr std::size_t kMnemonicLength = 2;

// The empty mnemonic stands for an empty command, which ends the frame as EF does. An instruction
// that is absent here gives None, which the parser ignores; it is noted as unknown only if
// kInstructions lacks it too.
constexpr auto kMnemonics = std::to_array<std::pair<std::string_view, Token>>({
    {"", Token::EndOfFrame},
    {"PU", Token::PenUp},
    {"PD", Token::PenDown},
    {"PA", Token::Absolute},
    {"PR", Token::Relative},
    {"PG", Token::PageAdvance},
    {"AO", Token::Origin},
    {"DF", Token::Defaults},
    {"EF", Token::EndOfFrame},
    {"IN", Token::Initialise},
    {"IW", Token::InputWindow},
    {"LB", Token::Label},
    {"SC", Token::Scaling},
    {"SI", Token::CharacterSize},
    {"SP", Token::SelectPen},
});

/// Every instruction of the plotter language, whether this reader makes anything of it or not, sorted.
constexpr auto kInstructions = std::to_array<std::string_view>({
    "AA", "AC", "AD", "AF", "AH", "AO", "AP", "AR", "AS", "AT", "BF", "BL", "BP", "BR", "BZ", "CA", "CC", "CF",
    "CI", "CM", "CO", "CP", "CR", "CS", "CT", "CV", "DC", "DF", "DI", "DL", "DP", "DR", "DS", "DT", "DV", "EA",
    "EC", "EF", "EP", "ER", "ES", "EW", "FI", "FN", "FP", "FR", "FS", "FT", "GC", "GM", "GP", "IM", "IN", "IP",
    "IR", "IV", "IW", "KY", "LA", "LB", "LM", "LO", "LT", "MC", "MG", "MT", "NP", "NR", "OA", "OC", "OD", "OE",
    "OF", "OG", "OH", "OI", "OL", "OO", "OP", "OS", "OT", "OW", "PA", "PB", "PC", "PD", "PE", "PG", "PM", "PP",
    "PR", "PS", "PT", "PU", "PW", "QL", "RA", "RF", "RO", "RP", "RR", "RT", "SA", "SB", "SC", "SD", "SG", "SI",
    "SL", "SM", "SP", "SR", "SS", "ST", "SU", "SV", "TD", "TL", "TR", "UC", "UF", "UL", "VS", "WD", "WG", "WU",
});
// The binary search in isKnownCommand relies on this order, so an instruction put in the wrong
// place stops the build.
static_assert(std::ranges::is_sorted(kInstructions));

constexpr char kEscape = '\x1B';
/// Some programs end a file with this character, as in the days of floppy disks.
constexpr char kEndOfFileMark = '\x1A';

/// Whether the command is one that a plotter reads: an instruction, an escape sequence to the device, or nothing.
bool isKnownCommand(std::string_view command)
{
    if (command.empty() || command.front() == kEscape || command.front() == '@' ||
        command.find_first_not_of(kEndOfFileMark) == std::string_view::npos)
        return true;
    return std::ranges::binary_search(kInstructions, command.substr(0, kMnemonicLength));
}

Token tokenOfMnemonic(std::string_view mnemonic)
{
    const auto found = std::ranges::find(kMnemonics, mnemonic, &std::pair<std::string_view, Token>::first);
    return found == kMnemonics.end() ? Token::None : found->second;
}

bool isPenCommand(std::string_view mnemonic)
{
    // Both characters are read unchecked, so the mnemonic must have at least two; readInstruction
    // passes exactly two.
    return mnemonic[0] == 'P' && std::string_view("ADGRU").find(mnemonic[1]) != std::string_view::npos;
}

/// Takes a number, and the character that ends it, off the arguments.
double takeNumber(std::string_view& arguments)
{
    // A missing or malformed number counts as 0, and the character after it goes whatever it is:
    // "10,20" gives 10 and leaves "20".
    const double number = toNumber(takeWhile(arguments, isNumberCharacter));
    arguments = textFrom(arguments, 1);
    return number;
}

/// In plotter units.
double longestPage(Traceur plotter)
{
    constexpr double kFixedPage = 16250;
    constexpr double kWindowPage = 39000;
    ORVEL_REQUIRE(plotter == Traceur::FixedPage || plotter == Traceur::WindowPage);
    return plotter == Traceur::FixedPage ? kFixedPage : kWindowPage;
}

} // namespace

std::string CmdExtractorGGT::FetchNextCommand()
{
    // A character read ahead at the end of the file still begins a command: it may be the last, lone number of a pair
    // that the end breaks.
    char first = takePending();
    if (!first) {
        if (atEnd())
            return finish();
        do
            first = Lire_Char();
        while (first == ';');
    }
    if (isNumberCharacter(first))
        return Lire_Couple(first);
    if (first == '@') {
        std::string skippedBlock(1, first);
        Lire_jusqu_a('@', skippedBlock);
        return skippedBlock;
    }
    std::string command = readInstruction(first);
    return command.starts_with("EF") ? finish() : command;
}

std::string CmdExtractorGGT::readInstruction(char first)
{
    // A pen command is returned as its two letters alone, and what follows is left for the next
    // call: "PD100,200" comes as "PD" and then as the pair "100,200".
    std::string command{first, Lire_Char()};
    if (command == "LB") {
        Lire_jusqu_a(m_labelTerminator, command);
        if (const char next = Lire_Char(); next != ';')
            putBack(next);
    } else if (isPenCommand(command)) {
        // A pen command that the end of the file meets before its terminator may have lost its coordinates.
        if (const char next = Lire_Char(); next == '\0' && atEnd())
            noteBrokenOff();
        else
            putBackOrNote(next);
    } else {
        // Where the reading stops at a pen command instead of ';', that command takes the place of
        // the instruction. The label terminator is therefore taken out first: "DT#" lets '#' end
        // the labels, and a bare "DT" brings back kEndOfText.
        const char penCommand = Lire_jusqu_a_ou_PU(';', command);
        if (command.starts_with("DT"))
            m_labelTerminator = command.size() > kMnemonicLength ? command[kMnemonicLength] : kEndOfText;
        if (penCommand)
            command = {'P', penCommand};
    }
    return command;
}

Token TokenizerGGT::Tokenize(std::string_view command)
{
    if (!command.empty() && isNumberCharacter(command.front())) {
        // The two notes below differ in effect: ExecAll records a broken pair and reads on, but
        // stops at a value that is no number.
        const Token token = withPoint(Token::Point, command);
        // An empty number between two separators leaves each later number in the place of the one before it, so the
        // file is no more to be trusted than one with a number that is no number.
        if (token == Token::None && command.find(",,") != std::string_view::npos)
            noteNoNumber();
        else if (token == Token::None)
            noteBrokenPair();
        return token;
    }
    // No instruction starts so: it is a coordinate that a program wrote as no number, or with an exponent, which
    // a plotter does not read.
    const std::string start = Building::upperCase(command.substr(0, 3));
    // The second character tells an exponent from an instruction: "E-5" and "E+3" match, while
    // "EF" and "EA" go on to the lookup.
    const bool isExponent = start.size() >= 2 && start[0] == 'E' && (isNumberCharacter(start[1]) || start[1] == '+');
    if (start == "NAN" || start == "INF" || isExponent) {
        noteNoNumber();
        return Token::None;
    }

    if (!isKnownCommand(command))
        noteUnknown();
    const Token token = tokenOfMnemonic(command.substr(0, kMnemonicLength));
    const std::string_view arguments = textFrom(command, kMnemonicLength);
    switch (token) {
    case Token::Origin:
        // A bare AO puts the origin back at 0,0.
        return withPoint(token, arguments.empty() ? "0,0" : arguments);
    case Token::InputWindow:
        Set_arguments(arguments);
        return token;
    case Token::Label:
        if (arguments == "*")
            return Token::PunchLabel;
        Set_text(arguments);
        return token;
    case Token::Scaling:
        // A bare SC gives no token, so the parser leaves the scaling origin as it is.
        if (arguments.empty())
            return Token::None;
        Calcule_scale_factor(arguments);
        return token;
    default:
        return token;
    }
}

void TokenizerGGT::Calcule_scale_factor(std::string_view arguments)
{
    // The arguments come as xMin, xMax, yMin, yMax: "SC100,500,200,900" gives the point 100, 200,
    // times facteur(). The maxima play no part, so SC shifts the drawing without stretching it.
    const double xMin = takeNumber(arguments);
    takeNumber(arguments);
    const double yMin = takeNumber(arguments);
    Set_point(Point(xMin * facteur(), yMin * facteur()));
}

void TokenizerGGT::Pt_Rel_en_Abs(const Point& reference)
{
    // The sum replaces the point as read, so this may run only once for each pair.
    Set_point(point() + reference);
}

// m_windowLength is copied from m_maxLength, so the class must declare m_maxLength first.
PlotFileParserGGT::PlotFileParserGGT(PlotFileContent* content, Traceur plotter, double factor)
    : PlotFileParser(content, std::make_unique<PlotFileFrame>(0, 0)), m_tokenizer(factor), m_plotter(plotter),
      m_maxLength(factor * longestPage(plotter)), m_windowLength(m_maxLength)
{
    // The first frame keeps this length, the longest page, unless a page advance sets another.
    frame().Set_longueur_frame(m_maxLength);
}

bool PlotFileParserGGT::ExecToken(Token token)
{
    switch (token) {
    case Token::Point:
        // The pair must be absolute before the base class moves the pen to the tokenizer's point.
        // ExecAll then checks this absolute point against the reach.
        m_tokenizer.Pt_Rel_en_Abs(m_absolute ? m_pageOrigin + m_scalingOrigin : Point2D(position()));
        return PlotFileParser::ExecToken(token);
    case Token::Absolute:
    case Token::Relative:
        m_absolute = token == Token::Absolute;
        return true;
    case Token::Label:
        if (!m_tokenizer.texte().empty())
            frame().Add(std::make_unique<PlotString>(m_tokenizer.texte(), position()));
        return true;
    case Token::PunchLabel:
        frame().Add(std::make_unique<PlotPunchHole>(position()));
        return true;
    case Token::Scaling:
        // Unlike AO, SC leaves the window length as it was.
        m_scalingOrigin = m_tokenizer.point();
        return true;
    case Token::Origin:
        setScalingOrigin(m_tokenizer.point());
        return true;
    case Token::Defaults:
        // DF keeps the page origin, so later absolute pairs still fall on the current page; IN
        // sets that origin to zero as well.
        m_absolute = true;
        setScalingOrigin({});
        return true;
    case Token::Initialise:
        m_absolute = true;
        m_pageOrigin = m_scalingOrigin = Point();
        return true;
    case Token::InputWindow:
        Calculer_longueur_fenetre(m_tokenizer.arguments());
        return true;
    case Token::PageAdvance:
        advancePage();
        return true;
    case Token::EndOfFrame:
        // A stroke still being drawn is added to this frame before the frame is handed over.
        liftPen();
        handOverFrame(std::make_unique<PlotFileFrame>(0, 0));
        return true;
    default:
        return PlotFileParser::ExecToken(token);
    }
}

void PlotFileParserGGT::advancePage()
{
    const Point advance(m_plotter == Traceur::FixedPage ? m_maxLength : m_windowLength, 0);
    // The pen goes up before the move, or the advance would be drawn as a line.
    liftPen();
    moveTo(position() + advance);
    // Advances add up: after two fixed pages the origin lies at 2 * 16250 = 32500 plotter units,
    // times the factor.
    m_pageOrigin = m_pageOrigin + advance;
    // The length must be set before the hand-over, after which frame() can already be the next
    // one.
    frame().Set_longueur_frame(advance.x);
    handOverFrame(std::make_unique<PlotFileFrame>(m_pageOrigin.x, advance.x));
}

void PlotFileParserGGT::setScalingOrigin(const Point& origin)
{
    // The origin is set first because the window length is worked out from it: on a window page,
    // an origin at 1000 units leaves 39000 - 1000 = 38000.
    m_scalingOrigin = origin;
    Calculer_longueur_fenetre({});
}

void PlotFileParserGGT::Calculer_longueur_fenetre(std::string_view arguments)
{
    if (arguments.empty()) {
        m_windowLength = m_maxLength - m_scalingOrigin.x;
        return;
    }
    // takeNumber also drops the comma after x1, so the comma found next ends y1: "500,0,5500,800"
    // gives a width of 5500 - 500 = 5000 units.
    const double x1 = takeNumber(arguments);
    const std::size_t comma = arguments.find(',');
    if (comma == std::string_view::npos) {
        // With only one or two numbers, the first is taken as the right edge and measured from the
        // scaling origin.
        m_windowLength = std::min(x1 * m_tokenizer.facteur() - m_scalingOrigin.x, m_maxLength);
        return;
    }
    arguments.remove_prefix(comma + 1);
    // A negative width leaves the former length in place, and a window wider than the longest page
    // is cut to it.
    if (const double width = (takeNumber(arguments) - x1) * m_tokenizer.facteur(); width >= 0)
        m_windowLength = std::min(width, m_maxLength);
}

} // namespace OrvelSystem::Import
