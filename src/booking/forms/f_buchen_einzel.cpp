/*
 * Enters bookings row by row, each with a debit and a credit account, for posting by pair
 * expansion. EntryForm drives the cycle of rows, while this class supplies the fields, their
 * acceptance checks and the last check in CompleteRow. Account numbers are typed into debit_ and
 * credit_ and reach the buffer row once accepted; rate_ stays outside the row and acts through the
 * company amount. amountCurrency_ notes the currency for which that amount was made, so that a
 * later change of account can be noticed.
 */
#include "booking/forms/entry_form.h"
#include "booking/forms/forms.h"

namespace talo {
namespace {

constexpr char kCompanyAmount[] = "Firma-Betrag";

class Frm_Einzelbuchungen : public EntryForm {
public:
    explicit Frm_Einzelbuchungen(Application& application)
        : EntryForm(
              application,
              {
                  .name = "f_buchen_einzel",
                  .caption = "TALO   Buchungen erfassen: Einzelbuchungen",
                  .logAction = "Einzelbuchen",
                  .discardQuestion = "Alle eingegbenen Zeilen wieder löschen. Ist das OK?",
                  .sameAccount = "Soll- und Habenkonto dürfen nicht gleich sein.",
                  .secondCurrency = "Direkte Buchung auf Konto mit anderer Fremdwährung ist nicht zulässig!",
                  .resultAccount = {},
                  .voucherTypeHint = "z.B. A=automatische Abgrenzung, B=Bank, D=Diverse, F=Faktura etc.",
                  .lowestVoucherType = u'A',
                  .rateQuestion = "Ist alles OK (J/N)?",
              },
              PostingMode::PairExpansion) {
        txtBetKto.Valid = [this] { return AcceptAmount(); };
        txtKurs.Valid = [this] { return AcceptRate(); };
        txtBetFir.Valid = [this] { return AcceptCompanyAmount(); };

        const Item fields = Row({UnderLabel(txtBudat), UnderLabel(txtBelegNr), UnderLabel(txtSoKto),
                                 UnderLabel(txtHaKto), UnderLabel(txtKostst), UnderLabel(txtWaeTxt),
                                 UnderLabel(txtBetKto), UnderLabel(txtKurs), UnderLabel(txtBetFir),
                                 UnderLabel(txtMwstsatz), UnderLabel(txtBelart), UnderLabel(txtButext)});
        const Item accounts = Labelled({{QuietLabel("SOLL"), lblSoKto}, {QuietLabel("HABEN"), lblHaKto}});
        Assemble({fields, accounts}, ListColumns(),
                 {WithLabel(Total("txtTotalKto", "Total Betrag", sums_.betkto)),
                  WithLabel(Total("txtTotalFir", "Total Firma-Betrag", sums_.betfir))});
    }

private:
    std::vector<GridColumn> ListColumns() {
        return {
            FieldColumn(buffer_, &BufferRow::budat, {.label = "Datum"}),
            FieldColumn(buffer_, &BufferRow::belnr, {.label = "Beleg", .width = 5, .blankIfZero = true}),
            FieldColumn(buffer_, &BufferRow::kto, {.label = "SOLL"}),
            FieldColumn(buffer_, &BufferRow::gkto, {.label = "HABEN"}),
            FieldColumn(buffer_, &BufferRow::kostst, {.label = "KS", .blankIfZero = true}),
            ComputedColumn(buffer_, [this](const BufferRow& row) { return IsoCode(row.waecod); },
                           {.label = "ISO", .length = 3}),
            FieldColumn(buffer_, &BufferRow::betkto, {.label = "Betrag"}),
            FieldColumn(buffer_, &BufferRow::betfir, {.label = kCompanyAmount}),
            FieldColumn(buffer_, &BufferRow::mwstsatz, {.label = "MWST", .blankIfZero = true}),
            FieldColumn(buffer_, &BufferRow::belart, {.label = "BA"}),
            FieldColumn(buffer_, &BufferRow::butext, {.label = "Buchungstext", .width = 34, .stretch = true}),
        };
    }

    // The field reads the sum through a reference each time it is computed, so it follows sums_
    // without being told; the sum passed in must live as long as the form.
    txtcolor& Total(const char* name, const char* label, const Amount& sum) {
        return Add<txtcolor>({.name = name, .label = label, .picture = picbet},
                             Computed([&sum] { return sum; }));
    }

