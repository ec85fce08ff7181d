/*
 * Books the tax found on the taxed accounts over to the VAT accounts, by way of the entry buffer.
 * PrepareVatTransfers replaces the buffer after all accounts have passed its checks, and
 * PostVatTransfers hands that buffer to the posting step. The buffer is the sole link between the
 * two, so it must not be refilled in between. DeleteVatTransfers later recognises the posted lines
 * by their voucher type.
 */
#include "reports/vat_transfers.h"

#include "booking/posting.h"
#include "carriers/reconstruction.h"
#include "platform/values/dates.h"

namespace talo {
namespace {

// The classes are tried in the order 1, 3, 6: if gbkla1 and gbkla3 both name class 4, gbkto1 gets
// its tax.
int VatAccountFor(const Company& company, int ktonr) {
    const int accountClass = AccountClass(ktonr);
    if (accountClass == company.gbkla1) return company.gbkto1;
    if (accountClass == company.gbkla3) return company.gbkto3;
    return accountClass == company.gbkla6 ? company.gbkto6 : company.gbkto4;
}

// The account that the transfers' lines in company currency can stand on; none when the chart lacks it.
const Account* TakingTransfers(const Chart& chart, int ktonr) {
    const Account* account = chart.FindBookable(ktonr);
    return account && MayTakeVatTransfers(*account) ? account : nullptr;
}

QString TransferText(Percent rate, const VatOptions& options) {
    // The months must lie within 1 to 12, as they index this list. Months 1 to 3 end the text with
    // "Jan-März", a single month with "Jan".
    static const QStringList months{"Jan",  "Feb", "März", "Apr", "Mai", "Juni",
                                    "Juli", "Aug", "Sep",  "Okt", "Nov", "Dez"};
    const QString text = "MWST " + RateText(rate) + ' ' + months.at(options.fromMonth - 1);
    return options.toMonth == options.fromMonth ? text : text + '-' + months.at(options.toMonth - 1);
}

}  // namespace

// All four accounts must be set, even for a class without bookings. Whether the chart has them is
// checked in PrepareVatTransfers.
bool IsVatRoutingComplete(const Company& company) {
    return std::ranges::count(company.VatAccounts(), 0) == 0;
}

QDate VatTransferDate(const Company& company, const VatOptions& options) {
    const auto monthEnd = [&](int year) { return LastDay({year, options.toMonth, 1}); };
    if (options.year != VatOptions::kAllYears) return company.IntoPeriod(monthEnd(options.year));
    // The latest fitting year wins. In a period from July to June, month 9 of the closing year
    // lies past the end, so the September of the year before is taken. If no year fits, the
    // period's last day serves.
    for (int year = company.bhbis.year(); year >= company.bhvon.year(); --year) {
        if (company.InPeriod(monthEnd(year))) return monthEnd(year);
    }
    return company.bhbis;
}

std::optional<int> PrepareVatTransfers(Database& db, const VatByRate& rates, const VatOptions& options) {
    const Company& company = db.Firma();
    // The posting step books the result of the transfers on it.
    const Account* result = db.konti.FindBookable(company.erfktobi);
    if (!result || !MayBeBalanceSheetResult(*result)) return company.erfktobi;
    JournalLine line{.budat = VatTransferDate(company, options),
                     .belnr = company.belegnr,
                     .belart = voucher_type::kVatTransfer,
                     .seqcod = LineKind::SingleDebit,
                     .waecod = kCompanyCurrency};
    std::vector<BufferRow> rows;
    for (const auto& [rate, vat] : rates) {
        line.butext = TransferText(rate, options);
        for (const auto& [ktonr, amounts] : vat.accounts) {
            if (amounts.steuer.IsZero()) continue;
            line.kto = VatAccountFor(company, ktonr);
            line.gkto = ktonr;
            // The side alone says debit or credit, so negative tax swaps the accounts and is
            // booked as a positive amount. Tax of -50 debits the taxed account and credits the VAT
            // account with 50.
            if (amounts.steuer.IsNegative()) std::swap(line.kto, line.gkto);
            const Account* debited = TakingTransfers(db.konti, line.kto);
            const Account* credited = TakingTransfers(db.konti, line.gkto);
            // The rows are still local here, so leaving early does not touch the buffer. If both
            // accounts fail, the debited one is reported.
            if (!debited || !credited) return debited ? line.gkto : line.kto;

            line.betkto = line.betfir = amounts.steuer.Abs();
            // With belegnr 120, automatic numbering gives 121 to both lines of the first pair and
            // 122 to the next; without it all pairs carry 120.
            if (company.autobelnr) ++line.belnr;
            rows.push_back({line, debited->ktogrup, credited->ktogrup});
            // The groups change places along with the accounts that CreditLine swaps.
            rows.push_back({line.CreditLine(), credited->ktogrup, debited->ktogrup});
        }
    }
    db.buchtemp.Replace(std::move(rows));
    return std::nullopt;
}

void PostVatTransfers(Database& db) {
    if (db.buchtemp.empty()) return;
    // Voucher numbers never fall from row to row, so the last row holds the highest one used.
    PostBuchTemp(db, {.nMode = PostingMode::LineCopy, .nLastBelNr = db.buchtemp.Rows().back().belnr});
}

void DeleteVatTransfers(Database& db) {
    db.buch.EraseIf([](const JournalLine& line) { return line.belart == voucher_type::kVatTransfer; });
    // The counter goes back to the voucher of the last line left; an emptied journal leaves it as
    // it is.
    if (db.Firma().autobelnr && !db.buch.empty()) db.EditFirma().belegnr = db.buch.Rows().back().belnr;
    // In the same commit, so that the journal and the turnovers never disagree on the disk.
    Progress silent;
    ReconstructTurnovers(db, silent);
}

}  // namespace talo
