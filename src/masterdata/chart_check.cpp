/*
 * Runs the chart of accounts through a fixed series of steps and writes each finding as a line of
 * progress. Repair comes first because it removes impossible accounts, sorts the rest and puts
 * their totals in order; later steps walk the chart relying on ascending numbers. The steps share
 * three flags: an error makes the result false, a warning only changes the closing line, and a
 * stop keeps the remaining steps from running. Company record and group order can stop the test,
 * since later steps build on both.
 */
#include "masterdata/chart_check.h"

#include <ranges>
#include <unordered_map>
#include <unordered_set>

#include "masterdata/chart_rules.h"
#include "platform/values/picture.h"

namespace talo {
namespace {

using Totals = std::array<int, 3>;

Totals TotalsOf(const Account& account) { return {account.total1, account.total2, account.total3}; }

// Only those above the account, ascending, and the zeros last.
Totals NormalTotals(const Account& account) {
    // Account 1050 with totals 1200, 1000 and 1100 loses the 1000, which is not above it, and ends
    // with 1100, 1200, 0.
    Totals totals = TotalsOf(account);
    std::ranges::replace_if(
        totals, [&](int total) { return total <= account.ktonr; }, 0);
    // In the pair, false sorts before true, so each zero lands behind the real numbers.
    std::ranges::sort(totals, {}, [](int total) { return std::pair(total == 0, total); });
    return totals;
}

// The comparisons treat kind and group as ranges, so they depend on the order of the enumerators.
// A title account needs no debit or credit type.
bool IsPossible(const Account& account) {
    return account.ktonr > 0 && account.ktoart >= AccountKind::Posting &&
           account.ktoart <= AccountKind::CostCentre && account.ktogrup >= AccountGroup::BalanceSheet &&
           account.ktogrup <= AccountGroup::CostCentres &&
           (account.IsTitle() || account.ktotyp == AccountType::Debit ||
            account.ktotyp == AccountType::Credit);
}

// A 0 as counter account or cost centre means that there is none and is left out. The line's own
// account goes in even when it is 0, so that an account 0 with lines counts as booked.
std::unordered_set<int> AccountsNamedIn(const Journal& journal) {
    std::unordered_set<int> named;
    for (const JournalLine& line : journal) {
        named.insert(line.kto);
        for (const int other : {line.gkto, line.kostst}) {
            if (other != 0) named.insert(other);
        }
    }
    return named;
}

class ChartTest {
public:
    ChartTest(Database& db, Progress& progress) : db_(db), progress_(progress) {}

