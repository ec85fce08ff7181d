#include <QStackedWidget>

#include <map>

#include "booking/collective_booking.h"
#include "booking/forms/date_checks.h"
#include "booking/forms/entry_form.h"
#include "booking/forms/forms.h"

namespace talo {
namespace {

constexpr Picture kAmount = "999999999.99";
constexpr int kTextLength = 34;

class Frm_Sammelbuchungen : public EntryForm {
public:
    explicit Frm_Sammelbuchungen(Application& application)
        : EntryForm(
              application,
              {
                  .name = "f_buchen_sammel",
                  .caption = "TALO   Buchungen erfassen: Sammelbuchungen",
                  .logAction = "Sammelbuchen",
                  .discardQuestion = "ACHTUNG! Alle eingegebenen Zeilen wieder löschen. Ist das OK?",
                  .sameAccount = "Soll- und Habenkonti dürfen nicht gleich sein!",
                  .secondCurrency = "Direkte Buchung auf Konto mit anderer Fremdwährung ist unzulässig!",
                  .resultAccount = "Ungültige Eingabe (Erfolgskonto der Bilanz)!",
                  .voucherTypeHint =
                      "vieles, nur nicht A; z.B. B=Bank, D=Diverse, F=Faktura, K=Kassa, L=Lohn, P=PC etc.",
                  .lowestVoucherType = u'B',
                  .rateQuestion = "Trotzdem weiter (J/N)?",
              },
              PostingMode::LineCopy) {
        cboSamKto.Valid = [this] { return ChooseCollectiveAccount(); };
        QWidget& counterLine = CounterLineFields();
        QWidget& totalLine = TotalLineFields();
        lineFields_->addWidget(&counterLine);
        lineFields_->addWidget(&totalLine);
        Assemble({CollectiveAccountFields(), *lineFields_}, ListColumns(), Totals());
        SetFocus(cboSamKto);
    }

private:
    // The layout

    Item CollectiveAccountFields() {
        const auto name = [this] {
            return !AcceptsRows() && db.Firma().nosambu ? "nur für Verbuchung des Erfolgs"
                                                        : booking_.Collective().ktoname;
        };
        return Row({WithLabel(cboSamKto),
                    Add<txtcolor>({.name = "txtSamKtoName", .width = 50}, Computed(name)),
                    WithLabel(Figure("txtSamKtoSaldo", "Saldo",
                                     [this] { return booking_.Collective().BalanceInAccountCurrency(); })),
                    CurrencyField("txtSamKtoWaeTxt")});
    }

    txtcolor& CurrencyField(const char* name) {
        return Add<txtcolor>({.name = name, .label = "ISO", .length = 3}, Computed([this] {
                                 return AcceptsRows() ? IsoCode(booking_.Collective().ktowae) : QString();
                             }));
    }

    txtcolor& Figure(const char* name, const char* label, const std::function<Amount()>& figure) {
        return Add<txtcolor>({.name = name, .label = label, .picture = picbet}, Computed(figure));
    }

    QWidget& CounterLineFields() {
        txtBetSol.GotFocus = [this] { ShowRowAmounts(); };
        txtBetSol.Valid = [this] { return AcceptSoll(); };
        txtBetHab.Valid = [this] { return AcceptHaben(); };
        txtKurs.Valid = [this] { return AcceptRate(); };
        txtBetUmrech.Valid = [this] { return AcceptConverted(); };
        txtMwstsatz.GotFocus = [this] { DropVatUnlessTaxed(); };
        for (txtcolor* field : {&txtBetSol, &txtBetHab, &txtKurs, &txtBetUmrech})
            field->KeepRoomWhileHidden();
        return Pane(
            {Row({UnderLabel(txtBudat), UnderLabel(txtBelegNr), UnderLabel(txtGegKto), UnderLabel(txtKostst),
                  UnderLabel(CurrencyField("txtWaeTxt")), UnderLabel(txtBetSol), UnderLabel(txtBetHab),
                  UnderLabel(txtKurs), UnderLabel(txtBetUmrech), UnderLabel(txtMwstsatz),
                  UnderLabel(txtBelart), UnderLabel(txtButext)}),
             lblGegKto});
    }

