/*
 * Writes the balance printout, from the empty proof to the final balance, into the report tables.
 * ApplyPresets derives the date, version and scope from the chosen type; WriteBalanceSheet then
 * clears the tables and runs BalanceSheetWriter. The writer gives LayOutBalance its filter, titles
 * and cells as callbacks and puts the annex or the notes on the page after the last one returned.
 * The scope decides which account groups pass, and the type decides whether opening or current
 * figures fill the columns.
 */
#include "reports/balance_sheet.h"

#include "frame/report_pages.h"
#include "platform/values/dates.h"
#include "platform/values/picture.h"
#include "reports/balance_layout.h"

namespace talo {
namespace {

constexpr int kNotesWidth = 110;

// Only chooses the preset scope; the annex itself is written on the anhang flag alone. The name is
// put in capitals so that "GmbH" matches, and the leading blank keeps the end of a word such as
// "Verlag" from counting.
bool NeedsAnnex(const Company& company) {
    const QString name = company.fname.toUpper();
    return company.anhang || (company.bhjahr < 2008 && (name.contains(" AG") || name.contains(" GMBH")));
}

// The scopes Annex and Notes match no group, so no account is laid out for them, LayOutBalance
// returns 0 and their page becomes page 1. Key figures print only under their own scope or
// Everything.
bool InScope(PrintScope scope, AccountGroup group) {
    using enum PrintScope;
    switch (group) {
        case AccountGroup::BalanceSheet:
            return scope == BalanceAndIncome || scope == BalanceSheet || scope == Everything;
        case AccountGroup::IncomeStatement:
            return scope == BalanceAndIncome || scope == IncomeStatement || scope == Everything;
        case AccountGroup::KeyFigures: return scope == KeyFigures || scope == Everything;
        default: return false;
    }
}

class BalanceSheetWriter {
public:
    BalanceSheetWriter(Database& db, const BalanceOptions& options, const QDateTime& now)
        : db_(db), company_(db.Firma()), options_(options), dateCode_(DruDatCode(now)) {}

    void Write() {
        // The callbacks capture this and are used only during the call. The underlining has to
        // agree with Cells: with a previous year the balance sits in the third column whatever the
        // account's code, otherwise each digit stands for its own column.
        const int lastPage = LayOutBalance(
            db_, {[this](const Account& account) {
                      return InScope(options_.scope, account.ktogrup) && HasSomethingToShow(account);
                  },
                  [this](const Account& account) { return Titles(account); },
                  [this](const Account& account, ReportLine& line) { Cells(account, line); },
                  options_.withPreviousYear ? Underlining::WithPreviousYear : Underlining::ByColumn});
        const bool annexInScope =
            options_.scope == PrintScope::Annex || options_.scope == PrintScope::Everything;
        // Annex and notes never claim the same page, as no scope asks for both; Everything leaves
        // the notes out.
        if (annexInScope && company_.anhang) WriteAnnex(lastPage + 1);
        if (options_.scope == PrintScope::Notes && !company_.comment.trimmed().isEmpty())
            WriteNotes(lastPage + 1);
    }

private:
    // Decides whether an account gets a line. Where no balances are shown, and for accounts that
    // are neither posting nor total, a proof takes them all and other types take titles and
    // accounts with an opening balance.
    bool HasSomethingToShow(const Account& account) const {
        const bool opened = !account.esfir.IsZero() || !account.eskto.IsZero();
        if (!options_.ShowsBalances() || !(account.IsPosting() || account.IsTotal())) {
            return options_.type == BalanceType::Proof || account.IsTitle() || opened;
        }
        if (!options_.withPreviousYear) return account.HasBalance();
        // Tests the opening and the movement instead of the balance: an account opened with 500
        // and cleared by -500 still prints, since its previous-year column has a figure.
        if (account.InBalanceSheet()) return opened || !account.umsfir.IsZero() || !account.umskto.IsZero();
        // Accounts outside both statements, such as key figures, pass even with zeros.
        return !account.InIncomeStatement() || !account.umsvj.IsZero() || !account.umsfir.IsZero();
    }

