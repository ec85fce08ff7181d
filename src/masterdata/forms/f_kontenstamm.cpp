/*
 * Edits the chart of accounts on three pages that share the cursor accounts_: the details of one
 * account, the list as a grid, and the journal lines of the current account. toolbar_ drives the
 * editing; its Before and After hooks let this form refuse an Add or fill the new row. A number
 * typed into txtFind leads to its account or, with the user's consent, through nfindkto to a new
 * one. Changes made in the list are stored when its page is left or its save button is pressed,
 * and Unload sorts and commits once more at the end.
 */
#include "masterdata/calculators.h"
#include "masterdata/chart_rules.h"
#include "masterdata/forms/account_details.h"
#include "masterdata/forms/chart_guard.h"
#include "masterdata/forms/forms.h"
#include "masterdata/forms/journal_columns.h"

namespace talo {
namespace {

// The values are page indexes, compared with currentIndex() and passed to ShowPage, so their order
// must match the AddPage calls in the constructor.
enum Page { kDetails, kList, kBookings };

constexpr int kVisibleRows = 16;

class Frm_Kontenstamm : public frm {
public:
    explicit Frm_Kontenstamm(Application& application)
        : frm(application, "f_kontenstamm", "TALO   Kontenstamm bearbeiten") {
        pgfKonto.AddPage("Kontodetails", details_.Arrange());
        pgfKonto.AddPage("Kontoliste", ListPage());
        pgfKonto.AddPage("Buchungen", BookingsPage());
        pgfKonto.PageChanged = [this](int from, int to) { TurnedPage(from, to); };
        details_.Finished = [this] { SetFocus(toolbar_.Button(Tool::Save)); };
        txtFind.Valid = [this] {
            // A shortcut that merely passes through must not go back to the account found earlier.
            if (sought_ > 0 && (txtFind.WasTypedInto() || LeavingBy() != Leave::Elsewhere)) Find();
            return true;
        };
        toolbar_.Before = [this](Tool tool) { return tool != Tool::Add || MayAdd(); };
        toolbar_.After = [this](Tool tool) { AfterTool(tool); };
        toolbar_.Button(Tool::Delete).Click = [this] { Delete(); };

        // UpdateForm hides this field on the bookings page and the two calculators outside the
        // details. Keeping the field's room and the row's minimum height stops pgfKonto from
        // jumping as the pages turn.
        txtFind.KeepRoomWhileHidden();
        SetHeading("Kontenstamm bearbeiten");
        QWidget& firstRow = Pane({Row({WithLabel(txtFind), Stretch(), cmdZins, cmdWertberichtigung})});
        firstRow.setMinimumHeight(cmdZins.minimumHeight());
        firstRow.layout()->setAlignment(Qt::AlignVCenter);
        SetBody({firstRow, pgfKonto});
        SetButtons({toolbar_});
        SetFocus(txtFind);
    }

private:
    std::vector<GridColumn> ListColumns() {
        const auto locked = [this](auto member, const char* heading) {
            return FieldColumn(accounts_, member, {.label = heading, .usable = Usable::Never});
        };
        const auto reference = [this](int Account::*member, const char* heading) {
            return FieldColumn(accounts_, member, {.label = heading, .blankIfZero = true});
        };
        // The journal names a booked account by its number; an account in company currency has one
        // opening balance in both columns; turnovers come from the journal alone.
        GridColumn number = RuledColumn(*this, accounts_, &Account::ktonr, {.label = "Nr"});
        GridColumn opening =
            FieldColumn(accounts_, &Account::esfir, {.label = "Eröffnung", .picture = picbet});
        // In company currency the checked esfir is copied to eskto: typing 500 over 300 sets both
        // to 500. The comparison keeps a row whose amounts already agree from being opened for
        // editing. A foreign account keeps its own eskto, which this list does not show.
        opening.Valid = [this](const Value&) {
            if (!accounts_->IsForeign() && accounts_->eskto != accounts_->esfir)
                accounts_.Edit().eskto = accounts_->esfir;
            return true;
        };
        return {
            std::move(number),
            FieldColumn(accounts_, &Account::ktoname, {.label = "Name", .width = 40, .stretch = true}),
            FieldColumn(accounts_, &Account::ktotext, {.label = "Zusatz", .width = 18}),
            locked(&Account::ktoart, "A"),
            locked(&Account::ktotyp, "T"),
            locked(&Account::ktogrup, "G"),
            std::move(opening),
            FieldColumn(accounts_, &Account::umsfir,
                        {.label = "Umsatz", .picture = picbet, .usable = Usable::Never}),
            reference(&Account::total1, "T1"),
            reference(&Account::total2, "T2"),
            reference(&Account::total3, "T3"),
            reference(&Account::relkto, "Rel"),
        };
    }

