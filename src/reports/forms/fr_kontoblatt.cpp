/*
 * Runs the print form for account sheets: all accounts, one account, a range or an extract. The
 * mode in options_ drives everything: UpdateForm shows the fields it needs, and the handlers from
 * ConnectMode and ConnectAccounts move the focus and fill the labels beside the account numbers.
 * browsing_ is shared between the handlers and holds back focus changes while keys step through a
 * list. Print checks the choices, writes the sheets, stores date and mode, and then prints.
 */
#include <QScopedValueRollback>

#include "reports/account_sheets.h"
#include "reports/forms/forms.h"
#include "reports/forms/print_form.h"
#include "reports/forms/progress_bar.h"

namespace talo {
namespace {

class Frm_Kontoblatt : public PrintForm {
public:
    explicit Frm_Kontoblatt(Application& application)
        : PrintForm(application, "fr_kontoblatt", "TALO   Kontoblatt drucken") {
        // The date is stored first because both ways of presetting the options below read the
        // company data.
        db.EditFirma().ktodat = AccountSheetDate(db);
        // While the VAT statement is the newest entry in the log, the sheets are preset to go with
        // it.
        options_ = app.LogR(kVatStatementAction) ? SheetOptionsAfterVat(db, app.clock.Today())
                                                 : UsualSheetOptions(db.Firma());
        ConnectMode();
        ConnectAccounts();

        for (Control* control :
             std::initializer_list<Control*>{&cboKtoNrVon, &cboKtoNrBis, &txtDatVon7, &txtDatBis7})
            control->KeepRoomWhileHidden();
        // The text is blanked in modes without an account number. Fixing the width while it is
        // filled keeps the columns in place.
        lblKontonummer.setMinimumWidth(lblKontonummer.sizeHint().width());  // also while it is blank
        SetHeading("Kontoblätter drucken");
        SetBody({Row({Group("Umfang", {optKonblaTyp}),
                      Column({Group("Anzahl Spalten", {optSpalten}), WithLabel(txtKonblaDat)})}),
                 Matrix({{lblKontonummer, cboKtoNrVon.Label(), cboKtoNrVon, lblSelKto},
                         {Item(), cboKtoNrBis.Label(), cboKtoNrBis, lblSelKto2},
                         {lblAuszug, txtDatVon7.Label(), txtDatVon7, WithLabel(txtDatBis7)}})});
        cmd& print = AddPrintButtons([this] { Print(); });
        // Where no account has to be chosen, the print button is ready at once. The cast gives
        // both branches the common type Control.
        SetFocus(options_.TakesAllAccounts() ? static_cast<Control&>(print) : cboKtoNrVon);
    }

private:
    void ConnectMode() {
        optKonblaTyp.Changed = [this] {
            // A click on a mode that needs an account leads straight to its number. Stepping with
            // the keys sets browsing_ first, so the focus stays on the choices.
            if (!browsing_ && !options_.TakesAllAccounts()) SetFocus(cboKtoNrVon);
        };
        optKonblaTyp.KeyPress = [this](const Key& key) {
            // Enter or Space confirms the mode already selected, which raises no change of its
            // own, so the focus is moved here. Returning true marks the key as handled; other keys
            // go on to Browse.
            const bool chosen = (key.IsEnter() || key.Is(Qt::Key_Space)) && !options_.TakesAllAccounts();
            if (chosen) SetFocus(cboKtoNrVon);
            return chosen || Browse(optKonblaTyp, key);
        };
    }

    void ConnectAccounts() {
        cboKtoNrVon.Valid = [this] {
            TakeFromAccount(LeavingBy());
            return true;
        };
        cboKtoNrVon.KeyPress = [this](const Key& key) { return Browse(cboKtoNrVon, key); };
        connect(&cboKtoNrVon, &QComboBox::activated, this, [this] {
            // Picking from the list counts as leaving the field forwards, but only for a range,
            // where the upper account comes next. In other modes, and while keys step through the
            // list, nothing happens here.
            if (!browsing_ && options_.mode == SheetMode::Range)
                Act([this] { TakeFromAccount(Leave::Forward); });
        });
        cboKtoNrBis.Valid = [this] {
            ShowToAccount();
            return true;
        };
        connect(&cboKtoNrBis, &QComboBox::activated, this, [this] { ShowToAccount(); });
    }

