/*
 * Prints VAT figures as paged lists: journals of single bookings, and summaries that group
 * accounts by account class. WriteVatStatement takes one StatementWriter through the rates, so the
 * list, the common titles and the journal page count are shared by all parts. A part opens the
 * list with Begin and a callback that returns the titles of a page, adds its rows and closes with
 * End. The amounts of all rates are summed on the way and printed last, as one more summary.
 */
#include "reports/vat_statement.h"

#include "frame/report_pages.h"
#include "platform/values/dates.h"
#include "platform/values/picture.h"
#include "reports/paged_list.h"

namespace talo {
namespace {

// Account names are stored in up to 50 characters; the summary's name column takes the first 30.
constexpr int kNameLength = 30;

// The account classes of the SME chart.
constexpr int kInvestments = 1;
constexpr int kRevenue = 3;
constexpr int kMaterial = 4;

// Classes 1, 3 and 4 have a name of their own; class 2 and those from 5 up share the default.
QString SmeClassName(int accountClass) {
    switch (accountClass) {
        case kInvestments: return "Investitionen";
        case kRevenue: return "Umsatz";
        case kMaterial: return "Materialaufwand / Dienstleistungen";
        default: return "Übriger Aufwand";
    }
}

// Months 1 to 3 give two month names joined by " bis "; equal months give one name. The months
// stay in the text even when all years are taken and no year number is shown.
QString PeriodText(const VatOptions& options) {
    QString text = MonthName(options.fromMonth);
    if (options.toMonth != options.fromMonth) text += " bis " + MonthName(options.toMonth);
    return text + ' ' +
           (options.year == VatOptions::kAllYears ? "(alle Buchungen)" : InPlaces(options.year, 4));
}

// The row comes by value, so callers can pass a braced row with just its own columns set. Whatever
// it holds in pc27 and pc28 is overwritten.
ReportLine WithAmounts(ReportLine row, const VatAmounts& amounts) {
    row.pc27 = picnbet.Format(amounts.brutto);
    row.pc28 = picnbet.Format(amounts.steuer);
    return row;
}

class StatementWriter {
public:
    StatementWriter(Database& db, const VatOptions& options, const QDateTime& now)
        : db_(db),
          list_(db),
          common_{.PageTitle2 = PeriodText(options),
                  .DatumCode = DruDatCode(now),
                  .s2pc02 = FormatDate(options.printDate),
                  .s6pc28 = "davon MWST"} {}

    // `records` are positions in the journal table, printed in the order given.
    void WriteJournal(Percent rate, const std::vector<size_t>& records) {
        // The page number handed in is ignored in favour of journalPages_, which outlives this
        // call: when the first rate ends on page 3, the next rate's journal starts with 4.
        list_.Begin([this, rate](int) { return JournalTitles(rate, ++journalPages_); });
        VatAmounts total;
        for (const size_t record : records) {
            // The carry-over comes before this line's amounts are added, so it shows the sum of
            // exactly the rows already printed.
            if (list_.IsFull()) list_.CarryOver(WithAmounts({.pc23 = "Übertrag"}, total));
            const JournalLine& line = db_.buch[record];
            const VatAmounts amounts = VatOf(line);
            // A line whose voucher number is 0 has none, and its voucher cell stays empty.
            list_.Add(WithAmounts({.pc0 = FormatDate(line.budat),
                                   .pc21 = line.butext,
                                   .pc22 = line.belart,
                                   .pc23 = InPlaces(line.kto, 4),
                                   .pc24 = Picture("99.99").Format(rate),
                                   .pc29 = line.belnr == 0 ? QString() : InPlaces(line.belnr, 5)},
                                  amounts));
            total += amounts;
        }
        // The blank row needs a place of its own. It also becomes the row on which AddTotal draws
        // the rule.
        if (list_.IsFull()) list_.TurnPage();
        list_.AddBlank();
        AddTotal(WithAmounts({.pc23 = "Total"}, total));
        list_.End();
    }

