#pragma once

#include "PlotFileRead/PlotFileDef.h"

#include <QByteArray>
#include <QDataStream>

#include <optional>

#include <string>
#include <string_view>
#include <vector>

namespace OrvelSystem::Import {

/// The first layer of a reader: cuts the bytes of a file into commands. The last command of every format is the empty
/// one, which makes the parser hand over what it still holds.
class CmdExtractor : public PlotFileDef
{
public:
    /// Reads the stream's device from where it stands.
    explicit CmdExtractor(QDataStream& stream);
    virtual ~CmdExtractor() = default;

    /// The next command, valid until the next call.
    std::string_view GetNextCommand();
    /// Whether that was the last one.
    bool fin() const { return m_finished; }
    /// Where the file ended in the middle of a command, if it did: it was cut off there.
    std::optional<qint64> brokeOffAt() const { return m_brokeOffAt; }
    /// The bytes passed over where a command must stand, in runs, in the order of the file.
    const std::vector<PassedOver>& skipped() const { return m_skipped; }
    /// How many bytes of the file have been read so far.
    qint64 bytesRead() const { return m_bufferStart + m_next; }
    /// Where the next command starts: a character read ahead for it belongs to it.
    qint64 nextCommandAt() const { return bytesRead() - (m_pending ? 1 : 0); }

protected:
    static constexpr std::size_t kMaxCommandLength = 255;

    /// Reads the next command. The empty one ends the reading only after `finish`.
    virtual std::string FetchNextCommand() = 0;

    /// Ends the reading and gives the empty command.
    std::string finish();
    bool atEnd() const { return m_next >= m_buffer.size() && (!m_device || m_device->atEnd()); }
    /// The next byte; past the end of the file it is 0.
    char readByte() { return m_next < m_buffer.size() || refill() ? m_buffer[m_next++] : '\0'; }
    /// Up to `count` bytes, fewer where the file ends.
    std::string readBytes(std::size_t count);

    /// The next character that is no line end and no blank; 0 at the end of the stream.
    char Lire_Char();
    /// The same, but blanks count.
    char Lire_Char_Avec_Espace();
    /// Appends to `text` up to `stop`, which is consumed. Once the text is full one more character is dropped. A file
    /// that ends before `stop` was cut off.
    void Lire_jusqu_a(char stop, std::string& text);
    /// The same without blanks, but it also stops at a pen command, as where a semicolon is missing. Returns the
    /// second letter of that command, or 0.
    char Lire_jusqu_a_ou_PU(char stop, std::string& text);
    /// Reads the coordinate pair that starts with `first`, as "x,y" whether commas or blanks separate it.
    std::string Lire_Couple(char first);

    /// The file ends here, inside a command; or inside the one that starts at `start`.
    void noteBrokenOff();
    void noteBrokenOff(qint64 start);
    /// These bytes are no command, where one must stand.
    void noteSkipped(qint64 start, qint64 length);

    /// Keeps a character read after a command or its coordinates where it may begin the next command, and notes it as
    /// passed over where it cannot, as a byte that damage put between two numbers.
    void putBackOrNote(char c);
    /// Keeps a character that was read ahead for the start of the next command.
    void putBack(char c) { m_pending = c; }
    /// Takes that character; 0 when there is none.
    char takePending();
    /// Text ends at a zero byte.
    static void cutAtZero(std::string& text);

private:
    /// Replaces the bytes in memory with the next part of the file. False at its end.
    bool refill();

    QIODevice* m_device;
    /// The part of the file in memory, which starts `m_bufferStart` bytes into it, and the next byte to read in it.
    QByteArray m_buffer;
    qint64 m_bufferStart = 0;
    qsizetype m_next = 0;
    bool m_finished = false;
    std::string m_command;
    char m_pending = 0;
    std::optional<qint64> m_brokeOffAt;
    std::vector<PassedOver> m_skipped;
};

} // namespace OrvelSystem::Import