    // A choice sends the focus on, but the keys that step through the choices must be able to pass one by.
    bool Browse(Control& control, const Key& key) {
        // Restores the former value on every way out, so the flag cannot stay set after the key
        // has been handled.
        const QScopedValueRollback browsing(browsing_, true);
        return control.HandleKey(key);
    }

    // Works on options_.fromAccount, which the list has already filled through its binding. An
    // account without a foreign currency is rejected in the mode for account currency: the number
    // goes back to 0, which CheckChoices later refuses.
    void TakeFromAccount(Leave how) {
        const Account* account = db.konti.Find(options_.fromAccount);
        if (options_.mode == SheetMode::InAccountCurrency && account && !account->IsForeign()) {
            app.Msg("Das ist kein Fremdwährungskonto!");
            options_.fromAccount = 0;
        }
        lblSelKto.setText(Describe(options_.fromAccount));
        if (options_.mode != SheetMode::Range) return;
        // The upper end starts equal to the lower one. Choosing 1000 as the first account gives
        // the range 1000 to 1000 until another upper account is picked.
        options_.toAccount = options_.fromAccount;
        lblSelKto2.setText(lblSelKto.text());
        // A click or a shortcut that leads elsewhere is followed.
        if (how == Leave::Enter || how == Leave::Forward) SetFocus(cboKtoNrBis);
    }

    void ShowToAccount() {
        // The test for an empty list protects front(), which must not be called on an empty
        // vector.
        const bool empty = options_.toAccount == 0 && !accounts_.empty();
        lblSelKto2.setText(Describe(empty ? db.konti[accounts_.front()].ktonr : options_.toAccount));
    }

    // Number, name and balance in one text, or an empty text when no such account exists, so that
    // a label can be cleared by an unknown number.
    QString Describe(int ktonr) const {
        const Account* account = db.konti.Find(ktonr);
        return account ? InPlaces(ktonr, 4) + ' ' + account->ktoname + ' ' + picbet.Format(account->Balance())
                       : QString();
    }

    void UpdateForm() override {
        const bool account = !options_.TakesAllAccounts();
        const bool range = options_.mode == SheetMode::Range;
        lblKontonummer.setText(account ? "Kontonummer" : "");
        cboKtoNrVon.setVisible(account);
        cboKtoNrVon.Label().setVisible(range);
        if (!account) lblSelKto.clear();
        cboKtoNrBis.SetShown(range);
        if (!range) lblSelKto2.clear();
        lblAuszug.setText(options_.IsExtract() ? "Auszug" : "");
        txtDatVon7.SetShown(options_.IsExtract());
        // Both kinds of extract show the start date, but only the plain one lets it be changed.
        // With the opening balance, Print sets it to the start of the period.
        txtDatVon7.setEnabled(options_.mode == SheetMode::Extract);
        txtDatBis7.SetShown(options_.IsExtract());
    }

    // Stops at the first problem and puts the focus on the field concerned. The account numbers
    // are tested only in the modes that use them.
    bool CheckChoices() {
        if (!options_.TakesAllAccounts() && options_.fromAccount == 0)
            return Refuse("Kontonummer ist leer", cboKtoNrVon);
        if (options_.mode == SheetMode::Range && options_.toAccount == 0)
            return Refuse("Kontonummer ist leer", cboKtoNrBis);
        return db.Firma().InPeriod(options_.date) || Refuse(kOutsidePeriod, txtKonblaDat);
    }

