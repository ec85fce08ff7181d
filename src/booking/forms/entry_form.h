#pragma once

#include <QPointer>

#include "booking/entry_rules.h"
#include "booking/forms/f_buchungen.h"
#include "booking/posting.h"
#include "frame/ctrls/frm.h"

namespace talo {

// False, after telling the user, when no entry form can open.
bool CanEnterBookings(Application& app);

// What single and collective entry do alike: the cycle of adding, checking and storing rows of the entry
// buffer, the list of pending rows, the result preview, and leaving.
class EntryForm : public frm {
protected:
    struct Wording {
        QString name;
        QString caption;
        QString logAction;  // followed by " Anfang" and " Ende"
        QString discardQuestion;
        QString sameAccount;
        QString secondCurrency;
        QString resultAccount;  // empty: refused without a word
        QString voucherTypeHint;
        QChar lowestVoucherType;
        QString rateQuestion;
    };

    EntryForm(Application& application, Wording wording, PostingMode mode);

    // Builders for the fields that both forms have. Call them in the order in which Enter passes.
    txtcolor& DateField(const QString& status);
    txtcolor& VoucherField(const QString& name, Binding binding);
    txtcolor& CostCentreField(const QString& name, Binding binding);
    txtcolor& VatField(Options options, Binding binding);
    // `accept` sees a number above 0, typed or picked from the list.
    txtcolor& AccountField(Options options, int& number, std::function<bool()> accept);
    txtcolor& VoucherTypeField(Options options, const Binding& binding, std::function<void()> accepted = {});
    txtcolor& TextField(Options options, Binding binding, Abbreviations abbreviations);
    txtcolor& RowTextField(int length, const QString& status);
    // Adds list, preview and buttons to the form's own parts, and opens the session in the log.
    void Assemble(std::vector<Item> fields, std::vector<GridColumn> columns, std::vector<Item> totals);

    const BufferRow& Line() const { return buffer_.Current(); }
    BufferRow& EditLine() { return buffer_.Edit(); }
    QString IsoCode(int waecod) const { return db.devisen.Of(waecod).waetxt; }

    // Reacts to a refused account as the form's wording says, and shows an accepted one in `label`.
    bool Judge(AccountVerdict verdict, int& number, QLabel& label);
    // Asks about an implausible rate; `subject` begins the question.
    bool ConfirmRate(const QString& subject = "Kurs");
    // For a `Valid`: refuses the value and starts the row over.
    bool BackToDate();
    void FocusAdd();
    // Posts the buffer as one commit.
    void Post(Posting posting);

    // The buffer's current row has become the one to be typed, new or to be corrected.
    virtual void RowStarted() = 0;
    // The last word before a row is saved, which a shortcut or a click can ask for from any field.
    virtual bool CompleteRow() = 0;
    // The pending rows have changed, or a toolbar button has been pressed.
    virtual void Recomputed() = 0;
    // The posting button has been pressed, and there is something to post.
    virtual void StartPosting() = 0;
    // Where Enter leads from the list in browse mode.
    virtual void ReturnFromList() { FocusAdd(); }
    virtual bool AcceptsRows() const { return true; }

    void UpdateForm() override;
    bool KeyPress(const Key& key) override;

    Cursor<BufferRow>& buffer_;

private:
    Cursor<BufferRow>& OpenEmptyBuffer();

    bool BeforeTool(Tool tool);
    void AfterTool(Tool tool);
    void Recompute();
    bool MoveKey(const Key& key);
    void Escape();
    void StoreRow();
    void PressPost();
    bool ConfirmLeaving();
    void ShowBookings();
    void Unload() override;

    const Wording wording_;
    const PostingMode mode_;
    const QDate dBuDat;  // proposed date
    Amount nTBil;        // result before the pending rows
    Amount nErfolg;      // their effect on it
    BufferRow previousRow_;
    std::optional<size_t> correctedRecord_;
    // From a stored row to the next tool: Cancel stays usable, as the keys after Enter expect.
    bool rowStored_ = false;

    txtcolor* txtBudat = nullptr;
    grd* grdBuchtemp = nullptr;
    txtcolor* txtTBil = nullptr;
    cmd* cmdVerbuchen = nullptr;
    grid_nonav* toolbar_ = nullptr;
    QPointer<Frm_Buchungen> bookings_;
};

}  // namespace talo
