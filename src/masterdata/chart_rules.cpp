/*
 * Holds the rules for what an account may be, how it may change and whether it may be deleted. The
 * checks return the text of the first objection, or nothing when there is none, so their order
 * decides what the user reads. Changes and deletions share two questions: whether the account is
 * booked, by its own amounts or by journal lines, and whether the company record or another
 * account names it. SortChart and NameResultAccount edit the data they are given; the other
 * functions only read it.
 */
#include "masterdata/chart_rules.h"

#include "platform/values/picture.h"

namespace talo {
namespace {

// The ranges serve new accounts and the usual VAT setting. An existing account carries its own
// ktogrup, which can differ from what its number suggests.
AccountGroup GroupOf(int ktonr) {
    if (ktonr < 100) return AccountGroup::CostCentres;
    if (ktonr < 3000) return AccountGroup::BalanceSheet;
    return ktonr < 9000 ? AccountGroup::IncomeStatement : AccountGroup::KeyFigures;
}

// Looks at the whole chart and keeps the lowest match, so the chart need not be sorted. Returns 0
// when no total lies above, which as a total means none.
int NextTotalAbove(const Chart& chart, int ktonr) {
    int next = 0;
    for (const Account& account : chart) {
        if (account.IsTotal() && account.ktonr > ktonr && (next == 0 || account.ktonr < next))
            next = account.ktonr;
    }
    return next;
}

// HowBooked gives one reason even when several hold, and the messages are chosen by it.
enum class Booked { No, WithFigures, InLines, AsCostCentre };

// The first that holds of: it has figures; lines name it as account or counter account; lines carry it as
// their cost centre.
Booked HowBooked(const Journal& journal, const Account& account) {
    if (HasFigures(account)) return Booked::WithFigures;
    const int ktonr = account.ktonr;
    const auto namesIt = [&](const JournalLine& line) { return line.kto == ktonr || line.gkto == ktonr; };
    if (std::ranges::any_of(journal, namesIt)) return Booked::InLines;
    // Lines without a cost centre carry 0 there, so account 0 must not be looked up this way.
    if (ktonr != 0 && std::ranges::count(journal, ktonr, &JournalLine::kostst) > 0)
        return Booked::AsCostCentre;
    return Booked::No;
}

// Why a booked account must stay; nothing when it is not booked.
std::optional<QString> WhyBooked(Booked booked) {
    switch (booked) {
        case Booked::No: break;
        case Booked::WithFigures: return "Zähler sind nicht leer!";
        case Booked::InLines: return "Es sind Buchungen vorhanden!";
        case Booked::AsCostCentre: return "Es sind Buchungen mit dieser Kostenstelle vorhanden!";
    }
    return std::nullopt;
}

// What names the account by its number, which it must therefore keep: the company record or another
// account's exchange differences.
std::optional<QString> WhatNamesIt(const Database& db, const Account& account) {
    // Without a company record the two result accounts are passed over, but the search through the
    // chart still runs.
    const Company* company = db.firma.empty() ? nullptr : &db.Firma();
    if (company && account.ktonr == company->erfktobi) return "Es ist das Erfolgskonto der Bilanz!";
    if (company && account.ktonr == company->erfktoer) return "Es ist das Erfolgskonto der Erfolgsrechnung!";
    if (const std::optional<int> other = WhoseExchangeDifferences(db.konti, account))
        return "Es ist das Kursdifferenzenkonto von Konto " + InPlaces(*other, 4) + "!";
    return std::nullopt;
}

// A booked account keeps its number: the journal names it by that number. So does one that something else
// names.
std::optional<QString> ObjectionToNumber(const Database& db, const Account& before, const Account& account) {
    if (account.ktonr < 1) return "Die Kontonummer muss grösser als 0 sein.";
    // The count takes in the edited account itself, which stands in the chart under its new
    // number; only a second hit is a duplicate.
    if (std::ranges::count(db.konti, account.ktonr, &Account::ktonr) > 1)
        return "Konto " + InPlaces(account.ktonr, 4) + " ist schon vorhanden!";
    // Asks about the account as it was, because the journal still names it by the old number.
    if (const std::optional<QString> booked = WhyBooked(HowBooked(db.buch, before)))
        return "Kontonummer nicht änderbar. " + *booked;
    if (const std::optional<QString> named = WhatNamesIt(db, before))
        return "Kontonummer nicht änderbar. " + *named;
    return std::nullopt;
}

// Why the account can no longer be what the company record makes of it: the result account of the balance
// sheet receives postings, that of the income statement the roll-up's sums, and the VAT accounts the VAT
// transfers' lines in company currency.
std::optional<QString> ObjectionToResultAccount(const Database& db, const Account& before,
                                                const Account& account) {
    if (db.firma.empty()) return std::nullopt;
    // Objects only to a change that takes the fitness away. An account that was already unfit can
    // still be edited.
    const auto loses = [&](bool (*may)(const Account&)) { return may(before) && !may(account); };
    if (account.ktonr == db.Firma().erfktobi && loses(MayBeBalanceSheetResult))
        return kBalanceSheetResultWanted;
    if (account.ktonr == db.Firma().erfktoer && loses(MayBeIncomeStatementResult))
        return kIncomeStatementResultWanted;
    // The VAT transfers post onto the VAT accounts.
    if (account.ktonr != 0 && std::ranges::count(db.Firma().VatAccounts(), account.ktonr) > 0 &&
        loses(MayTakeVatTransfers))
        return VatAccountWanted(account.ktonr);
    return std::nullopt;
}

// What a booked account has that keeps it as it is.
QString WhatItHas(Booked booked, bool foreign) {
    // Foreign currency comes first, whichever way the account is booked. The default stands for
    // InLines; the function is called only for booked accounts.
    if (foreign) return "Das Konto hat Beträge in Fremdwährung.";
    switch (booked) {
        case Booked::WithFigures: return "Das Konto hat Beträge.";
        case Booked::AsCostCentre: return "Die Kostenstelle hat Buchungen.";
        default: return "Das Konto hat Buchungen.";
    }
}

}  // namespace

bool UsuallyCarriesVat(int ktonr) {
    return (ktonr >= 1500 && ktonr <= 1999) || GroupOf(ktonr) == AccountGroup::IncomeStatement;
}

// Fills in a proposal from the number alone. Account 1510 becomes a debit account of the balance
// sheet with VAT, 2500 a credit account of the balance sheet without, and 4000 a credit account of
// the income statement with VAT. Fields not set here keep their defaults.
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
    // A chart already in order is not opened for editing. The stable sort keeps accounts with
    // equal numbers in their previous order.
    if (!std::ranges::is_sorted(chart.Rows(), {}, &Account::ktonr)) {
        std::ranges::stable_sort(chart.EditAll(), {}, &Account::ktonr);
    }
}

