/*
 * Lets tests write amounts, rates, percentages and dates as literals and shows values readably
 * when an expectation fails. The printers are found through the namespace of their argument, so
 * those for Qt's types stand in the global one and that for `Decimal` in `talo`.
 */
#pragma once

#include <gmock/gmock.h>

#include <QDate>
#include <QString>

#include <ostream>

#include "platform/failure.h"
#include "platform/values/picture.h"

// Literals, matchers and readable failure messages for the program's values.

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(QDate date, std::ostream* out) { *out << date.toString(Qt::ISODate).toStdString(); }
inline std::ostream& operator<<(std::ostream& out, const QString& text) { return out << text.toStdString(); }

namespace talo {

template <int Places, class Tag>
void PrintTo(Decimal<Places, Tag> value, std::ostream* out) {
    *out << ToText(value);
}

// Receives the digits as text, so `89.9_amt` never passes through a double.
inline Amount operator""_amt(const char* digits) { return FromValue<Amount>(ParseNumber(digits).value()); }
inline Rate operator""_rate(const char* digits) { return FromValue<Rate>(ParseNumber(digits).value()); }
inline Percent operator""_pct(const char* digits) { return FromValue<Percent>(ParseNumber(digits).value()); }
// Text in another format gives an invalid date, not an error.
inline QDate operator""_date(const char* text, size_t) { return QDate::fromString(text, "dd.MM.yyyy"); }

MATCHER_P(HasText, part, "contains \"" + QString(part).toStdString() + '"') {
    return arg.contains(QString(part));
}

// The text of the failure that the work ends in; empty when it succeeds.
template <class Work>
QString FailureOf(Work work) {
    // Other exceptions pass through and fail the test.
    try {
        work();
    } catch (const Failure& failure) {
        return failure.text;
    }
    return {};
}

}  // namespace talo
