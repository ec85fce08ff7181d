/*
 * Prints ledger sheets, one per account, from the journal and the balances stored with the
 * accounts. WriteAccountSheets selects the accounts, groups the journal lines by account in one
 * pass, and has a Sheet write each account that has something to show into a shared PagedList. A
 * Sheet enters the opening balance and the lines, settles any difference to the stored balance and
 * closes with equal totals on both sides. The functions that return SheetOptions prepare the
 * choices for such a run, one of them for the quarter before today's.
 */
#include "reports/account_sheets.h"

#include <QCollator>

#include "frame/report_pages.h"
#include "platform/values/dates.h"
#include "platform/values/picture.h"
#include "reports/balance_sheet.h"
#include "reports/paged_list.h"

namespace talo {
namespace {

constexpr int kVatAccount = 2200;
// The sums, the balance and the final totals. A marker needs a fourth row, which is why
// WriteClosing starts a new page when no more than three are left.
constexpr int kClosingRows = 3;

using Lines = std::vector<const JournalLine*>;

// The cells that hold the amounts, which differ between the two forms of the sheet.
struct AmountCells {
    // Pointers to members let Enter, Across and Underline serve both forms without asking which
    // one is printed.
    CompactText ReportLine::*debit;
    CompactText ReportLine::*credit;
    CompactText ReportLine::*balanceText;
    QChar ReportLine::*debitRule;
    QChar ReportLine::*creditRule;
};
constexpr AmountCells kTwoColumns{&ReportLine::pc27, &ReportLine::pc28, &ReportLine::pc26,
                                  &ReportLine::stylepc27, &ReportLine::stylepc28};
// Here pc26 is the debit column and pc28 the running balance, whereas with two columns pc26 lies
// before the amounts. Code that names these cells directly has to check the form first.
constexpr AmountCells kThreeColumns{&ReportLine::pc26, &ReportLine::pc27, &ReportLine::pc28,
                                    &ReportLine::stylepc26, &ReportLine::stylepc27};

// Writes the sheet of a single account. The totals start at zero and grow with the rows entered,
// so an object is good for one call of Write. It keeps references to its arguments, which must
// outlive it.
class Sheet {
public:
    Sheet(const Database& db, PagedList& list, const SheetOptions& options, const Account& account)
        : db_(db), list_(list), options_(options), account_(account) {}

    void Write(const Lines& lines, const QString& dateCode) {
        // The titles are worked out once and kept in the callback, which fills in just the page
        // number for the page asked for. It is mutable because it changes its own copy.
        list_.Begin([titles = Titles(dateCode)](int page) mutable {
            titles.s3pc02 = InPlaces(page, 4);
            return titles;
        });
        if (!account_.esfir.IsZero() && options_.mode != SheetMode::Extract) WriteOpening();
        for (const JournalLine* line : lines) {
            list_.Add(RowFor(*line));
            // Checked after the line is entered, so the amounts carried over include the line that
            // filled the page.
            if (list_.IsFull()) CarryOver();
        }
        // Has to come before the closing, because it may enter a row that the sums must contain.
        const QString marker = Reconcile();
        WriteClosing(marker);
        list_.End();
    }

private:
    ReportPage Titles(const QString& dateCode) const {
        ReportPage page{.PageTitle = "Konto-Nr. " + InPlaces(account_.ktonr, 4),
                        .PageTitle2 = account_.ktoname,
                        .DatumCode = dateCode,
                        .s2pc02 = FormatDate(options_.date),
                        .s6pc0 = "Datum",
                        .s6pc21 = TextOr(company_.t2k0, "Buchungstext")};
        if (options_.mode == SheetMode::Extract) {
            page.PageTitle +=
                "  (Auszug: " + FormatDate(options_.extractFrom) + '-' + FormatDate(options_.extractTo) + ')';
        }
        if (account_.IsForeign()) NameCurrencies(page);
        NameColumns(page);
        return page;
    }

    void NameCurrencies(ReportPage& page) const {
        const QString indent(12, u' ');
        const QString own = indent + db_.devisen.Of(account_.ktowae).waetxt;
        page.s5pc27 = page.s5pc28 = inAccountCurrency_ ? own : indent + company_.waeiso;
        if (threeColumns_) page.s5pc23 = page.s5pc27;
        // The two forms that use pc23 here exclude each other, as showsBothCurrencies_ is false
        // with three columns.
        if (showsBothCurrencies_) page.s5pc23 = own;
    }