    std::vector<Item> ListPage() {
        auto& save = Add<cmd>({.name = "cmdListeSpeichern", .tip = "speichern (Ctrl+S)", .tabStop = false},
                              "", [this] { StoreList(); });
        save.WithPicture("save").WithKey(Ctrl(Qt::Key_S));
        return {grdKonti, Row({Stretch(), save, BackButton("cmdListeZurueck")})};
    }

    std::vector<Item> BookingsPage() {
        const auto amount = [this](const char* name, auto figure) -> Item {
            return Add<txtcolor>({.name = name, .picture = picnbet},
                                 Computed([=, this] { return std::invoke(figure, accounts_.Current()); }));
        };
        const auto iso = [this](const char* name, auto code) -> Item {
            return Add<txtcolor>({.name = name, .length = 3}, Computed(code));
        };
        const Item balances = Matrix({
            {iso("txtIsoFir", [this] { return db.Firma().waeiso; }), "Eröffnung",
             amount("txtEroeffnungFir", &Account::esfir), "Saldo",
             amount("txtBestandFir", &Account::Balance)},
            {iso("txtIsoKto", [this] { return db.devisen.Of(accounts_->ktowae).waetxt; }), "Eröffnung",
             amount("txtEroeffnungKto", &Account::eskto), "Saldo",
             amount("txtBestandKto", &Account::BalanceInAccountCurrency)},
        });
        return {Row({"Buchungen auf dem Konto:", lblKonto}), grdBuchungen,
                Row({balances, Stretch(), BackButton("cmdBuchungenZurueck")})};
    }

    cmd& BackButton(const char* name) {
        // While an account is being edited txtFind cannot be used, as it is open in browse mode
        // only, so the focus goes to the name instead.
        const auto back = [this] {
            SetFocus(IsEditing() ? details_.Name() : txtFind);
            pgfKonto.ShowPage(kDetails);
        };
        return Add<cmd>({.name = name, .tip = "Esc", .tabStop = false}, "Kontodetails", back)
            .WithKey(Qt::Key_Escape);
    }

    void UpdateForm() override {
        const int page = pgfKonto.currentIndex();
        // Update is told whether the current row is the one being added. Add mode alone is not
        // enough: the cursor must also stand on the last record, which is 11 in a table of 12.
        details_.Update(toolbar_.editmode() == EditMode::Add && accounts_.Record() == db.konti.size() - 1);
        toolbar_.EnableDisableNav();
        for (const Tool tool : {Tool::Find, Tool::Edit, Tool::Save, Tool::Cancel, Tool::Delete, Tool::Exit})
            toolbar_.Button(tool).SetShown(page == kDetails);
        for (cmd* calculator : {&cmdZins, &cmdWertberichtigung}) {
            calculator->SetShown(page == kDetails);
            calculator->setEnabled(accounts_->IsPosting() && accounts_->InBalanceSheet());
        }
        txtFind.SetShown(page != kBookings);
        lblKonto.setText(InPlaces(accounts_->ktonr, 4) + "  " + accounts_->ktoname);
        // listedAccount_ starts empty and so differs from any number, which makes the first visit
        // fill the grid. After that the filter is rebuilt only for another account, and the place
        // in the list survives the updates in between.
        if (page == kBookings && listedAccount_ != accounts_->ktonr) ListBookings();
    }

    // Sorting the whole journal would be wasted: its page only ever shows one account.
    Cursor<JournalLine>& NoLinesYet() {
        Cursor<JournalLine>& lines = Open(db.buch);
        // Set before the order, so that sorting finds no rows. ListBookings later swaps the filter
        // and leaves the order by budat in force.
        lines.SetFilter([](const JournalLine&) { return false; });
        lines.SetOrder(By(&JournalLine::budat));
        return lines;
    }

    void ListBookings() {
        listedAccount_ = accounts_->ktonr;
        lines_.SetFilter([ktonr = accounts_->ktonr](const JournalLine& line) { return line.kto == ktonr; });
        lines_.GoTop();
    }

    // The list is stored first, whichever page comes next. An account that takes no postings has
    // no bookings to show; it is sent back to the details after a notice, and that second turn
    // ends at the check for kBookings.
    void TurnedPage(int from, int to) {
        if (from == kList) StoreList();
        if (to == kList) SetFocus(grdKonti);
        if (to != kBookings) return;
        if (accounts_->IsPosting()) return SetFocus(grdBuchungen);
        app.Notice("Diese Kontoart enthält keine Buchungen", 2000ms);
        pgfKonto.ShowPage(kDetails);
    }

    void StoreList() {
        if (!db.konti.HasPendingChanges()) return;
        db.Commit();
        details_.ListAccounts();
    }

