/*
 * Makes sample companies by really booking them: patterns read from a text are posted day by day
 * through the normal posting code, and the finished years are written to the storage places. The
 * working tables of the database serve as the workbench. `Open` loads a company and year into
 * them, `PostUpTo` fills the journal, and `Store` writes the result out. `InstallSampleBooks`
 * marks the database first and reverts it at the end, so that only the year files and the list of
 * missed places remain.
 */
#include "setup/sample_books.h"

#include "booking/collective_booking.h"
#include "booking/entry_rules.h"
#include "booking/posting.h"
#include "carriers/year_files.h"
#include "masterdata/calculators.h"
#include "platform/values/dates.h"
#include "setup/text_table.h"
#include "yearchange/accruals.h"

namespace talo {
namespace {

constexpr int kRetainedEarnings = 2970;
// Business by month, in percent of the average.
constexpr std::array kSeason{84, 91, 106, 103, 109, 112, 88, 82, 104, 113, 111, 97};

// A booking that recurs in some months of every year.
struct Pattern {
    // Month numbers separated by commas, such as "3,6,9", or "*" for every month.
    QString months;
    int day = 0;
    int debit = 0;
    int credit = 0;
    Amount amount;
    Rate rate;  // makes `amount` one in the foreign currency
    bool seasonal = false;
    Percent vat;
    QChar type;
    int collective = 0;  // patterns of one day with the same collective account make one booking
    QString text;

    QDate DateIn(int year, int month) const {
        // Caps the day at the length of the month: day 31 falls on 30 April and on 28 or 29
        // February, so a month-end pattern is never skipped.
        return {year, month, std::min(day, QDate(year, month, 1).daysInMonth())};
    }
    bool FallsOn(QDate date) const {
        const bool inMonth = months == "*" || months.split(',').contains(QString::number(date.month()));
        return inMonth && DateIn(date.year(), date.month()) == date;
    }

    static const FieldList<Pattern>& Fields() {
        static const FieldList<Pattern> fields({
            {"months", &Pattern::months},
            {"day", &Pattern::day},
            {"debit", &Pattern::debit},
            {"credit", &Pattern::credit},
            {"amount", &Pattern::amount},
            {"rate", &Pattern::rate},
            {"seasonal", &Pattern::seasonal},
            {"vat", &Pattern::vat},
            {"type", &Pattern::type},
            {"collective", &Pattern::collective},
            {"text", &Pattern::text},
        });
        return fields;
    }
};

// Multiplies before dividing and rounds once, at the end: 94 percent of 200 is 188.
Amount Share(Amount amount, int percent) { return (Ratio(amount) * percent / 100).Round<Amount>(); }

class SampleBooks {
public:
    SampleBooks(const Files& files, Database& db, const QString& samples, const QDateTime& now)
        : files_(files),
          db_(db),
          now_(now),
          company_(ReadTextRecord<Company>(files.Disk(), samples + "/firma.txt")),
          chart_(ReadTextTable<Account>(files.Disk(), samples + "/konti.txt")),
          patterns_(ReadTextTable<Pattern>(files.Disk(), samples + "/buchungen.txt")) {}

    // Each place that could not take all sample years, with the first reason, in the order of the places.
    std::vector<std::pair<QString, QString>> missed;

    // Books the previous year in full, then the current year up to today. The order matters, as
    // the second year opens with the balances and accruals of the first.
    void InstallMuster() {
        const int year = now_.date().year();
        Open(company_, year - 1, chart_);
        PostUpTo(db_.Firma().bhbis, 100);
        for (Account& account : db_.konti.EditAll()) {
            // There is no earlier year to take figures from, so 94 percent of the turnover stands
            // in for it: 10000 gives 9400. Balance sheet accounts keep the `umsvj` of the chart
            // text.
            if (account.InIncomeStatement()) account.umsvj = Rund5(Share(account.umsfir, 94));
            account.budget = RoundToHundreds(account.umsvj);
        }
        Store();

        // Collected before `Open` empties the journal they come from.
        const std::vector<JournalLine> accruals = CollectAccruals(db_.buch.Rows());
        // `CarriedForward` reads the old accounts while the argument is built, before `Open`
        // replaces them.
        Open(company_, year, CarriedForward());
        db_.EditFirma().vjabdat = db_.Firma().bhvon;
        ReverseAccruals(db_, accruals);
        PostUpTo(now_.date(), 106);
        Store();
    }

