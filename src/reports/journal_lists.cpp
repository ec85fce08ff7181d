/*
 * Turns accounts and journal lines into report rows, for opening balances, bookings or both. The
 * two lists share one pager, which empties the report tables once and pads the pages. Each list
 * sets its titles, adds its rows and closes with a row of stars. Bookings also report their
 * progress while they are written.
 */
#include "reports/journal_lists.h"

#include "frame/report_pages.h"
#include "platform/values/dates.h"
#include "platform/values/picture.h"
#include "reports/paged_list.h"

namespace talo {
namespace {

void BeginList(PagedList& list, ReportPage page) {
    page.s5pc27 = page.s5pc28 = "Betrag";
    page.s6pc27 = "Kontowährung";
    page.s6pc28 = "Firmawährung";
    // The titles are copied into the callback, which outlives this call. Each new page gets the
    // same titles with its own number.
    list.Begin([page](int number) mutable {
        page.s3pc02 = InPlaces(number, 4);
        return page;
    });
}

void EndList(PagedList& list) {
    const QString stars(16, u'*');
    list.Add({.pc27 = stars, .pc28 = stars});
    list.End();
}

// A balance sheet account shows its opening balance in both currencies. Any other account shows
// its previous-year turnover, in company currency alone, and leaves the account currency column
// blank.
ReportLine OpeningLine(const Account& account, const Currencies& currencies) {
    const bool opens = account.InBalanceSheet();
    return {.pc0 = account.ktoname,
            .pc23 = opens ? "ErSa" : "VoJa",
            .pc24 = InPlaces(account.ktowae, 2),
            .pc26 = currencies.Of(account.ktowae).waetxt,
            .pc27 = opens ? picnbet.Format(account.eskto) : QString(),
            .pc28 = picnbet.Format(opens ? account.esfir : account.umsvj),
            .pc29 = InPlaces(account.ktonr, 6)};
}

void WriteOpeningBalances(PagedList& list, const Database& db, const QDateTime& now) {
    BeginList(list, {.PageTitle = "Eröffnungssaldi",
                     .PageTitle2 = "Vorjahresumsätze",
                     .DatumCode = DruDatCode(now),
                     .s2pc02 = FormatDate(db.Firma().bhvon),
                     .s6pc0 = "Kontobezeichnung",
                     .s6pc23 = " ES/VJ",
                     .s6pc25 = "Währung",
                     .s6pc29 = "Konto"});
    for (const size_t record : db.konti.RecordsByNumber()) {
        if (db.konti[record].IsPosting()) list.Add(OpeningLine(db.konti[record], db.devisen));
    }
    EndList(list);
}

// In parentheses where the line does not book the account that it names.
QString CounterAccount(const JournalLine& line) {
    // A counter account of 0 prints as DIV. Otherwise a debit line of a single booking against
    // 3000 gives 3000, while a line of a kind not tested below gives (3000).
    if (line.gkto == 0) return "DIV";
    const bool plain =
        line.seqcod == LineKind::Total || (line.seqcod == LineKind::SingleDebit && line.IsDebit());
    return plain ? InPlaces(line.gkto, 4) : '(' + InPlaces(line.gkto, 4) + ')';
}

ReportLine BookingLine(const JournalLine& line, const Currencies& currencies) {
    const QString type(line.belart);
    ReportLine row{.pc0 = FormatDate(line.budat),
                   .pc21 = line.butext,
                   .pc22 = line.kostst > 0 ? InPlaces(line.kostst, 2) + ' ' + type : type,
                   .pc23 = InPlaces(line.kto, 4),
                   .pc24 = CounterAccount(line),
                   .pc25 = type,
                   .pc28 = picbet.Format(line.betfir)};
    // The fields were filled as for a debit. For a credit line on 1020 against 3000 the swap puts
    // 1020 into the credit column and the counter account into the debit column.
    if (!line.IsDebit()) std::swap(row.pc23, row.pc24);
    if (line.IsForeign()) {
        row.pc26 = currencies.Of(line.waecod).waetxt;
        row.pc27 = picnbet.Format(line.betkto);
    }
    // Must follow the currency block, as both write pc26: a foreign line with VAT shows its rate
    // there and keeps its foreign amount in pc27.
    if (line.mwstsatz.IsPositive()) row.pc26 = Picture("9.99").Format(line.mwstsatz);
    if (line.belnr > 0) row.pc29 = InPlaces(line.belnr, 6);
    return row;
}

void WriteBookings(PagedList& list, const Database& db, const JournalOptions& options, const QDateTime& now,
                   Tally& tally) {
    // An upper limit of 0 stands for the last voucher, 999999. The limits apply to an extract;
    // other types take every line.
    const int toVoucher = options.toVoucher == 0 ? JournalOptions::kLastVoucher : options.toVoucher;
    const auto considered = [&](const JournalLine& line) {
        return options.type != JournalType::Extract ||
               (options.fromVoucher <= line.belnr && line.belnr <= toVoucher);
    };
    BeginList(list, {.PageTitle = "Journal der Buchungen",
                     .DatumCode = DruDatCode(now),
                     .s2pc02 = FormatDate(options.date),
                     .s5pc25 = "Fw",
                     .s6pc0 = "Datum",
                     .s6pc21 = "Buchungstext",
                     .s6pc22 = "K/B",
                     .s6pc23 = "SKto",
                     .s6pc24 = "HKto",
                     .s6pc25 = "MWST",
                     .s6pc29 = "Beleg"});
    const size_t total = std::ranges::count_if(db.buch, considered);
    size_t printed = 0;
    for (const JournalLine& line : db.buch) {
        // The debit line of a single booking stands for both.
        if (!considered(line) || line.seqcod == LineKind::SingleCredit) continue;
        list.Add(BookingLine(line, db.devisen));
        tally.Count(++printed, total);
    }
    EndList(list);
    // The total includes the credit lines skipped above. With 100 lines of which 30 are skipped,
    // the loop stops at 70 of 100, and this call completes the count.
    tally.Count(total, total);
}

}  // namespace

void WriteJournal(Database& db, const JournalOptions& options, const QDateTime& now, Tally& tally) {
    PagedList list(db);
    if (options.HasOpeningBalances()) WriteOpeningBalances(list, db, now);
    if (options.HasBookings()) WriteBookings(list, db, options, now, tally);
}

}  // namespace talo
