#pragma once

#include <QDate>
#include <QString>

#include "platform/tables/table.h"
#include "schema/konti.h"

namespace talo {

enum class Side { Debit = 0, Credit = 1 };

enum class LineKind {
    SingleDebit = 1,   // debit line of a single booking
    SingleCredit = 2,  // its credit line, directly after it
    Counter = 3,       // counter line of a collective booking
    Total = 4,         // total line of a collective booking; has no counter account
};

// Users type capitals, so the program's own lower-case types never collide with theirs.
namespace voucher_type {
constexpr QChar kAccrual = u'A';
constexpr QChar kVatTransfer = u'm';
constexpr QChar kExchangeDifference = u'q';
constexpr QChar kAccrualReversal = u'r';
}  // namespace voucher_type

// A row of `buch`: one side of a booking. The side, never the sign, says debit or credit.
struct JournalLine {
    QDate budat{};
    int belnr = 0;  // voucher number
    QChar belart = u' ';
    int kto = 0;
    int gkto = 0;  // counter account
    Side solhab = Side::Debit;
    LineKind seqcod{};
    int waecod = 0;  // currency of `betkto`
    int kostst = 0;  // cost centre
    Amount betkto{};
    Amount betfir{};     // in company currency
    Percent mwstsatz{};  // VAT rate contained in `betfir`
    QString butext{};

    bool IsDebit() const { return solhab == Side::Debit; }
    bool IsForeign() const { return waecod > kCompanyCurrency; }
    bool HasNoAmount() const { return betkto.IsZero() && betfir.IsZero(); }
    // What an amount of this line adds to its account's turnover.
    Amount Signed(Amount amount) const { return IsDebit() ? amount : -amount; }
    // The credit line that belongs to this debit line of a single booking.
    JournalLine CreditLine() const;

    bool operator==(const JournalLine&) const = default;
    static const FieldList<JournalLine>& Fields();
};

// Both amounts, summed over some lines.
struct LineSums {
    Amount betkto, betfir;

    void Add(const JournalLine& line) {
        betkto += line.betkto;
        betfir += line.betfir;
    }
    void AddSigned(const JournalLine& line) {
        betkto += line.Signed(line.betkto);
        betfir += line.Signed(line.betfir);
    }
};

// A row of the entry buffer `buchtemp`: a booking or a finished line, with the groups of its two accounts.
struct BufferRow : JournalLine {
    AccountGroup ktogrup{};
    AccountGroup gktogrup{};

    static const FieldList<BufferRow>& Fields();
};

class Journal : public Table<JournalLine> {
public:
    using Table::Table;

    // 0 and the empty date for an empty journal.
    int HighestVoucher() const { return Summarised().highestVoucher; }
    QDate LatestDate() const { return Summarised().latestDate; }

private:
    struct Summary {
        std::pair<std::uint64_t, std::uint64_t> state{};
        size_t lineCount = 0;
        int highestVoucher = 0;
        QDate latestDate{};
    };

    const Summary& Summarised() const;

    mutable Summary summary_;
};

}  // namespace talo
