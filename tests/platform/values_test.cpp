/*
 * Checks the value types and parsers by example: exact arithmetic, number pictures, typed numbers
 * and dates, compact strings and line wrapping. The tests share no state, so they can run in any
 * order. Input that cannot be read must yield no value, and arithmetic that cannot be represented
 * must throw, rather than give a plausible wrong result.
 */
#include "support/values.h"

#include "platform/values/compact_text.h"
#include "platform/values/dates.h"
#include "platform/values/text.h"

namespace talo {
namespace {

TEST(Ratio, RoundsOnceAndHalvesAwayFromZero) {
    EXPECT_EQ((Ratio(1.01_amt) / 2).Round<Amount>(), 0.51_amt);
    EXPECT_EQ((Ratio(1.01_amt) / -2).Round<Amount>(), -0.51_amt);
    // The product is 0.4949901, which rounds to 0.49. Rounding to 0.495 on the way would end at
    // 0.50.
    EXPECT_EQ((Ratio(0.99_amt) * 0.49999_rate).Round<Amount>(), 0.49_amt);
    // Cutting the third to 0.33 before multiplying would give 0.99.
    EXPECT_EQ((Ratio(1) / 3 * 3).Round<Amount>(), 1_amt);
    // Beyond 64 bits on the way, and beyond what a double can tell apart.
    EXPECT_EQ((Ratio(999999999999.99_amt) * 9.99999_rate).Round<Amount>(), 9999989999999.90_amt);
}

TEST(Ratio, FailsRatherThanGivingAWrongResult) {
    // One such value fits a signed 64-bit integer, whose limit is about 9.22e18; twice or ten
    // times as much does not.
    const Amount huge = Amount::FromUnits(9'000'000'000'000'000'000);
    EXPECT_THROW(huge + huge, Failure);
    EXPECT_THROW((Ratio(huge) * 10).Round<Amount>(), Failure);
    EXPECT_THROW(Ratio(1) / Amount(), Failure);
}

TEST(Rund5, GoesToTheNearestFiveCentimes) {
    for (const auto& [amount, rounded] : std::vector<std::pair<Amount, Amount>>{{0_amt, 0_amt},
                                                                                {1.02_amt, 1_amt},
                                                                                {1.03_amt, 1.05_amt},
                                                                                {1.07_amt, 1.05_amt},
                                                                                {1.08_amt, 1.10_amt},
                                                                                {19.83_amt, 19.85_amt}}) {
        EXPECT_EQ(Rund5(amount), rounded);
        // Whole centimes never lie midway between two multiples of five, so there is no tie to
        // settle and both signs mirror each other.
        EXPECT_EQ(Rund5(-amount), -rounded);
    }
}

TEST(Picture, AlignsGroupsAndNeverCuts) {
    EXPECT_EQ(picbet.Format(1234.5_amt), "      1,234.50");
    EXPECT_EQ(picbet.Format(-0.05_amt), "         -0.05");
    // The field is 14 characters wide but grows to 19 here, because losing a digit would be worse
    // than losing the alignment.
    EXPECT_EQ(picbet.Format(-123456789012_amt), "-123,456,789,012.00");
    // Rounding comes before grouping: 999.5 becomes 1000 and so gains a comma.
    EXPECT_EQ(pici12k.Format(999.5_amt), "         1,000");
    EXPECT_EQ(Picture("000").Format(10), "010");
}

TEST(ParseNumber, RefusesWhatCouldBeMisread) {
    for (const char* text : {"1234.5", " 1,234.50 ", "1'234.5", "+1234.500"}) {
        EXPECT_EQ(FromValue<Amount>(ParseNumber(text).value()), 1234.5_amt) << text;
    }
    EXPECT_EQ(FromValue<Amount>(ParseNumber("-.5").value()), -0.5_amt);
    // A comma must group three digits after a leading group that is not zero. 12,5 and 0,125 may
    // be meant as decimal fractions, so they are refused instead of being read as 125.
    for (const char* text : {"12,5", "0,125", "1,2345", "1.2.3", "1 2", "5-", "1234567890123456789"})
        EXPECT_FALSE(ParseNumber(text)) << text;
}

TEST(ParseDate, TakesWhatATypistTypes) {
    const QDate near = "20.03.2026"_date;
    // Parts left out come from near: 1503 takes its year from there, and 15 its month too.
    for (const char* text : {"15.03.2026", "15032026", "15.3.26", "150326", "1503", "15.3.", "15"}) {
        EXPECT_EQ(ParseDate(text, near), "15.03.2026"_date) << text;
    }
    EXPECT_EQ(ParseDate("1.1.95", near), "01.01.1995"_date);
    // Blank input succeeds with a null date, whereas refused input gives an empty optional.
    // Callers have to tell the two apart.
    EXPECT_EQ(ParseDate(" ", near), QDate());
    for (const char* text : {"29.02.2026", "150", "1.1.202", "1.13.26", "."})
        EXPECT_FALSE(ParseDate(text, near)) << text;
}

// Among the years that put the date in the period, the one closest to near's year wins, counted in
// years and not days: from 05.01.2026, 01.08.2025 is 157 days off and 01.08.2026 is 208, yet 2026
// is taken. If no year fits, near's own year stands, provided the date exists in it.
TEST(ParseDate, GivesADateWithoutItsYearTheYearThatPutsItInThePeriod) {
    const DateRange aprilToMarch{"01.04.2026"_date, "31.03.2027"_date};
    const DateRange eighteenMonths{"01.07.2025"_date, "31.12.2026"_date};
    const struct {
        const char* typed;
        QDate near;
        DateRange within;
        std::optional<QDate> expected;
    } examples[] = {
        {"20.4", "05.01.2027"_date, aprilToMarch, "20.04.2026"_date},
        {"5.1.", "17.04.2026"_date, aprilToMarch, "05.01.2027"_date},
        {"3112", "17.04.2026"_date, aprilToMarch, "31.12.2026"_date},
        {"15", "17.06.2027"_date, aprilToMarch, "15.06.2026"_date},
        {"5.1.26", "17.04.2026"_date, aprilToMarch, "05.01.2026"_date},  // a year typed stays
        {"29.2", "17.04.2026"_date, {"01.03.2027"_date, "29.02.2028"_date}, "29.02.2028"_date},
        {"29.2", "17.04.2026"_date, aprilToMarch, std::nullopt},
        {"1.8", "05.01.2026"_date, eighteenMonths, "01.08.2026"_date},  // the nearer of two
        {"1.8", "05.01.2025"_date, eighteenMonths, "01.08.2025"_date},
        {"1.8", "05.01.2027"_date, {"01.01.2027"_date, "30.06.2027"_date}, "01.08.2027"_date},
        {"1.8", "05.01.2027"_date, {}, "01.08.2027"_date},  // no period loaded
    };
    for (const auto& example : examples) {
        EXPECT_EQ(ParseDate(example.typed, example.near, example.within), example.expected)
            << example.typed << " near " << qPrintable(FormatDate(example.near));
    }
}

TEST(Dates, KnowMonthsQuartersAndLeapYears) {
    EXPECT_EQ(LastDay("15.02.2024"_date), "29.02.2024"_date);
    // The last day of March still belongs to the running quarter, so the previous one is October
    // to December.
    EXPECT_EQ(LastQtrBeg("31.03.2024"_date), "01.10.2023"_date);
    EXPECT_EQ(LastQtrEnd("31.03.2024"_date), "31.12.2023"_date);
    EXPECT_EQ(LastQtrEnd("01.07.2024"_date), "30.06.2024"_date);
    // 2025 has no 29 February, so the day is pulled back to the 28th.
    EXPECT_EQ(NewYear("29.02.2024"_date, 1), "28.02.2025"_date);
}

TEST(CompactText, KeepsEveryTextWithinItselfOrOnTheHeap) {
    const QString emoji = QString::fromUcs4(U"\U0001F600");
    // "fünfzehn Bytes" has 14 characters but 15 bytes in UTF-8; together with the runs of 15 and
    // 16 it probes lengths counted in bytes.
    for (const QString& text : {QString(), QString("1,234.56"), QString("fünfzehn Bytes"), QString(15, 'x'),
                                QString(16, 'x'), QString("Übertrag — ═"), emoji, QString(300, u'ü')}) {
        const CompactText compact(text);
        EXPECT_EQ(compact.ToString(), text);
        EXPECT_EQ(compact.isEmpty(), text.isEmpty());
        CompactText copy = compact;
        CompactText moved = std::move(copy);
        EXPECT_EQ(moved, compact);
        // copy has been moved from, and assigning to it must make it fully usable again.
        copy = moved;
        EXPECT_EQ(copy.ToString(), text);
    }
    // Half a surrogate pair is no valid character and comes back as the replacement character.
    EXPECT_EQ(CompactText(QString(QChar(0xD800))).ToString(), QString(QChar(0xFFFD)));
    EXPECT_FALSE(CompactText("ab") == CompactText("abc"));
}

TEST(WrapLines, BreaksBetweenWordsAndKeepsEmptyLines) {
    // "eins zwei" fills the nine columns exactly, and the space at the break is dropped. A word
    // longer than the line is cut at the width.
    EXPECT_EQ(WrapLines("eins zwei drei\n\nlangeswortlang", 9),
              (QStringList{"eins zwei", "drei", "", "langeswor", "tlang"}));
}

}  // namespace
}  // namespace talo
