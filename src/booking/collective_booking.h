#pragma once

#include "platform/values/ratio.h"
#include "schema/database.h"

namespace talo {

// One collective account against any number of counter lines. Its two columns are seen from the
// collective account: an amount in SOLL debits it and credits the counter account. The *column amount*
// of a line is in the collective account's currency; the *converted amount* is the line's other one.
class CollectiveBooking {
public:
    struct Columns {
        Amount soll;
        Amount haben;

        Amount Difference() const { return haben - soll; }
    };

    explicit CollectiveBooking(Account collective) : collective_(std::move(collective)) {}

    const Account& Collective() const { return collective_; }

    Amount ColumnAmount(const JournalLine& line) const;
    Amount ConvertedAmount(const JournalLine& line) const;
    // `converted` counts only on a line in a foreign currency.
    void SetAmounts(JournalLine& line, Amount column, Amount converted) const;
    // What the currency table gives for converting the line's column amount.
    Ratio TableRate(const Currencies& currencies, const JournalLine& line) const;

    Columns Sum(const Table<BufferRow>& buffer) const;
    Amount BalanceAfter(const Columns& columns) const;

    // The text that a counter line gets from its accounts, date and voucher type.
    QString CounterLineText(const JournalLine& line, const Company& company) const;
    QString TotalLineText(QDate date, const QString& counterLineText) const;

    // Numbers the buffer's counter lines and adds a total line for each column in use, with the date,
    // text and codes of `total`. Returns the company's new last voucher number.
    int Complete(Database& db, const JournalLine& total, int counterLineVoucher) const;

private:
    bool IsReciprocal(const JournalLine& line) const { return !collective_.IsForeign() && line.IsForeign(); }

    Account collective_;
};

}  // namespace talo
