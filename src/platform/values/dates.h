#pragma once

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

namespace talo {

// An empty date is a null QDate; it sorts before every other date.

// dd.mm.yyyy; an empty date keeps its two points.
QString FormatDate(QDate date);
// hh:mm:ss
QString FormatTime(QTime time);

// From `from` to `to`, both included.
struct DateRange {
    QDate from, to;
};

// Reads "15.03.2026", "15.3.26", "15032026" or "150326". Month and year may be left out and are then
// those of `near`; but a date typed without its year takes the year that puts it within `within`,
// where one does. An empty text is the empty date.
std::optional<QDate> ParseDate(const QString& text, QDate near, std::optional<DateRange> within = {});

QDate LastDay(QDate date);
// First and last day of the calendar quarter before that of `date`.
QDate LastQtrBeg(QDate date);
QDate LastQtrEnd(QDate date);
// The same day so many years later; 29 February becomes the 28th.
QDate NewYear(QDate date, int years);

QString MonthName(int month);

}  // namespace talo