    void NameColumns(ReportPage& page) const {
        const QString debit = TextOr(company_.t2k1, "SOLL");
        const QString credit = TextOr(company_.t2k2, "HABEN");
        if (threeColumns_) {
            page.s6pc22 = "Beleg";
            page.s6pc25 = debit;  // the page row has no cell 26
            page.s6pc27 = credit;
            page.s6pc28 = TextOr(company_.t2k3, "SALDO");
            page.s6pc29 = "GKto";
            return;
        }
        if (company_.koststell) page.s6pc22 = "KS";
        // With both currencies shown these cells get no headings, and RowFor returns before it
        // would fill them.
        if (!showsBothCurrencies_) {
            page.s6pc23 = "BA";
            page.s6pc24 = "GKto";
            if (company_.mitmwst) page.s6pc25 = "Mwst";
        }
        page.s6pc27 = debit;
        page.s6pc28 = credit;
        page.s6pc29 = "Beleg";
    }

    // Positive when debit outweighs credit; the stored balances are compared under the same sign.
    Amount Balance() const { return debit_ - credit_; }

    // Shows an account-currency amount beside the company's, and counts it for the sum of the extract.
    Amount PreColumn(Amount amount) {
        preColumn_ += amount;
        return amount;
    }

    // Puts the amount into its column and into that column's total.
    void Enter(ReportLine& row, bool isDebit, Amount amount) {
        (isDebit ? debit_ : credit_) += amount;
        row.*(isDebit ? cells_.debit : cells_.credit) = picnbet.Format(amount);
    }

    void WriteOpening() {
        ReportLine row{.pc0 = FormatDate(company_.bhvon), .pc21 = "Eröffnungssaldo"};
        const Amount opening = inAccountCurrency_ ? account_.eskto : account_.esfir;
        // The company-currency figure decides the side, even when the account's own currency is
        // printed. An opening of -100 is entered as 100 in credit, so that the column holds a
        // positive figure.
        const bool isDebit = account_.esfir.IsPositive();
        Enter(row, isDebit, isDebit ? opening : -opening);
        if (showsBothCurrencies_) row.pc26 = picnbet.Format(PreColumn(account_.eskto));
        // Read after Enter, so it already includes the opening amount.
        if (threeColumns_) row.pc28 = picnbet.Format(Balance());
        list_.Add(std::move(row));
    }

    ReportLine RowFor(const JournalLine& line) {
        const Amount amount = inAccountCurrency_ ? line.betkto : line.betfir;
        ReportLine row{.pc0 = FormatDate(line.budat), .pc21 = line.butext};
        Enter(row, line.IsDebit(), amount);
        if (!amount.IsPositive() && !line.betkto.IsPositive()) return {};

        const QString counterAccount = line.gkto == 0 ? "div." : QString::number(line.gkto);
        if (threeColumns_) {
            row.pc22 = InPlaces(line.belnr, 5);
            // A running balance of zero leaves its cell empty.
            if (!Balance().IsZero()) row.pc28 = picnbet.Format(Balance());
            row.pc29 = counterAccount;
            return row;
        }
        if (company_.koststell && line.kostst != 0) row.pc22 = QString::number(line.kostst);
        if (company_.druckbnr && line.belnr > 0) row.pc29 = InPlaces(line.belnr, 5);
        if (showsBothCurrencies_) {
            row.pc26 = picnbet.Format(PreColumn(line.Signed(line.betkto)));
            return row;
        }
        row.pc23 = line.belart;
        row.pc24 = counterAccount;
        if (company_.mitmwst && line.mwstsatz.IsPositive()) row.pc25 = Picture("9.99").Format(line.mwstsatz);
        return row;
    }

    // Puts two texts into the debit and credit cells, wherever the form has them. Totals uses it
    // for figures and WriteClosing for the marker.
    ReportLine Across(const QString& debit, const QString& credit) const {
        ReportLine row;
        row.*cells_.debit = debit;
        row.*cells_.credit = credit;
        return row;
    }

    ReportLine Totals() const { return Across(picnbet.Format(debit_), picnbet.Format(credit_)); }

    void CarryOver() {
        ReportLine row = Totals();
        (threeColumns_ ? row.pc21 : row.pc26) = "Übertrag";
        list_.CarryOver(std::move(row));
    }

    // Enters what the lines leave unexplained of the stored balance. Returns the marker that the sheet is to
    // end with, if any.
    QString Reconcile() {
        // An extract lacks part of the year's lines or may do so, so it is not held against the
        // stored balance.
        if (options_.IsExtract()) return options_.mode == SheetMode::Extract ? "— AUSZUG! —" : "";
        const Amount stored = inAccountCurrency_ ? account_.BalanceInAccountCurrency() : account_.Balance();
        // With 500 stored and 480 entered, the 20 left over goes to debit, after which Balance()
        // equals the stored figure. A negative difference goes to credit as a positive amount.
        const Amount difference = stored - Balance();
        if (difference.IsZero()) return {};

        // The result of the year reaches its account without journal lines.
        const bool isResult = account_.ktonr == company_.erfktobi;
        ReportLine row{.pc0 = FormatDate(options_.date),
                       .pc21 = isResult ? "Saldo ER " + InPlaces(company_.bhjahr, 4) : "Sammelverkehr"};
        Enter(row, difference.IsPositive(), difference.Abs());
        list_.Add(std::move(row));
        return isResult ? "" : "— FEHLER! —";
    }

