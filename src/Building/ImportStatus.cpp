/*
 * Runs an import and collects what it has to tell the user. Messages take two routes: warnings
 * pile up in pendingWarnings() until showWarnings() puts them in one box, and reasons pile up in
 * ImportReasons::current() until say() writes them to the inline help. runImport() empties both at
 * the start and flushes both at the end, whatever the outcome. finishImport() and
 * reportImportError() are called in between to state the result, so the reasons follow that line.
 * The two stores are shared statics without a lock.
 */
#include "Building/ImportStatus.h"

#include "Source/Errors.h"
#include "garmentry/model/Document.h"
#include "garmentry/model/Piece.h"
#include "mainstay/OrvelApplication.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QScopeGuard>
#include <QStringList>

#include <boost/exception/get_error_info.hpp>
#include <boost/throw_exception.hpp>

#include <algorithm>
#include <new>
#include <utility>

namespace OrvelSystem::Building {
namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(ImportStatus)
};

/// "groupsOf" of "std::vector<int> Apparel::{anonymous}::groupsOf(std::vector<int>)".
QString bareFunctionName(const char* signature)
{
    // "void A::B::read(int)" is cut to "void A::B::read", then to "A::B::read", then to ":read",
    // and loses its colon. A name without "::" stays whole, since -1 + 1 is 0.
    QString name = QString::fromLocal8Bit(signature);
    name = name.left(name.indexOf('('));
    name = name.mid(name.lastIndexOf(' ') + 1);
    return name.mid(name.lastIndexOf("::") + 1).remove(':');
}

/// What failed, for the line after "Unexpected error while importing.": the user must be able to tell a fault of the
/// program from one of the file.
QString describeFailure()
{
    try {
        // Rethrows the exception being handled, so this may only be called from within a catch
        // block; elsewhere it would end the program. The specific handlers must come before
        // std::exception, which would otherwise catch std::bad_alloc.
        throw;
    } catch (const Geometry::AssertionError& error) {
        // Boost returns null for details that were not attached at the throw; those appear as "?".
        const char* const* function = boost::get_error_info<boost::throw_function>(error);
        const char* const* file = boost::get_error_info<boost::throw_file>(error);
        const int* line = boost::get_error_info<boost::throw_line>(error);
        return Texts::tr("A check of the program failed (%1, in %2 at %3 line %4). This is a fault of the program, "
                         "not of the file.")
            .arg(QString::fromLocal8Bit(error.what()), function ? bareFunctionName(*function) : QString("?"),
                 file ? QFileInfo(QString::fromLocal8Bit(*file)).fileName() : QString("?"),
                 line ? QString::number(*line) : QString("?"));
    } catch (const std::bad_alloc&) {
        return Texts::tr("There was not enough memory to read the file.");
    } catch (const std::exception& error) {
        return Texts::tr("The import stopped at: %1").arg(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        return Texts::tr("The import stopped at an error of unknown kind.");
    }
}

/// The warnings of the running import, of this library.
QStringList& pendingWarnings()
{
    static QStringList warnings;
    return warnings;
}

} // namespace

bool runImport(const char* context, const std::function<bool()>& import)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The guard restores the cursor on each way out, including an exception.
    const auto cursor = qScopeGuard(QApplication::restoreOverrideCursor);
    // Reasons and warnings left from an earlier import must not be reported with this one, nor its
    // loss make this one partial.
    ImportReasons::current().clear();
    pendingWarnings().clear();
    // Declared after the cursor guard and so run before it: the wait cursor is still set when
    // showWarnings() lifts it for the box.
    const auto reasons = qScopeGuard([] {
        showWarnings();
        ImportReasons::current().say();
    });
    GetInlineHelp(InfoLevel::Hint).briefly() << QCoreApplication::translate(context, "Now Importing, Please Wait...");
    try {
        return import();
    } catch (...) {
        GetInlineHelp(InfoLevel::Hint).briefly()
            << QCoreApplication::translate(context, "Unexpected error while importing.");
        GetInlineHelp(InfoLevel::Error) << describeFailure();
        return false;
    }
}

bool finishImport(const char* context, const Document& document, bool whole)
{
    // One infinite or NaN coordinate in any piece fails the whole import.
    if (!std::ranges::all_of(document.pieces(), [](const auto& piece) { return piece->contents().isFinite(); }))
        return reportImportError(Texts::tr("The file holds coordinates that are no numbers."));
    showWarnings();
    // A loss counts only if it was added before this point; later ones no longer change the result
    // line.
    if (whole && !ImportReasons::current().hasLoss())
        GetInlineHelp(InfoLevel::Hint) << QCoreApplication::translate(context, "Import Done");
    else
        GetInlineHelp(InfoLevel::Warning) << QCoreApplication::translate(context, "Import Done Partially");
    return true;
}

