/*
 * Lays rows out on pages of fixed length and keeps page and detail tables linked by a page id.
 * Begin must come before the first row, and End once after the last, since it pads what is left of
 * the page.
 */
#include "reports/paged_list.h"

#include "frame/report_pages.h"

namespace talo {
namespace {

constexpr int kCarryOverRoom = 3;

}  // namespace

PagedList::PagedList(Database& db) : db_(db) { CleanReport(db); }

void PagedList::Begin(Titles titles) {
    titles_ = std::move(titles);
    pageOfList_ = 0;
    BeginPage();
}

void PagedList::BeginPage() {
    // The number passed to the titles restarts with each list, while the page id runs on across
    // lists and so stays unique.
    db_.tr_report.Append(titles_(++pageOfList_)).pageid = ++pageid_;
    rowsUsed_ = 0;
}

void PagedList::End() { AddBlankRow(db_, RowsLeft(), pageid_); }

void PagedList::Add(ReportLine line) {
    // The page is turned when a further row arrives, not when the last one fits, so a list that
    // ends exactly at the foot leaves no empty page behind.
    if (RowsLeft() == 0) TurnPage();
    line.pageid = pageid_;
    db_.tr_report_detail.Append(std::move(line));
    ++rowsUsed_;
}

int PagedList::RowsLeft() const { return nplinespp - rowsUsed_; }

bool PagedList::IsFull() const { return RowsLeft() <= kCarryOverRoom; }

void PagedList::CarryOver(ReportLine totals) {
    AddBlank();
    Add(std::move(totals));
    TurnPage();
}

void PagedList::TurnPage() {
    End();
    BeginPage();
}

ReportLine* PagedList::LastRow() {
    if (rowsUsed_ == 0) return nullptr;
    return &db_.tr_report_detail.Edit(db_.tr_report_detail.size() - 1);
}

}  // namespace talo
