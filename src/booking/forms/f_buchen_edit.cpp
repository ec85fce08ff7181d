/*
 * Lets the user correct, filter, mark and insert journal lines in a grid that works on db.buch
 * itself. A changed cell is committed when it is left, while marked lines are collected in marked_
 * and handed to FinishEditing on unloading. Amounts, sides and codes stay locked until AskForKey
 * has set Zugriff, which UpdateForm turns into usable columns and visible controls. Unload finally
 * compares the journal with the counts noted at opening and picks one of two reconstruction
 * functions accordingly.
 */
#include <QScopedValueRollback>

#include "booking/forms/forms.h"
#include "booking/journal_edit.h"
#include "carriers/forms/forms.h"
#include "frame/configuration.h"
#include "frame/ctrls/frm.h"
#include "masterdata/chart_rules.h"

namespace talo {
namespace {

// Positions in the vector that Columns() returns, which must keep the same order: kAccount is 4
// because Kto is the fifth column there. A column inserted before kCurrency without its entry here
// would send validators and locking to the wrong columns.
enum GridColumnIndex {
    kMark,
    kNumber,
    kDate,
    kVoucher,
    kAccount,
    kCounter,
    kSide,
    kKind,
    kAmount,
    kCompanyAmount,
    kCostCentre,
    kCurrency
};

// Date, voucher number, both accounts and cost centre are left out, so UpdateForm never locks
// them.
constexpr std::array kSensitiveColumns{kMark, kSide, kKind, kAmount, kCompanyAmount, kCurrency};
constexpr QColor kFilterInUse(255, 255, 0);

class Frm_Buchen_Edit : public frm {
public:
    explicit Frm_Buchen_Edit(Application& application)
        : frm(application, "f_buchen_edit", "TALO   Buchungen bearbeiten") {
        grdBuch.RowColour = [](size_t record) { return record % 2 == 0 ? look::kTintedRow : look::kField; };
        grdBuch.CellLeft = [this] { db.buch.Commit(); };
        grdBuch.ColumnAt(kDate).Valid = [this](const Value& PreVal) {
            return CheckDate(std::get<QDate>(PreVal));
        };
        grdBuch.ColumnAt(kAccount).Valid = [this](const Value& PreVal) {
            return CheckAccount(&JournalLine::kto, PreVal);
        };
        grdBuch.ColumnAt(kCounter).Valid = [this](const Value& PreVal) {
            return CheckAccount(&JournalLine::gkto, PreVal);
        };

        SetHeading("Bereits erfasste Buchungen bearbeiten", "F7 wechselt zwischen Liste und Filter");
        SetBody({grdBuch, FilterFields()});
        // The filter fields already exist and their key handlers use this pointer, but they read
        // it only when Enter is pressed, by which time it is set.
        CmdFilter = &Add<cmdfilter>({.name = "CmdFilter"}, [this] { SetFilter(); });
        auto& filterOff = Add<cmdfilteraus>({.name = "CmdFilterAus"}, [this] { FilterOff(); });
        auto& unlock =
            Add<cmdpw>({.name = "Cmdpw", .tip = "Zugriffsrechte ändern (Ctrl+K)", .tabStop = false},
                       [this] { AskForKey(); });
        auto& exit = Add<cmd>({.name = "CmdExit", .tip = "schliessen (Ctrl+W)", .tabStop = false}, "",
                              [this] { CloseRequested(); });
        SetButtons({CmdInsBuch, *CmdFilter, filterOff, unlock.WithKey(Ctrl(Qt::Key_K)),
                    exit.WithPicture("exit").WithKey(Ctrl(Qt::Key_W)).WithoutCheck()});
        grdBuch.GoToCell(lines_.Count(), kDate);
        // The last filter field is txtButext, so work starts in the text condition; F7 and
        // FilterOff lead back to it too.
        SetFocus(*filterFields_.back());
    }

private:
    std::vector<GridColumn> Columns() {
        const auto isMarked = [this](size_t record) { return marked_.contains(record); };
        // erase returns 0 if the record was not marked, so a single call both tests for the mark
        // and removes it.
        const auto toggle = [this](size_t record) {
            if (marked_.erase(record) == 0) marked_.insert(record);
        };
        return {
            MarkColumn("Die Leertaste merkt die Zeile zum Löschen vor.", isMarked, toggle),
            RecordNumberColumn({.label = "Nr", .width = 6}),
            FieldColumn(lines_, &JournalLine::budat, {.label = "Datum"}),
            FieldColumn(lines_, &JournalLine::belnr, {.label = "Beleg", .width = 6, .blankIfZero = true}),
            FieldColumn(lines_, &JournalLine::kto, {.label = "Kto"}),
            FieldColumn(lines_, &JournalLine::gkto, {.label = "GKto"}),
            FieldColumn(lines_, &JournalLine::solhab, {.label = "SH"}),
            FieldColumn(lines_, &JournalLine::seqcod, {.label = "Sq"}),
            FieldColumn(lines_, &JournalLine::betkto, {.label = "Konto-Betrag", .picture = picnbet}),
            FieldColumn(lines_, &JournalLine::betfir, {.label = "Firma-Betrag", .picture = picnbet}),
            FieldColumn(lines_, &JournalLine::kostst, {.label = "KS"}),
            FieldColumn(lines_, &JournalLine::waecod, {.label = "W", .width = 2}),
            FieldColumn(lines_, &JournalLine::mwstsatz, {.label = "MWST", .blankIfZero = true}),
            FieldColumn(lines_, &JournalLine::belart, {.label = "BA"}),
            FieldColumn(lines_, &JournalLine::butext,
                        {.label = "Buchungstext", .width = 44, .stretch = true}),
        };
    }