    // Three ways out: a known number moves the cursor, an unknown one may start an Add, and a
    // refusal clears the field. The first and the last go on to the Next button; the Add returns
    // early, because AfterTool places the focus on the account kind.
    void Find() {
        if (const std::optional<size_t> record = db.konti.RecordOf(sought_)) {
            accounts_.GoToRecord(record);
        } else if (app.Ask("Konto " + InPlaces(sought_, 4) +
                               " ist nicht vorhanden!\nSoll es eingerichtet werden?",
                           kQuestion | MsgBox::ThirdButton, "Konto nicht vorhanden")) {
            // Must be set before the click, since MayAdd turns down an Add while nfindkto is 0.
            nfindkto = sought_;
            toolbar_.Click(Tool::Add);
            return;
        } else {
            sought_ = 0;
        }
        SetFocus(toolbar_.Button(Tool::Next));
    }

    // The page turns first: leaving the list later would store the new row past Cancel.
    bool MayAdd() {
        pgfKonto.ShowPage(kDetails);
        if (nfindkto == 0) SetFocus(txtFind);
        return nfindkto != 0;
    }

    void AfterTool(Tool tool) {
        if (tool == Tool::Find) pgfKonto.ShowPage(kList);
        if (tool == Tool::Edit) SetFocus(details_.Name());
        if (tool == Tool::Save || tool == Tool::Delete) details_.ListAccounts();
        if (tool != Tool::Add) return;
        // Taking the number also resets it to 0, so the next Add needs a fresh agreement.
        accounts_.Edit() = NewAccount(db.konti, std::exchange(nfindkto, 0));
        SetFocus(details_.Kind());
    }

    // Whatever the answer, the row that is stored after this one is shown next.
    void Delete() {
        if (const std::optional<QString> obstacle = ObstacleToDeletion(db, accounts_.Current())) {
            app.Msg(*obstacle);
            return;
        }
        const size_t record = accounts_.Record().value();
        // Once a row is gone its successor has the same record number; otherwise the successor is
        // one further. With 5 accounts, deleting record 1 shows record 1 again, while declining
        // shows 2. Deleting record 4, the last, leaves 4 rows, and the minimum brings 4 down to 3.
        const size_t following = toolbar_.Click(Tool::Delete) ? record : record + 1;
        if (!db.konti.empty()) accounts_.GoToRecord(std::min(following, db.konti.size() - 1));
    }

    void OpenInterestCalculator() {
        if (CanBearInterest(db.buch, accounts_.Current())) return f_zinsrechnung(app, accounts_.Current());
        app.Msg("kein Eröffnungssaldo und keine Buchungen gefunden");
    }

    void Unload() override {
        // accounts_ merely views the table by ktonr; SortChart is given the table itself, and the
        // commit has to follow so that its result is stored.
        SortChart(db.konti);
        db.Commit();
    }

    // Members are initialised in the order of their declaration: the cursors and sought_ must come
    // before the controls that are bound to them.
    Cursor<Account>& accounts_ = Open(db.konti, By(&Account::ktonr));
    Cursor<JournalLine>& lines_ = NoLinesYet();
    std::optional<int> listedAccount_;
    int sought_ = 0;
    int nfindkto = 0;  // the number that the user has agreed to add

    txtcolor& txtFind = Add<txtcolor>({.name = "txtFind",
                                       .label = "Kontoeröffnung oder direkt zu Konto",
                                       .picture = "9999",
                                       .tip = "Ctrl+N führt in dieses Feld",
                                       .status = "Ctrl+N führt in dieses Feld, Ctrl+Tab wechselt die Seite",
                                       .tabStop = false,
                                       .usable = Usable::InBrowseMode},
                                      Bind(sought_));
    pgf& pgfKonto = Add<pgf>({.name = "pgfKonto"});
    AccountDetails details_{*this, accounts_};
    grd& grdKonti = Add<grd>({.name = "grdKonti"}, accounts_, ListColumns(), kVisibleRows);
    grd& grdBuchungen =
        Add<grd>({.name = "grdBuchungen", .usable = Usable::Never}, lines_,
                 JournalColumns(
                     lines_, FieldColumn(lines_, &JournalLine::gkto, {.label = "GKto", .blankIfZero = true}),
                     {"Soll   ", "Haben   ", "  Buchungstext"}),
                 kVisibleRows);
    QLabel& lblKonto = BoldLabel({}, "lblKonto");
    cmd& cmdZins = Add<cmd>({.name = "cmdZins", .tabStop = false}, "&Zins berechnen",
                            [this] { OpenInterestCalculator(); });
    cmd& cmdWertberichtigung =
        Add<cmd>({.name = "cmdWertberichtigung", .tabStop = false}, "&Wertberichtigung",
                 [this] { f_wertberichtigung(app, accounts_.Current()); });
    cmdchange& toolbar_ = *new cmdchange(*this, accounts_);
};

}  // namespace

void f_kontenstamm(Application& app) {
    if (!app.RequireLoadedYear()) return;
    if (app.db.konti.empty()) return app.WaitWindow(kChartIsEmpty, 3000ms);
    Frm_Kontenstamm(app).Run();
}

}  // namespace talo