    bool Run() {
        // The order must match kChartTestSteps, whose entries caption these methods by position. A
        // caption added without its method still compiles and leaves a null pointer at the end.
        static constexpr std::array<void (ChartTest::*)(), kChartTestSteps.size()> kSteps{
            &ChartTest::Repair,
            &ChartTest::TestCompany,
            &ChartTest::TestGroupOrder,
            &ChartTest::TestDefinitions,
            &ChartTest::TestNextTotals,
            &ChartTest::TestPostingTotals,
            &ChartTest::TestTotalsOfTotals,
            &ChartTest::FindUnneededTotals,
            &ChartTest::TestRelations};
        // stopped_ is looked at only between steps, so a step that calls Stop still runs to its
        // own end.
        for (size_t step = 0; step < kSteps.size() && !stopped_; ++step) {
            progress_.Step(kChartTestSteps[step], [&] { (this->*kSteps[step])(); });
        }
        // TestCompany writes its faults without setting errors_; this return is what makes the
        // result false for them.
        if (stopped_) return false;
        if (errors_) {
            progress_.Line("\nBitte angezeigte Fehler korrigieren und dann Test wiederholen.");
        } else if (warnings_) {
            // The question is only a line of progress: no answer is read here, and the result is
            // still true.
            progress_.Line("\nWollen Sie den Kontenplan ändern bzw. ergänzen (J/N/<Esc>)?");
        }
        return !errors_;
    }

private:
    void Repair() {
        Chart& chart = db_.konti;
        if (chart.size() <= 1) return;
        // The journal is read only if some account is impossible. Otherwise the set stays empty
        // without harm, because holds is asked only about impossible accounts.
        const std::unordered_set<int> booked =
            std::ranges::all_of(chart, IsPossible) ? std::unordered_set<int>() : AccountsNamedIn(db_.buch);
        const auto holds = [&](const Account& account) {
            return HasFigures(account) || !account.budget.IsZero() || booked.contains(account.ktonr);
        };
        // Others would lose where their exchange differences go.
        std::unordered_map<int, int> neededBy;
        // Filled before anything is erased, while the chart is still complete. An account that
        // holds something stays anyway and needs no entry.
        for (const Account& account : chart) {
            if (IsPossible(account) || holds(account)) continue;
            if (const std::optional<int> other = WhoseExchangeDifferences(chart, account))
                neededBy[account.ktonr] = *other;
        }
        chart.EraseIf([&](const Account& account) {
            return !IsPossible(account) && !holds(account) && !neededBy.contains(account.ktonr);
        });
        // Must come before the loop, which finds duplicate numbers by comparing neighbours.
        SortChart(chart);
        for (size_t record = 0; record < chart.size(); ++record) {
            const Account& account = chart[record];
            if (!IsPossible(account) && holds(account)) {
                Error(account, " -> unmögliches Konto mit Saldo oder Buchungen");
            } else if (!IsPossible(account)) {
                // The number is certain to be in neededBy: an impossible account that holds
                // nothing survived EraseIf only because of its entry there.
                Error(account, " -> unmögliches Konto, Kursdifferenzkonto von " +
                                   InPlaces(neededBy.at(account.ktonr), 4));
            }
            if (record > 0 && chart[record - 1].ktonr == account.ktonr)
                Error(account, " -> Kontonummer mehrfach vorhanden ");
            const Totals totals = NormalTotals(chart[record]);
            // Accounts whose totals are already in order are not opened for editing.
            if (totals == TotalsOf(chart[record])) continue;
            Account& edited = chart.Edit(record);
            std::tie(edited.total1, edited.total2, edited.total3) = std::tuple_cat(totals);
        }
    }

    void TestCompany() {
        const Company& company = db_.Firma();
        // A number of 0 or less does not count as lacking, so it gets only the message that the
        // account must be defined.
        const auto lacks = [this](int ktonr) { return ktonr > 0 && !db_.konti.Find(ktonr); };
        const auto unfit = [this](int ktonr, bool (*role)(const Account&)) {
            return HasAccountUnfitFor(db_.konti, ktonr, role);
        };
        // The conditions are all evaluated up front and each one found is printed, so the user
        // sees every fault of the record before the test ends.
        const std::pair<bool, const char*> faults[]{
            {company.fnr == 0, "Firmanummer fehlt. Sie ist zwingend notwendig für die Dateiverwaltung."},
            {company.fname.trimmed().isEmpty(),
             "Der Firmaname fehlt. Für alle Anzeigen und Ausdrucke erforderlich."},
            {company.fort.trimmed().isEmpty(),
             "Die Ortschaft fehlt. Für alle Anzeigen und Ausdrucke erforderlich."},
            {company.bhbis.year() != company.bhjahr,
             "Buchhaltungsjahr und Abschlussdatum passen nicht zusammen!"},
            {lacks(company.erfktobi), "Das Erfolgskonto der Bilanz fehlt im Kontenstamm"},
            {company.erfktobi <= 0, "Das Erfolgskonto der Bilanz muss zwingend definiert sein"},
            {unfit(company.erfktobi, MayBeBalanceSheetResult), kBalanceSheetResultWanted},
            {lacks(company.erfktoer), "Das Erfolgskonto der Erfolgsrechnung fehlt im Kontenstamm"},
            {company.erfktoer <= 0, "Das Erfolgskonto der Erfolgsrechnung muss zwingend definiert sein."},
            {unfit(company.erfktoer, MayBeIncomeStatementResult), kIncomeStatementResultWanted},
        };
        bool faulty = false;
        for (const auto& [found, text] : faults) {
            if (found) progress_.Line(text);
            faulty = faulty || found;
        }
        // The VAT transfers post onto them.
        for (const int ktonr : company.VatAccounts()) {
            if (!unfit(ktonr, MayTakeVatTransfers)) continue;
            progress_.Line(VatAccountWanted(ktonr));
            faulty = true;
        }
        if (faulty) Stop("Bitte Firmakonto korrigieren und Test wiederholen.");
    }