// Takes digits off the end until one is too high. With highest 3, 1203 shrinks to 0 and passes,
// while 1240 stops at 124 and fails. A code of 0 passes and a negative one fails.
bool HasDigitsUpTo(int code, int highest) {
    while (code > 0 && code % 10 <= highest) code /= 10;
    return code == 0;
}

// The member pointer tells which total is meant, because the first is compulsory and the others
// may be 0. For account 1000, a total1 of 0 is refused and a total2 of 0 accepted, but a total2 of
// 900 is refused.
std::optional<QString> ObjectionToTotal(const Account& account, int Account::*total) {
    if (account.*total >= account.ktonr) return std::nullopt;
    if (total == &Account::total1) return "Totalkonto muss grösser sein als die Kontonummer";
    if (account.*total > 0) return "Totalkonto muss 0 oder grösser sein als die Kontonummer";
    return std::nullopt;
}

// The budget is not among these amounts; the chart test asks for it separately before it removes
// an account.
bool HasFigures(const Account& account) {
    return !std::ranges::all_of(
        std::array{account.eskto, account.esfir, account.umskto, account.umsfir, account.umsvj},
        &Amount::IsZero);
}

std::optional<QString> ObstacleToDeletion(const Database& db, const Account& account) {
    if (const std::optional<QString> booked = WhyBooked(HowBooked(db.buch, account)))
        return "Löschung nicht möglich. " + *booked;
    if (const std::optional<QString> named = WhatNamesIt(db, account))
        return "Löschung nicht möglich. " + *named;
    return std::nullopt;
}

// An account that names itself does not count. If 1020 and 1010 both name the account, the answer
// is 1010, whatever the order of the chart.
std::optional<int> WhoseExchangeDifferences(const Chart& chart, const Account& account) {
    std::optional<int> lowest;
    if (account.ktonr == 0) return lowest;  // 0 names no account
    for (const Account& other : chart) {
        const bool names = other.kursdiff == account.ktonr && other.ktonr != account.ktonr;
        if (names && (!lowest || other.ktonr < *lowest)) lowest = other.ktonr;
    }
    return lowest;
}

QString VatAccountWanted(int ktonr) {
    return "Das MWST-Konto " + InPlaces(ktonr, 4) +
           " muss ein Sachkonto der Bilanz oder der Erfolgsrechnung in Firmawährung sein.";
}

// Two different answers: the caller's text if the account is absent or takes no postings, and the
// fixed text if it is bookable but unfit for the result.
std::optional<QString> ObstacleToPostingTheResult(const Database& db, const QString& missing) {
    const Account* result = db.konti.FindBookable(db.Firma().erfktobi);
    if (!result) return missing;
    if (!MayBeBalanceSheetResult(*result)) return kBalanceSheetResultWanted;
    return std::nullopt;
}

QString KindCaption(AccountKind kind) {
    switch (kind) {
        case AccountKind::Posting: return "Sachkonto";
        case AccountKind::Total: return "Totalkonto";
        case AccountKind::Title: return "Titelkonto";
        case AccountKind::CostCentre: return "Kostenstelle";
    }
    // Reached for a number outside the enumerators, which is then shown as it is.
    return QString("Kontoart %1").arg(static_cast<int>(kind));
}

