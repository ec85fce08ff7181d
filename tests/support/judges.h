#pragma once

#include <QStringList>

#include "schema/database.h"

// Programs that share no code with ours and so can judge what it writes.
namespace talo {

// The standard output; a failure of the program fails the test.
QString Output(const QString& program, const QStringList& arguments, const QString& input = {});
QString Python(const QString& script, const QStringList& arguments = {});
QString PdfText(const QString& path);

// Those of the thirteen tests that fail, as "3: FEHLER ..."; none when the books are consistent.
QStringList FailedChecks(const Database& db);

// The posting accounts whose turnover in the company's currency differs from the sum of their journal
// lines, and the result account of the balance sheet when it differs from the sum of the income
// statement's, as "6500: 5.00 stored, 0.00 in the journal"; none when all agree.
QStringList JournalDisagreements(const Database& db);

// The report tables as a person would read them: a line per page row and per printed line, the cells that
// are not empty as "name=text", a run of blank lines as "(3 blank)".
QString ReportText(const Database& db);

}  // namespace talo