    // Compares each account's group with that of the account before it; the groups must never step
    // back as the numbers rise.
    void TestGroupOrder() {
        bool mixed = false;
        AccountGroup reference = AccountGroup::BalanceSheet;
        for (const Account& account : db_.konti) {
            // Cost centres form the highest group but have the lowest numbers by the ranges of new
            // accounts. Compared like the others, they would make the first balance sheet account
            // after them look misplaced.
            if (account.ktogrup == AccountGroup::CostCentres) continue;
            // The exchange hands back the previous group and stores the current one, even after an
            // error. If a balance sheet account follows one of the income statement, only that
            // account is reported, not the income statement account after it.
            if (account.ktogrup < std::exchange(reference, account.ktogrup)) {
                Error(account, " -> Kontogruppen vermischt");
                mixed = true;
            }
        }
        if (mixed) Stop("Die Kontengruppen sind vermischt. Bitte erst korrigieren.");
    }

    void TestDefinitions() {
        constexpr int kSignificantLetters = 25;
        for (const Account& account : db_.konti) {
            // A name that starts with 25 blanks counts as missing, even if text follows them.
            if ((account.IsPosting() || account.IsTitle()) &&
                account.ktoname.left(kSignificantLetters).trimmed().isEmpty()) {
                Error(account, " -> Kontobezeichnung fehlt ");
            }
            if (account.IsForeign() && !MayBeForeign(account))
                Error(account, " -> Fremdwährung nur bei Sachkonten der Bilanz möglich ");
            if (account.IsPosting() && account.IsForeign()) TestExchangeDifferences(account);
            if (account.spalte == 0) Warn(account, " -> keine Druckspalte. Ist das OK?");
        }
    }

    // The revaluation would pass over an account whose exchange differences have nowhere to go.
    void TestExchangeDifferences(const Account& account) {
        const int kursdiff = account.kursdiff;
        // No account at all is only a warning, while a number that leads nowhere is an error.
        if (kursdiff == 0) return Warn(account, " -> kein Kursdifferenzkonto. Ist das OK?");
        // An account may name itself, and this is accepted before it is tested for being bookable.
        if (kursdiff == account.ktonr || db_.konti.FindBookable(kursdiff)) return;
        const QString number = InPlaces(kursdiff, 4);
        // FindBookable has already failed here; Find tells a missing account from one that exists
        // but takes no postings.
        if (!db_.konti.Find(kursdiff))
            return Error(account, " -> Kursdifferenzkonto " + number + " existiert nicht ");
        Error(account, " -> Kursdifferenzkonto " + number + " ist nicht bebuchbar ");
    }

    // Walks from the highest number down, so that next holds the nearest total above the current
    // account. With totals 1099 and 1199, account 1100 is expected to name 1199 and account 1000
    // to name 1099. Above the last total, 0 is expected.
    void TestNextTotals() {
        int next = 0;
        for (const Account& account : db_.konti.Rows() | std::views::reverse) {
            if (account.IsTotal()) next = account.ktonr;
            if (account.IsPosting() && account.total1 != next)
                Warn(account, " -> Totalkonto nicht " + InPlaces(next, 4) + ". Ist das OK?");
        }
    }

    void TestPostingTotals() {
        const AccountIndex totals(db_.konti.Rows(), &Account::IsTotal);
        // A total counts when its number lies before the key figures, whether or not it exists;
        // ReportMissingTotals looks into that. The limit is computed once, when the lambda is
        // made, and not for each account.
        const auto counts = [last = LastBeforeKeyFigures()](int total) {
            return total >= 1 && total <= last;
        };
        for (const Account& account : db_.konti) {
            if (!account.IsPosting()) continue;
            if (std::ranges::any_of(TotalsOf(account), counts)) {
                ReportMissingTotals(account, totals);
            } else {
                Error(account, " -> Totalkonto zwingend erforderlich ");
            }
        }
    }

