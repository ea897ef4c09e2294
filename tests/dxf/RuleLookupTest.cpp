/*
 * Checks how a grade rule table is found for a drawing: in a file beside it with the same base
 * name, in one the user picks, or not at all. Answers to the dialogs are set up with press and
 * pick before the call that asks.
 */
#include "RuleGrading.h"

#include "support/RuleFiles.h"

namespace OrvelSystem::DXF {
namespace {

using RuleLookup = Testing::RuleFiles;

TEST_F(RuleLookup, TakesTheFileBesideTheDrawingWithoutAsking)
{
    EXPECT_FALSE(readRuleTable(drawing, "", table, 1.0));
    write("shirt.v2.grt", rulesNamed("Shirts", "G"));
    EXPECT_TRUE(readRuleTable(drawing, "Shirts", table, 1.0) && table.sampleSize == "G");

    // The .grt file is still there, so the next read shows that .rul comes first; clearing keeps
    // the old G out of the result.
    table.clear();
    write("shirt.v2.rul", rulesNamed("Shirts", "R"));
    EXPECT_TRUE(readRuleTable(drawing, "Shirts", table, 1.0) && table.sampleSize == "R");
}

TEST_F(RuleLookup, AsksForAMissingFileAndAgainForOneThatCannotBeRead)
{
    press(QMessageBox::Ignore, "No grade rule table found. Please select the file.");
    EXPECT_FALSE(readRuleTable(drawing, "Shirts", table, 1.0));

    press(QMessageBox::Ok);
    pick(write("broken.rul", rulesNamed("Shirts", "B") + "cut off"));
    pick(write("other.rul", rulesNamed("Shirts", "M")));
    EXPECT_TRUE(readRuleTable(drawing, "Shirts", table, 1.0));
    EXPECT_THAT(table.getSizeList(), testing::ElementsAre("M"));
}

TEST_F(RuleLookup, ATableOfAnotherNameIsTheUsersDecision)
{
    // The space at the end is enough to make this another name.
    write("shirt.v2.rul", rulesNamed("Shirts ", "M"));
    press(QMessageBox::Ignore);
    EXPECT_FALSE(readRuleTable(drawing, "Shirts", table, 1.0));
    EXPECT_EQ(table.sampleSize, "");

    press(QMessageBox::Open);
    dialogs.cancel();
    EXPECT_FALSE(readRuleTable(drawing, "Shirts", table, 1.0));
    EXPECT_EQ(table.sizeCount(), 0U);

    press(QMessageBox::Yes);
    EXPECT_TRUE(readRuleTable(drawing, "Shirts", table, 1.0) && table.sampleSize == "M");
}

} // namespace
} // namespace OrvelSystem::DXF
