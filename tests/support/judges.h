#pragma once

#include <QStringList>

#include "schema/database.h"

// Judges that share no code with the program: outside programs, and sums taken from the rows alone.
namespace talo {

// The standard output; a failure of the program fails the test.
QString Output(const QString& program, const QStringList& arguments, const QString& input = {});
QString Python(const QString& script, const QStringList& arguments = {});
QString PdfText(const QString& path);

// What the books hold that cannot be so, found from their rows with none of the program's rules, as
// "record 7: ..." or "6500: ..."; none when they are sound:
// - each booking as the journal holds it in stored order: a single booking's debit line directly followed
//   by its credit line, with the accounts swapped and the same amounts; a collective booking's counter
//   lines followed by its total lines; each booking with as much debit as credit in the company currency;
// - each line on posting accounts, with a date, and on one kept in a foreign currency in that currency;
// - the chart: the turnovers of each posting account are the sum of its lines (`JournalDisagreements`),
//   an account in the company currency has the same figures in both columns, an account of the income
//   statement no opening balance in either currency, and the opening balances of the balance sheet add up
//   to nothing.
QStringList Disagreements(const Database& db);

// The posting accounts whose turnover in the company's currency differs from the sum of their journal
// lines, and the result account of the balance sheet when it differs from the sum of its own and the
// income statement's, as "6500: 5.00 stored, 0.00 in the journal"; and those in a foreign currency whose
// turnover in it differs from the sum of their lines' amounts in it, as "1021: 7.00 stored, 0.00 in the
// journal in account currency". None when all agree.
QStringList JournalDisagreements(const Database& db);

// The report tables as a person would read them: a line per page row and per printed line, the cells that
// are not empty as "name=text", a run of blank lines as "(3 blank)".
QString ReportText(const Database& db);

}  // namespace talo
