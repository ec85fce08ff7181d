#include "masterdata/chart_rules.h"

#include "platform/values/picture.h"

namespace talo {
namespace {

AccountGroup GroupOf(int ktonr) {
    if (ktonr < 100) return AccountGroup::CostCentres;
    if (ktonr < 3000) return AccountGroup::BalanceSheet;
    return ktonr < 9000 ? AccountGroup::IncomeStatement : AccountGroup::KeyFigures;
}

int NextTotalAbove(const Chart& chart, int ktonr) {
    int next = 0;
    for (const Account& account : chart) {
        if (account.IsTotal() && account.ktonr > ktonr && (next == 0 || account.ktonr < next))
            next = account.ktonr;
    }
    return next;
}

// Its opening balance or turnover, in either currency.
bool HasAmounts(const Account& account) {
    return !std::ranges::all_of(std::array{account.eskto, account.esfir, account.umskto, account.umsfir},
                                &Amount::IsZero);
}

enum class Booked { No, WithFigures, InLines, AsCostCentre };

// The first that holds of: it has figures; lines name it as account or counter account; lines carry it as
// their cost centre.
Booked HowBooked(const Journal& journal, const Account& account) {
    if (HasFigures(account)) return Booked::WithFigures;
    const int ktonr = account.ktonr;
    const auto namesIt = [&](const JournalLine& line) { return line.kto == ktonr || line.gkto == ktonr; };
    if (std::ranges::any_of(journal, namesIt)) return Booked::InLines;
    if (ktonr != 0 && std::ranges::count(journal, ktonr, &JournalLine::kostst) > 0)
        return Booked::AsCostCentre;
    return Booked::No;
}

}  // namespace

bool UsuallyCarriesVat(int ktonr) {
    return (ktonr >= 1500 && ktonr <= 1999) || GroupOf(ktonr) == AccountGroup::IncomeStatement;
}

Account NewAccount(const Chart& chart, int ktonr) {
    Account account;
    account.ktonr = ktonr;
    account.ktoart = AccountKind::Posting;
    account.ktotyp = ktonr >= 2000 ? AccountType::Credit : AccountType::Debit;
    account.ktowae = kCompanyCurrency;
    account.ktogrup = GroupOf(ktonr);
    account.spalte = 10;
    account.total1 = NextTotalAbove(chart, ktonr);
    account.mitmwst = UsuallyCarriesVat(ktonr);
    return account;
}

void SortChart(Chart& chart) {
    if (!std::ranges::is_sorted(chart.Rows(), {}, &Account::ktonr)) {
        std::ranges::stable_sort(chart.EditAll(), {}, &Account::ktonr);
    }
}

bool HasDigitsUpTo(int code, int highest) {
    while (code > 0 && code % 10 <= highest) code /= 10;
    return code == 0;
}

std::optional<QString> ObjectionToTotal(const Account& account, int Account::*total) {
    if (account.*total >= account.ktonr) return std::nullopt;
    if (total == &Account::total1) return "Totalkonto muss grösser sein als die Kontonummer";
    if (account.*total > 0) return "Totalkonto muss 0 oder grösser sein als die Kontonummer";
    return std::nullopt;
}

bool HasFigures(const Account& account) {
    return !std::ranges::all_of(
        std::array{account.eskto, account.esfir, account.umskto, account.umsfir, account.umsvj},
        &Amount::IsZero);
}

std::optional<QString> ObstacleToDeletion(const Journal& journal, const Account& account) {
    switch (HowBooked(journal, account)) {
        case Booked::No: return std::nullopt;
        case Booked::WithFigures: return "Löschung nicht möglich. Zähler sind nicht leer!";
        case Booked::InLines: return "Löschung nicht möglich. Es sind Buchungen vorhanden!";
        case Booked::AsCostCentre:
            return "Löschung nicht möglich. Es sind Buchungen mit dieser Kostenstelle vorhanden!";
    }
    return std::nullopt;
}

std::optional<QString> ObjectionToNumber(const Chart& chart, const Journal& journal, const Account& account,
                                         int previous) {
    if (account.ktonr == previous) return std::nullopt;
    if (account.ktonr < 1) return "Die Kontonummer muss grösser als 0 sein.";
    if (std::ranges::count(chart, account.ktonr, &Account::ktonr) > 1)
        return "Konto " + InPlaces(account.ktonr, 4) + " ist schon vorhanden!";
    Account before = account;
    before.ktonr = previous;
    switch (HowBooked(journal, before)) {
        case Booked::No: return std::nullopt;
        case Booked::WithFigures: return "Kontonummer nicht änderbar. Zähler sind nicht leer!";
        case Booked::InLines: return "Kontonummer nicht änderbar. Es sind Buchungen vorhanden!";
        case Booked::AsCostCentre:
            return "Kontonummer nicht änderbar. Es sind Buchungen mit dieser Kostenstelle vorhanden!";
    }
    return std::nullopt;
}

bool MayBeForeign(const Account& account) { return account.IsPosting() && account.InBalanceSheet(); }

std::optional<QString> ObjectionToCurrencyChange(const Account& before, const Account& account) {
    if (!HasAmounts(before)) return std::nullopt;
    if (before.IsForeign() && !MayBeForeign(account))
        return "Das Konto hat Beträge in Fremdwährung. Die Kontogruppe kann nicht geändert werden.";
    if (account.CurrencyCode() != before.CurrencyCode())
        return "Das Konto hat Beträge. Die Kontowährung kann nicht geändert werden.";
    return std::nullopt;
}

bool NameResultAccount(Database& db, const QString& name) {
    const std::optional<size_t> record = db.konti.RecordOf(db.Firma().erfktoer);
    if (record) db.konti.Edit(*record).ktoname = name;
    return record.has_value();
}

}  // namespace talo