    QWidget& TotalLineFields() {
        txtSamBudat = &Add<txtcolor>({.name = "txtSamBudat", .label = "Datum", .status = "Datum eingeben "},
                                     Bind(total_.budat));
        auto& voucher = VoucherField("txtSamBelegNr", Bind(total_.belnr));
        auto& costCentre = CostCentreField("txtSamKostst", Bind(total_.kostst));
        auto& vat = VatField({.name = "txtSamMwstsatz",
                              .picture = "99.99",
                              .status = db.Firma().mitmwst ? "gleicher Satz wie bei Gegenbuchungen"
                                                           : "MWST 0.00 ist ganz in Ordnung"},
                             Bind(total_.mwstsatz));
        auto& type = VoucherTypeField(
            {.name = "txtSamBelart",
             .status =
                 "Belegart B-Z der Sammelbuchung eingeben (A ist reserviert für automatische Rückbuchung)"},
            Bind(total_.belart));
        txtSamButext = &TextField({.name = "txtSamButext",
                                   .length = kTextLength,
                                   .status = "Buchungstext der Sammelbuchung eingeben"},
                                  Bind(total_.butext), Abbreviations::LettersAndDigits);
        txtSamBudat->Valid = [this] { return AcceptTotalDate(); };
        txtSamButext->Valid = [this] {
            if (LeavingBy() != Leave::Backward) AskToPost();
            return true;
        };

        escapeAsks_ = {txtSamBudat, &costCentre, &vat, &type, txtSamButext};
        std::vector<Item> fields;
        for (txtcolor* field : {txtSamBudat, &voucher, &costCentre, &vat, &type, txtSamButext}) {
            field->SetUsable(Usable::Always);
            fields.push_back(UnderLabel(*field));
        }
        return Pane({BoldLabel("Sammelbuchung"), Row(fields)});
    }

    std::vector<GridColumn> ListColumns() {
        const auto amountIf = [this](const char* heading,
                                     const std::function<Amount(const BufferRow&)>& amount) {
            return ComputedColumn(buffer_, amount,
                                  {.label = heading, .picture = picbet, .blankIfZero = true});
        };
        const auto iso = [this](const BufferRow& row) {
            const Account* account = db.konti.FindBookable(row.kto);
            return account ? IsoCode(account->ktowae) : QString();
        };
        return {
            FieldColumn(buffer_, &BufferRow::budat, {.label = "Datum"}),
            FieldColumn(buffer_, &BufferRow::belnr, {.label = "Beleg", .width = 5, .blankIfZero = true}),
            FieldColumn(buffer_, &BufferRow::kto, {.label = "Konto"}),
            FieldColumn(buffer_, &BufferRow::kostst, {.label = "KS", .blankIfZero = true}),
            ComputedColumn(buffer_, iso, {.label = "ISO", .length = 3}),
            amountIf("SOLL", [](const BufferRow& row) { return row.IsDebit() ? Amount() : row.betkto; }),
            amountIf("HABEN", [](const BufferRow& row) { return row.IsDebit() ? row.betkto : Amount(); }),
            amountIf("umgerechnet",
                     [](const BufferRow& row) { return row.IsForeign() ? row.betfir : Amount(); }),
            FieldColumn(buffer_, &BufferRow::mwstsatz, {.label = "MWST", .blankIfZero = true}),
            FieldColumn(buffer_, &BufferRow::belart, {.label = "BA"}),
            FieldColumn(buffer_, &BufferRow::butext,
                        {.label = "Buchungstext", .width = kTextLength, .stretch = true}),
        };
    }

    std::vector<Item> Totals() {
        return {WithLabel(Figure("txtTotalSoll", "SOLL", [this] { return columns_.soll; })),
                WithLabel(Figure("txtTotalHaben", "HABEN", [this] { return columns_.haben; })),
                WithLabel(Figure("lblDifferenz", "Differenz", [this] { return columns_.Difference(); })),
                WithLabel(Figure("txtNeuerSaldo", "neuer Saldo",
                                 [this] { return booking_.BalanceAfter(columns_); }))};
    }

    void UpdateForm() override {
        EntryForm::UpdateForm();
        if (!IsEditing()) {
            counter_ = Line().kto;
            ShowRowAmounts();
        }
        lineFields_->setCurrentIndex(enteringTotal_ ? 1 : 0);
        txtBetSol.SetShown(!inHaben_);
        txtBetHab.SetShown(inHaben_);
        txtKurs.SetShown(converting_);
        txtBetUmrech.SetShown(converting_);
    }

    // The collective account

    std::vector<ComboItem> ChartItems() const {
        std::vector<ComboItem> items;
        for (const size_t record : db.konti.RecordsByNumber()) {
            const Account& account = db.konti[record];
            items.push_back({QString::number(account.ktonr), Number(account.ktonr),
                             account.ktoname.leftJustified(Account::kNameWidth) +
                                 picnbet.Format(account.BalanceInAccountCurrency())});
        }
        return items;
    }

    bool AcceptsRows() const override { return booking_.Collective().ktonr != 0; }

