#include "carriers/load.h"

#include <map>

namespace talo {
namespace {

constexpr int kLastYearWithoutMark = 1987;

// Files of earlier generations of the program lack fields, or hold them in another form.
void BringUpToDate(Company& company, bool archived) {
    company.progname = kProgramMark;
    if (company.bhjahr < 100) company.bhjahr += 1900;
    if (company.bhjahr <= 1992) company.druckbnr = true;
    company.archiv = archived;
    if (company.zinssatz.IsZero()) company.zinssatz = InterestRate::Whole(5);
    company.waeiso = TextOr(company.waeiso, kDefaultCurrency);
    if (company.bhjahr > 2014) company.anhang = false;
}

void BringUpToDate(std::vector<Account>& chart) {
    if (std::ranges::any_of(chart,
                            [](const Account& account) { return account.IsTitle() && account.spalte != 0; }))
        return;
    for (Account& account : chart) {
        if (account.IsTitle()) account.spalte = 1;
    }
}

// What a chart that comes in whole breaks of the rules that the account editors keep: numbers stand once, and
// only a posting account of the balance sheet is kept in a foreign currency; and, after those, a result
// account that the company record loaded with it names and that cannot take its role. A number that the chart
// lacks is none, since the chart may follow, and neither is a record that names no account. It is all loaded
// as it is, and the chart test names the same faults.
void NoteBrokenRules(const QString& fileName, const std::vector<Account>& chart, const QString& companyFile,
                     const Company& company, QStringList& losses) {
    std::map<int, int> counts;
    for (const Account& account : chart) ++counts[account.ktonr];
    QStringList broken;
    for (const auto& [ktonr, count] : counts) {
        if (count > 1)
            broken << QString("%1: Die Kontonummer %2 steht %3-mal im Kontenstamm.")
                          .arg(fileName)
                          .arg(ktonr)
                          .arg(count);
    }
    for (const Account& account : chart) {
        if (account.IsForeign() && !MayBeForeign(account))
            broken << QString(
                          "%1: Konto %2 ist in Fremdwährung. Eine Fremdwährung ist nur bei Sachkonten der "
                          "Bilanz möglich.")
                          .arg(fileName)
                          .arg(account.ktonr);
    }
    const std::tuple<int, bool (*)(const Account&), const char*> results[]{
        {company.erfktobi, MayBeBalanceSheetResult, kBalanceSheetResultWanted},
        {company.erfktoer, MayBeIncomeStatementResult, kIncomeStatementResultWanted},
    };
    for (const auto& [ktonr, role, wanted] : results) {
        if (ktonr > 0 && HasAccountUnfitFor(chart, ktonr, role))
            broken << QString("%1: Konto %2 ist als Erfolgskonto nicht möglich. %3")
                          .arg(companyFile)
                          .arg(ktonr)
                          .arg(wanted);
    }
    if (broken.isEmpty()) return;
    losses << broken << "Bitte Kontenplan testen und diese Konti korrigieren.";
}

// The journal's file as it is, when the working table can take it so; its rows otherwise. Its draft as the
// working file is written while its records are checked and the load goes on, for the commit that follows.
void ReadJournal(const Files& files, Database& db, const QString& path, YearRows& rows, QStringList& losses) {
    rows.journalFile = TableFileAsItIs(files, path, JournalLine::Fields().Format(), [&db](QByteArray file) {
        return db.buch.DraftAhead(std::move(file));
    });
    if (!rows.journalFile) rows.buch = ReadTable<JournalLine>(files, path, &losses);
}

// False, with the step left open, when the file is missing.
bool ReadStep(const Files& files, const QString& path, Progress& progress, const QString& step,
              const std::function<void()>& read) {
    progress.Begin(step);
    if (!files.Exists(path)) return false;
    read();
    progress.Done();
    return true;
}

}  // namespace

int ProposedYear(const Settings& settings, QDate today) {
    return today.year() - (today.month() <= settings.monvoja ? 1 : 0);
}

LoadOutcome LoadYear(const Files& files, Database& db, const LoadRequest& request, Progress& progress,
                     QStringList& losses) {
    const YearFiles source = YearFiles::At(request.folder, request.year, request.fnr);
    const char mark = CodePage::Dos850().Mark();
    if (!HoldsYear(files, request.folder, request.year, request.fnr)) return LoadOutcome::NotFound;
    for (const QString& path : source.Version(1)) SetCodePageIfZero(files, path, mark);

    YearRows rows;
    rows.firma = ReadCompanyFile(files, source.firma.Version(1), &losses);
    const Company& first = rows.firma.front();
    if (first.bhjahr > kLastYearWithoutMark && !first.progname.startsWith(kProgramMark))
        return LoadOutcome::NotOurs;

    progress.Step("Firmastamm laden",
                  [&] { BringUpToDate(rows.firma.back(), files.Exists(request.folder + "archiv.dsk")); });
    const QString chart = source.konti.Version(1);
    const bool hasChart = ReadStep(files, chart, progress, "Kontenstamm laden",
                                   [&] { rows.konti = ReadTable<Account>(files, chart, &losses); });
    const QString journal = source.buch.Version(1);
    const bool hasJournal = ReadStep(files, journal, progress, "Buchungen laden",
                                     [&] { ReadJournal(files, db, journal, rows, losses); });
    BringUpToDate(rows.konti);
    for (const QString& path : source.Version(1)) CP_DOS(files, path, mark);

    const bool complete = hasChart && hasJournal;
    if (complete) NoteBrokenRules(chart, rows.konti, source.firma.Version(1), rows.firma.back(), losses);
    ReplaceWorkingTables(db, complete ? std::move(rows) : YearRows());
    return complete ? LoadOutcome::Loaded : LoadOutcome::Incomplete;
}

void ReloadInternalCopy(const Files& files, Database& db, Progress& progress, QStringList& losses) {
    const YearFiles source = YearFiles::InternalCopies();
    YearRows rows;
    progress.Step("Bisherige Version Firmadaten laden...",
                  [&] { rows.firma = ReadCompanyFile(files, source.firma.Version(1), &losses); });
    const QString chart = source.konti.Version(1);
    progress.Step("Bisherige Version Kontodaten laden...",
                  [&] { rows.konti = ReadTable<Account>(files, chart, &losses); });
    NoteBrokenRules(chart, rows.konti, source.firma.Version(1), rows.firma.back(), losses);
    progress.Step("Bisherige Version Buchungen laden...",
                  [&] { ReadJournal(files, db, source.buch.Version(1), rows, losses); });
    ReplaceWorkingTables(db, std::move(rows));
}

}  // namespace talo
