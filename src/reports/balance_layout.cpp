#include "reports/balance_layout.h"

#include "frame/report_pages.h"
#include "platform/values/picture.h"

namespace talo {
namespace {

QChar RuleFor(int digit) {
    return digit == 1 ? style::kSingleRule : digit == 2 ? style::kDoubleRule : style::kNoRule;
}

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
        if (!lineCount_) NewPage();
        UnderlineOrTurn(account_->untervor);
        SpaceBefore();
        account_->IsTitle() ? WriteHeading() : WriteAccount();
        if (!account_->IsPosting()) AddOrTurn(account_->zeilnach);
    }

    void SpaceBefore() {
        if (account_->zeilabst < Account::kNewPage) {
            if (!afterPosting_ || account_->untervor > 0 || db_.Firma().mitzabst)
                AddOrTurn(account_->zeilabst);
        } else if (*lineCount_ > 0) {
            NewPage();
        } else {
            // The account before may have opened this page, and under the titles of another group.
            db_.tr_report.Edit(db_.tr_report.size() - 1) = Titles();
        }
    }

    void WriteHeading() {
        if (!Fits(1)) NewPage();
        Add(1);
        LineFromEnd(0).pc0 = TitleHeading(*account_);
        LineFromEnd(0).stylepc0 = style::kUnderlinedBold;
    }

    // On a full page the last line is a blank one that was added for this account, and it takes the cells.
    void WriteAccount() {
        AddOrTurn(1);
        ReportLine& line = LineFromEnd(0);
        const bool numbered = db_.Firma().bilmitnr && account_->IsPosting();
        line.pc0 = numbered ? InPlaces(account_->ktonr, 4) : account_->ktoname;
        if (numbered) line.pc20 = account_->ktoname;
        layout_.cells(*account_, line);
        UnderlineOrTurn(account_->unternach);
        afterPosting_ = account_->IsPosting();
    }

    void UnderlineOrTurn(int code) { Fits(1) ? Underline(code) : NewPage(); }

    // Marks the last line and leaves a blank one after it.
    void Underline(int code) {
        const int second = ColumnDigit(code, 2);
        const int third = ColumnDigit(code, 3);
        const bool together = layout_.underlining == Underlining::WithPreviousYear;
        if (code <= 0 || (together && second + third == 0)) return;
        Add(1);
        if (db_.tr_report_detail.size() < 2) return;

        ReportLine& line = LineFromEnd(1);
        if (together) {
            line.stylepc26 = line.stylepc28 = RuleFor(second == 2 || third == 2 ? 2
                                                      : second == 1             ? 1
                                                                                : third);
        } else {
            line.stylepc26 = RuleFor(ColumnDigit(code, 1));
            line.stylepc27 = RuleFor(second);
            line.stylepc28 = RuleFor(third);
        }
    }

    bool Fits(int lines) const { return *lineCount_ + lines <= nplinespp; }

    void Add(int lines) {
        AddBlankRow(db_, lines, pageId_);
        *lineCount_ += std::max(lines, 0);
    }

    // Blank lines that do not fit are not carried over.
    void AddOrTurn(int lines) { Fits(lines) ? Add(lines) : NewPage(); }

    void NewPage() {
        if (lineCount_) InsertBlankLines(db_, pageId_);
        ++pageId_;
        db_.tr_report.Append(Titles());
        lineCount_ = 0;
    }

    ReportPage Titles() const {
        ReportPage page = layout_.titles(*account_);
        page.pageid = pageId_;
        return page;
    }

    ReportLine& LineFromEnd(size_t distance) {
        return db_.tr_report_detail.Edit(db_.tr_report_detail.size() - 1 - distance);
    }

    Database& db_;
    const BalanceLayout& layout_;
    const Account* account_ = nullptr;
    int pageId_;
    std::optional<int> lineCount_;  // none before the first page
    bool afterPosting_ = false;
};

}  // namespace

int LayOutBalance(Database& db, const BalanceLayout& layout, int lastPageId) {
    return BalanceRun(db, layout, lastPageId).Run();
}

int ColumnDigit(int code, int column) { return static_cast<int>(code / PowerOfTen(3 - column) % 10); }

QString TitleHeading(const Account& account) {
    return TrimmedRight(account.ktoname.leftJustified(Account::kNameWidth) + account.ktotext);
}

}  // namespace talo
