/*
 * Works out the interest and depreciation of an account. Interest sums amounts times days first
 * and applies the rate once at the end, so nothing is rounded on the way; ProposedTerms supplies
 * terms and ObjectionToTerms tests their dates.
 */
#include "masterdata/calculators.h"

namespace talo {

QString Interest::Booking(int ktonr) const {
    return IsIncome() ? QString::number(ktonr) + " / 6950" : "6900 / " + QString::number(ktonr);
}

bool CanBearInterest(const Journal& journal, const Account& account) {
    return !account.eskto.IsZero() || std::ranges::count(journal, account.ktonr, &JournalLine::kto) > 0;
}

InterestTerms ProposedTerms(const Company& company) {
    // The divisor follows bhjahr alone: 2024 gives 366, whatever dates the period has.
    return {company.zinssatz, company.bhbis, QDate::isLeapYear(company.bhjahr) ? 366 : 365};
}

std::optional<QString> ObjectionToTerms(const Company& company, const InterestTerms& terms) {
    if (!company.bhvon.isValid())
        return "Der Beginn des Buchhaltungsjahres fehlt. Bitte im Firmastamm eingeben.";
    if (!terms.until.isValid()) return "Bitte das Datum der Zinsrechnung eingeben.";
    if (terms.until < company.bhvon)
        return "Die Zinsrechnung kann nicht vor dem Beginn des Buchhaltungsjahres enden.";
    return std::nullopt;
}

Interest CalculateInterest(const Database& db, const Account& account, const InterestTerms& terms) {
    Ratio own, company;  // amounts times days
    const auto add = [&](QDate from, Amount inAccountCurrency, Amount inCompanyCurrency) {
        // An amount dated on the last day counts 1 day, one dated the day after 0, and one dated
        // five days after -4.
        const Ratio days = from.daysTo(terms.until) + 1;
        own = own + days * inAccountCurrency;
        company = company + days * inCompanyCurrency;
    };
    add(db.Firma().bhvon, account.eskto, account.esfir);
    for (const JournalLine& line : db.buch) {
        if (line.kto == account.ktonr) add(line.budat, line.Signed(line.betkto), line.Signed(line.betfir));
    }
    // Lines on an account in company currency can carry amounts of other currencies.
    if (account.CurrencyCode() == std::max(db.Firma().waecod, kCompanyCurrency)) own = company;

    const Ratio perDay = Ratio(terms.rate) / 100 / terms.divisor;
    return {own * perDay, company * perDay};
}

Depreciation CalculateDepreciation(Amount balance, int percent) {
    const Ratio share = Ratio(balance) * percent / 100;
    // The remainder below a hundred is written off as well. For 1260 at 30 percent the share 378
    // becomes 400, plus 60 makes 460, and 800 remains. The remainder takes the sign of the
    // balance, so -1260 gives -460.
    const Amount belowHundred = Amount::FromUnits(balance.Units() % Amount::Whole(100).Units());
    return {share.Round<Amount>(), RoundToHundreds(share) + belowHundred};
}

Amount RoundToHundreds(const Ratio& amount) {
    // 250 becomes 2.5 hundreds, then 3, then 300.
    return (Ratio((amount / 100).RoundedUnits(0)) * 100).Round<Amount>();
}

}  // namespace talo
