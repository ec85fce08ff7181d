/*
 * Turns the chart of accounts into one or two comparison printouts in the report tables.
 * ComparisonWriter describes each statement as a BalanceLayout, made of a filter, a title function
 * and a cell function, and LayOutBalance walks the accounts with it and breaks the pages. The
 * balance sheet goes first, because the income statement numbers its pages on from the last one
 * used. UsualComparison proposes the options, with ShareOfYear scaling the base to the months that
 * have passed.
 */
#include "reports/balance_comparison.h"

#include "frame/report_pages.h"
#include "platform/values/dates.h"
#include "platform/values/picture.h"
#include "reports/balance_layout.h"

namespace talo {
namespace {

// The types count from 1 and the captions from 0, so BalanceSheet takes entry 0.
QString CaptionOf(ComparisonType type) { return ComparisonTypeCaptions().at(static_cast<int>(type) - 1); }

QString Printed(const Account& account, Amount amount) { return picbet.Format(account.AsPrinted(amount)); }

// Titles and cost centres print whatever their figures.
bool HasSomethingToShow(const Account& account, Amount base) {
    // A posting or total account drops out only when both its movement and its base are zero.
    return !(account.IsPosting() || account.IsTotal()) || !account.umsfir.IsZero() || !base.IsZero();
}

class ComparisonWriter {
public:
    ComparisonWriter(Database& db, const ComparisonOptions& options, const QDateTime& now)
        : db_(db), company_(db.Firma()), options_(options), now_(now) {}

    void Write() {
        int lastPage = 0;
        if (options_.HasBalanceSheet()) lastPage = LayOutBalance(db_, vglbilanz());
        // With a balance sheet of three pages the income statement starts on page 4; alone it
        // starts on page 1, as lastPage is still 0.
        if (options_.HasIncomeStatement()) LayOutBalance(db_, vglbudvor(), lastPage);
    }

private:
    BalanceLayout vglbilanz() const {
        ReportPage page = Page("Bilanz-Vergleich");
        // The opening column is headed by the day before the period: 31 December for one that
        // starts on 1 January.
        page.s6pc23 = TextOr(company_.t2b1bi, FormatDate(company_.bhvon.addDays(-1)));
        return {[](const Account& account) {
                    return account.InBalanceSheet() && HasSomethingToShow(account, account.esfir);
                },
                [page](const Account&) { return page; }, BalanceCells};
    }

    static void BalanceCells(const Account& account, ReportLine& line) {
        if (!account.esfir.IsZero()) line.pc23 = Printed(account, account.esfir);
        if (!account.umsfir.IsZero()) line.pc27 = Printed(account, account.umsfir);
        line.pc28 = Printed(account, account.Balance());
        // Leaves before the division when there is no opening balance; without a movement the
        // percentage stays blank too.
        if (account.esfir.IsZero() || account.umsfir.IsZero()) return;
        // An opening of 200 with a movement of -50 prints 25 percent; the sign shows only in the
        // amount.
        line.pc29 = PercentText((Ratio(account.umsfir) * 100 / account.esfir).Abs(), 1);
    }

    BalanceLayout vglbudvor() const {
        const int year = company_.bhbis.year();
        // Both has a caption of its own that names two statements, so these pages take the
        // previous year's caption instead.
        ReportPage page = Page(CaptionOf(ToBudget() ? options_.type : ComparisonType::IncomeToPreviousYear));
        page.s3pc01 = ToBudget() ? "Vergleich zum Budget" : "Vergleich zum Vorjahr";
        page.s5pc23 = Picture("999.99").Format(options_.share) + "% vom";
        page.s6pc23 = ToBudget() ? "Budget " + QString::number(year) : "Vorjahr " + QString::number(year - 1);
        // The filter tests the full base, before the share is applied, so an account stays in even
        // if its share rounds to zero.
        return {[this](const Account& account) {
                    return account.InIncomeStatement() && HasSomethingToShow(account, Base(account));
                },
                [page](const Account&) { return page; },
                [this](const Account& account, ReportLine& line) { IncomeCells(account, line); }};
    }

    // With 1200 in the previous year and a share of 25 percent, the base is 300; a current figure
    // of 360 then gives a deviation of 60 and 20 percent.
    void IncomeCells(const Account& account, ReportLine& line) const {
        const Ratio base = Ratio(Base(account)) * options_.share / 100;
        const Amount printedBase = base.Round<Amount>();
        const bool hasBase = !account.umsvj.IsZero() || !account.budget.IsZero();
        if (hasBase) line.pc23 = Printed(account, printedBase);
        // From the rounded base, so that the line adds up to the centime.
        if (hasBase || !account.umsfir.IsZero()) line.pc27 = Printed(account, account.umsfir - printedBase);
        line.pc28 = Printed(account, account.umsfir);
        // Uses the unrounded base, unlike the amounts. The test also covers a share of zero, which
        // would otherwise divide by zero.
        if (base != 0) line.pc29 = PercentText(((account.umsfir - base) * 100 / base).Abs(), 1);
    }

    bool ToBudget() const { return options_.type == ComparisonType::IncomeToBudget; }
    Amount Base(const Account& account) const { return ToBudget() ? account.budget : account.umsvj; }

    ReportPage Page(const QString& title) const {
        const QString version = "Version: " + FormatDate(options_.versionDate) + now_.toString("/hh:mm");
        return {.PageTitle = title,
                .PageTitle2 = options_.withVersion ? version : QString(),
                .DatumCode = DruDatCode(now_),
                .s2pc02 = "vom " + FormatDate(company_.bhvon),
                .s3pc02 = "bis " + FormatDate(options_.date),
                .s5pc27 = "+/-",
                .s6pc0 = "Bezeichnung",
                .s6pc27 = "Abweichung",
                .s6pc28 = TextOr(company_.t2b3bi, FormatDate(options_.date)),
                .s6pc29 = "Abw %"};
    }

    Database& db_;
    const Company& company_;
    const ComparisonOptions& options_;
    QDateTime now_;
};

}  // namespace

QStringList ComparisonTypeCaptions() {
    return {"Bilanz mit Vergleich zum Vorjahr", "Erfolgsrechnung mit Vergleich zum Vorjahr",
            "Erfolgsrechnung mit Vergleich zum Budget", "Bilanz & ER mit Vergleich zum Vorjahr"};
}

Percent ShareOfYear(const Company& company, QDate date) {
    // Counts months from the end of the fiscal year: if that ends in June, a September date gives
    // (9 + 12 - 6) % 12 = 3, hence 25 percent. The closing month itself gives 0 and stands for all
    // 12.
    const int months = (date.month() + 12 - company.bhbis.month()) % 12;
    return (Ratio(months == 0 ? 12 : months) * 100 / 12).Round<Percent>();
}

ComparisonOptions UsualComparison(const Database& db, QDate today) {
    const Company& company = db.Firma();
    const Account* result = db.konti.Find(company.erfktoer);
    // Once the calendar year is past that of the balance date, the whole period is compared, and
    // the share follows from this date.
    const QDate date = today.year() > company.bildat.year() ? company.bhbis : company.bildat;
    return {.date = date,
            .withVersion = result && result->ktoname.contains("PROVISORISCH", Qt::CaseInsensitive),
            .versionDate = today,
            .share = ShareOfYear(company, date)};
}

void WriteComparison(Database& db, const ComparisonOptions& options, const QDateTime& now) {
    CleanReport(db);
    ComparisonWriter(db, options, now).Write();
}

}  // namespace talo
