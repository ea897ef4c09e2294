#include "PlotFileRead/CmdExtractor.h"

#include "PlotFileRead/PlotText.h"
#include "mainstay/OrvelApplication.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace OrvelSystem::Import {

namespace {

/// The file is read in parts of this size: a plot or cut file of usual size is read whole, in one go.
constexpr qint64 kReadSize = qint64(1) << 20;

} // namespace

CmdExtractor::CmdExtractor(QDataStream& stream)
    : m_device(stream.device()), m_bufferStart(m_device ? m_device->pos() : 0)
{}

bool CmdExtractor::refill()
{
    if (!m_device)
        return false;
    m_bufferStart += m_buffer.size();
    m_buffer = m_device->read(kReadSize);
    m_next = 0;
    return !m_buffer.isEmpty();
}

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

std::string CmdExtractor::readBytes(std::size_t count)
{
    std::string bytes;
    while (bytes.size() < count && (m_next < m_buffer.size() || refill())) {
        const auto take = std::min<qsizetype>(static_cast<qsizetype>(count - bytes.size()), m_buffer.size() - m_next);
        bytes.append(m_buffer.constData() + m_next, static_cast<std::size_t>(take));
        m_next += take;
    }
    return bytes;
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
    if (m_device)
        noteBrokenOff(bytesRead());
}

void CmdExtractor::noteBrokenOff(qint64 start)
{
    if (!m_brokeOffAt)
        m_brokeOffAt = start;
}

void CmdExtractor::noteSkipped(qint64 start, qint64 length)
{
    if (!m_skipped.empty() && m_skipped.back().at + m_skipped.back().length == start)
        m_skipped.back().length += length;
    else
        m_skipped.push_back({start, {}, length});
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
        const std::size_t before = pair.size();
        readNumber();
        // "11396,,800": the second number is empty, and the pair says so, as written.
        if (pair.size() == before && c == ',')
            pair += ',';
    }
    // A separator behind the pair announces another one, unless a terminator follows: a file that ends there has lost
    // the pairs that were to come.
    if (c == ',') {
        c = Lire_Char();
        if (c == '\0' && atEnd())
            noteBrokenOff();
        else if (c != ';')
            putBack(c);
        return pair;
    }
    // A plot ends with a terminator after its last pair. One that ends in a number may have lost digits, or the
    // second number of the pair.
    if (c == '\0' && atEnd())
        noteBrokenOff();
    else
        putBackOrNote(c);
    return pair;
}

void CmdExtractor::putBackOrNote(char c)
{
    constexpr char kEscape = '\x1B';
    if (LIB_Est_Une_Lettre(c) || isNumberCharacter(c) || c == kEscape || c == '@')
        putBack(c);
    else if (c != ';' && c != '\t')
        noteSkipped(bytesRead() - 1, 1);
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