    void WriteSummary(const QString& subject, const VatByAccount& accounts) {
        std::map<int, VatByAccount> classes;
        for (const auto& [ktonr, amounts] : accounts) {
            // Accounts with nothing in either amount are dropped before the grouping, so a class
            // made up of such accounts gets neither rows nor a subtotal. The map then yields the
            // classes in rising order.
            if (amounts != VatAmounts()) classes[AccountClass(ktonr)][ktonr] = amounts;
        }
        list_.Begin([this, subject](int page) { return SummaryTitles(subject, page); });
        VatAmounts total;
        Amount field400, field405;
        for (const auto& [accountClass, members] : classes) {
            const VatAmounts sum = WriteClass(accountClass, members);
            total += sum;
            // Class 4 feeds field400 and every other class except revenue feeds field405. With tax
            // of 30 in class 4, 20 in class 6 and -100 in class 3, the fields hold 30 and 20 while
            // the total is -50, which prints as "(Schuld Ziff. 500)".
            if (accountClass != kRevenue) (accountClass == kMaterial ? field400 : field405) += sum.steuer;
        }
        // A total of exactly zero is not positive and so takes the "Schuld" text.
        const QString field = total.steuer.IsPositive() ? "(Guthaben Ziff. 510)" : "(Schuld Ziff. 500)";
        list_.AddBlank();
        AddTotal(WithAmounts({.pc21 = "Gesamttotal " + field}, total));
        if (db_.Firma().kmu) {
            list_.AddBlank();
            list_.Add({.pc27 = "MWST Ziff. 400", .pc28 = picnbet.Format(field400)});
            list_.Add({.pc27 = "MWST Ziff. 405", .pc28 = picnbet.Format(field405)});
        }
        list_.End();
    }

private:
    // A total has a rule above it, on its own page.
    void AddTotal(ReportLine total) {
        // On a full page the rule would stay behind on the old page while the total moved to the
        // next. The new page therefore starts with a blank row that carries the rule.
        if (list_.RowsLeft() == 0) {
            list_.TurnPage();
            list_.AddBlank();
        }
        // There must be a row above: WriteClass has just added at least one account, and the other
        // callers add a blank row first.
        ReportLine& above = *list_.LastRow();
        above.stylepc27 = above.stylepc28 = style::kSingleRule;
        list_.Add(std::move(total));
    }

    // Returns the class sum, from which WriteSummary builds the grand total.
    VatAmounts WriteClass(int accountClass, const VatByAccount& accounts) {
        VatAmounts sum;
        for (const auto& [ktonr, amounts] : accounts) {
            const QString name = db_.konti.Find(ktonr)->ktoname.left(kNameLength);
            list_.Add(WithAmounts({.pc0 = name, .pc29 = InPlaces(ktonr, 4)}, amounts));
            sum += amounts;
        }
        const QString digit = QString::number(accountClass);
        // Class 4 reads "4 Materialaufwand / Dienstleistungen" with `kmu` set and "Total
        // Kontoklasse 4" without it.
        const QString text =
            db_.Firma().kmu ? digit + ' ' + SmeClassName(accountClass) : "Total Kontoklasse " + digit;
        AddTotal(WithAmounts({.pc21 = text, .pc29 = "Kl. " + digit}, sum));
        list_.AddBlank();
        return sum;
    }

    ReportPage JournalTitles(Percent rate, int number) const {
        ReportPage page = common_;
        page.PageTitle = "Mehrwertsteuer-Journal " + RateText(rate);
        page.s3pc02 = InPlaces(number, 10);
        page.s6pc0 = "Datum";
        page.s6pc21 = "Buchungstext";
        page.s6pc22 = "BA";
        page.s6pc23 = "Konto";
        page.s6pc24 = "Mwst";
        page.s6pc27 = "Totalbetrag";
        page.s6pc29 = "Beleg";
        return page;
    }

    // Unlike the journal titles, these print the page number that the list hands in.
    ReportPage SummaryTitles(const QString& subject, int number) const {
        ReportPage page = common_;
        page.PageTitle = "MWST-Zusammenfassung " + subject;
        page.s3pc02 = QString::number(number);
        page.s6pc0 = "Kontobezeichnung";
        page.s6pc27 = "Bruttobetrag";
        page.s6pc29 = "Kto";
        return page;
    }

    const Database& db_;
    PagedList list_;
    // Copied for each page before the page's own titles are set, so no title passes from one page
    // to another.
    const ReportPage common_;
    int journalPages_ = 0;  // they are numbered through all rates
};

}  // namespace

void WriteVatStatement(Database& db, const VatByRate& rates, const VatOptions& options,
                       const QDateTime& now) {
    StatementWriter writer(db, options, now);
    VatByAccount overall;
    for (const auto& [rate, vat] : rates) {
        if (options.withJournal && !vat.records.empty()) writer.WriteJournal(rate, vat.records);
        if (options.summaryPerRate) writer.WriteSummary(RateText(rate), vat.accounts);
        // Summed whatever the options say, so the last summary is whole even when nothing is
        // printed per rate. Amounts of one account that cancel out between rates leave it out of
        // that summary.
        for (const auto& [ktonr, amounts] : vat.accounts) overall[ktonr] += amounts;
    }
    writer.WriteSummary("aller Sätze", overall);
}

}  // namespace talo
