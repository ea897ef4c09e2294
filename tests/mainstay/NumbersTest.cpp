/*
 * Tests how numbers are written for and read from the user, in various units and languages, and
 * how validators judge and repair typed text. Lengths are held in centimetres and percentages as
 * fractions, while the text follows the default unit and the locale. The default unit is shared
 * state and stays as the last case set it.
 */
#include "mainstay/OrvelValidator.h"

#include <gtest/gtest.h>

namespace OrvelSystem {
namespace {

TEST(Locale, WritesAndReadsBackInTheUsersUnitAndLanguage)
{
    // In the French case 0.125 cm is 1.25 mm, written with a decimal comma. A rounding remnant
    // such as -1e-13 becomes plain 0, without a minus sign.
    const struct {
        LengthUnit unit;
        QLocale::Language language;
        double centimeters;
        const char* text;
    } cases[] = {
        {LengthUnit::Centimeter, QLocale::English, 1200, "1200"},
        {LengthUnit::Centimeter, QLocale::German, -12.5, "-12,5"},
        {LengthUnit::Centimeter, QLocale::English, -1e-13, "0"},
        {LengthUnit::Millimeter, QLocale::French, 0.125, "1,25"},
        {LengthUnit::Inch, QLocale::English, 2.54 / 16, "0.0625"},
    };
    for (const auto& [unit, language, centimeters, text] : cases) {
        OrvelLocale::setDefaultLengthUnit(unit);
        const OrvelLocale locale{QLocale(language)};
        EXPECT_EQ(locale.formatLength(centimeters), text);
        // The tolerance is wide enough for the remnant above, which is read back as exactly 0.
        EXPECT_NEAR(locale.parseLength(text).value, centimeters, 1e-12) << text;
        EXPECT_NEAR(locale.parseLength(locale.formatLength(centimeters, OrvelLocale::WithUnit)).value, centimeters,
                    1e-12);
    }

    const OrvelLocale german{QLocale(QLocale::German)};
    // The default unit is still Inch from the last case, so a unit named in the text takes
    // precedence. A decimal point is understood in German too.
    EXPECT_EQ(german.parseLength("1.5 cm").value, 1.5);
    EXPECT_EQ(german.formatAngle(53.130102), "53,13°");
    EXPECT_EQ(german.parseAngle("53,13°").value, 53.13);
    EXPECT_EQ(german.formatPercentage(1), "100%");
    EXPECT_EQ(german.parsePercentage("12,5").value, 0.125);
}

TEST(Locale, ReadsZeroFromWhatIsNoNumber)
{
    // Some look like numbers but do not fit a double: 1e999 and a row of 400 nines exceed its
    // limit of about 1.8e308. A percent sign is no unit of length.
    for (const QString& text : QStringList{"", "-", "abc", "nan", "1e999", "12x", "1 2", "5%", QString(400, '9')}) {
        const auto result = OrvelLocale().parseLength(text);
        EXPECT_FALSE(result.ok()) << text.toStdString();
        EXPECT_EQ(result.value, 0);
    }
}

TEST(Validator, NeverRejectsTypingAndLeavesTheRangeToTheDialog)
{
    // The verdict holds first whether the text is a number, then whether it is in range. An excess
    // of about 1e-13 over 360 is forgiven, one of 1e-10 is not.
    const struct {
        QString text;
        bool allowEmpty;
        OrvelValidatorBase::Verdict verdict;
        QString repaired;
    } cases[] = {
        {"  ", false, {false, false}, "  "},
        {"  ", true, {true, true}, "  "},
        {" 45.50 ", false, {true, true}, "45.5°"},
        {"45abc", true, {false, false}, "45°"},
        {" abc", false, {false, false}, " abc"},
        {"360.0000000000001", false, {true, true}, "360°"},
        {"360.0000000001", false, {true, false}, "360°"},
        {"-400", false, {true, false}, "-400°"},
        {"1e3", false, {true, false}, "1000°"},
        {"2.5E-1", false, {true, true}, "0.25°"},
    };
    // Taken as copies, because fixup rewrites the text.
    for (auto [text, allowEmpty, verdict, repaired] : cases) {
        SCOPED_TRACE(text.toStdString());
        AngleValidator validator;
        validator.allowEmpty = allowEmpty;
        int position = 0;
        // A number out of range is still acceptable here, and other text is merely intermediate,
        // so no keystroke is blocked.
        EXPECT_EQ(validator.validate(text, position),
                  verdict.valid ? QValidator::Acceptable : QValidator::Intermediate);
        EXPECT_EQ(validator.validAndInRange(text), verdict);
        validator.fixup(text);
        EXPECT_EQ(text, repaired);
    }
}

TEST(Validator, FollowsItsOwnLocale)
{
    PercentageValidator validator(nullptr, 0.005, 1);
    validator.setLocale(QLocale::German);
    // Typed percentages are divided by 100: "0,5" becomes 0.005, exactly the lower limit, which
    // belongs to the range.
    EXPECT_TRUE(validator.validAndInRange("0,5").inRange);
    EXPECT_EQ(validator.valueRangeStr(), std::pair(QString("0,5%"), QString("100%")));
}

} // namespace
} // namespace OrvelSystem
