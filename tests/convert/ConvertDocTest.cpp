/*
 * Runs convertDoc on real files and checks what it leaves behind. Bad files, made by cutting or
 * overwriting the bytes of a good one, must give 0, no pieces, the standard nest and an unchanged
 * cursor. The other tests check that a failure is put into words and that two example files give
 * three pieces each.
 */
#include "Converted.h"
#include "support/ForeignFiles.h"

#include "ConvertDoc.h"
#include "support/Transcript.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace OrvelSystem::Testing {
namespace {

// Called directly, since the host would put the document back and hide what was done to it.
TEST(ConvertDoc, AFileWithoutAPieceChangesNothing)
{
    const QByteArray iba = ibaFile({{{{0, 0}}}, {{{900, 0}}}, {{{0, 900}}}});
    const QByteArray entry = gerberPiece({.outline = {{{0, 0}}, {{9, 0}}, {{0, 9}}}});
    // The suffix counts as well as the bytes: other.iba.dxf holds the same bytes the damaged Iba
    // files are cut from, unaltered, yet must give no piece.
    const TestFile files[] = {
        {"empty.iba", {}},
        {"empty.vet", {}},
        {"empty.zip", {}},
        {"stuck.iba", QByteArray(iba).replace(76, 2, QByteArray(2, 0))},
        {"cut.iba", iba.left(110)},
        {"cut-late.iba", iba.chopped(4)},
        {"grain-only.iba", ibaFile({{.positions = {{0, 0}}, .code = 'Q'}, {{{900, 0}}}})},
        {"text.zip", "This is no archive."},
        {"negative.zip", zipArchive({{"a.tmp", QByteArray(entry).replace(46, 4, QByteArray(4, -1))}})},
        {"no-outline.zip", zipArchive({{"a.tmp", gerberPiece({.outline = {}})}})},
        {"other.iba.dxf", iba},
    };
    const QTemporaryDir folder;
    // Override cursors form a stack, so one pushed and left behind would show as another shape
    // below, and one popped too often as no cursor at all.
    QApplication::setOverrideCursor(Qt::CrossCursor);
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name.toStdString());
        QFile file(folder.filePath(name));
        // The file is still open when convertDoc reads it by name, so without flush() the bytes
        // could still be in the buffer.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush());
        Document document;
        EXPECT_EQ(convertDoc(file.fileName(), document), 0);
        EXPECT_TRUE(document.pieces().isEmpty());
        EXPECT_EQ(document.gradingNest(), GradingNest::standard());
        ASSERT_TRUE(QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::CrossCursor);
    }
    QApplication::restoreOverrideCursor();
}

TEST(ConvertDoc, AFailureIsAlwaysReported)
{
    const Transcript said;
    Document document;
    EXPECT_EQ(convertDoc("/nowhere/a.VET", document), 0);
    EXPECT_THAT(said.help,
                testing::ElementsAre("Now Importing, Please Wait...", "Error Converting File",
                                     "failed to open /nowhere/a.VET", "\"a.VET\": there is no such file (error 3)"));

    const ImportResult silent = importBytes("text.zip", "This is no archive.");
    EXPECT_FALSE(silent.ok);
    EXPECT_FALSE(silent.messages.isEmpty());
}

TEST(ConvertDoc, TheExamplesConvert)
{
    for (const QString name : {"lectra/SKIRT.vet", "gerber/bodice.zip"}) {
        Document document;
        // EXAMPLES has to be a string literal, since it is joined to "/" by the compiler before
        // the QString is added.
        EXPECT_EQ(convertDoc(EXAMPLES "/" + name, document), 1);
        EXPECT_EQ(document.pieces().size(), 3);
    }
}

} // namespace
} // namespace OrvelSystem::Testing
