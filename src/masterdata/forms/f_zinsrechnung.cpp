/*
 * Calculates the interest on one account for terms the user can change and shows it in both
 * currencies, with the matching booking as text. The input fields write to terms_; Calculate
 * checks them and fills interest_ and booking_, which the computed fields read. It runs from the
 * OK button and whenever the divisor passes its check.
 */
#include "frame/ctrls/frm.h"
#include "masterdata/calculators.h"
#include "masterdata/forms/forms.h"

namespace talo {
namespace {

class Frm_Zinsberechnung : public Form {
public:
    Frm_Zinsberechnung(Application& application, const Account& account)
        : Form(application, "f_zinsrechnung", "TALO   Zins berechnen"), ktonr_(account.ktonr) {
        // Zero is stopped in the field before it can reach the calculation; a positive divisor
        // recalculates at once.
        txtDivisor.Valid = [this] {
            if (terms_.divisor > 0) {
                Calculate();
                return true;
            }
            app.Msg("Der Zinsdivisor muss grösser als 0 sein.");
            return false;
        };
        txtBuchung.Label().setObjectName("lblBuchung");
        SetBody({BoldLabel(InPlaces(account.ktonr, 4) + "  " + account.ktoname),
                 Labelled({txtZinssatz, txtDatum, txtDivisor,
                           Result("txtZinsKto", "Zinsbetrag in Kontowährung", &Interest::inAccountCurrency),
                           Result("txtZinsFir", "Zinsbetrag in Firmawährung", &Interest::inCompanyCurrency),
                           txtBuchung})});
        SetButtons({cmdOk.AsDefault(), cmdExit});
        DefaultFromEveryField();  // the calculator only shows, so Enter calculates from any field
    }

private:
    txtcolor& Result(const char* name, const char* label, Ratio Interest::*figure) {
        // The sign is dropped for display; the label of txtBuchung tells income from expense.
        return Add<txtcolor>({.name = name, .label = label, .picture = picbet},
                             Computed([=, this] { return (interest_.*figure).Abs().Round<Amount>(); }));
    }

    void Calculate() {
        // This window can outlast the account, and even the loaded year.
        const Account* account = db.konti.Find(ktonr_);
        if (!account) {
            app.Msg("Konto " + InPlaces(ktonr_, 4) + " ist nicht vorhanden!");
            return Close();
        }
        if (const std::optional<QString> objection = ObjectionToTerms(db.Firma(), terms_)) {
            // Results of earlier terms must not stay beside refused ones, so the amounts, the
            // booking and its label go back to their initial state.
            interest_ = {};
            booking_.clear();
            txtBuchung.Label().setText(txtBuchung.Setup().label);
            app.Msg(*objection);
            if (db.Firma().bhvon.isValid()) SetFocus(txtDatum);
            return;
        }
        interest_ = CalculateInterest(db, *account, terms_);
        booking_ = interest_.Booking(ktonr_);
        txtBuchung.Label().setText(interest_.IsIncome() ? "Zinsertrag" : "Zinsaufwand");
    }

    int ktonr_;
    // terms_ must precede the fields bound to its rate, until and divisor, since members are
    // initialised in the order of their declaration.
    InterestTerms terms_ = ProposedTerms(db.Firma());
    Interest interest_;
    QString booking_;

    txtcolor& txtZinssatz = Add<txtcolor>(
        {.name = "txtZinssatz", .label = "Zinssatz in Prozent", .picture = "99.999"}, Bind(terms_.rate));
    txtcolor& txtDatum = Add<txtcolor>({.name = "txtDatum", .label = "Zinsrechnung per"}, Bind(terms_.until));
    txtcolor& txtDivisor = Add<txtcolor>(
        {.name = "txtDivisor", .label = "Zinsdivisor (Tage)", .picture = "999"}, Bind(terms_.divisor));
    txtcolor& txtBuchung =
        Add<txtcolor>({.name = "txtBuchung", .label = "Buchungssatz", .width = picbet.Width()},
                      Computed([this] { return booking_; }));
    cmdok& cmdOk = Add<cmdok>({.name = "cmdOk"}, [this] {
        // The focus moves first, so that Calculate can still send it to txtDatum when the terms
        // are refused. cmdExit is declared further down, which does no harm because this runs on a
        // click, after construction.
        SetFocus(cmdExit);
        Calculate();
    });
    cmdexit& cmdExit = Add<cmdexit>({.name = "cmdExit"});
};

}  // namespace

void f_zinsrechnung(Application& app, const Account& account) {
    Form::ShowModeless(std::make_unique<Frm_Zinsberechnung>(app, account));
}

}  // namespace talo