    // An unbooked company under number 2 for the current year: the same chart, but with opening
    // balances, comment and the figures of the notes cleared.
    void InstallTemplate() {
        Company company = company_;
        company.fnr = 2;
        company.fname = "Muster Vorlage";
        company.comment.clear();
        for (NotesItem& item : company.an) item.vj = item.lj = {};
        std::vector<Account> chart = chart_;
        for (Account& account : chart) account.eskto = account.esfir = {};
        Open(company, now_.date().year(), chart);
        Store();
    }

private:
    void Open(Company company, int year, std::vector<Account> chart) {
        company.bhjahr = year;
        company.bhvon = QDate(year, 1, 1);
        company.bhbis = QDate(year, 12, 31);
        company.backdat = now_.date();
        company.backtime = FormatTime(now_.time());
        for (Account& account : chart) {
            account.ktowae = account.CurrencyCode();
            // In the company's own currency both opening balances are the same amount, so only
            // foreign accounts need their own `eskto`.
            if (!account.IsForeign()) account.eskto = account.esfir;
        }
        // The empty third part is the journal: each opened year starts without bookings.
        ReplaceWorkingTables(db_, {{company}, std::move(chart), {}});
    }

    std::vector<Account> CarriedForward() const {
        std::vector<Account> chart = db_.konti.Rows();
        // The chart must contain the result account, as the pointer is used unchecked.
        const Amount result = db_.konti.Find(company_.erfktobi)->Balance();
        for (Account& account : chart) {
            if (account.InIncomeStatement()) {
                account.umsvj = account.umsfir;
                // The new budget is 105 percent of the old turnover, in hundreds: 2000 gives 2100.
                account.budget = RoundToHundreds(Share(account.umsfir, 105));
            } else if (account.ktonr != company_.erfktobi) {
                account.eskto = account.BalanceInAccountCurrency();
                // The year's result moves into retained earnings. `eskto` above lacks it, but
                // `Open` copies `esfir` over `eskto` for accounts that are not foreign.
                account.esfir = account.Balance() + (account.ktonr == kRetainedEarnings ? result : Amount());
            }
            // Cleared last, because the lines above still need the turnover.
            account.umskto = account.umsfir = {};
        }
        return chart;
    }

    void PostUpTo(QDate last, int business) {
        for (QDate date = db_.Firma().bhvon; date <= last; date = date.addDays(1)) {
            // New for each day, so a collective booking never spans two dates. Single bookings of
            // a day are posted at once, the collective ones after them in order of account number.
            std::map<int, std::vector<BufferRow>> collectives;
            for (const Pattern& pattern : patterns_) {
                if (!pattern.FallsOn(date)) continue;
                const BufferRow row = Booking(pattern, date, business);
                pattern.collective == 0 ? PostSingle(row) : collectives[pattern.collective].push_back(row);
            }
            for (const auto& [account, rows] : collectives) PostCollective(account, rows);
        }
    }

    static BufferRow Booking(const Pattern& pattern, QDate date, int business) {
        // `business` and the season act only on seasonal patterns. At 106 percent, 1000 in
        // February becomes 1060 and then, with 91 percent, 964.60 before `Rund5`.
        const Amount amount =
            pattern.seasonal ? Rund5(Share(Share(pattern.amount, business), kSeason.at(date.month() - 1)))
                             : pattern.amount;
        return {{.budat = date,
                 .belart = pattern.type,
                 .kto = pattern.debit,
                 .gkto = pattern.credit,
                 .betkto = amount,
                 .betfir = pattern.rate.IsZero() ? amount : Converted(amount, pattern.rate),
                 .mwstsatz = pattern.vat,
                 .butext = QString(pattern.text).replace("{Monat}", MonthName(date.month()))}};
    }

