// How an import tells the user that it is running, and what went wrong.
#pragma once

#include "mainstay/Output.h"

#include <QHash>
#include <QString>

#include <cstddef>
#include <functional>
#include <vector>

namespace OrvelSystem {
class Document;
}

namespace OrvelSystem::Building {

/// No pattern reaches farther than this from its origin, in centimetres: a file whose lengths do is refused before
/// anything is built from it.
inline constexpr double kFarthestCentimeters = 1e6;
/// The same for the plot and cut readers, in the file's own units, whatever the unit is.
inline constexpr double kFarthestPlotUnits = 1e9;
/// No size range has more sizes than this; a file that names more is refused, since every point of every piece
/// keeps an offset for each size.
inline constexpr std::size_t kMostSizes = 200;
/// Nor does a file hold more pieces than this, a hundred markers' worth; one that would make more is refused before
/// any is built.
inline constexpr std::size_t kMostPieces = 100'000;

/// Announces an import and runs it under the wait cursor. Whatever `import` throws is reported, with what failed, and
/// gives false. The reasons gathered meanwhile are said at the end. The texts are translated in `context`.
bool runImport(const char* context, const std::function<bool()>& import);

/// Ends an import that has built its pieces into the document: "Import Done" where the whole file was read and
/// nothing was left out, "Import Done Partially" where not. A document that holds a length or an angle that is no
/// number fails the import instead, before anything is said to be done. The texts are translated in `context`.
bool finishImport(const char* context, const Document& document, bool whole);

/// Says in the inline help why an import failed. Always false, the result of that import.
bool reportImportError(const QString& text);

/// Keeps a warning for the one box that shows every warning of the import together, before the import says how it
/// ended, with the wait cursor lifted meanwhile: a file of many pieces may warn of each.
void warnDuringImport(const QString& text);
/// Shows that box now, if there is anything to warn of.
void showWarnings();

/// One line that says what was wrong with a file and where: `"coat.iba", byte 74: a point record is cut short`.
/// `where` names the line of a text file, the record or byte of a binary one, or the entry of an archive; it may be
/// empty.
QString reasonLine(const QString& fileName, const QString& where, const QString& what);

/// What an import found wrong with its file, gathered while it reads so that a damaged file that repeats itself
/// does not flood the user: a line said again is counted, and at most kMostLines lines are said on the hint line;
/// the rest go to whoever keeps the import's messages whole.
class ImportReasons
{
public:
    static constexpr int kMostLines = 20;

    /// The reasons of the import that is running, of this library.
    static ImportReasons& current();

    void add(const QString& line, InfoLevel level = InfoLevel::Warning);
    /// A reason that tells of something in the file that was not imported, which makes the import partial.
    void addLoss(const QString& line);
    bool isEmpty() const { return m_lines.empty(); }
    bool hasLoss() const { return m_hasLoss; }
    /// Writes the gathered lines to the inline help in the order in which each was first given, and forgets them.
    void say();
    void clear()
    {
        m_lines.clear();
        m_index.clear();
        m_hasLoss = false;
    }

private:
    struct Line {
        QString text;
        InfoLevel level;
        int count;
    };
    static QString counted(const Line& line);

    std::vector<Line> m_lines;
    /// Where each line stands in m_lines.
    QHash<QString, std::size_t> m_index;
    bool m_hasLoss = false;
};

/// `ImportReasons::current().add(reasonLine(...))`.
void addReason(const QString& fileName, const QString& where, const QString& what,
               InfoLevel level = InfoLevel::Warning);
/// `ImportReasons::current().addLoss(reasonLine(...))`.
void addLoss(const QString& fileName, const QString& where, const QString& what);

/// A value of the file as a reason quotes it: at most 40 characters, so that a long one stays readable.
QString quoted(const QString& value);
/// The same without the quotes.
QString shortened(const QString& value);

} // namespace OrvelSystem::Building