    void UpdateForm() override {
        EntryForm::UpdateForm();
        // During editing debit_ and credit_ hold what is being typed and must not be overwritten;
        // otherwise they follow the current row of the list.
        if (!IsEditing()) ShowAccounts();
        txtKurs.setEnabled(Line().IsForeign());
        txtBetFir.setEnabled(Line().IsForeign());
    }

    void ShowAccounts() {
        debit_ = Line().kto;
        credit_ = Line().gkto;
    }

    // A row fetched for correction counts as having a company amount that fits its currency, so
    // CompleteRow leaves the amount alone unless the currency changes. The rate starts from the
    // table, even if the row was entered with another one.
    void RowStarted() override {
        ShowAccounts();
        amountCurrency_ = Line().waecod;
        rate_ = TableRate();
    }

    void Recomputed() override {
        sums_ = SumBuffer(db.buchtemp);
        rate_ = {};
        lblSoKto.clear();
        lblHaKto.clear();
    }

    // 0 for a booking in company currency.
    Rate TableRate() const { return Line().IsForeign() ? db.devisen.Of(Line().waecod).waekurs : Rate(); }

    // The number must pass Judge before it is looked up, because the result of FindBookable is
    // dereferenced at once. The row takes the currency of the debit account for now; the credit
    // account may still change it.
    bool AcceptDebit() {
        if (!Judge(CheckSingleAccount(db, debit_), debit_, lblSoKto)) return false;
        const Account& account = *db.konti.FindBookable(debit_);
        EditLine().kto = debit_;
        EditLine().waecod = account.CurrencyCode();
        rate_ = carriedRate_.ProposeFor(db.devisen, account);
        return true;
    }

    // Tests against the debit account already stored in the row, so the debit side has to be
    // accepted first.
    bool AcceptCredit() {
        if (!Judge(CheckSingleAccount(db, credit_, Line().kto), credit_, lblHaKto)) return false;
        EditLine().gkto = credit_;
        TakeCurrencyFromAccounts();
        return true;
    }

    // Replaces the rate only if the currency really changed. Otherwise a rate that AcceptDebit
    // proposed from an earlier row would be lost as soon as the credit account is accepted.
    void TakeCurrencyFromAccounts() {
        const int before = Line().waecod;
        CompleteFromAccounts(db.konti, EditLine());
        if (Line().waecod != before) rate_ = TableRate();
    }

    // Zero and negative amounts send the user back to the date. In company currency both amounts
    // are the same, so 250.00 gives 250.00; otherwise the amount is converted with rate_, which
    // AcceptRate may still replace.
    bool AcceptAmount() {
        if (!Line().betkto.IsPositive()) return BackToDate();
        EditLine().betfir = Line().IsForeign() ? Converted(Line().betkto, rate_) : Line().betkto;
        amountCurrency_ = Line().waecod;
        return true;
    }

    bool AcceptRate() {
        if (!rate_.IsPositive()) {
            app.Msg("ungültige Eingabe");
            return false;
        }
        // The comparison is with the table rate, not with the carried one. A rate that the user
        // confirms is remembered together with its currency and replaces the company amount worked
        // out before.
        if (!IsPlausibleRate(rate_, TableRate()) && !ConfirmRate("Der Kurs")) return false;
        carriedRate_.Accept(rate_, Line().waecod);
        EditLine().betfir = Converted(Line().betkto, rate_);
        return true;
    }

    // The amount typed is taken to belong to the row's present currency. The sign test lets zero
    // pass; CompleteRow refuses it.
    bool AcceptCompanyAmount() {
        if (Line().betfir.IsNegative()) {
            app.Msg("keine Minuswerte");
            return false;
        }
        amountCurrency_ = Line().waecod;
        return IsPlausibleConversion(Line().betkto, Line().betfir, TableRate()) || ConfirmRate();
    }