    // Binds each field to its member of filter_, so typing changes the conditions at once but the
    // list only when SetFilter runs. Enter skips the remaining fields and goes to the filter
    // button, and is consumed even if the field refuses to be left.
    Item FilterFields() {
        std::vector<Item> row;
        const auto field = [&](Options options, auto& variable) {
            // An unset number must appear as empty text, because SetFilter colours a field by
            // whether its text is empty.
            options.blankIfZero = true;
            auto& control = Add<txtcolor>(std::move(options), Bind(variable));
            control.KeyPress = [this](const Key& key) {
                if (key.IsEnter() && LeaveCurrent()) SetFocus(*CmdFilter);
                return key.IsEnter();
            };
            filterFields_.push_back(&control);
            row.push_back(UnderLabel(control));
        };
        field({.name = "txtBudat", .label = "Datum"}, filter_.date);
        field({.name = "txtMonat", .label = "Monat", .picture = "99", .width = 3}, filter_.month);
        field({.name = "txtKto", .label = "Kto", .picture = "9999"}, filter_.kto);
        field({.name = "txtGKto", .label = "GKto", .picture = "9999"}, filter_.gkto);
        field({.name = "TxtKti", .label = "Kto/GKto", .picture = "9999", .width = 6}, filter_.eitherAccount);
        field({.name = "txtBetKto", .label = "Konto-Betrag", .picture = "9999999999.99"}, filter_.betkto);
        field({.name = "txtBetFir", .label = "Firma-Betrag", .picture = "9999999999.99"}, filter_.betfir);
        field({.name = "txtPlusMinus", .label = "plus/minus", .picture = "9999999"}, filter_.tolerance);
        field({.name = "txtMWST", .label = "MWST", .picture = "99.99"}, filter_.mwstsatz);
        field({.name = "txtBelart", .label = "BA", .length = 1}, filter_.belart);
        field({.name = "txtButext", .label = "Buchungstext", .length = 45, .width = 20, .stretch = true},
              filter_.text);
        return Group("Filter", {Row(row)});
    }