    void Cells(const Account& account, ReportLine& line) const {
        const auto cell = [&](Amount amount) {
            // Posting accounts leave a zero blank, while totals and the rest print it.
            return amount.IsZero() && account.IsPosting() ? QString()
                                                          : picnbet.Format(account.AsPrinted(amount));
        };
        // The digits of spalte choose the column: 100 is the first, 10 the second and 1 the third.
        const auto inColumn = [&](int column) { return ColumnDigit(account.spalte, column) == 1; };
        const QString balance = cell(options_.ShowsOpening() ? account.esfir : account.Balance());

        if (account.IsForeign() && company_.isokurz) line.pc22 = db_.devisen.Of(account.ktowae).waetxt;
        // Comes before the columns below, so without a previous year a balance placed in the
        // second column replaces this amount.
        if (account.IsForeign() && company_.fremdwvsp) {
            line.pc27 = cell(options_.ShowsOpening() ? account.eskto : account.BalanceInAccountCurrency());
        }
        if (options_.withPreviousYear) {
            // Balance sheet accounts compare with their opening balance, the others with the
            // previous year's movement.
            line.pc23 = cell(account.InBalanceSheet() ? account.esfir : account.umsvj);
            // The first column is taken by the previous year, so any digit of 1 sends the balance
            // to the third.
            if (inColumn(1) || inColumn(2) || inColumn(3)) line.pc28 = balance;
        } else {
            if (inColumn(1)) line.pc23 = balance;
            if (inColumn(2)) line.pc27 = balance;
            if (inColumn(3)) line.pc28 = balance;
        }
        // A total that refers to another account prints its percentage even at zero; a posting
        // account needs one that is not zero.
        const bool related = !account.relat.IsZero() || (account.relkto != 0 && !account.IsPosting());
        if (options_.ShowsBalances() && related) line.pc29 = PercentText(account.relat, 2);
    }

    QString BalanceTitle() const {
        switch (options_.type) {
            case BalanceType::Initial: return TextOr(company_.t1b3, "EINGANGSBILANZ");
            case BalanceType::Provisional: return TextOr(company_.t1b6, "PROVISORISCHE BILANZ");
            case BalanceType::Final: return TextOr(company_.t1b8, "B I L A N Z");
            // Types without a title of their own in the company record use their caption in
            // capitals; the types count from 1, the list from 0.
            default: return BalanceTypeCaptions().at(static_cast<int>(options_.type) - 1).toUpper();
        }
    }

    ReportPage Page(const QString& title) const {
        return {
            .PageTitle = title,
            .PageTitle2 = options_.withVersion ? "Version: " + FormatDate(options_.versionDate) : QString(),
            .DatumCode = dateCode_};
    }

    // The account that opens a page sets the titles for all of it. What belongs to neither
    // statement is headed as key figures.
    ReportPage Titles(const Account& account) const {
        const bool income = account.InIncomeStatement();
        ReportPage page = Page(account.InBalanceSheet() ? BalanceTitle()
                               : income                 ? TextOr(company_.t1er, "Erfolgsrechnung")
                                                        : TextOr(company_.t1kz, "Kennzahlen"));
        page.s2pc02 = income ? "von " + FormatDate(company_.bhvon) : "per " + FormatDate(options_.date);
        if (income) page.s3pc02 = "bis " + FormatDate(options_.date);
        if (options_.withPreviousYear) page.s5pc23 = company_.waeiso;
        page.s5pc28 = company_.waeiso;
        page.s6pc0 = TextOr(company_.t2b0, "Bezeichnung ");
        page.s6pc29 = "%";

        const QStringList own = account.InBalanceSheet()
                                    ? QStringList{company_.t2b1bi, company_.t2b2bi, company_.t2b3bi}
                                : income ? QStringList{company_.t2b1er, company_.t2b2er, company_.t2b3er}
                                         : QStringList{company_.t2b1kz, company_.t2b2kz, company_.t2b3kz};
        const QStringList usual = UsualHeadings(account);
        page.s6pc23 = TextOr(own[0], usual[0]);
        page.s6pc27 = TextOr(own[1], usual[1]);
        page.s6pc28 = TextOr(own[2], usual[2]);
        return page;
    }

    QStringList UsualHeadings(const Account& account) const {
        if (!options_.withPreviousYear) return {" ", " ", " "};
        if (!account.InBalanceSheet()) return {' ' + PreviousYearHeading(), " ", ' ' + CurrentYearHeading()};
        // One foreign account anywhere in the chart is enough for the currency heading, even if it
        // does not print.
        const bool foreign = std::ranges::any_of(db_.konti, &Account::IsForeign);
        return {FormatDate(company_.bhvon.addDays(-1)), foreign ? "Devisen" : "", FormatDate(options_.date)};
    }

    QString PreviousYearHeading() const { return "Vorjahr " + QString::number(company_.bhbis.year() - 1); }
    QString CurrentYearHeading() const { return "Laufjahr " + QString::number(company_.bhbis.year()); }

    // Returns the row inside the table, so that WriteAnnex can still add column headings to it;
    // the notes need none.
    ReportPage& AddAnnexPage(int pageId) {
        ReportPage& page = db_.tr_report.Append(Page("A N H A N G"));
        page.pageid = pageId;
        page.s2pc02 = "vom " + FormatDate(company_.bhvon);
        page.s3pc02 = "bis " + FormatDate(options_.date);
        return page;
    }

