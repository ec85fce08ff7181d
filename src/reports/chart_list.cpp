/*
 * Lays out the chart of accounts in two ways. WriteChartList walks the accounts by number and
 * sends headings and lines through a PagedList, with a new page wherever the account group changes
 * and, if asked, at the page breaks stored with the accounts. TechnicalChart writes no lines of
 * its own: it answers queries for single cells, finding the account by sheet and line and the
 * field by name.
 */
#include "reports/chart_list.h"

#include "frame/report_pages.h"
#include "platform/values/dates.h"
#include "platform/values/picture.h"
#include "reports/balance_layout.h"
#include "reports/paged_list.h"

namespace talo {
namespace {

bool IsListed(AccountGroup group, const ChartListOptions& options) {
    return group != AccountGroup::KeyFigures &&
           (group != AccountGroup::CostCentres || options.withCostCentres);
}

// The heading follows the account that opens the page. One that is in neither the balance sheet
// nor the income statement leaves s6pc0 blank.
ReportPage titel_konplan(const Account& account, const ChartListOptions& options, const QDateTime& now) {
    return {.PageTitle = "K O N T E N P L A N",
            .DatumCode = DruDatCode(now),
            .s2pc02 = FormatDate(options.date),
            .s6pc0 = account.InBalanceSheet()      ? "B I L A N Z K O N T I"
                     : account.InIncomeStatement() ? "E R F O L G S K O N T I"
                                                   : "",
            .s6pc23 = "Kontonummern",
            .s6pc27 = options.withAdditionalText ? "Zusatztext" : ""};
}

ReportLine LineOf(const Account& account, const ChartListOptions& options, const Currencies& currencies) {
    if (account.IsTitle()) return {.pc0 = TitleHeading(account), .stylepc0 = style::kUnderlinedBold};
    return {
        .pc0 = account.ktoname,
        .pc22 = account.IsPosting() && account.IsForeign() ? currencies.Of(account.ktowae).waetxt : QString(),
        .pc23 = InPlaces(account.ktonr, 4),
        .pc27 = options.withAdditionalText ? account.ktotext : QString()};
}

}  // namespace

void WriteChartList(Database& db, const ChartListOptions& options, const QDateTime& now) {
    PagedList list(db);
    // Empty until the first listed account, and an empty optional differs from every group, so
    // that account opens the first page. End is called only once a page is open.
    std::optional<AccountGroup> group;  // of the open page
    bool afterTotal = false;
    for (const size_t record : db.konti.RecordsByNumber()) {
        const Account& account = db.konti[record];
        if (!IsListed(account.ktogrup, options)) continue;
        if (account.IsTotal()) {
            afterTotal = true;
            continue;
        }
        // The exchange clears the flag at each listed account, so several totals in a row give one
        // blank line at most. None is added on a full page or before the first page.
        if (std::exchange(afterTotal, false) && group && list.RowsLeft() > 0) list.AddBlank();
        if (group != account.ktogrup ||
            (options.breaksLikeBalance && account.zeilabst == Account::kNewPage)) {
            if (group) list.End();
            group = account.ktogrup;
            // The page is captured by value because `account` changes with the next turn of the
            // loop.
            list.Begin([page = titel_konplan(account, options, now)](int) { return page; });
        }
        list.Add(LineOf(account, options, db.devisen));
    }
    if (group) list.End();
}

TechnicalChart::TechnicalChart(const Database& db, QString programName, const QDateTime& now)
    : ReportDocument(db, std::move(programName)),
      titles_{.PageTitle = "Technischer Kontenplan", .DatumCode = DruDatCode(now)} {}

int TechnicalChart::SheetCount() const {
    // Rounds up: with nplinespp at 50, 101 accounts would give (101 + 49) / 50 = 3 sheets, the
    // last with one line. An empty chart still has one sheet, with no lines.
    return std::max(1, (static_cast<int>(db_.konti.size()) + nplinespp - 1) / nplinespp);
}

int TechnicalChart::LineCount(int sheet) const {
    return std::min(nplinespp, static_cast<int>(db_.konti.size()) - sheet * nplinespp);
}

QString TechnicalChart::HeadCell(int sheet, const QString& name) const {
    return ReportPage::Fields().Named(name) ? CellOf(titles_, name) : CommonCell(sheet, name);
}

// What is not set stays blank, so that what is set stands out.
QString TechnicalChart::LineCell(int sheet, int line, const QString& name) const {
    const Field<Account>* field = Account::Fields().Named(name);
    if (!field) return {};
    const Value value = field->get(db_.konti[sheet * nplinespp + line]);
    if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "x" : "";
    const auto* number = std::get_if<Number>(&value);
    // Comes before the padding below, so a zero stays blank even in the three padded fields, where
    // "12" becomes "012".
    if (number && number->units == 0) return {};
    const bool digitPerColumn = name == "spalte" || name == "untervor" || name == "unternach";
    return digitPerColumn ? ToText(value).rightJustified(3, u'0') : ToText(value);
}

}  // namespace talo