    void TestTotalsOfTotals() {
        const AccountIndex totals(db_.konti.Rows(), &Account::IsTotal);
        const int last = LastBeforeKeyFigures();
        for (const Account& account : db_.konti) {
            if (!account.IsTotal()) continue;
            // The chain of totals may end at the result account of the income statement, at the
            // last account before the key figures, or outside both statements.
            const bool mayEnd = IsResult(account) || account.ktonr == last ||
                                !(account.InBalanceSheet() || account.InIncomeStatement());
            if (TotalsOf(account) == Totals{} && !mayEnd) Warn(account, " -> Kein Totalkonto. Ist das OK?");
            ReportMissingTotals(account, totals);
        }
    }

    // Totals named by posting accounts or by other totals are needed; those named only by title
    // accounts or cost centres are not. The names are collected in a pass of their own before any
    // total is judged.
    void FindUnneededTotals() {
        std::unordered_set<int> named;
        for (const Account& account : db_.konti) {
            if (account.IsPosting() || account.IsTotal())
                named.insert({account.total1, account.total2, account.total3});
        }
        for (const Account& account : db_.konti) {
            // Calls Report directly, so an unneeded total sets neither flag and changes neither
            // the closing line nor the result.
            if (account.IsTotal() && !named.contains(account.ktonr) && !IsResult(account))
                Report(account, " -> unnötiges Totalkonto löschen!");
        }
    }

    // A relation counts from either side: a total without relkto passes if another total names it.
    // References can point up or down the chart, hence the two passes.
    void TestRelations() {
        std::unordered_set<int> references;
        for (const Account& account : db_.konti) {
            if (account.IsTotal()) references.insert(account.relkto);
        }
        for (const Account& account : db_.konti) {
            if (account.IsTotal() && account.relkto == 0 && !references.contains(account.ktonr))
                Warn(account, " -> Kein Relationskonto. Ist das OK?");
        }
    }

    bool IsResult(const Account& account) const { return account.ktonr == db_.Firma().erfktoer; }

    // Without key figures, find returns the end and the last account of the chart is the answer.
    // The result is 0 if the chart is empty or starts with key figures. The order of the groups
    // matters here, and TestGroupOrder has checked it before the first use.
    int LastBeforeKeyFigures() const {
        const auto first = std::ranges::find(db_.konti, AccountGroup::KeyFigures, &Account::ktogrup);
        return first == db_.konti.begin() ? 0 : std::prev(first)->ktonr;
    }

    void ReportMissingTotals(const Account& account, const AccountIndex& totals) {
        // A total of 0 means none. Each missing number gets its own line, so one account can
        // appear up to three times.
        for (const int total : TotalsOf(account)) {
            if (total != 0 && !totals.Find(total))
                Error(account, " -> Totalkonto " + InPlaces(total, 4) + " existiert nicht ");
        }
    }

    void Report(const Account& account, const QString& finding) {
        // The name is padded to its full width so that the findings stand below each other.
        progress_.Line(InPlaces(account.ktonr, 4) + ' ' + account.ktoname.leftJustified(Account::kNameWidth) +
                       finding);
    }

    void Warn(const Account& account, const QString& finding) {
        Report(account, finding);
        warnings_ = true;
    }

    void Error(const Account& account, const QString& finding) {
        Report(account, finding);
        errors_ = true;
    }

    // Only sets the flag and does not leave the calling step, which is why the steps call it last.
    void Stop(const QString& advice) {
        progress_.Line(advice);
        progress_.Line("Der Vorgang wird abgebrochen!");
        stopped_ = true;
    }

    Database& db_;
    Progress& progress_;
    // Set by Error and never cleared, so a ChartTest is good for a single Run.
    bool errors_ = false;
    bool warnings_ = false;
    bool stopped_ = false;
};

}  // namespace

bool TestChart(Database& db, Progress& progress) { return ChartTest(db, progress).Run(); }

}  // namespace talo
