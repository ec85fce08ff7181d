#pragma once

#include <set>

#include "schema/database.h"

// Corrections of lines that have been posted. The turnovers have to be reconstructed afterwards.
namespace talo {

// Each field that is not empty or 0 adds a condition.
struct JournalFilter {
    QDate date;
    int month = 0;  // counts only without a date
    int kto = 0;
    int gkto = 0;
    int eitherAccount = 0;
    Amount betkto;
    Amount betfir;
    int tolerance = 0;  // for both amounts, in whole units
    Percent mwstsatz;
    QChar belart = u' ';
    QString text;

    bool HasCondition() const;
    bool Matches(const JournalLine& line) const;
};

// Drops the marked records and puts an empty line after `record`. Returns where that record is now.
size_t InsertLineAfter(Journal& journal, std::optional<size_t> record, const std::set<size_t>& marked);

// Drops the marked records and all lines without an amount.
void FinishEditing(Database& db, const std::set<size_t>& marked);

}  // namespace talo