    // Repeats the account checks, since a row can be saved without Enter having passed every
    // field. ShowAccounts first drops numbers that were typed but not accepted, so what is judged
    // is what the row contains. An account of 0 leads straight to its field without being judged.
    bool CompleteRow() override {
        ShowAccounts();
        if (debit_ == 0 || !Judge(CheckSingleAccount(db, debit_), debit_, lblSoKto)) return Refocus(txtSoKto);
        if (credit_ == 0 || !Judge(CheckSingleAccount(db, credit_, debit_), credit_, lblHaKto))
            return Refocus(txtHaKto);
        TakeCurrencyFromAccounts();
        // A company amount worked out for another currency is none.
        if (Line().waecod != amountCurrency_)
            EditLine().betfir = Line().IsForeign() ? Amount() : Line().betkto;
        // Example: 100.00 was entered in company currency and a new account then makes the row
        // foreign. The company amount has just been set to zero, so the row is refused here until
        // a new one is given. In the opposite case it became 100.00 and the row passes.
        if (!Line().betfir.IsZero()) return true;
        // In company currency txtBetFir is disabled, so the focus must go to the amount from which
        // it is derived.
        return Refuse(kCompanyAmount + QString(" ist leer"), Line().IsForeign() ? txtBetFir : txtBetKto);
    }

    bool Refocus(txtcolor& field) {
        SetFocus(field);
        return false;
    }

    void StartPosting() override {
        if (!app.Ask("Verbuchen OK?", kCautiousQuestion)) return;
        app.Guard([this] { Post({.lAutoBelNr = db.Firma().autobelnr}); });
    }

    int debit_ = 0;
    int credit_ = 0;
    Rate rate_;
    CarriedRate carriedRate_;
    int amountCurrency_ = 0;
    LineSums sums_;

    QLabel& lblSoKto = BoldLabel({}, "lblSoKto");
    QLabel& lblHaKto = BoldLabel({}, "lblHaKto");
    // The fields are declared in the order in which Enter passes, as the builders require. Those
    // bound to debit_, credit_ and rate_ must also come after these members.
    txtcolor& txtBudat = DateField("Buchungsdatum eingeben");
    txtcolor& txtBelegNr = VoucherField("txtBelegNr", Bind(buffer_, &BufferRow::belnr));
    txtcolor& txtSoKto = AccountField({.name = "txtSoKto", .label = "SOLL", .status = "Sollkonto eingeben"},
                                      debit_, [this] { return AcceptDebit(); });
    txtcolor& txtHaKto = AccountField({.name = "txtHaKto", .label = "HABEN", .status = "Habenkonto eingeben"},
                                      credit_, [this] { return AcceptCredit(); });
    txtcolor& txtKostst = CostCentreField("txtKostst", Bind(buffer_, &BufferRow::kostst));
    // Computed and not bound, because the currency follows from the accounts.
    txtcolor& txtWaeTxt = Add<txtcolor>({.name = "txtWaeTxt", .label = "ISO", .length = 3},
                                        Computed([this] { return IsoCode(Line().waecod); }));
    txtcolor& txtBetKto = Add<txtcolor>({.name = "txtBetKto", .label = "Betrag", .picture = picnbet},
                                        Bind(buffer_, &BufferRow::betkto));
    txtcolor& txtKurs = Add<txtcolor>({.name = "txtKurs",
                                       .label = "Kurs",
                                       .picture = "9.99999",
                                       .blankIfZero = true,
                                       .status = "Devisenkurs kann angepasst werden"},
                                      Bind(rate_));
    txtcolor& txtBetFir = Add<txtcolor>({.name = "txtBetFir",
                                         .label = kCompanyAmount,
                                         .picture = picnbet,
                                         .status = "Betrag in Firmawährung kann angepasst werden."},
                                        Bind(buffer_, &BufferRow::betfir));
    txtcolor& txtMwstsatz =
        VatField({.name = "txtMwstsatz", .picture = "9.99", .status = "MWST-Satz eingeben"},
                 Bind(buffer_, &BufferRow::mwstsatz));
    // Accepting the voucher type writes a booking text made from the row over the one there;
    // txtButext comes next, so that it can be adapted.
    txtcolor& txtBelart = VoucherTypeField({.name = "txtBelart", .status = "gültige Zeichen sind A-Z"},
                                           Bind(buffer_, &BufferRow::belart),
                                           [this] { EditLine().butext = SingleBookingText(Line()); });
    txtcolor& txtButext = RowTextField(45, "Beliebigen Text eingeben");
};

}  // namespace

void f_buchen_einzel(Application& app) {
    if (CanEnterBookings(app)) Frm_Einzelbuchungen(app).Run();
}

}  // namespace talo