    void PostSingle(BufferRow row) {
        CompleteFromAccounts(db_.konti, row);
        // Replaces the whole buffer, so that nothing from the booking before is posted again.
        db_.buchtemp.Replace({row});
        PostBuchTemp(db_, {.lAutoBelNr = true});
    }

    void PostCollective(int account, std::vector<BufferRow> rows) {
        for (BufferRow& row : rows) {
            // A row with the collective account in `kto` is turned round first, so that the lines
            // can be completed as counter lines.
            if (row.kto == account) row = {row.CreditLine()};
            row.seqcod = LineKind::Counter;
            CompleteFromAccounts(db_.konti, row);
        }
        const CollectiveBooking booking(*db_.konti.Find(account));
        // `rows` is never empty, since a map entry arises only with its first row. The last one
        // lends its date, type and text to the total line.
        const BufferRow& last = rows.back();
        const JournalLine total{.budat = last.budat,
                                .belart = last.belart,
                                .butext = booking.TotalLineText(last.budat, last.butext)};
        // The buffer must be filled before `Complete` runs on the database; the number it returns
        // goes on to the posting.
        db_.buchtemp.Replace(rows);
        PostBuchTemp(db_, {.nMode = PostingMode::LineCopy, .nLastBelNr = booking.Complete(db_, total, 0)});
    }

    // A year that is there already is somebody's work. A place that cannot take it is noted, and the others
    // still get it.
    void Store() {
        const Settings& settings = db_.Master();
        const int year = db_.Firma().bhjahr;
        const int fnr = db_.Firma().fnr;
        for (const QString& folder :
             {settings.CarrierRoot(), settings.LocalFolder(), settings.ServerFolder()}) {
            // A negative value means the place cannot be reached, zero that it is full. Both are
            // checked before `HoldsYear`, so a full place is noted even if it has the year.
            const qint64 free = files_.FreeSpace(folder);
            if (free < 0) {
                Miss(folder, "Das Laufwerk ist nicht erreichbar.");
            } else if (free == 0) {
                Miss(folder, "Der Datenträger ist voll.");
            } else if (!HoldsYear(files_, folder, year, fnr)) {
                try {
                    files_.MakeFolder(folder);
                    WriteYearFiles(files_, YearFiles::At(folder, year, fnr),
                                   {db_.firma.Image(), db_.konti.Image(), db_.buch.Image()});
                } catch (const Failure& failure) {
                    Miss(folder, failure.text);
                }
            }
        }
    }

    void Miss(const QString& folder, const QString& reason) {
        // `Store` runs three times, so one place can fail repeatedly; only its first reason is
        // kept.
        if (std::ranges::find(missed, folder, &std::pair<QString, QString>::first) == missed.end())
            missed.emplace_back(folder, reason);
    }

    const Files& files_;
    Database& db_;
    QDateTime now_;
    Company company_;
    std::vector<Account> chart_;
    std::vector<Pattern> patterns_;
};

}  // namespace

QStringList InstallSampleBooks(const Files& files, Database& db, const QString& samples,
                               const QDateTime& now) {
    const Container::Savepoint before = db.Mark();
    SampleBooks books(files, db, samples, now);
    books.InstallMuster();
    books.InstallTemplate();
    db.RevertTo(before);
    QStringList notes;
    for (const auto& [folder, reason] : books.missed) {
        // Names the folder both as the settings spell it and as the path it resolves to.
        notes << QString("Die Musterfirmen fehlen in %1 (%2): %3").arg(folder, files.Resolve(folder), reason);
    }
    return notes;
}

}  // namespace talo