bool reportImportError(const QString& text)
{
    showWarnings();
    GetInlineHelp(InfoLevel::Error).briefly() << text;
    return false;
}

void warnDuringImport(const QString& text)
{
    pendingWarnings() << text;
}

void showWarnings()
{
    // So many that the box would not fit on the screen: the box names the first, and lists them all under its
    // details.
    constexpr qsizetype kMostShown = 12;
    // The list is emptied before the box opens, because exec() runs an event loop: a nested call
    // finds nothing to show twice, and warnings added meanwhile wait for the next box.
    const QStringList warnings = std::exchange(pendingWarnings(), {});
    if (warnings.isEmpty())
        return;
    const auto joined = [](const QStringList& texts) {
        QStringList paragraphs;
        for (const QString& text : texts)
            paragraphs << text.trimmed();
        return paragraphs.join("\n\n");
    };
    QMessageBox box(QMessageBox::Warning, QString(), {}, QMessageBox::Ok, OrvelApplication::instance()->mainWindow());
    box.setTextFormat(Qt::PlainText);
    if (warnings.size() <= kMostShown) {
        box.setText(warnings.size() == 1 ? warnings.front() : joined(warnings));
    } else {
        // The closing line takes one of the twelve places: 12 warnings are shown in full, 13 as
        // the first 11 and "2 further".
        box.setText(joined(warnings.first(kMostShown - 1)) + "\n\n" +
                    Texts::tr("... and %1 further warnings, listed under the details.")
                        .arg(warnings.size() - (kMostShown - 1)));
        box.setDetailedText(joined(warnings));
    }
    // Override cursors form a stack. One is popped for the box and pushed again afterwards, which
    // keeps the count right for the guard in runImport().
    const bool waiting = QApplication::overrideCursor() != nullptr;
    QApplication::restoreOverrideCursor();
    box.exec();
    if (waiting)
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

QString reasonLine(const QString& fileName, const QString& where, const QString& what)
{
    const QString file = '"' + QFileInfo(fileName).fileName() + '"';
    return (where.isEmpty() ? file : file + ", " + where) + ": " + what;
}

ImportReasons& ImportReasons::current()
{
    static ImportReasons reasons;
    return reasons;
}

void ImportReasons::add(const QString& line, InfoLevel level)
{
    // A damaged file may give a reason for each of a million lines.
    if (const auto same = m_index.constFind(line); same != m_index.cend()) {
        // The repeat keeps the level and the place of the first occurrence, even if it came with
        // another level.
        ++m_lines[*same].count;
        return;
    }
    // The index is taken before the push, when the size equals the position the new line will get.
    m_index.insert(line, m_lines.size());
    m_lines.push_back({line, level, 1});
}

void ImportReasons::addLoss(const QString& line)
{
    add(line);
    // Set even when the line is a repeat that add() merely counted.
    m_hasLoss = true;
}

QString ImportReasons::counted(const Line& line)
{
    return line.count == 1 ? line.text : Texts::tr("%1 (%2 times)").arg(line.text).arg(line.count);
}

void ImportReasons::say()
{
    // Lines and index go together, since stale positions would point into an empty vector.
    // m_hasLoss stays set until clear().
    const std::vector<Line> lines = std::exchange(m_lines, {});
    m_index.clear();
    const bool tooMany = lines.size() > kMostLines;
    // 20 lines are said in full; of 25, the first 19 are said and the last line counts the other
    // 6.
    const std::size_t shown = tooMany ? kMostLines - 1 : lines.size();
    for (std::size_t i = 0; i < shown; ++i) {
        GetInlineHelp(lines[i].level) << counted(lines[i]);
    }
    if (!tooMany)
        return;
    // The hint line counts the rest; whoever keeps the messages of the import gets them whole.
    for (std::size_t i = shown; i < lines.size(); ++i)
        emit Output::instance()->detailGiven(lines[i].level, counted(lines[i]));
    GetInlineHelp(InfoLevel::Warning) << Texts::tr("... and %1 further reasons.").arg(lines.size() - shown);
}

void addReason(const QString& fileName, const QString& where, const QString& what, InfoLevel level)
{
    ImportReasons::current().add(reasonLine(fileName, where, what), level);
}

void addLoss(const QString& fileName, const QString& where, const QString& what)
{
    ImportReasons::current().addLoss(reasonLine(fileName, where, what));
}

QString shortened(const QString& value)
{
    constexpr qsizetype kLongest = 40;
    // 41 characters become the first 37 and "...", 40 in all; exactly 40 stay whole.
    return value.size() > kLongest ? value.left(kLongest - 3) + "..." : value;
}

QString quoted(const QString& value)
{
    // The quotes come on top, so the result has at most 42 characters.
    return '"' + shortened(value) + '"';
}

} // namespace OrvelSystem::Building
