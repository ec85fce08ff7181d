#include "reports/balance_layout.h"

#include "frame/report_pages.h"
#include "platform/values/picture.h"

namespace talo {
namespace {

QChar RuleFor(int digit) {
    return digit == 1 ? style::kSingleRule : digit == 2 ? style::kDoubleRule : style::kNoRule;
}

bool IsBlank(const ReportLine& line) {
    const bool texts = std::ranges::all_of(
        std::initializer_list<const CompactText*>{&line.pc0, &line.pc20, &line.pc21, &line.pc22, &line.pc23,
                                                  &line.pc24, &line.pc25, &line.pc26, &line.pc27, &line.pc28,
                                                  &line.pc29},
        &CompactText::isEmpty);
    const bool rules =
        std::ranges::all_of(std::initializer_list<QChar>{line.stylepc26, line.stylepc27, line.stylepc28},
                            [](QChar rule) { return rule == style::kNoRule; });
    return texts && rules;
}

bool IsHeading(const ReportLine& line) { return line.stylepc0 == style::kUnderlinedBold; }

// A page is opened only for a line that has something to show, so that no page begins with blank lines
// and none stays empty. Headings at the foot of a page go over to the next with the account they head.
class BalanceRun {
public:
    BalanceRun(Database& db, const BalanceLayout& layout, int lastPageId)
        : db_(db), layout_(layout), pageId_(lastPageId) {}

    int Run() {
        for (const size_t record : db_.konti.RecordsByNumber()) {
            account_ = &db_.konti[record];
            if (account_->spalte != 0 && layout_.prints(*account_)) Place();
        }
        InsertBlankLines(db_, pageId_);
        return pageId_;
    }

private:
    void Place() {
        blanksForAccount_ = 0;
        Underline(account_->untervor);
        SpaceBefore();
        account_->IsTitle() ? WriteHeading() : WriteAccount();
        if (!account_->IsPosting()) AddBlanks(account_->zeilnach);
    }

    void SpaceBefore() {
        if (account_->zeilabst == Account::kNewPage) {
            if (lineCount_ > 0) EndPage();
        } else if (!afterPosting_ || account_->untervor > 0 || db_.Firma().mitzabst) {
            AddBlanks(account_->zeilabst);
        }
    }

    void WriteHeading() {
        ReportLine& line = AddShown();
        line.pc0 = TitleHeading(*account_);
        line.stylepc0 = style::kUnderlinedBold;
    }

    // On a full page the account takes the last of the blank lines that were added for it.
    void WriteAccount() {
        const bool takesBlank = open_ && !Fits(1) && blanksForAccount_ > 0;
        ReportLine& line = takesBlank ? LineFromEnd(0) : AddShown();
        const bool numbered = db_.Firma().bilmitnr && account_->IsPosting();
        line.pc0 = numbered ? InPlaces(account_->ktonr, 4) : account_->ktoname;
        if (numbered) line.pc20 = account_->ktoname;
        layout_.cells(*account_, line);
        Underline(account_->unternach);
        afterPosting_ = account_->IsPosting();
    }

    // Marks the last line, and leaves a blank one after it where there is room.
    void Underline(int code) {
        const int second = ColumnDigit(code, 2);
        const int third = ColumnDigit(code, 3);
        const bool together = layout_.underlining == Underlining::WithPreviousYear;
        if (code <= 0 || (together && second + third == 0) || db_.tr_report_detail.empty()) return;

        ReportLine& line = LineFromEnd(0);
        if (together) {
            line.stylepc26 = line.stylepc28 = RuleFor(second == 2 || third == 2 ? 2
                                                      : second == 1             ? 1
                                                                                : third);
        } else {
            line.stylepc26 = RuleFor(ColumnDigit(code, 1));
            line.stylepc27 = RuleFor(second);
            line.stylepc28 = RuleFor(third);
        }
        if (open_ && Fits(1)) AddBlanks(1);
    }

    bool Fits(int lines) const { return lineCount_ + lines <= nplinespp; }

    // Blank lines that do not fit end the page and are not carried over.
    void AddBlanks(int lines) {
        if (!open_ || lines <= 0) return;
        if (!Fits(lines)) return EndPage();
        AddBlankRow(db_, lines, pageId_);
        lineCount_ += lines;
        blanksForAccount_ += lines;
    }

    ReportLine& AddShown() {
        if (!open_ || !Fits(1)) NewPage();
        ++lineCount_;
        return AddLine(db_, pageId_);
    }

    void EndPage() { open_ = false; }

    void NewPage() {
        std::vector<ReportLine> headings = TrailingHeadings();
        InsertBlankLines(db_, pageId_);
        ++pageId_;
        ReportPage page = layout_.titles(*account_);
        page.pageid = pageId_;
        db_.tr_report.Append(std::move(page));
        for (ReportLine& line : headings) {
            line.pageid = pageId_;
            db_.tr_report_detail.Append(std::move(line));
        }
        lineCount_ = static_cast<int>(headings.size());
        open_ = opened_ = true;
    }

    // Takes the headings at the foot of the current page off it, with the blank lines under them; none
    // when there is nothing else on the page, or when a run before this one wrote the page.
    std::vector<ReportLine> TrailingHeadings() {
        if (!opened_) return {};
        Table<ReportLine>& lines = db_.tr_report_detail;
        size_t first = lines.size();
        for (size_t at = lines.size(); at > 0 && lines[at - 1].pageid == pageId_; --at) {
            const ReportLine& line = lines[at - 1];
            if (IsHeading(line)) {
                first = at - 1;
            } else if (!IsBlank(line)) {
                std::vector<ReportLine> moved(lines.begin() + static_cast<ptrdiff_t>(first), lines.end());
                while (lines.size() > first) lines.Erase(lines.size() - 1);
                return moved;
            }
        }
        return {};
    }

    ReportLine& LineFromEnd(size_t distance) {
        return db_.tr_report_detail.Edit(db_.tr_report_detail.size() - 1 - distance);
    }

    Database& db_;
    const BalanceLayout& layout_;
    const Account* account_ = nullptr;
    int pageId_;
    int lineCount_ = 0;
    bool open_ = false;    // whether lines may still go on the current page
    bool opened_ = false;  // whether this run has opened a page
    int blanksForAccount_ = 0;
    bool afterPosting_ = false;
};

}  // namespace

int LayOutBalance(Database& db, const BalanceLayout& layout, int lastPageId) {
    return BalanceRun(db, layout, lastPageId).Run();
}

int ColumnDigit(int code, int column) { return static_cast<int>(code / PowerOfTen(3 - column) % 10); }

QString PercentText(const Ratio& percent, int places) {
    constexpr int kWholeDigits = 7;
    const bool large = percent.Abs() >= Ratio(1000);
    return Picture(large ? kWholeDigits : 3, large ? 0 : places).FormatRatio(percent);
}

QString TitleHeading(const Account& account) {
    return TrimmedRight(account.ktoname.leftJustified(Account::kNameWidth) + account.ktotext);
}

}  // namespace talo