    void Print() {
        if (!CheckChoices()) return;
        if (options_.mode == SheetMode::ExtractWithOpening) options_.extractFrom = db.Firma().bhvon;
        const bool oneAccount =
            options_.mode == SheetMode::Single || options_.mode == SheetMode::InAccountCurrency;
        // WriteSheets must stand first in the condition: it does the writing for every mode, and
        // with the operands swapped it would be skipped whenever oneAccount is false.
        if (WriteSheets() == 0 && oneAccount) {
            Refuse("Dieses Konto hat weder Eröffnungssaldo noch Buchungen", cboKtoNrVon);
            return;
        }
        // Without a sheet this says that there is nothing to print.
        RememberChoices();
        PrintReport("r4_Kontoblatt", kAction);
        // With a single account the form stays open and returns to the account number, ready for
        // the next sheet.
        if (!options_.TakesOneAccount()) return Close();
        lblSelKto.clear();
        SetFocus(cboKtoNrVon);
    }

    int WriteSheets() {
        // The bar lives only until this method returns, so it is gone before a message or the
        // report appears.
        ProgressBar bar(app);
        return WriteAccountSheets(db, options_, app.clock.Now(), bar);
    }

    // Also with each printout, so that closing after it has nothing left to commit.
    void RememberChoices() {
        const int mode = static_cast<int>(options_.mode);
        // Returns without an edit when date and mode are already stored.
        if (db.Firma().ktodat == options_.date && db.Firma().ktovers == mode) return;
        db.EditFirma().ktodat = options_.date;
        db.EditFirma().ktovers = mode;
    }

    void Unload() override {
        RememberChoices();
        db.Commit();
    }

    // Reads accounts_ and binds to `ktonr` by reference, so the caller must pass a member that
    // lives as long as the list.
    _combo& AddAccountList(const QString& name, const QString& label, int& ktonr) {
        std::vector<ComboItem> items;
        for (const size_t record : accounts_) {
            const Account& account = db.konti[record];
            items.push_back({QString::number(account.ktonr), ToValue(account.ktonr), account.ktoname});
        }
        auto& list = Add<_combo>({.name = name, .label = label, .width = 7}, std::move(items), Bind(ktonr));
        list.setMaxVisibleItems(16);
        return list;
    }

    // Wide enough for any account, so that the form keeps its size.
    static QLabel& AccountLabel(const QString& name) {
        QLabel& label = lbl({}, name);
        label.setMinimumWidth(look::WidthOf(label, Account::kNameWidth + picbet.Width()));
        return label;
    }

    static constexpr char kAction[] = "Kontoblatt drucken";

    // The order of these members matters, since they are initialized as declared: the two account
    // lists are built from accounts_, and the controls bind to options_.
    const std::vector<size_t> accounts_ = PostingAccounts(db.konti);
    SheetOptions options_;
    bool browsing_ = false;

    OptionGroup& optKonblaTyp =
        Add<OptionGroup>({.name = "optKonblaTyp"}, SheetModeCaptions(), Bind(options_.mode));
    _combo& cboKtoNrVon = AddAccountList("cboKtoNrVon", "von", options_.fromAccount);
    _combo& cboKtoNrBis = AddAccountList("cboKtoNrBis", "bis", options_.toAccount);
    txtcolor& txtDatVon7 = Add<txtcolor>({.name = "txtDatVon7", .label = "von"}, Bind(options_.extractFrom));
    txtcolor& txtDatBis7 = Add<txtcolor>({.name = "txtDatBis7", .label = "bis"}, Bind(options_.extractTo));
    OptionGroup& optSpalten =
        Add<OptionGroup>({.name = "optSpalten"}, QStringList{"2", "3"}, Bind(options_.columns));
    txtcolor& txtKonblaDat =
        Add<txtcolor>({.name = "txtKonblaDat", .label = "Kontodatum"}, Bind(options_.date));
    QLabel& lblKontonummer = lbl("Kontonummer");
    QLabel& lblAuszug = lbl("Auszug");
    QLabel& lblSelKto = AccountLabel("lblSelKto");
    QLabel& lblSelKto2 = AccountLabel("lblSelKto2");
};

}  // namespace

void fr_kontoblatt(Application& app) {
    if (app.RequireLoadedYear()) Frm_Kontoblatt(app).Run();
}

}  // namespace talo
