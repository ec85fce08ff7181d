#include "carriers/consistency_check.h"

#include <set>

#include "platform/values/picture.h"

namespace talo {
namespace {

struct Sides {
    Amount debit, credit;

    void Add(const JournalLine& line) { (line.IsDebit() ? debit : credit) += line.betfir; }
};

QString UnlessZero(Amount difference) {
    return difference.IsZero() ? QString() : "FEHLER Diff: " + picbet.Format(difference);
}

QString UnlessEqual(Amount left, Amount right) {
    return left == right ? QString() : "FEHLER " + picbet.Format(left) + '/' + picbet.Format(right);
}

QString UnlessNone(const std::set<int>& accounts) {
    return accounts.empty() ? QString() : "FEHLER KtoNr: " + InPlaces(*accounts.begin(), 4);
}

class Check {
public:
    explicit Check(const Database& db) : db_(db), byNumber_(db.konti.RecordsByNumber()) {
        const std::optional<size_t> first = FirstAccount(&Account::InIncomeStatement);
        const int firstIncomeAccount = first ? db.konti[*first].ktonr : 0;
        const AccountIndex postingAccounts(db.konti.Rows(), &Account::IsPosting);
        for (const JournalLine& line : db.buch) {
            all_.Add(line);
            (line.kto < firstIncomeAccount ? balanceSheet_ : incomeStatement_).Add(line);
            if (!postingAccounts.Find(line.kto)) missing_.insert(line.kto);
            if (line.gkto > 0 && !postingAccounts.Find(line.gkto)) missingCounter_.insert(line.gkto);
        }
    }

    CheckReport Run(Progress& progress) const {
        const Amount result = Sum(AccountGroup::IncomeStatement, &Account::umsfir);
        const auto accountsMirror = [](const JournalLine& debit, const JournalLine& credit) {
            return credit.kto == debit.gkto && credit.gkto == debit.kto;
        };
        const auto amountsAgree = [](const JournalLine& debit, const JournalLine& credit) {
            return credit.betfir == debit.betfir && credit.betkto == debit.betkto;
        };
        const std::array<std::function<QString()>, kConsistencyTests.size()> tests{
            [&] { return OpeningOfIncomeAccounts(); },
            [&] { return BothCurrencies(); },
            [&] { return UnlessZero(Sum(AccountGroup::BalanceSheet, &Account::esfir)); },
            [&] { return UnlessZero(Sum(AccountGroup::BalanceSheet, &Account::umsfir)); },
            [&] { return UnlessZero(BalancesWithResult()); },
            [&] { return DebitAgainstCredit(); },
            [&] { return UnlessEqual(incomeStatement_.debit - incomeStatement_.credit, result); },
            [&] { return UnlessEqual(balanceSheet_.debit + result, balanceSheet_.credit); },
            [&] { return UnlessNone(missing_); },
            [&] { return UnlessNone(missingCounter_); },
            [&] { return SingleBookings(accountsMirror); },
            [&] { return SingleBookings(amountsAgree); },
            [&] { return Dates(); },
        };
        CheckReport report;
        for (size_t test = 0; test < tests.size(); ++test) {
            progress.Begin(kConsistencyTests[test]);
            progress.End(report.failures.emplace_back(tests[test]()));
        }
        report.missingAccounts.assign(missing_.begin(), missing_.end());
        report.missingAccounts.insert(report.missingAccounts.end(), missingCounter_.begin(),
                                      missingCounter_.end());
        return report;
    }

private:
    // The record of the lowest-numbered account that matches.
    std::optional<size_t> FirstAccount(const std::function<bool(const Account&)>& matches) const {
        const auto found =
            std::ranges::find_if(byNumber_, [&](size_t record) { return matches(db_.konti[record]); });
        return found == byNumber_.end() ? std::nullopt : std::optional(*found);
    }

    Amount Sum(AccountGroup group, const std::function<Amount(const Account&)>& figure) const {
        Amount sum;
        for (const Account& account : db_.konti) {
            if (account.IsPosting() && account.ktogrup == group) sum += figure(account);
        }
        return sum;
    }

    QString OpeningOfIncomeAccounts() const {
        const std::optional<size_t> record = FirstAccount([](const Account& account) {
            return account.IsPosting() && account.InIncomeStatement() && !account.esfir.IsZero();
        });
        return record ? "FEHLER RecNr: " + InPlaces(static_cast<std::int64_t>(*record) + 1, 5) : QString();
    }

    QString BothCurrencies() const {
        const std::optional<size_t> record = FirstAccount([](const Account& account) {
            return account.IsPosting() && !account.IsForeign() &&
                   account.BalanceInAccountCurrency() != account.Balance();
        });
        return record ? UnlessNone({db_.konti[*record].ktonr}) : QString();
    }

    Amount BalancesWithResult() const {
        const int erfktobi = db_.Firma().erfktobi;
        const auto unlessResult = [&](const Account& account) {
            return account.ktonr == erfktobi ? Amount() : account.Balance();
        };
        return Sum(AccountGroup::BalanceSheet, unlessResult) +
               db_.konti[db_.konti.RecordOf(erfktobi).value()].Balance();
    }

    QString DebitAgainstCredit() const {
        return all_.debit == all_.credit
                   ? QString()
                   : "FEHLER S: " + picbet.Format(all_.debit) + " H: " + picbet.Format(all_.credit);
    }

    QString SingleBookings(bool (*agree)(const JournalLine& debit, const JournalLine& credit)) const {
        const JournalLine none;
        const JournalLine* debit = &none;
        std::int64_t record = 0, count = 0, last = 0;
        for (const JournalLine& line : db_.buch) {
            ++record;
            if (line.seqcod == LineKind::SingleDebit) {
                debit = &line;
            } else if (line.seqcod < LineKind::Counter && !agree(*debit, line)) {
                ++count;
                last = record;
            }
        }
        return count == 0 ? QString() : "FEHLER Anz: " + InPlaces(count, 3) + " RecNr: " + InPlaces(last, 5);
    }

    QString Dates() const {
        const auto count = std::ranges::count(db_.buch, QDate(), &JournalLine::budat);
        return count == 0 ? QString() : "FEHLER Anz: " + InPlaces(count, 3);
    }

    const Database& db_;
    std::vector<size_t> byNumber_;
    Sides all_, balanceSheet_, incomeStatement_;
    std::set<int> missing_, missingCounter_;
};

}  // namespace

bool CheckReport::Passed() const { return std::ranges::all_of(failures, &QString::isEmpty); }

void CompleteCurrencyCodes(Chart& chart) {
    for (size_t record = 0; record < chart.size(); ++record) {
        if (chart[record].ktowae == 0) chart.Edit(record).ktowae = kCompanyCurrency;
    }
}

CheckReport CheckConsistency(const Database& db, Progress& progress) { return Check(db).Run(progress); }

}  // namespace talo
