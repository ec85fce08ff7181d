/*
 * Turns typed text into dates and dates into fixed-width text, and works out month and quarter
 * limits. ParseDate matches the text against two patterns, then fills in what was left out from
 * `near` or, through YearWithin, from a date range. Null dates pass through both ways: empty text
 * gives one, and FormatDate prints one as blanks between the points.
 */
#include "platform/values/dates.h"

#include <QLocale>
#include <QRegularExpression>

#include <cstdlib>

namespace talo {
namespace {

constexpr int kFirstShortYearOfLastCentury = 79;

// Four digits are taken as they are. Two digits fall between 1979 and 2078: "79" gives 1979 and
// "78" gives 2078.
int FullYear(const QString& digits) {
    const int year = digits.toInt();
    if (digits.size() == 4) return year;
    return year + (year < kFirstShortYearOfLastCentury ? 2000 : 1900);
}

// Of the years that make the day a date within the range, the one nearest to `year`; else `year`.
int YearWithin(int year, int month, int day, const DateRange& within) {
    std::optional<int> best;
    for (int candidate = within.from.year(); candidate <= within.to.year(); ++candidate) {
        const QDate date(candidate, month, day);
        // A 29 February drops out here in years that lack it, so a leap year further away can win.
        if (!date.isValid() || date < within.from || within.to < date) continue;
        if (!best || std::abs(candidate - year) < std::abs(*best - year)) best = candidate;
    }
    return best.value_or(year);
}

}  // namespace

QString FormatDate(QDate date) {
    QString text = QStringLiteral("  .  .    ");
    if (!date.isValid()) return text;

    // Long printouts format a date per line, which QDate::toString is too slow for.
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    // Writes digits backwards from index `last`, over the blanks of the template. For 5 March the
    // day fills indexes 1 and 0 with "05", leaving the points at 2 and 5 alone.
    const auto put = [&](int last, int count, int number) {
        for (; count > 0; --count, number /= 10) text[last--] = QChar('0' + number % 10);
    };
    put(1, 2, day);
    put(4, 2, month);
    put(9, 4, year);
    return text;
}

QString FormatTime(QTime time) { return time.toString("hh:mm:ss"); }

std::optional<QDate> ParseDate(const QString& text, QDate near, std::optional<DateRange> within) {
    static const QRegularExpression pointed(R"(^(\d\d?)(?:\.(?:(\d\d?)(?:\.(\d\d|\d{4})?)?)?)?$)");
    static const QRegularExpression packed(R"(^(\d\d)(\d\d)(\d\d|\d{4})?$)");
    const QString typed = text.trimmed();
    // The null date inside the optional means "deliberately empty"; std::nullopt means the text
    // could not be read.
    if (typed.isEmpty()) return QDate();

    QRegularExpressionMatch match = pointed.match(typed);
    // "1503" fails the first pattern, which wants a point after at most two digits, and is then
    // read here as 15 March.
    if (!match.hasMatch()) match = packed.match(typed);
    if (!match.hasMatch()) return std::nullopt;

    const int day = match.captured(1).toInt();
    const int month = match.hasCaptured(2) ? match.captured(2).toInt() : near.month();
    int year = near.year();
    if (match.hasCaptured(3)) {
        year = FullYear(match.captured(3));
    } else if (within && within->from.isValid() && within->to.isValid()) {
        year = YearWithin(year, month, day, *within);
    }
    const QDate date(year, month, day);
    return date.isValid() ? std::optional(date) : std::nullopt;
}

QDate LastDay(QDate date) { return {date.year(), date.month(), date.daysInMonth()}; }

// The integer division finds the quarter's first month: May gives (5 - 1) / 3 * 3 + 1 = 4, so 1
// April, and three months back is 1 January.
QDate LastQtrBeg(QDate date) { return QDate(date.year(), (date.month() - 1) / 3 * 3 + 1, 1).addMonths(-3); }

QDate LastQtrEnd(QDate date) { return LastQtrBeg(date).addMonths(3).addDays(-1); }

QDate NewYear(QDate date, int years) { return date.addYears(years); }

QString MonthName(int month) { return QLocale(QLocale::German, QLocale::Switzerland).monthName(month); }

}  // namespace talo