    void Underline(ReportLine& row, QChar rule) const {
        row.*cells_.debitRule = row.*cells_.creditRule = rule;
    }

    void WriteClosing(const QString& marker) {
        // The marker stays with the totals that it warns about.
        if (!marker.isEmpty() && list_.RowsLeft() <= kClosingRows) CarryOver();
        // The rule above the sums stands on their page, also when it holds nothing else yet.
        if (!list_.LastRow() && list_.IsContinued()) list_.AddBlank();
        // There is no last row when the sheet has none at all, for instance an extract without
        // lines, and then no rule is drawn.
        if (ReportLine* last = list_.LastRow()) Underline(*last, style::kSingleRule);

        // Taken before the balance is entered below, since Enter changes both totals.
        ReportLine sums = Totals();
        // A whole sheet explains the stored balance; an extract sums its own lines, as the other columns do.
        if (showsBothCurrencies_)
            sums.pc26 =
                picnbet.Format(options_.IsExtract() ? preColumn_ : account_.BalanceInAccountCurrency());
        list_.Add(std::move(sums));

        ReportLine balance;
        // The balance is entered on the lighter side to make the totals meet. Debit 300 and credit
        // 200 leave 100, captioned as a debit balance but entered in credit, so both totals end at
        // 300.
        const bool inCredit = Balance().IsNegative();
        balance.*cells_.balanceText = inCredit ? "SALDO HABEN" : "SALDO SOLL";
        Enter(balance, inCredit, Balance().Abs());
        Underline(balance, style::kSingleRule);
        list_.Add(std::move(balance));

        ReportLine totals = Totals();
        Underline(totals, style::kDoubleRule);
        list_.Add(std::move(totals));
        if (!marker.isEmpty()) list_.Add(Across(marker, marker));
    }