QString GroupCaption(AccountGroup group) {
    switch (group) {
        case AccountGroup::BalanceSheet: return "Bilanz";
        case AccountGroup::IncomeStatement: return "ER";
        case AccountGroup::KeyFigures: return "Anhang/Kennzahlen";
        case AccountGroup::CostCentres: return "KSt";
    }
    return QString("Kontogruppe %1").arg(static_cast<int>(group));
}

QString CurrencyCaption(const Currencies& currencies, const Account& account) {
    const QString iso = currencies.Of(account.CurrencyCode()).waetxt.trimmed();
    // A currency without a text is shown by its code, so the message never has a gap.
    return iso.isEmpty() ? QString("Währung %1").arg(account.CurrencyCode()) : iso;
}

// Only a posting account is described with its group, because there the kind alone does not
// explain why it was refused.
QString WhatItIs(const Account& account) {
    const QString subject = QString("Konto %1 ist ").arg(account.ktonr);
    switch (account.ktoart) {
        case AccountKind::Posting:
            return subject + "ein Sachkonto der Gruppe " + GroupCaption(account.ktogrup) + '.';
        case AccountKind::Total:
        case AccountKind::Title: return subject + "ein " + KindCaption(account.ktoart) + '.';
        case AccountKind::CostCentre: return subject + "eine Kostenstelle.";
    }
    return subject + "ein Konto der " + KindCaption(account.ktoart) + '.';
}

std::optional<QString> ObjectionToMovingLines(const Currencies& currencies, const Account* before,
                                              const Account& account) {
    if (!account.IsBookable())
        return "Buchungen gehören auf ein Sachkonto der Bilanz oder der Erfolgsrechnung. " +
               WhatItIs(account);
    // Without a previous account there is no currency to compare, and being bookable is enough.
    if (!before || account.CurrencyCode() == before->CurrencyCode()) return std::nullopt;
    return QString("Konto %1 wird in %2 geführt, Konto %3 in %4. ")
               .arg(before->ktonr)
               .arg(CurrencyCaption(currencies, *before))
               .arg(account.ktonr)
               .arg(CurrencyCaption(currencies, account)) +
           "Die Buchungen können nur auf ein Konto derselben Währung übertragen werden.";
}

// Compares the account before and after an edit, number first. The later checks concern only kind,
// group and currency.
std::optional<QString> ObjectionToChange(const Database& db, const Account& before, const Account& account) {
    if (account.ktonr != before.ktonr) {
        if (std::optional<QString> objection = ObjectionToNumber(db, before, account)) return objection;
    }
    // An edit that leaves these three alone, such as a new name or other totals, ends here and is
    // allowed even on a booked account.
    if (account.ktoart == before.ktoart && account.ktogrup == before.ktogrup &&
        account.CurrencyCode() == before.CurrencyCode())
        return std::nullopt;
    // Joins the given reason to what it forbids. If both group and kind changed, only the group is
    // mentioned.
    const auto keepsKindAndGroup = [&](const QString& why) -> std::optional<QString> {
        if (account.ktogrup != before.ktogrup) return why + " Die Kontogruppe kann nicht geändert werden.";
        if (account.ktoart != before.ktoart) return why + " Die Kontoart kann nicht geändert werden.";
        return std::nullopt;
    };
    if (const Booked booked = HowBooked(db.buch, before); booked != Booked::No) {
        if (std::optional<QString> objection = keepsKindAndGroup(WhatItHas(booked, before.IsForeign())))
            return objection;
        // The currency is tested after group and kind. Passing false leaves out the wording about
        // foreign currency, so the message speaks of amounts or lines in general.
        if (account.CurrencyCode() != before.CurrencyCode())
            return WhatItHas(booked, false) + " Die Kontowährung kann nicht geändert werden.";
    }
    // Exchange differences are posted only to an account that journal lines may name.
    if (before.IsBookable() && !account.IsBookable()) {
        if (const std::optional<int> other = WhoseExchangeDifferences(db.konti, before)) {
            return keepsKindAndGroup("Das Konto ist das Kursdifferenzenkonto von Konto " +
                                     InPlaces(*other, 4) + ".");
        }
    }
    if (std::optional<QString> objection = ObjectionToResultAccount(db, before, account)) return objection;
    // Comes last, so it concerns accounts that passed the checks above. The chart test reports the
    // same combination as an error.
    if (account.IsForeign() && !MayBeForeign(account))
        return "Eine Fremdwährung ist nur bei Sachkonten der Bilanz möglich.";
    return std::nullopt;
}

// Returns false and changes nothing if the company's result account is not in the chart or is of
// another kind.
bool NameResultAccount(Database& db, const QString& name) {
    const std::optional<size_t> record = db.konti.RecordOf(db.Firma().erfktoer);
    // Another kind of account keeps its own name: the printed result line is not its line.
    if (!record || !MayBeIncomeStatementResult(db.konti[*record])) return false;
    db.konti.Edit(*record).ktoname = name;
    return true;
}

}  // namespace talo