    // Puts everything under one page id and does not count lines.
    void WriteAnnex(int pageId) {
        ReportPage& page = AddAnnexPage(pageId);
        page.s6pc0 = "Bezeichnung";
        page.s6pc27 = PreviousYearHeading();
        page.s6pc28 = CurrentYearHeading();
        for (const NotesItem& item : company_.an) {
            // The assignment replaces the whole new row, so the page id has to be given again or
            // the line would lose its page.
            AddLine(db_, pageId) = {.pageid = pageId,
                                    .pc0 = item.tx,
                                    .pc27 = pici12k.Format(item.vj),
                                    .pc28 = pici12k.Format(item.lj)};
            AddBlankRow(db_, 1, pageId);
        }
        if (company_.mitrisiko) {
            AddBlankRow(db_, 2, pageId);
            AddLine(db_, pageId).pc0 = "Risikobeurteilung nach Art. 663b OR";
            AddBlankRow(db_, 1, pageId);
            // These texts come from the master record, not from the company as the items above do.
            for (const QString& text : db_.Master().rtxta) AddLine(db_, pageId).pc0 = text;
        }
        InsertBlankLines(db_, pageId);
    }

    void WriteNotes(int pageId) {
        AddAnnexPage(pageId);
        for (const QString& text : WrapLines(company_.comment, kNotesWidth)) AddLine(db_, pageId).pc0 = text;
        InsertBlankLines(db_, pageId);
    }

    Database& db_;
    const Company& company_;
    const BalanceOptions& options_;
    // Worked out once, so all pages of a printout carry the same code.
    QString dateCode_;
};

}  // namespace

// The order has to follow BalanceType, because BalanceTitle looks captions up by the type's
// number.
QStringList BalanceTypeCaptions() {
    return {"Bilanz-Probedruck (leer)", "Eröffnungsbilanz",     "Eingangsbilanz", "Saldo-Bilanz",
            "Kontroll-Bilanz",          "Provisorische Bilanz", "Zwischenbilanz", "Bilanz"};
}

QStringList PrintScopeCaptions() {
    return {"Bilanz/Erfolgsrechnung drucken",
            "nur Bilanz drucken",
            "nur Erfolgsrechnung drucken",
            "nur Kennzahlen drucken",
            "nur Anhang drucken",
            "nur Notizen drucken",
            "alles drucken (Bilanz, ER, KZ, Anhang)"};
}

QDate LatestMonthEnd(const Database& db) {
    // A latest booking on 12 March gives 31 March; one on or before the first day of the period
    // gives that first day.
    return db.buch.LatestDate() > db.Firma().bhvon ? LastDay(db.buch.LatestDate()) : db.Firma().bhvon;
}

BalanceType LastBalanceType(const Company& company) {
    // A stored number outside the range goes to the nearest end: 0 becomes Proof and 99 becomes
    // Final.
    return std::clamp(static_cast<BalanceType>(company.bilvers), BalanceType::Proof, BalanceType::Final);
}

// Needs the type to be set already and overwrites what was chosen before. Types that show neither
// opening nor balances keep their scope, and withPreviousYear is switched on for an opening but
// not off for the others.
void ApplyPresets(BalanceOptions& options, const Company& company, QDate today) {
    options.withVersion = !options.ShowsOpening() && options.type < BalanceType::Interim;
    options.versionDate = options.withVersion ? today : QDate();
    // Outside the fiscal year the date is the end of the period; within it, the balance date, kept
    // from running past the period.
    options.date = today.year() == company.bhjahr ? company.NotPastPeriod(company.bildat) : company.bhbis;
    // Has to follow the general date above, which it replaces: an opening stands at the first day
    // of the period.
    if (options.ShowsOpening()) {
        options.date = company.bhvon;
        options.withPreviousYear = true;
        options.scope = PrintScope::BalanceSheet;
    } else if (options.ShowsBalances()) {
        options.scope = options.type == BalanceType::Final && NeedsAnnex(company)
                            ? PrintScope::Everything
                            : PrintScope::BalanceAndIncome;
    }
}

// Switches between the two names, so a second call on the result leads back to the provisional
// one. UsualComparison looks for "PROVISORISCH" in the result account's name, so the wording
// matters there.
QString OtherResultName(const QString& name, int year) {
    return name.contains("PROV", Qt::CaseInsensitive)
               ? "Jahresgewinn/-verlust"
               : "Provisorischer Gewinn/Verlust " + QString::number(year);
}

void WriteBalanceSheet(Database& db, const BalanceOptions& options, const QDateTime& now) {
    CleanReport(db);
    BalanceSheetWriter(db, options, now).Write();
}

}  // namespace talo