    void UpdateForm() override {
        for (const int index : kSensitiveColumns) {
            GridColumn& column = grdBuch.ColumnAt(index);
            column.options.usable = Zugriff ? Usable::Always : Usable::Never;
            column.textColour = Zugriff ? std::optional(look::kFailure) : std::nullopt;
        }
        grdBuch.setColumnHidden(kMark, !Zugriff);
        CmdInsBuch.SetShown(Zugriff);
    }

    // F7 is consumed even when the current control refuses to be left; the focus then stays where
    // it is.
    bool KeyPress(const Key& key) override {
        if (!key.Is(Qt::Key_F7)) return false;
        if (LeaveCurrent()) Current() == &grdBuch ? SetFocus(*filterFields_.back()) : SetFocus(grdBuch);
        return true;
    }

    // PreVal is the date before the edit. Only a changed date outside the period raises the
    // question, so old lines can be passed through unasked. A declined date is replaced by the old
    // one and the cell still counts as valid, which lets the user move on.
    bool CheckDate(QDate PreVal) {
        const QDate date = lines_->budat;
        // A line that was inserted and not filled must not keep the user from leaving the editor.
        if (!date.isValid()) return closing_ && date == PreVal;
        if (date != PreVal && !db.Firma().InPeriod(date) &&
            !app.Ask("Datum passt nicht in Buchhaltungsperiode!\nTrotzdem weiter?", kCautiousQuestion)) {
            lines_.Edit().budat = PreVal;
        }
        return true;
    }

    // Serves both account columns through the member pointer. A refused number is put back instead
    // of holding the user in the cell, which is why the result is always true.
    bool CheckAccount(int JournalLine::*account, const Value& PreVal) {
        const int before = FromValue<int>(PreVal);
        const auto takeBack = [&](const QString& why, std::chrono::milliseconds duration = 1000ms) {
            app.Notice(why, duration, MsgBox::Ok, "Fehlermeldung");
            // Writes only if there is something to undo, since a needless Edit() could make
            // JournalUntouched see a change.
            if (lines_.Current().*account != before) lines_.Edit().*account = before;
        };
        if (lines_->seqcod == LineKind::Total && !Zugriff)
            takeBack("Achtung! Sammelbuchung kann nicht verändert werden!");
        // Looks up the number as it stands after a possible take-back. If 1020 was typed over 1000
        // on a locked total line, this finds 1000 again and the comparison with before sees no
        // change.
        const Account* now = db.konti.Find(lines_.Current().*account);
        if (!now) {
            takeBack("Kontonummer existiert nicht!");
        } else if (now->ktonr != before) {
            // Onto an account that cannot take it, the line would give the reconstruction wrong turnovers.
            const std::optional<QString> objection =
                ObjectionToMovingLines(db.devisen, db.konti.FindBookable(before), *now);
            if (objection) takeBack("Kontonummer nicht möglich! " + *objection, 3000ms);
        }
        return true;
    }

    void SetFilter() {
        // The old filter goes first, so that the new conditions are applied to the whole journal
        // and not on top of earlier ones.
        lines_.SetFilter({});
        for (txtcolor* field : filterFields_)
            field->SetBackground(field->text().isEmpty() ? std::nullopt : std::optional(kFilterInUse));
        if (filter_.HasCondition()) {
            // The lambda holds a copy of filter_, so later typing in the fields cannot alter a
            // filter that is in force.
            lines_.SetFilter([filter = filter_](const JournalLine& line) { return filter.Matches(line); });
        } else {
            app.Notice("Es sind noch keine Filterbedingungen eingegeben worden.", 2000ms);
        }
        // An empty list counts as a failed search only if there were conditions; an empty journal
        // alone gives no such message. FilterOff also clears what was typed, so a failed search
        // has to be entered again.
        if (lines_.Count() == 0 && filter_.HasCondition()) {
            app.Notice("keine Übereinstimmung gefunden", 1000ms);
            FilterOff();
        }
        lines_.GoTop();
    }

