#include "PlotFileRead/CmdExtractor.h"

#include "PlotFileRead/PlotText.h"
#include "mainstay/OrvelApplication.h"

#include <exception>
#include <utility>

namespace OrvelSystem::Import {

std::string_view CmdExtractor::GetNextCommand()
{
    try {
        m_command = FetchNextCommand();
    } catch (const std::exception& error) {
        OrvelApplication::instance()->displayError(QString::fromLocal8Bit(error.what()), QString(), nullptr);
        throw;
    }
    return m_command;
}

std::string CmdExtractor::finish()
{
    m_finished = true;
    return {};
}

char CmdExtractor::readByte()
{
    return static_cast<char>(OrvelIO::readValue<unsigned char>(m_stream));
}

char CmdExtractor::Lire_Char()
{
    char c = Lire_Char_Avec_Espace();
    while (c == ' ')
        c = Lire_Char_Avec_Espace();
    return c;
}

char CmdExtractor::Lire_Char_Avec_Espace()
{
    char c = readByte();
    while (c == '\r' || c == '\n')
        c = readByte();
    return c;
}

void CmdExtractor::noteBrokenOff()
{
    if (m_stream.device())
        noteBrokenOff(m_stream.device()->pos());
}

void CmdExtractor::noteBrokenOff(qint64 start)
{
    if (!m_brokeOffAt)
        m_brokeOffAt = start;
}

void CmdExtractor::Lire_jusqu_a(char stop, std::string& text)
{
    for (char c = Lire_Char_Avec_Espace(); c != stop && text.size() < kMaxCommandLength; c = Lire_Char_Avec_Espace()) {
        if (c == '\0' && atEnd()) {
            noteBrokenOff();
            break;
        }
        text += c;
    }
    cutAtZero(text);
}

char CmdExtractor::Lire_jusqu_a_ou_PU(char stop, std::string& text)
{
    char previous = 0;
    // An instruction may end with the file, without its terminator.
    for (char c = Lire_Char(); c != stop && text.size() < kMaxCommandLength && !(c == '\0' && atEnd());
         c = Lire_Char()) {
        if (previous == 'P' && (c == 'U' || c == 'D' || c == 'R' || c == 'A'))
            return c;
        text += c;
        previous = c;
    }
    cutAtZero(text);
    return 0;
}

std::string CmdExtractor::Lire_Couple(char first)
{
    std::string pair;
    char c = first;
    const auto readNumber = [&] {
        for (; isNumberCharacter(c) && pair.size() < kMaxCommandLength; c = Lire_Char_Avec_Espace())
            pair += c;
        if (c == ' ')
            c = Lire_Char();
    };

    readNumber();
    if (c == ',' || isNumberCharacter(c)) {
        pair += ',';
        if (c == ',')
            c = Lire_Char();
        readNumber();
    }
    // A plot ends with a terminator after its last pair. One that ends in a number may have lost digits, or the
    // second number of the pair.
    if (c == '\0' && atEnd())
        noteBrokenOff();
    if (LIB_Est_Une_Lettre(c) || isNumberCharacter(c))
        putBack(c);
    return pair;
}

char CmdExtractor::takePending()
{
    return std::exchange(m_pending, 0);
}

void CmdExtractor::cutAtZero(std::string& text)
{
    if (const std::size_t zero = text.find('\0'); zero != std::string::npos)
        text.resize(zero);
}

} // namespace OrvelSystem::Import
