/*
 * Tests what the program tells the user and how it runs deferred work, and reads legacy text and
 * the clipboard. Log and help lines are collected by a transcript, which has to exist before the
 * first line is written. One expression makes one line, finished when the expression ends.
 */
#include "mainstay/OrvelApplication.h"
#include "mainstay/OrvelInit.h"
#include "mainstay/OrvelLocale.h"
#include "support/Transcript.h"

#include <QTextCodec>

#include <gmock/gmock.h>

namespace OrvelSystem {
namespace {

using testing::ElementsAre;

TEST(LineComposer, JoinsTheItemsOfOneExpressionByBlanks)
{
    const Testing::Transcript said;
    const char* nothing = nullptr;
    DefaultLogger(LogLevel::Warning) << "Rule" << 12 << std::string("doesn't exist");
    // A null string counts as an empty item and still gets its blanks, hence two of them between a
    // and b.
    DefaultLogger(LogLevel::Warning) << "a" << nothing << "b";
    GetInlineHelp(InfoLevel::Notice) << QString("Pièce") << L"devant" << QString("é");
    GetInlineHelp(InfoLevel::Hint) << L"";

    EXPECT_THAT(said.log, ElementsAre("Rule 12 doesn't exist", "a  b"));
    EXPECT_THAT(said.help, ElementsAre("Pièce devant é", ""));
    EXPECT_THAT(said.helpLevels, ElementsAre(InfoLevel::Notice, InfoLevel::Hint));
}

TEST(LineComposer, AnAbsentOneWritesNothingAndADisabledOneEmptyLines)
{
    const Testing::Transcript said;
    // No debug logger exists here, so the object tests as false and what is written to it vanishes
    // without leaving a line.
    ASSERT_FALSE(DefaultLogger(LogLevel::Debug));
    DefaultLogger(LogLevel::Debug) << "lost" << 1;

    const auto logger = DefaultLogger(LogLevel::Error);
    // A disabled logger drops the text but still ends the line, so the transcript gets an empty
    // entry.
    logger.get()->enabled = false;
    logger << "muted";
    logger.get()->enabled = true;
    logger << "heard";
    EXPECT_THAT(said.log, ElementsAre("", "heard"));
}

TEST(InfoBox, ShowsFieldsUntilTheyAreCleared)
{
    OrvelLocale::setDefaultLengthUnit(LengthUnit::Millimeter);
    GetInfoBox()->setValue(InfoField::Angle, 30, false);
    GetInfoBox()->setValue(InfoField::DeltaX, 1.5, true);
    GetInfoBox()->setValue(InfoField::Length, 2, true);
    reportProgress(40);
    // Fields combine by |, and clearing one that was not set, as DeltaY here, does no harm.
    GetInfoBox()->clear(InfoField::Length | InfoField::DeltaY);

    // The fields appear in their own order, not in the order of the calls, and 1.5 cm reads as
    // 15.00 mm. Progress keeps its value but is left out of the text.
    EXPECT_EQ(GetInfoBox()->text(), "dX: 15.00 mm    Angle: 30.00°");
    EXPECT_EQ(GetInfoBox()->value(InfoField::Progress), 40);
}

TEST(Application, RunsDeferredWorkOnceByPriority)
{
    OrvelInit init;
    std::string order;
    // The higher priority runs first and equal ones in order of registration, which gives "bac".
    // The name is copied because the loop is over before the work runs.
    for (const auto& [name, priority] : {std::pair('a', 0), {'b', 1}, {'c', 0}})
        init.registerRunOnce([&order, name = name] { order += name; }, RunStage::LibrariesLoaded, priority);
    EXPECT_EQ(order, "");
    init.run(RunStage::LibrariesLoaded);
    // The second run finds nothing left to do.
    init.run(RunStage::LibrariesLoaded);
    EXPECT_EQ(order, "bac");
}

TEST(Application, ReadsLegacyTextsAndSpreadsheetColumns)
{
    auto* application = OrvelApplication::instance();
    EXPECT_EQ(application->codecForCompat()->toUnicode("\x80\xe9"), "€é");

    EXPECT_TRUE(application->clipboard()->getStringMatrix().isEmpty());
    application->clipboard()->setText("1\ta\r\n2\r\n3\tc\r\n");
    // The matrix is ordered by columns. The short second row is filled up with an empty text, and
    // the final line break adds no row.
    EXPECT_THAT(application->clipboard()->getStringMatrix(),
                ElementsAre(ElementsAre("1", "2", "3"), ElementsAre("a", "", "c")));
}

} // namespace
} // namespace OrvelSystem
