/*
 * Checks and presets booking rows; CarriedRate alone keeps state from one entry to the next. Both
 * account checks end in CheckAgainst, which tests the chart and the currencies, and both rate
 * checks share IsWithinAFifth. CompleteFromAccounts relies on the account checks to keep two
 * different foreign currencies out of a row, as it can store only one.
 */
#include "booking/entry_rules.h"

namespace talo {
namespace {

constexpr int kBadDebtAllowance = 1109;

AccountVerdict CheckAgainst(const Chart& chart, int ktonr, std::optional<int> otherAccount) {
    const Account* account = chart.FindBookable(ktonr);
    if (!account) return AccountVerdict::NotInChart;
    const Account* other = otherAccount ? chart.FindBookable(*otherAccount) : nullptr;
    const bool twoCurrencies =
        other && other->IsForeign() && account->IsForeign() && other->ktowae != account->ktowae;
    return twoCurrencies ? AccountVerdict::SecondCurrency : AccountVerdict::Accepted;
}

bool IsWithinAFifth(const Ratio& value, const Ratio& expected) {
    // Multiplying out avoids dividing by an expected zero, which lets only zero pass. For an
    // expected rate of 0.95 the bounds are 3.8 and 5.7 against five times the value, so 0.76 to
    // 1.14 is accepted, ends included.
    return value * 5 >= expected * 4 && value * 5 <= expected * 6;
}

}  // namespace

AccountVerdict CheckSingleAccount(const Database& db, int ktonr, std::optional<int> debitAccount) {
    if (ktonr == db.Firma().erfktobi) return AccountVerdict::ResultAccount;
    // An absent debit account equals no number, so the first account of a booking passes this
    // check.
    if (ktonr == debitAccount) return AccountVerdict::SameAccount;
    return CheckAgainst(db.konti, ktonr, debitAccount);
}

AccountVerdict CheckCounterAccount(const Database& db, int ktonr, int collectiveAccount) {
    if (ktonr == collectiveAccount) return AccountVerdict::SameAccount;
    if (ktonr == db.Firma().erfktobi) return AccountVerdict::ResultAccount;
    return CheckAgainst(db.konti, ktonr, collectiveAccount);
}

void CompleteFromAccounts(const Chart& chart, BufferRow& row) {
    row.waecod = kCompanyCurrency;
    for (auto [number, group] : {std::pair(row.kto, &row.ktogrup), std::pair(row.gkto, &row.gktogrup)}) {
        const Account* account = chart.FindBookable(number);
        *group = account ? account->ktogrup : AccountGroup{};
        // Keeps the highest code seen, starting from kCompanyCurrency; an account that is not
        // bookable adds nothing.
        if (account) row.waecod = std::max(row.waecod, account->CurrencyCode());
    }
}

BufferRow FollowingRow(const BufferRow& previous, const Company& company, QDate proposedDate) {
    BufferRow row;
    row.budat = previous.budat.isValid() ? previous.budat : proposedDate;
    row.belart = previous.belart;
    row.butext = previous.butext;
    row.waecod = previous.waecod;
    row.mwstsatz = company.mitmwst ? previous.mwstsatz : Percent();
    row.kto = previous.kto;
    row.gkto = previous.gkto;
    return row;
}

Amount Converted(Amount amount, const Ratio& rate) { return (rate * amount).Round<Amount>(); }

bool IsPlausibleRate(const Ratio& rate, const Ratio& tableRate) { return IsWithinAFifth(rate, tableRate); }

bool IsPlausibleConversion(Amount amount, Amount converted, const Ratio& tableRate) {
    return IsWithinAFifth(converted, tableRate * amount);
}

Rate CarriedRate::ProposeFor(const Currencies& currencies, const Account& debitAccount) {
    const Currency& currency = currencies.Of(debitAccount.ktowae);
    // Compares with the last debit currency and remembers the new one in the same step, so this
    // has to run before either return.
    const bool sameCurrency = std::exchange(cWaeTxt, currency.waetxt) == currency.waetxt;
    // A debit account in company currency also wipes the carried rate, so the next foreign one
    // starts from the table.
    if (!debitAccount.IsForeign()) return nKurs = {};
    const bool carried = sameCurrency && currency_ == debitAccount.CurrencyCode() && !nKurs.IsZero();
    return carried ? nKurs : currency.waekurs;
}

bool IsVoucherType(QChar type, QChar lowest) { return type == u' ' || (type >= lowest && type <= u'Z'); }

std::optional<QString> ExpandAbbreviation(const QString& text, const Settings& settings,
                                          Abbreviations allowed) {
    if (text.size() < 2 || text.front() != u'.') return std::nullopt;
    // The position of the key is also the index of its text. Only the second character counts, so
    // ".mx" reads like ".m". An unknown key yields a message as the text, not nullopt.
    const size_t index = Settings::kAbbreviationKeys.find(text[1].toLatin1());
    const bool known =
        index != std::string_view::npos && (text[1].isLetter() || allowed == Abbreviations::LettersAndDigits);
    return known ? settings.txt.at(index) : "unbekanntes Kürzel";
}

QString SingleBookingText(const BufferRow& row) {
    return row.belart == voucher_type::kAccrual && row.gkto == kBadDebtAllowance ? "Delkredere" : row.butext;
}

LineSums SumBuffer(const Table<BufferRow>& buffer) {
    LineSums sums;
    for (const BufferRow& row : buffer) sums.Add(row);
    return sums;
}

}  // namespace talo
