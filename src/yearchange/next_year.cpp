/*
 * Derives the files of the following year from the loaded one. SetUpNextYear copies the company
 * and the chart, changes the copies step by step, and writes them with an empty journal in its
 * last step, so a failure before that leaves no new files. IsBlankFor judges by file names alone
 * whether a folder is free for the new year.
 */
#include "yearchange/next_year.h"

#include <QRegularExpression>

#include "platform/values/dates.h"

namespace talo {
namespace {

void OpenNewYear(Account& account) {
    if (account.IsTotal()) {
        account.ClearAmounts();
    } else if (account.IsPosting() && account.InBalanceSheet()) {
        // The closing balance becomes the opening balance: an opening of 1000 with a turnover of
        // -200 gives an opening of 800 and a turnover of 0.
        account.eskto += std::exchange(account.umskto, {});
        account.esfir += std::exchange(account.umsfir, {});
        account.umsvj = {};
        if (account.eskto.IsZero() && account.esfir.IsZero()) account.ktodruck = false;
    } else if (account.IsPosting() && account.InIncomeStatement()) {
        // The old turnover has to be kept as the previous year's figure before the next line
        // clears it.
        account.umsvj = account.umsfir;
        account.eskto = account.esfir = account.umskto = account.umsfir = {};
        account.ktodruck = false;
    }
}

void MovePeriodOn(Company& company) {
    // Needs the old end date, so it comes before bhbis moves on. A year that ended on 31 December
    // 2023 is followed by one that begins on 1 January 2024.
    company.bhvon = company.bhbis.addDays(1);
    company.bhbis = NewYear(company.bhbis, 1);
    company.bhjahr = company.bhbis.year();
    company.backtime.clear();
    company.backdat = company.vjabdat = {};
}

// Must run after MovePeriodOn, so that the name carries the new year. Without a total account of
// the number erfktoer the chart stays as it is.
void NameResultProvisionally(std::vector<Account>& chart, const Company& company) {
    if (const auto record = AccountIndex(chart, &Account::IsTotal).Find(company.erfktoer))
        chart[*record].ktoname = "Provisorischer Saldo " + QString::number(company.bhjahr);
}

}  // namespace

bool IsBlankFor(const Files& files, const QString& folder, int year, int fnr) {
    const QRegularExpression own("^[FKB]1" + YearKey(year, fnr) + "\\.",
                                 QRegularExpression::CaseInsensitiveOption);
    // An empty folder passes too, since all_of is true for an empty list.
    return std::ranges::all_of(files.List(folder), [&](const QString& name) { return name.contains(own); });
}

void SetUpNextYear(const Files& files, const Database& db, const QString& folder, QDate today,
                   Progress& progress) {
    Company company;
    std::vector<Account> chart;
    progress.Step("Firmakonto übertragen", [&] { company = db.Firma(); });
    progress.Step("Konti übertragen", [&] { chart = db.konti.Rows(); });
    progress.Step("Buchungsfile übertragen", [] {});  // the new journal is empty
    progress.Step("Kontozähler initialisieren", [&] { std::ranges::for_each(chart, OpenNewYear); });
    progress.Step("Info-Felder des Firmakontos anpassen", [&] { MovePeriodOn(company); });
    progress.Step("Journal- und Belegnummer auf 0 stellen", [&] {
        company.journalnr = company.belegnr = 0;
        company.bilcalc = false;
    });
    progress.Step("Laufjahrwerte im Anhang auf Vorjahr übertragen", [&] {
        for (NotesItem& item : company.an) item.vj = std::exchange(item.lj, {});
    });
    progress.Step("Kontobezeichnung Erfolgskonto anpassen", [&] {
        NameResultProvisionally(chart, company);
        // Takes the loaded year plus 1, not company.bhjahr, which by now comes from the new end
        // date.
        YearFiles target = YearFiles::At(folder, db.Firma().bhjahr + 1, company.fnr);
        target.versions = 1;  // all there could be to move up is the remains of an interrupted attempt
        WriteYearFiles(files, target, YearRows{{company}, chart, {}}.Images(today));
    });
}

}  // namespace talo