    bool ChooseCollectiveAccount() {
        if (nSamKto == 0) return false;
        const Account* account = db.konti.FindBookable(nSamKto);
        const bool forbidden = db.Firma().nosambu && nSamKto != db.Firma().erfktobi;
        if (forbidden || !account) {
            nSamKto = 0;
            app.Msg(forbidden
                        ? "Keine Sammelbuchungen möglich, ausser für Verbuchung des Erfolgs!"
                        : "Das Sammelkonto muss ein Sachkonto der Bilanz oder der Erfolgsrechnung sein.");
            return false;
        }
        booking_ = CollectiveBooking(*account);
        txtBetSol.SetStatus(QString("Ausgaben/Aufwand im ") + (account->InBalanceSheet() ? "HABEN" : "SOLL"));
        cboSamKto.setEnabled(false);
        FocusAdd();
        return true;
    }

    // The counter lines

    void RowStarted() override {
        counter_ = Line().kto;
        ShowRowAmounts();
    }

    void Recomputed() override {
        columns_ = booking_.Sum(db.buchtemp);
        lblGegKto.clear();
        inHaben_ = converting_ = enteringTotal_ = false;
    }

    void ShowRowAmounts() {
        soll_ = Line().IsDebit() ? Amount() : booking_.ColumnAmount(Line());
        haben_ = Line().IsDebit() ? booking_.ColumnAmount(Line()) : Amount();
        converted_ = booking_.ConvertedAmount(Line());
    }

    bool AcceptCounterAccount() {
        if (!Judge(CheckCounterAccount(db, counter_, nSamKto), counter_, lblGegKto)) return false;
        const Amount column = booking_.ColumnAmount(Line());
        const int currency = Line().waecod;
        EditLine().kto = counter_;
        EditLine().kostst = 0;
        CompleteFromCounterAccount();
        DropVatUnlessTaxed();

        const auto left = leftRates_.find(Line().waecod);
        nKurs = left != leftRates_.end() ? left->second : booking_.TableRate(db.devisen, Line());
        rate_ = nKurs.Round<Rate>();
        converting_ = Line().IsForeign();
        inHaben_ = false;
        if (Line().waecod != currency) SetColumnAmount(column);
        return true;
    }

    void CompleteFromCounterAccount() {
        EditLine().gkto = nSamKto;
        EditLine().seqcod = LineKind::Counter;
        CompleteFromAccounts(db.konti, EditLine());
    }

    void DropVatUnlessTaxed() {
        const Account* account = db.konti.FindBookable(Line().kto);
        if (!account || !account->mitmwst) EditLine().mwstsatz = {};
    }

    bool AcceptSoll() {
        if (soll_.IsNegative()) return BackToDate();
        inHaben_ = soll_.IsZero() && LeavingBy() != Leave::Backward;
        if (soll_.IsZero()) return true;
        EditLine().solhab = Side::Credit;
        SetColumnAmount(soll_);
        return true;
    }

    bool AcceptHaben() {
        if (haben_.IsZero()) app.Msg("Im Soll nichts und hier auch nichts ist doch gar etwas wenig!");
        if (!haben_.IsPositive()) {
            inHaben_ = false;
            return BackToDate();
        }
        EditLine().solhab = Side::Debit;
        SetColumnAmount(haben_);
        return true;
    }

    // The proposal goes into the row at once, so that the row is sound wherever it is saved from.
    void SetColumnAmount(Amount column) {
        converting_ = Line().IsForeign();
        converted_ = Converted(column, nKurs);
        booking_.SetAmounts(EditLine(), column, converted_);
    }

    bool AcceptRate() {
        if (rate_.IsNegative()) return BackToDate();
        // A reciprocal rate has more decimals than the field shows; they stay unless it is overtyped.
        if (txtKurs.WasTypedInto()) nKurs = rate_;
        if (rate_.IsZero()) {
            leftRates_.erase(Line().waecod);
        } else {
            leftRates_[Line().waecod] = nKurs;
        }
        SetColumnAmount(booking_.ColumnAmount(Line()));
        return true;
    }

    bool AcceptConverted() {
        if (converted_.IsNegative()) return BackToDate();
        const Amount column = booking_.ColumnAmount(Line());
        if (!IsPlausibleConversion(column, converted_, booking_.TableRate(db.devisen, Line())) &&
            !ConfirmRate())
            return false;
        booking_.SetAmounts(EditLine(), column, converted_);
        return true;
    }

    bool CompleteRow() override {
        counter_ = Line().kto;
        if (counter_ == 0 || !Judge(CheckCounterAccount(db, counter_, nSamKto), counter_, lblGegKto)) {
            SetFocus(txtGegKto);
            return false;
        }
        CompleteFromCounterAccount();
        return true;
    }

    // The total lines