    void FilterOff() {
        filter_ = {};
        lines_.SetFilter({});
        for (txtcolor* field : filterFields_) field->SetBackground(std::nullopt);
        SetFocus(*filterFields_.back());
    }

    // Waits for a single key and compares it with the first combination of the configured
    // sequence. Each attempt sets Zugriff anew, so a wrong key or none locks the columns again.
    // With nothing configured no key unlocks, and the isEmpty test also keeps wanted[0] from being
    // read.
    void AskForKey() {
        const QKeySequence wanted(Configured(app.files, kUnlockKey));
        app.Msg("Änderung der Zugriffsrechte nur mit Passwort möglich", MsgBox::Warning, "Passwort-Eingabe");
        const std::optional<Key> key = desktop_.WaitForKey(QString(12, u' '));
        Zugriff = key && !wanted.isEmpty() && key->Is(wanted[0]);
        if (Zugriff) SetFocus(grdBuch);
    }

    void Insert() {
        const size_t record = InsertLineAfter(db.buch, lines_.Record(), marked_);
        db.buch.Commit();
        // The marks are record numbers, which an insertion can shift, so they must not be kept
        // beyond it.
        marked_.clear();
        // A line not yet filled in could fail the filter conditions, and the cursor is about to go
        // to it.
        lines_.SetFilter({});
        lines_.GoToRecord(record);
        SetFocus(grdBuch);
    }

    // closing_ holds only until this returns, so CheckDate tolerates an unfilled date while
    // leaving but insists on one again if the form stays open.
    void CloseRequested() override {
        const QScopedValueRollback closing(closing_, true);
        if (LeaveCurrent()) Close();
    }

    void Shown() override { app.LogW("Buchungen bearbeiten"); }

    // However the editor goes, its changes must not leave stale turnovers.
    void Unload() override {
        app.Guard([this] {
            FinishEditing(db, marked_);
            db.Commit();
        });
        // Must be evaluated after FinishEditing, so that what it does to the journal counts as a
        // change too.
        JournalUntouched() ? f_fibu_reko(app) : f_fibu_reko_due(app);
    }

    // Whether any line was changed, added or removed since the editor opened. A copy of the journal would
    // tell it more exactly, at the price of a second journal in memory.
    bool JournalUntouched() const {
        // The number of lines proves nothing by itself: 500 lines with one added and one removed
        // are 500 again. Hence both counters must match as well.
        return db.buch.EditCount() == opened_.edits && db.buch.RewriteCount() == opened_.rewrites &&
               db.buch.size() == opened_.lines;
    }

    // Members are initialised in order of declaration: the counts in opened_ are taken once the
    // journal is open exclusively, and grdBuch further down needs this cursor for its columns.
    Cursor<JournalLine>& lines_ = OpenExclusively(db.buch);
    const struct {
        std::uint64_t edits, rewrites;
        size_t lines;
    } opened_{db.buch.EditCount(), db.buch.RewriteCount(), db.buch.size()};
    JournalFilter filter_;
    std::set<size_t> marked_;  // records to be deleted
    bool Zugriff = false;      // amounts, sides and codes are unlocked
    bool closing_ = false;

    std::vector<txtcolor*> filterFields_;
    cmd* CmdFilter = nullptr;
    grd& grdBuch = Add<grd>({.name = "grdBuch", .tabStop = false}, lines_, Columns(), 20);
    cmd& CmdInsBuch = Add<cmd>({.name = "CmdInsBuch", .tabStop = false}, "Buchung nach Cursor &einfügen",
                               [this] { Insert(); });
};

}  // namespace

void f_buchen_edit(Application& app) {
    if (app.RequireLoadedYear()) Frm_Buchen_Edit(app).Run();
}

}  // namespace talo
