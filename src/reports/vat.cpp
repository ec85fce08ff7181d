/*
 * Works out the VAT contained in the journal's gross amounts, by rate and account. The form starts
 * from preset options, which the user may change, and the computation then selects the lines by
 * account, rate and date.
 */
#include "reports/vat.h"

#include "platform/values/dates.h"
#include "platform/values/picture.h"

namespace talo {
namespace {

bool TakesPart(const Account& account, const Company& company) {
    return account.mitmwst || (company.allmwst && account.InIncomeStatement());
}

bool InSpan(QDate date, const VatOptions& options) {
    // Months and year are tested separately. With year 0, months 1 to 3 select those months of
    // every year.
    return options.fromMonth <= date.month() && date.month() <= options.toMonth &&
           (options.year == VatOptions::kAllYears || options.year == date.year());
}

}  // namespace

VatAmounts& VatAmounts::operator+=(const VatAmounts& other) {
    brutto += other.brutto;
    steuer += other.steuer;
    return *this;
}

QString RateText(Percent rate) { return Picture("9.99").Format(rate) + '%'; }

VatLineCounts CountVatLines(const Database& db) {
    const Company& company = db.Firma();
    VatLineCounts counts;
    for (const JournalLine& line : db.buch) {
        if (line.mwstsatz.IsPositive())
            ++(company.InPeriod(line.budat) ? counts.insidePeriod : counts.outsidePeriod);
        if (line.belart == voucher_type::kVatTransfer) ++counts.transfers;
    }
    return counts;
}

VatOptions PresetVatOptions(const Database& db, QDate today) {
    const Company& company = db.Firma();
    VatOptions options{.year = std::min(company.bhjahr, LastQtrEnd(today).year()), .printDate = today};
    if (options.year == today.year()) {
        options.fromMonth = LastQtrBeg(today).month();
        // When the last quarter ends in the running year, just that quarter is preset, and the
        // transfers stay unticked.
        options.toMonth = LastQtrEnd(today).month();
        // The net tax rate method settles by half-years.
        if (company.mwstsaldo && options.fromMonth == 4) options.fromMonth = 1;
    } else {
        // Transfers are preset for a whole year when none are in the journal yet, which avoids
        // suggesting a second posting.
        options.withTransfers = !company.mwstsaldo && CountVatLines(db).transfers == 0;
    }
    return options;
}

bool IsVatYear(const Company& company, int year) {
    return year == VatOptions::kAllYears || (company.bhvon.year() <= year && year <= company.bhbis.year());
}

VatAmounts VatOf(const JournalLine& line) {
    // The amount includes the tax, hence the division by 100 plus the rate: 1081.00 at 8.10 gives
    // 1081.00 * 8.10 / 108.10 = 81.00.
    const Ratio tax = Ratio(line.betfir) * line.mwstsatz / (Ratio(100) + line.mwstsatz);
    return {line.Signed(line.betfir), line.Signed(tax.Round<Amount>())};
}

VatByRate ComputeVat(const Database& db, const VatOptions& options) {
    const AccountIndex accounts(db.konti.Rows(), &Account::IsPosting);
    VatByRate rates;
    for (size_t record = 0; record < db.buch.size(); ++record) {
        const JournalLine& line = db.buch[record];
        const std::optional<size_t> account = accounts.Find(line.kto);
        if (!line.mwstsatz.IsPositive() || !account || !TakesPart(db.konti[*account], db.Firma())) continue;

        // Creates the entry before the date is tested, so that a rate used outside the span is
        // still listed.
        VatAtRate& vat = rates[line.mwstsatz];
        if (!InSpan(line.budat, options)) continue;
        vat.records.push_back(record);
        vat.accounts[line.kto] += VatOf(line);
    }
    for (auto& [rate, vat] : rates) {
        // A stable sort keeps journal order among lines that agree in account, date and voucher.
        std::ranges::stable_sort(vat.records, std::less(), [&](size_t record) {
            const JournalLine& line = db.buch[record];
            return std::tuple(line.kto, line.budat.toJulianDay(), line.belnr);
        });
        if (!options.rounded) continue;
        // Rounds the sum and not each line: three taxes of 0.02 make 0.06 and give 0.05, where
        // rounding line by line would give 0.
        for (auto& [ktonr, amounts] : vat.accounts) amounts.steuer = Rund5(amounts.steuer);
    }
    return rates;
}

}  // namespace talo