    // The members below are initialised in the order they are declared, and several are worked out
    // from earlier ones: company_ from db_, the flags from options_ and account_, cells_ from
    // threeColumns_. Keep that order when adding or moving any.
    const Database& db_;
    PagedList& list_;
    const SheetOptions& options_;
    const Account& account_;
    const Company& company_ = db_.Firma();
    const bool threeColumns_ = options_.columns == SheetColumns::Three;
    const bool inAccountCurrency_ = options_.mode == SheetMode::InAccountCurrency;
    // Applies to the two-column form alone, where pc26 is free for the amount in the account's
    // currency.
    const bool showsBothCurrencies_ = account_.IsForeign() && !inAccountCurrency_ && !threeColumns_;
    const AmountCells& cells_ = threeColumns_ ? kThreeColumns : kTwoColumns;
    // Running totals of the rows entered so far, the opening balance included. They are in the
    // account's currency when inAccountCurrency_ is set and otherwise in the company's.
    Amount debit_;
    Amount credit_;
    Amount preColumn_;
};

bool InRange(const SheetOptions& options, int ktonr) {
    // For a single account the upper limit is the account itself, so whatever toAccount holds has
    // no effect.
    const int last = options.TakesOneAccount() ? options.fromAccount : options.toAccount;
    return options.TakesAllAccounts() || (options.fromAccount <= ktonr && ktonr <= last);
}

// One pass over the journal serves all sheets.
std::unordered_map<int, Lines> LinesByAccount(const Database& db, const SheetOptions& options) {
    // The extract with an opening balance starts with the period, as that balance is the one at
    // its beginning. Starting later would leave a gap between the two.
    const QDate first = options.mode == SheetMode::Extract ? options.extractFrom : db.Firma().bhvon;
    std::unordered_map<int, Lines> lines;
    for (const JournalLine& line : db.buch) {
        const bool inTime = !options.IsExtract() || (first <= line.budat && line.budat <= options.extractTo);
        // The map holds pointers into the journal, so db.buch must not grow or shrink while they
        // are in use.
        if (inTime && InRange(options, line.kto)) lines[line.kto].push_back(&line);
    }
    return lines;
}

void Sort(Lines& lines, SheetMode mode) {
    if (mode == SheetMode::ByText) {
        QCollator collator(QLocale(QLocale::German, QLocale::Switzerland));
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        // A stable sort leaves lines with equal texts in the order they had in the journal;
        // "miete" and "Miete" count as equal. The sort by date below does the same for lines of
        // one day.
        std::ranges::stable_sort(lines, collator, &JournalLine::butext);
    } else {
        std::ranges::stable_sort(lines, std::less(), &JournalLine::budat);
    }
}

}  // namespace

QStringList SheetModeCaptions() {
    return {"Einzelkonto drucken",
            "alle Konti drucken",
            "alle ungedruckten Konti drucken",
            "ganze Kontengruppe drucken",
            "Einzelkonto in Fremdwährung drucken",
            "Einzelkonto sortiert nach Text drucken",
            "Einzelkontoauszug von bis drucken (nur Auszug)",
            "Einzelkontoauszug bis drucken (mit Anfangssaldo)"};
}

QDate AccountSheetDate(const Database& db) { return db.Firma().NotPastPeriod(LatestMonthEnd(db)); }

SheetOptions UsualSheetOptions(const Company& company) {
    // The mode is kept as a number in the company's data. Clamping turns one outside the known
    // modes into the nearest of them.
    return {.mode = std::clamp(static_cast<SheetMode>(company.ktovers), SheetMode::Single,
                               SheetMode::ExtractWithOpening),
            .date = company.ktodat,
            .extractFrom = company.bhvon,
            .extractTo = company.bhbis};
}

namespace {

// The first day of the quarter that holds the date: 20 May goes back to 1 January and forward to 1
// April.
QDate QuarterBegin(QDate date) { return LastQtrBeg(date).addMonths(3); }

}  // namespace

// A fiscal period need not follow the calendar: the quarter before today's counts as far as it lies in the
// period, and one wholly outside it gives way to the period's own quarter nearest to it.
SheetOptions SheetOptionsAfterVat(const Database& db, QDate today) {
    const Company& company = db.Firma();
    const bool running = company.bhjahr == today.year();
    SheetOptions options = UsualSheetOptions(company);
    options.mode = running ? SheetMode::Extract : SheetMode::Single;
    options.columns = SheetColumns::Three;
    // The 31 December of the earlier year, moved into the period if it lies outside. The inner
    // std::max keeps the upper limit from falling below the lower one, which std::clamp does not
    // allow.
    options.date = std::clamp(LastDay({std::min(company.bhjahr, today.year()), 12, 1}), company.bhvon,
                              std::max(company.bhvon, company.bhbis));
    if (const Account* account = db.konti.Find(kVatAccount); account && account->IsPosting())
        options.fromAccount = kVatAccount;
    if (running) {
        QDate from = LastQtrBeg(today);
        if (from > company.bhbis) from = QuarterBegin(company.bhbis);
        // On 10 February 2026, in a period that began on 1 January, the quarter before is October
        // to December 2025. Adding three months gives 1 January, not later than the beginning, so
        // January to March is taken instead.
        if (from.addMonths(3) <= company.bhvon) from = QuarterBegin(company.bhvon);
        // A quarter that overlaps the period only in part is cut to it at both ends: if the period
        // begins on 15 February, so does the extract.
        options.extractFrom = std::max(from, company.bhvon);
        options.extractTo = std::min(from.addMonths(3).addDays(-1), company.bhbis);
        options.date = options.extractTo;
    }
    return options;
}

// Returns positions in the chart, not account numbers. Erasing keeps the order that
// RecordsByNumber gave them.
std::vector<size_t> PostingAccounts(const Chart& chart) {
    std::vector<size_t> records = chart.RecordsByNumber();
    std::erase_if(records, [&](size_t record) { return !chart[record].IsPosting(); });
    return records;
}

int WriteAccountSheets(Database& db, const SheetOptions& options, const QDateTime& now, Tally& tally) {
    std::vector<size_t> records = PostingAccounts(db.konti);
    std::erase_if(records, [&](size_t record) { return !InRange(options, db.konti[record].ktonr); });
    // Collected once before the loop, which then sorts the lines of an account just before
    // printing them.
    std::unordered_map<int, Lines> linesOf = LinesByAccount(db, options);
    const QString dateCode = DruDatCode(now);

    PagedList list(db);
    int sheets = 0;
    for (const size_t record : records) {
        const Account& account = db.konti[record];
        // The index operator adds an empty list for an account without lines, which may still have
        // a balance to print.
        Lines& lines = linesOf[account.ktonr];
        if (options.mode == SheetMode::Unprinted && !account.ktodruck) continue;
        // Nothing opened, nothing moved and no lines found: such an account gets no sheet and
        // keeps its ktodruck flag.
        if (account.esfir.IsZero() && account.umsfir.IsZero() && lines.empty()) continue;

        Sort(lines, options.mode);
        Sheet(db, list, options, account).Write(lines, dateCode);
        // Cleared after the sheet is written, so a failure in Write leaves the account marked for
        // the next run of the unprinted ones. Accounts without the flag are not opened for
        // editing.
        if (account.ktodruck) db.konti.Edit(record).ktodruck = false;
        tally.Count(++sheets, records.size());
    }
    // Skipped accounts were not counted in the loop, so this brings the tally to its full number.
    tally.Count(records.size(), records.size());
    return sheets;
}

}  // namespace talo
