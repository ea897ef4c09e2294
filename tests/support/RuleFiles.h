// A folder with rule files in it, and a user who answers the questions of the search for one.
#pragma once

#include "Building/RuleTable.h"
#include "support/DialogAnswers.h"
#include "support/Printers.h"

#include <QAbstractButton>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace OrvelSystem::Testing {

// Gives a test a temporary folder to write rule files into, and scripts the user's part in the
// dialogs of the search. A test first writes its files and sets up the presses and picks, then
// starts the search from the drawing's path. That path is only a name in the folder, as no file is
// made for it here.
class RuleFiles : public testing::Test
{
protected:
    static QByteArray rulesNamed(const QByteArray& name, const QByteArray& size)
    {
        // One size is both the list and the sample, and no rule follows.
        return "GRADE RULE TABLE: " + name + "\nSIZE LIST: " + size + "\nSAMPLE SIZE: " + size + '\n';
    }

    /// Returns the file's path.
    QString write(const QString& name, const QByteArray& text) const
    {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return file.fileName();
    }

    void press(QMessageBox::StandardButton button, const QString& question = {})
    {
        dialogs.cancel([=](QDialog& dialog) {
            // Another kind of dialog makes this cast throw std::bad_cast.
            const auto& box = dynamic_cast<QMessageBox&>(dialog);
            EXPECT_TRUE(question.isEmpty() || box.text() == question) << qPrintable(box.text());
            box.button(button)->click();
        });
    }

    void pick(const QString& path)
    {
        dialogs.cancel([=](QDialog& dialog) {
            fill(dynamic_cast<QFileDialog&>(dialog), {{"fileNameEdit", path}});
            dialog.accept();
        });
    }

    QTemporaryDir folder;
    // Needs the folder, which must stay declared before it. The second dot tells "shirt" from
    // "shirt.v2" as a base name.
    QString drawing = folder.filePath("shirt.v2.dxf");
    Building::RuleTable table;
    DialogAnswers dialogs;
};

} // namespace OrvelSystem::Testing