    void StartPosting() override {
        total_ = {
            .budat = Line().budat, .belnr = Line().belnr, .belart = Line().belart, .butext = Line().butext};
        enteringTotal_ = true;
        SetFocus(*txtSamBudat);
    }

    void ReturnFromList() override { enteringTotal_ ? SetFocus(*txtSamBudat) : FocusAdd(); }

    bool KeyPress(const Key& key) override {
        if (!key.IsEscape() || std::ranges::count(escapeAsks_, Current()) == 0)
            return EntryForm::KeyPress(key);
        if (Current() != txtSamButext) {
            if (Current() != txtSamBudat && !LeaveCurrent()) return true;
            SetFocus(*txtSamButext);
        }
        LeaveCurrent();
        return true;
    }

    bool AcceptTotalDate() {
        if (!RequireBookingDate(app, total_.budat)) return false;
        total_.butext = booking_.TotalLineText(total_.budat, Line().butext);
        return true;
    }

    void AskToPost() {
        if (app.Ask("Eingaben OK? Jetzt verbuchen?", kCautiousQuestion, "Kontrollfrage") &&
            app.Guard([this] { Post({.nLastBelNr = booking_.Complete(db, total_, Line().belnr)}); })) {
            return Close();
        }
        enteringTotal_ = false;
        FocusAdd();
    }

    int nSamKto = 0;
    CollectiveBooking booking_{Account()};
    CollectiveBooking::Columns columns_;

    int counter_ = 0;
    Amount soll_, haben_, converted_;
    Rate rate_;
    Ratio nKurs;
    // A rate left in the field serves the later lines of its currency, by line currency.
    std::map<int, Ratio> leftRates_;
    bool inHaben_ = false;
    bool converting_ = false;

    JournalLine total_;
    bool enteringTotal_ = false;
    std::vector<Control*> escapeAsks_;
    txtcolor* txtSamBudat = nullptr;
    txtcolor* txtSamButext = nullptr;

    QStackedWidget* lineFields_ = new QStackedWidget;
    QLabel& lblGegKto = BoldLabel({}, "lblGegKto");
    _combo& cboSamKto = Add<_combo>({.name = "cboSamKto",
                                     .label = "Sammelkonto",
                                     .width = 5,
                                     .status = "Nummer des Sammelkontos eingeben oder <Esc> für Ende",
                                     .usable = Usable::Always},
                                    ChartItems(), Bind(nSamKto));
    txtcolor& txtBudat = DateField("Datum eingeben ");
    txtcolor& txtBelegNr = VoucherField("txtBelegNr", Bind(buffer_, &BufferRow::belnr));
    txtcolor& txtGegKto =
        AccountField({.name = "txtGegKto", .label = "Konto-Nr", .status = "Kontonummer wählen"}, counter_,
                     [this] { return AcceptCounterAccount(); });
    txtcolor& txtKostst = CostCentreField("txtKostst", Bind(buffer_, &BufferRow::kostst));
    txtcolor& txtBetSol =
        Add<txtcolor>({.name = "txtBetSol", .label = "SOLL-Betrag", .picture = kAmount}, Bind(soll_));
    txtcolor& txtBetHab = Add<txtcolor>(
        {.name = "txtBetHab", .label = "HABEN-Betrag", .picture = kAmount, .status = "Haben-Betrag eingeben"},
        Bind(haben_));
    txtcolor& txtKurs = Add<txtcolor>(
        {.name = "txtKurs", .label = "Kurs", .picture = "9.99999", .status = "Umrechnungskurs eingeben"},
        Bind(rate_));
    txtcolor& txtBetUmrech = Add<txtcolor>({.name = "txtBetUmrech",
                                            .label = "umgerechnet",
                                            .picture = kAmount,
                                            .status = "Betrag in Fremdwährung eingeben"},
                                           Bind(converted_));
    txtcolor& txtMwstsatz =
        VatField({.name = "txtMwstsatz", .picture = "9.99", .status = "MWST-Satz eingeben"},
                 Bind(buffer_, &BufferRow::mwstsatz));
    txtcolor& txtBelart = VoucherTypeField(
        {.name = "txtBelart", .status = "Belegart eingeben (B=Bank, F=Faktura, K=Kasse, P=Post etc.)"},
        Bind(buffer_, &BufferRow::belart),
        [this] { EditLine().butext = booking_.CounterLineText(Line(), db.Firma()); });
    txtcolor& txtButext = RowTextField(kTextLength, "Buchungstext eingeben");
};

}  // namespace

void f_buchen_sammel(Application& app) {
    if (CanEnterBookings(app)) Frm_Sammelbuchungen(app).Run();
}

}  // namespace talo
