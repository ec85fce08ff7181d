/*
 * Turns counter lines against one collective account into complete bookings and works out their
 * amounts, column sums and texts. The amount methods hinge on IsReciprocal, which decides which of
 * a line's two amounts belongs in the column. Complete works on the whole of db.buchtemp and may
 * run once per buffer, since a second run would count the appended totals as counter lines.
 */
#include "booking/collective_booking.h"

#include <QMap>

#include "platform/values/dates.h"

namespace talo {

Amount CollectiveBooking::ColumnAmount(const JournalLine& line) const {
    // On a reciprocal line betkto is in the foreign currency, so a collective account in company
    // currency takes betfir into its column instead.
    return IsReciprocal(line) ? line.betfir : line.betkto;
}

Amount CollectiveBooking::ConvertedAmount(const JournalLine& line) const {
    return IsReciprocal(line) ? line.betkto : line.betfir;
}

void CollectiveBooking::SetAmounts(JournalLine& line, Amount column, Amount converted) const {
    // Both amounts start equal, which is all that a line in company currency needs; a foreign line
    // then has its other amount overwritten.
    line.betkto = line.betfir = column;
    if (line.IsForeign()) (IsReciprocal(line) ? line.betkto : line.betfir) = converted;
}

Ratio CollectiveBooking::TableRate(const Currencies& currencies, const JournalLine& line) const {
    const Rate rate = currencies.Of(line.waecod).waekurs;
    // With a table rate of 0.8 a reciprocal line gets 1.25, so a column amount of 80 converts to
    // 100. A zero rate is passed on as zero, because it cannot be divided by.
    return IsReciprocal(line) && !rate.IsZero() ? Ratio(1) / rate : Ratio(rate);
}

CollectiveBooking::Columns CollectiveBooking::Sum(const Table<BufferRow>& buffer) const {
    Columns columns;
    for (const BufferRow& row : buffer) (row.IsDebit() ? columns.haben : columns.soll) += ColumnAmount(row);
    return columns;
}

Amount CollectiveBooking::BalanceAfter(const Columns& columns) const {
    // A balance of 500 with 100 in SOLL and 30 in HABEN gives 500 - (30 - 100) = 570.
    return collective_.BalanceInAccountCurrency() - columns.Difference();
}

QString CollectiveBooking::CounterLineText(const JournalLine& line, const Company& company) const {
    static const QMap<int, QString> releases{
        {1100, "Auflösung Debitoren"},     {1200, "Auflösung Warenlager"}, {1280, "Auflösung Angef.Arbeiten"},
        {1300, "Aufl. Aktive Abgrenzung"}, {2000, "Auflösung Kreditoren"}, {2300, "Aufl. Passive Abgrenzung"},
    };
    const int account = collective_.ktonr;
    if (line.belart == u'R' && releases.contains(account)) return releases[account];
    if (account == 2979 && (line.kto == 2970 || line.kto == 2800)) {
        // Crediting the counter account debits the collective one, so a positive amount there lies
        // in SOLL.
        const bool inSoll = !line.IsDebit() && ColumnAmount(line).IsPositive();
        return (inSoll ? "Gewinn " : "Verlust ") + QString::number(company.bhjahr);
    }
    if (account >= 2850 && account <= 2852 && line.kto == account - 50) return "Übertrag Privatkonto";
    if (line.budat == company.bhbis && line.butext.isEmpty()) {
        if (account == 1100) return "Debitoren per " + FormatDate(line.budat);
        if (account == 2000) return "Kreditoren per " + FormatDate(line.budat);
    }
    return line.butext;
}

QString CollectiveBooking::TotalLineText(QDate date, const QString& counterLineText) const {
    const int account = collective_.ktonr;
    const bool payments = (account >= 1000 && account <= 1039) || (account >= 2100 && account <= 2139);
    return payments && date.isValid() && date == LastDay(date) ? "Zahlungsverkehr " + MonthName(date.month())
                                                               : counterLineText;
}

int CollectiveBooking::Complete(Database& db, const JournalLine& total, int counterLineVoucher) const {
    const bool automatic = db.Firma().autobelnr;
    int counter = automatic ? db.buch.HighestVoucher() : counterLineVoucher;

    BufferRow debit{total, collective_.ktogrup};
    debit.kto = collective_.ktonr;
    debit.gkto = 0;
    debit.seqcod = LineKind::Total;
    debit.waecod = collective_.CurrencyCode();
    debit.betkto = debit.betfir = {};
    debit.solhab = Side::Debit;
    BufferRow credit = debit;
    credit.solhab = Side::Credit;

    for (BufferRow& row : db.buchtemp.EditAll()) {
        row.belnr = automatic ? ++counter : counterLineVoucher;
        // Totals stand on the side opposite to the rows they add up, so both sides balance. With
        // automatic numbers after voucher 41, two debit rows get 42 and 43 and the single credit
        // total 44, which is returned.
        BufferRow& opposite = row.IsDebit() ? credit : debit;
        opposite.betkto += row.betkto;
        opposite.betfir += row.betfir;
    }
    for (BufferRow& line : {std::ref(debit), std::ref(credit)}) {
        if (line.HasNoAmount()) continue;
        ++counter;
        if (automatic) line.belnr = counter;
        db.buchtemp.Append(line);
    }
    return counter;
}

}  // namespace talo
