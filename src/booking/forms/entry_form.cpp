/*
 * Forms the common base of the booking entry forms: rows are typed into db.buchtemp, listed in a
 * grid and posted together. A derived form builds its fields with the helper methods and hands
 * them to Assemble; DateField has to be called too, since the focus handling dereferences
 * txtBudat. BeforeTool can refuse a toolbar action, and AfterTool starts a row or refreshes the
 * totals. The result on display is nTBil, the posted balance, plus nErfolg, the effect of the rows
 * still in the buffer.
 */
#include "booking/forms/entry_form.h"

#include "booking/forms/date_checks.h"
#include "booking/forms/f_buchungen.h"
#include "booking/forms/pick_list.h"
#include "masterdata/chart_rules.h"

namespace talo {
namespace {

constexpr QColor kProfit(0, 255, 128);
constexpr int kVisibleRows = 8;

// Null when the result account is not bookable.
const Account* ResultAccount(const Database& db) { return db.konti.FindBookable(db.Firma().erfktobi); }

}  // namespace

// Has to succeed before an entry form is constructed, because the constructor dereferences the
// result account without a test.
bool CanEnterBookings(Application& app) {
    if (!app.RequireLoadedYear()) return false;
    const std::optional<QString> obstacle =
        ObstacleToPostingTheResult(app.db, "Das Erfolgskonto der Bilanz fehlt!");
    if (obstacle) app.Msg(*obstacle + "\nDer Vorgang wird abgebrochen.");
    return !obstacle;
}

EntryForm::EntryForm(Application& application, Wording wording, PostingMode mode)
    : frm(application, wording.name, wording.caption),
      buffer_(OpenEmptyBuffer()),
      wording_(std::move(wording)),
      mode_(mode),
      dBuDat(db.buch.LatestDate().isValid() ? db.buch.LatestDate() : app.clock.Today()),
      nTBil(ResultAccount(db)->Balance()) {
    HideCloseBox();
}

Cursor<BufferRow>& EntryForm::OpenEmptyBuffer() {
    // Rows left over from before are dropped and the deletion committed before the buffer is
    // opened exclusively.
    db.buchtemp.Clear();
    db.buchtemp.Commit();
    return OpenExclusively(db.buchtemp);
}

txtcolor& EntryForm::DateField(const QString& status) {
    txtBudat = &Add<txtcolor>({.name = "txtBudat", .label = "Datum", .status = status},
                              Bind(buffer_, &BufferRow::budat));
    // Only Enter puts the date to the test; any other way out of the field passes without a
    // question. MoveKey therefore turns Tab on this field into Enter.
    txtBudat->Valid = [this] { return LeavingBy() != Leave::Enter || ConfirmBookingDate(app, Line().budat); };
    return *txtBudat;
}

txtcolor& EntryForm::VoucherField(const QString& name, Binding binding) {
    auto& field =
        Add<txtcolor>({.name = name, .label = "Beleg", .picture = "99999", .status = "Belegnummer eingeben"},
                      std::move(binding));
    // With automatic numbering the program assigns the number, so the field is closed to typing.
    field.setEnabled(!db.Firma().autobelnr);
    return field;
}

txtcolor& EntryForm::CostCentreField(const QString& name, Binding binding) {
    auto& field =
        Add<txtcolor>({.name = name, .label = "KS", .picture = "99", .status = "Kostenstelle eingeben"},
                      std::move(binding));
    field.setEnabled(db.Firma().koststell);
    return field;
}

txtcolor& EntryForm::VatField(Options options, Binding binding) {
    options.label = "MWST";
    options.width = 5;
    auto& field = Add<txtcolor>(std::move(options), binding);
    field.setEnabled(db.Firma().mitmwst);
    field.Valid = [this, get = binding.get] {
        const bool negative = FromValue<Percent>(get()).IsNegative();
        if (negative) app.Msg("keine Minuswerte");
        return !negative;
    };
    return field;
}

// `number` is captured by reference and has to outlive the field. `accept` is called for positive
// numbers only.
txtcolor& EntryForm::AccountField(Options options, int& number, std::function<bool()> accept) {
    options.picture = "9999";
    options.width = 5;
    auto& field = Add<txtcolor>(std::move(options), Bind(number));
    field.Valid = [this, &number, accept] {
        // A negative number is the way back to the date when lines are copied; in the other modes
        // the field just keeps the focus.
        if (number < 0) return mode_ == PostingMode::LineCopy ? BackToDate() : false;
        // Zero opens the pick list. Leaving that without a choice gives zero again, and the field
        // refuses to be left.
        if (number == 0) number = PickAccount(app).value_or(0);
        return number > 0 && accept();
    };
    return field;
}

// Clears the label first, so a refused account never leaves the name and balance of an earlier one
// standing.
bool EntryForm::Judge(AccountVerdict verdict, int& number, QLabel& label) {
    label.clear();
    switch (verdict) {
        case AccountVerdict::Accepted: {
            const Account& account = *db.konti.FindBookable(number);
            label.setText(account.ktoname + "  " + picnbet.Format(account.BalanceInAccountCurrency()));
            return true;
        }
        case AccountVerdict::NotInChart:
            app.Ding(3);
            // With the number back at zero, the next attempt to leave an account field opens the
            // pick list.
            number = 0;
            break;
        case AccountVerdict::ResultAccount:
            // An empty wording refuses the result account without a message.
            if (!wording_.resultAccount.isEmpty()) app.Msg(wording_.resultAccount);
            break;
        case AccountVerdict::SameAccount: app.Msg(wording_.sameAccount); break;
        case AccountVerdict::SecondCurrency: app.Msg(wording_.secondCurrency); break;
    }
    return false;
}

txtcolor& EntryForm::VoucherTypeField(Options options, const Binding& binding,
                                      std::function<void()> accepted) {
    options.label = "BA";
    options.length = 1;
    options.letters = Letters::Upper;
    auto& field = Add<txtcolor>(std::move(options), binding);
    field.Valid = [this, get = binding.get, accepted] {
        if (!IsVoucherType(FromValue<QChar>(get()), wording_.lowestVoucherType)) {
            app.Msg(wording_.voucherTypeHint);
            return false;
        }
        // Runs only after the type has passed, so the callback can rely on a valid one.
        if (accepted) accepted();
        return true;
    };
    return field;
}

txtcolor& EntryForm::TextField(Options options, Binding binding, Abbreviations abbreviations) {
    options.label = "Buchungstext";
    options.width = 34;
    options.stretch = true;
    auto& field = Add<txtcolor>(std::move(options), std::move(binding));
    // Returning true uses up the Enter, so the expanded text stays open for additions after the
    // blank. A second Enter finds no leading dot any more and leaves the field.
    field.KeyPress = [this, &field, abbreviations](const Key& key) {
        if (!key.IsEnter() || field.IsLocked()) return false;
        const std::optional<QString> expansion = ExpandAbbreviation(field.text(), db.Master(), abbreviations);
        if (expansion) field.Retype(*expansion + ' ');
        return expansion.has_value();
    };
    return field;
}

txtcolor& EntryForm::RowTextField(int length, const QString& status) {
    auto& field = TextField({.name = "txtButext", .length = length, .status = status},
                            Bind(buffer_, &BufferRow::butext), Abbreviations::Letters);
    field.Valid = [this, &field] {
        // The result is true even when saving fails, because StoreRow itself puts the focus back.
        if (LeavingBy() == Leave::Enter) StoreRow();
        // No field follows, and nothing but Enter stores the row.
        if (LeavingBy() == Leave::Forward) SetFocus(field);
        return true;
    };
    return field;
}

void EntryForm::Assemble(std::vector<Item> fields, std::vector<GridColumn> columns,
                         std::vector<Item> totals) {
    columns.insert(columns.begin(), RecordNumberColumn({.label = "Nr", .width = 3}));
    grdBuchtemp = &Add<grd>(
        {.name = "grdBuchtemp", .status = "zurück mit ENTER", .tabStop = false, .usable = Usable::Never},
        buffer_, std::move(columns), kVisibleRows);
    // Moving through the list during a correction changes the row being corrected. With unsaved
    // changes the cursor is sent back to correctedRecord_; otherwise the new row takes over.
    grdBuchtemp->RowChanged = [this] {
        if (!IsEditing()) return;
        // One row is corrected at a time, so that none is saved without its last check.
        if (db.buchtemp.HasPendingChanges()) return buffer_.GoToRecord(correctedRecord_);
        correctedRecord_ = buffer_.Record();
        RowStarted();
    };
    txtTBil = &Add<txtcolor>(
        {.name = "txtTBil", .label = "Erfolg", .picture = picnbet, .tip = "minus: Gewinn, plus: Verlust"},
        Computed([this] { return nTBil + nErfolg; }));
    cmdVerbuchen = &Add<cmd>({.name = "cmdVerbuchen", .tip = "Alt+V"}, "&verbuchen", [this] { PressPost(); });
    toolbar_ = new grid_nonav(*this, buffer_);
    toolbar_->Button(Tool::Find).show();
    toolbar_->Before = [this](Tool tool) { return BeforeTool(tool); };
    toolbar_->After = [this](Tool tool) { AfterTool(tool); };

    totals.insert(totals.end(), {Stretch(), WithLabel(*txtTBil)});
    fields.insert(fields.end(), {*grdBuchtemp, Row(std::move(totals))});
    SetBody(std::move(fields));
    SetButtons({*cmdVerbuchen, *toolbar_});
    setMinimumWidth(1120);
    FocusAdd();
    app.LogW(wording_.logAction + " Anfang");
}

void EntryForm::UpdateForm() {
    const bool browsing = !IsEditing() && AcceptsRows();
    const bool pastTheDate = IsEditing() && Current() != txtBudat;
    for (const Tool tool : {Tool::Find, Tool::Add}) toolbar_->Button(tool).setEnabled(browsing);
    toolbar_->Button(Tool::Save).setEnabled(pastTheDate);
    // On the date field Cancel is closed during editing, which is why Escape has to open it first.
    // After a row has been stored it stays open until the next tool runs.
    toolbar_->Button(Tool::Cancel).setEnabled(pastTheDate || (rowStored_ && browsing));
    cmdVerbuchen->setEnabled(browsing && !db.buchtemp.empty());
    // The list is closed while a new row is typed; MoveKey depends on this to tell the two kinds
    // of editing apart.
    grdBuchtemp->setEnabled(AcceptsRows() && toolbar_->editmode() != EditMode::Add);
    txtTBil->SetBackground((nTBil + nErfolg).IsPositive() ? look::kLoss : kProfit);
}

// True means that the key is used up here.
bool EntryForm::KeyPress(const Key& key) {
    if (!AcceptsRows()) return false;
    if (key.IsEscape() && IsEditing()) {
        Escape();
    } else if (key.IsEnter() && Current() == grdBuchtemp) {
        // Enter in the list leads back to the row under correction, or out of the list when none
        // is being edited.
        IsEditing() ? SetFocus(*txtBudat) : ReturnFromList();
    } else {
        return MoveKey(key);
    }
    return true;
}

// Tab and the keys that move up and down lead to the list. While a new row is typed the list is closed,
// and Tab goes from field to field.
bool EntryForm::MoveKey(const Key& key) {
    const bool vertical =
        key.Is(Qt::Key_Up) || key.Is(Qt::Key_Down) || key.Is(Qt::Key_PageUp) || key.Is(Qt::Key_PageDown);
    // In the list Tab and Backtab are swallowed, so they cannot carry the focus elsewhere.
    if (Current() == grdBuchtemp) return key.IsTab() || key.IsBacktab();
    if (key.IsBacktab()) return Current() == txtBudat;
    if (!vertical && !key.IsTab()) return false;

    if (grdBuchtemp->isEnabled()) {
        // The current field has to agree before the focus moves to the list.
        if (LeaveCurrent()) SetFocus(*grdBuchtemp);
    } else if (key.IsTab()) {
        // Leaving the date as if by Enter makes its check run. Up and down have nowhere to go
        // while the list is closed and are swallowed.
        MoveOn(Current() == txtBudat ? Leave::Enter : Leave::Forward);
    }
    return true;
}

void EntryForm::Escape() {
    // The first Escape only returns to the date; a second one there asks about deleting.
    if (Current() != txtBudat) return SetFocus(*txtBudat);

    const bool erase = app.Ask("Soll diese eine Zeile gelöscht werden?", kCautiousQuestion);
    // Taken before Cancel ends the editing and with it the mode. A row being added has no stored
    // record, so cancelling is enough to drop it.
    const std::optional<size_t> stored =
        toolbar_->editmode() == EditMode::Edit ? buffer_.Record() : std::nullopt;
    toolbar_->Button(Tool::Cancel).setEnabled(true);
    toolbar_->Click(Tool::Cancel);
    // Answering no still cancels the changes, but the stored row remains.
    if (!erase || !stored) return;
    db.buchtemp.Erase(*stored);
    db.buchtemp.Commit();
    Recompute();
}

bool EntryForm::BeforeTool(Tool tool) {
    rowStored_ = false;
    // Kept before the tool adds its row, since AfterTool presets the new row from this one.
    if (tool == Tool::Add) previousRow_ = Line();
    if (tool == Tool::Save) return CompleteRow();
    return tool != Tool::Exit || ConfirmLeaving();
}

void EntryForm::AfterTool(Tool tool) {
    if (tool == Tool::Add || tool == Tool::Edit) {
        if (tool == Tool::Add) {
            EditLine() = FollowingRow(previousRow_, db.Firma(), dBuDat);
            // The counter lines of a collective booking share the voucher number typed.
            if (mode_ == PostingMode::LineCopy) EditLine().belnr = previousRow_.belnr;
        }
        // RowChanged returns to this record, so it has to be set before the user can move in the
        // list.
        correctedRecord_ = buffer_.Record();
        Recomputed();
        RowStarted();
        return tool == Tool::Add ? SetFocus(*txtBudat) : SetFocus(*grdBuchtemp);
    }
    Recompute();
    FocusAdd();
    if (tool == Tool::Find) ShowBookings();
}

void EntryForm::Recompute() {
    nErfolg = ResultEffect(db.buchtemp, mode_);
    // With the cursor on the last row, the next Add takes that row as its model unless the user
    // has moved in the list.
    buffer_.GoBottom();
    toolbar_->EnableDisableNav();
    Recomputed();
}

void EntryForm::StoreRow() {
    // A row without an amount is cancelled instead of saved, so Enter on an untouched row ends the
    // entry.
    const Tool tool = Line().HasNoAmount() ? Tool::Cancel : Tool::Save;
    // A row that could not be saved keeps the focus, unless its last check has sent it somewhere.
    Control& text = *Current();
    if (toolbar_->Click(tool)) {
        // Set after the click, because BeforeTool resets it on each tool.
        rowStored_ = true;
    } else if (Current() == &text) {
        SetFocus(text);
    }
}

bool EntryForm::ConfirmRate(const QString& subject) {
    return app.Ask(
        subject + " entspricht nicht den Erwartungen. Bitte überprüfen.\n\n" + wording_.rateQuestion,
        kCautiousQuestion, "Devisenkurs prüfen");
}

bool EntryForm::BackToDate() {
    SetFocus(*txtBudat);
    return false;
}

void EntryForm::FocusAdd() { SetFocus(toolbar_->Button(Tool::Add)); }

void EntryForm::PressPost() {
    // The posting commits this with itself.
    db.buchtemp.EraseIf(&BufferRow::HasNoAmount);
    if (!db.buchtemp.empty()) return StartPosting();
    Recompute();
    app.Msg(kNothingToPost);
    FocusAdd();
}

void EntryForm::Post(Posting posting) {
    // Uses the same mode as ResultEffect in Recompute, so the preview and the posting treat the
    // rows alike.
    posting.nMode = mode_;
    posting.complain = [this](const QString& message) { app.Msg(message); };
    PostBuchTemp(db, posting);
    db.Commit();
    rowStored_ = false;

    // Posting has moved the balance, so it is read again before Recompute refreshes the display.
    nTBil = ResultAccount(db)->Balance();
    Recompute();
    FocusAdd();
    if (bookings_) bookings_->ShowLatest();
}

bool EntryForm::ConfirmLeaving() {
    if (db.buchtemp.empty()) return true;
    if (!app.Ask(wording_.discardQuestion, MsgBox::OkCancel | MsgBox::SecondButton)) {
        ReturnFromList();
        // False makes BeforeTool refuse Exit, and the rows stay in the buffer.
        return false;
    }
    db.buchtemp.Clear();
    db.buchtemp.Commit();
    app.Msg("Eintragungen annulliert!");
    return true;
}

// The form moves up to make room for the list below it.
void EntryForm::ShowBookings() {
    if (bookings_ && bookings_->IsOpen()) return desktop_.Activate(bookings_);
    auto list = std::make_unique<Frm_Buchungen>(app);
    list->setMinimumWidth(width());
    // The plain pointer is taken before ownership passes to ShowModeless.
    bookings_ = list.get();
    ShowModeless(std::move(list));
    move(x(), 0);
    // On a desktop 900 high, a form of 600 and a list of 250 give the list 300 from y = 600, right
    // below the form. A list of 400 keeps its height, starts at 500 and overlaps the form.
    const int listHeight = std::max(bookings_->height(), desktop_.height() - height());
    bookings_->setGeometry(x(), std::max(0, desktop_.height() - listHeight), bookings_->width(), listHeight);
}

void EntryForm::Unload() {
    // The list is closed together with the form that opened it.
    if (bookings_) bookings_->Close();
    app.LogW(wording_.logAction + " Ende");
}

}  // namespace talo
