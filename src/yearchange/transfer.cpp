/*
 * Brings the figures, options and layout of the previous year into the loaded one.
 * ReadPreviousYear gathers the old rows, ObstacleToTransfer compares them with the present chart,
 * and TransferPreviousYear changes the database. This last step does not repeat the comparison and
 * relies on each account that receives figures having kept its kind, group and currency.
 * Committing is left to the caller.
 */
#include "yearchange/transfer.h"

#include "masterdata/chart_rules.h"
#include "platform/values/picture.h"
#include "yearchange/accruals.h"

namespace talo {
namespace {

// All entries of the array must have one type, so a field of another type cannot join this list
// and needs its own line in CarryCompany.
constexpr std::array kCarriedOptions{
    &Company::autobelnr, &Company::druckbnr,  &Company::koststell, &Company::fremdwvsp, &Company::mitvoja,
    &Company::mitnotiz,  &Company::mitzabst,  &Company::mitmwst,   &Company::allmwst,   &Company::archiv,
    &Company::anhang,    &Company::nosavesrv, &Company::nosambu,   &Company::nurpdf,    &Company::mitrisiko,
    &Company::bilmitnr,  &Company::bileng,    &Company::kmu,       &Company::isokurz,
};

constexpr std::array kCarriedLayout{&Account::spalte,   &Account::untervor, &Account::unternach,
                                    &Account::zeilabst, &Account::zeilnach, &Account::kursdiff};

QString NameQuestion(const QString& previous, const QString& present) {
    return "Soll die Bezeichnung vom Vorjahr: \"" + previous + "\" aufs neue Jahr übertragen werden?\n" +
           "(jetzt steht im neuen Jahr: \"" + present + "\")";
}

void CarryCompany(Company& company, const Company& old, const Confirm& confirm) {
    for (const auto option : kCarriedOptions) company.*option = old.*option;
    company.zinssatz = old.zinssatz;
    company.comment = old.comment;
    // The old year's current values become the previous year's values here. The new year's own lj
    // is left alone.
    for (size_t item = 0; item < company.an.size(); ++item) company.an[item].vj = old.an[item].lj;
    // Each differing text is asked about separately, and after a no the present one stays.
    for (const auto name : {&Company::fname, &Company::fort}) {
        if (company.*name != old.*name &&
            confirm(NameQuestion((old.*name).trimmed(), (company.*name).trimmed())))
            company.*name = old.*name;
    }
}

// The reversal posts on it.
bool NamedByAccrual(const Account& old, const std::vector<JournalLine>& accruals) {
    // Only kto is compared; an account that stands merely in gkto does not count.
    return std::ranges::find(accruals, old.ktonr, &JournalLine::kto) != accruals.end();
}

bool MustBeCarried(const Account& old, const std::vector<JournalLine>& accruals) {
    // A balance sheet account is idle without a balance, an income statement account without
    // turnover. An account in neither statement is never idle and so must be carried.
    const bool idle =
        old.InBalanceSheet() ? !old.HasBalance() : old.InIncomeStatement() && old.umsfir.IsZero();
    return !idle || NamedByAccrual(old, accruals);
}

// Whether anything that the carry-forward gives an account of either group is not 0.
bool PassesOnFigures(const Account& old, const std::vector<JournalLine>& accruals) {
    // Both figures are tested whatever the old group is, because CarryAmounts goes by the group of
    // the present account, which may be another one.
    return old.HasBalance() || !old.umsfir.IsZero() || NamedByAccrual(old, accruals);
}

// What the account is no longer, as "Sachkonto im Vorjahr, jetzt Totalkonto"; none when it is as it was.
QStringList Changes(const Account& old, const Account& account, const Currencies& currencies) {
    QStringList changes;
    const auto change = [&](const QString& before, const QString& now) {
        changes << before + " im Vorjahr, jetzt " + now;
    };
    // The caller passes only old posting accounts, so a present account that is not one has
    // changed its kind.
    if (!account.IsPosting()) change(KindCaption(old.ktoart), KindCaption(account.ktoart));
    if (account.ktogrup != old.ktogrup)
        change("Gruppe " + GroupCaption(old.ktogrup), GroupCaption(account.ktogrup));
    if (account.CurrencyCode() != old.CurrencyCode())
        change("Währung " + CurrencyCaption(currencies, old), CurrencyCaption(currencies, account));
    return changes;
}

// The group of `account`, not of `old`, decides. The old closing balance becomes the opening
// balance, while the turnover of any other account becomes the previous year's figure. Values are
// assigned, not added, so a repeated transfer does not double them.
void CarryAmounts(Account& account, const Account& old) {
    if (account.InBalanceSheet()) {
        // The flag is only ever switched on here; an account without a balance keeps the setting
        // it has.
        if (old.HasBalance()) account.ktodruck = true;
        account.eskto = old.BalanceInAccountCurrency();
        account.esfir = old.Balance();
    } else {
        account.umsvj = old.umsfir;
    }
}

void CarryForward(Chart& chart, const PreviousYear& previous, Progress& progress) {
    // Clears every account, including those the old chart does not have. Otherwise they would keep
    // figures that an earlier transfer or manual entry had put there.
    for (Account& account : chart.EditAll()) account.eskto = account.esfir = account.umsvj = {};
    const AccountIndex present(chart.Rows());
    for (const Account& old : previous.konti) {
        if (!old.IsPosting()) continue;
        if (const auto record = present.Find(old.ktonr)) {
            CarryAmounts(chart.Edit(*record), old);
        } else if (MustBeCarried(old, previous.accruals)) {
            // The copy brings name, kind, group and layout along. Its amounts have to go before
            // CarryAmounts, or the old turnovers would count in the new year.
            Account& opened = chart.Append(old);
            opened.ClearAmounts();
            CarryAmounts(opened, old);
            progress.Line("Eröffnung des Kontos " + InPlaces(old.ktonr, 4));
        }
    }
}

void CarryNaming(Account& account, const Account& old, const Confirm& confirm) {
    // std::tie yields references, so the same lambda serves for comparing and for assigning. One
    // yes carries over all five fields together.
    const auto naming = [](auto& row) {
        return std::tie(row.ktoname, row.ktotext, row.total1, row.total2, row.total3);
    };
    const auto shown = [](const Account& row) {
        return row.ktoname.trimmed() + " / " + row.ktotext.trimmed();
    };
    if (naming(account) != naming(old) && confirm(NameQuestion(shown(old), shown(account))))
        naming(account) = naming(old);
}

void CompareCharts(Database& db, const std::vector<Account>& oldChart, const Confirm& confirm) {
    // Layout is decided once for the whole chart, naming account by account in the loop below.
    const bool withLayout = confirm(
        "Alter und neuer Kontenstamm vergleichen\n\nUnterstreichung und Leerzeilen vom Vorjahr übernehmen?");
    const AccountIndex oldAccounts(oldChart);
    // Goes by account number, so the questions come in that order however the chart is stored.
    for (const size_t record : db.konti.RecordsByNumber()) {
        const int ktonr = db.konti[record].ktonr;
        const std::optional<size_t> oldRecord = oldAccounts.Find(ktonr);
        // The result account erfktoer is left out, because its name contains the year:
        // SetUpNextYear calls it "Provisorischer Saldo" with the new year's number.
        if (!oldRecord || ktonr == db.Firma().erfktoer) continue;
        Account& account = db.konti.Edit(record);
        const Account& old = oldChart[*oldRecord];
        if (withLayout) {
            for (const auto code : kCarriedLayout) account.*code = old.*code;
        }
        CarryNaming(account, old, confirm);
    }
}

}  // namespace

// The file must be there before it can be read, so that is checked first. For a loaded year 2024
// only a copy of 2023 with the same company number is accepted. The text stays empty when nothing
// stands against it.
QString ObjectionToInternalCopy(const Files& files, const Company& loaded) {
    const QString path = YearFiles::InternalCopies().firma.Version(1);
    if (!files.Exists(path)) return "Es ist keine zuvor abgelegte Buchhaltung vorhanden!";
    const Company firma1 = ReadCompanyFile(files, path).front();
    if (firma1.fnr != loaded.fnr) return "Die Firmanummer der zuvor abgelegten Buchhaltung passt nicht!";
    if (firma1.bhjahr != loaded.bhjahr - 1)
        return "Das Buchhaltungsjahr der zuvor abgelegten Buchhaltung passt nicht!";
    return {};
}

std::optional<PreviousYear> ReadPreviousYear(const Files& files, const YearFiles& source, TransferMode mode,
                                             Progress& progress, QStringList& losses) {
    bool failed = false;
    // A Failure is reported and remembered, but the next step still runs, so one attempt shows
    // every file that cannot be read. Any other exception passes through.
    const auto step = [&](const QString& text, const auto& work) {
        try {
            progress.Step(text, work);
        } catch (const Failure& failure) {
            progress.End("FEHLER");
            progress.Line(failure.text);
            failed = true;
        }
    };

    PreviousYear previous{mode};
    step("Firmakonto der Vorjahresbuchhaltung einlesen",
         [&] { previous.firma = ReadCompanyFile(files, source.firma.Version(1), &losses).front(); });
    step("Konti der Vorjahresbuchhaltung einlesen", [&] {
        previous.konti = ReadTable<Account>(files, source.konti.Version(1), &losses);
        // Puts the accounts in number order, in which CarryForward later opens missing ones and
        // ObstacleToTransfer lists changed ones.
        std::ranges::stable_sort(previous.konti, {}, &Account::ktonr);
    });
    // In any other mode `accruals` stays empty, and NamedByAccrual is then false for every
    // account.
    if (mode == TransferMode::Definitive) {
        step("Zusammentragen der automatischen Abgrenzungen", [&] {
            previous.accruals =
                CollectAccruals(ReadTable<JournalLine>(files, source.buch.Version(1), &losses));
        });
    }
    // One failed step is enough to give no result, so a partly read year never reaches the
    // transfer.
    return failed ? std::nullopt : std::optional(std::move(previous));
}

std::optional<QString> ObstacleToTransfer(const Database& db, const PreviousYear& previous) {
    const AccountIndex present(db.konti.Rows());
    QString changed;
    for (const Account& old : previous.konti) {
        const std::optional<size_t> record = present.Find(old.ktonr);
        // An account missing from the present chart is no obstacle, since CarryForward opens it as
        // a copy of the old one. A changed account without figures to pass on is none either.
        if (!old.IsPosting() || !record || !PassesOnFigures(old, previous.accruals)) continue;
        const Account& account = db.konti[*record];
        if (const QStringList changes = Changes(old, account, db.devisen); !changes.isEmpty())
            changed +=
                QString("\n%1 ").arg(account.ktonr) + account.ktoname + " >> " + changes.join(", ") + '!';
    }
    if (changed.isEmpty()) return std::nullopt;
    return "Die Zahlen des Vorjahres können nur auf Konti übertragen werden, die\n"
           "im neuen Jahr dieselbe Kontoart, Gruppe und Währung haben wie im Vorjahr!\n\n"
           "Bitte erst diese Konti wie im Vorjahr einrichten (Neues unter neuer Nummer)!\n" +
           changed;
}

void TransferPreviousYear(Database& db, const PreviousYear& previous, QDate today, const Confirm& confirm,
                          Progress& progress) {
    const bool definitive = previous.mode == TransferMode::Definitive;
    // value() throws when the chart has no account with the number erfktobi. This comes before the
    // first change, so the database is then still untouched.
    const size_t resultRecord = db.konti.RecordOf(db.Firma().erfktobi).value();
    // Starts from the turnover the result account has now. CarryForward leaves the turnovers of
    // existing accounts alone, so only the reversal of the accruals can change this sum.
    Amount result = db.konti[resultRecord].umsfir;

    CarryCompany(db.EditFirma(), previous.firma, confirm);
    CarryForward(db.konti, previous, progress);
    progress.Begin("Definitive Saldi auf neue Buchhaltung übertragen");
    progress.Done();
    if (definitive) {
        progress.Step("Verarbeiten der automatischen Abgrenzungen",
                      [&] { result += ReverseAccruals(db, previous.accruals); });
    }
    // Only a definitive transfer records its date in vjabdat, which SetUpNextYear leaves empty.
    // bilcalc is reset in every mode, because the opening figures have changed.
    progress.Step("Firmakonto nachführen", [&] {
        if (definitive) db.EditFirma().vjabdat = today;
        db.EditFirma().bilcalc = false;
    });

    Account& resultAccount = db.konti.Edit(resultRecord);
    // Both turnover fields receive the same amount, so the result account has one figure in its
    // own currency and in the company's.
    resultAccount.umsfir = resultAccount.umskto = result;
    resultAccount.ktodruck = true;
    // The chart now includes the accounts that CarryForward opened. As copies of the old ones they
    // already agree in naming, so they raise no question.
    CompareCharts(db, previous.konti, confirm);
}

}  // namespace talo
