/*
 * Lays out two groups of account fields side by side, one headed as the current year and one as
 * the year before. Year builds one group per call, and both groups bind to the one cursor
 * accounts_. The form has no buttons and closes on Escape.
 */
#include "masterdata/chart_rules.h"
#include "masterdata/forms/account_details.h"
#include "masterdata/forms/chart_guard.h"
#include "masterdata/forms/forms.h"

namespace talo {
namespace {

// A layout only: both columns show the same account of the loaded chart, and nothing is stored.
class Frm_Kontenstamm_Vergleich : public frm {
public:
    explicit Frm_Kontenstamm_Vergleich(Application& application)
        : frm(application, "f_kontenstamm_vergleich", "TALO   Vergleich Kontenstamm") {
        SetHeading("Kontostammdaten mit Vorjahr vergleichen", "(Änderungen werden hier nicht gespeichert)");
        SetBody({Row({Year("Aktuelles Jahr", {}), Year("Vorjahr", "Vj")})});
        CloseOnEscape();
    }

private:
    // suffix keeps the control names of the two columns apart: txtKtonr in one is txtKtonrVj in
    // the other.
    QWidget& Year(const QString& title, const QString& suffix) {
        // Takes the member as auto because numbers and texts pass through it alike. The capture by
        // reference is valid during this call, which is long enough here; the Computed lambdas
        // below stay with their controls and so capture just this.
        const auto shown = [&](const char* name, const char* label, auto member, int width = 4) -> txtcolor& {
            return Add<txtcolor>({.name = name + suffix,
                                  .label = label,
                                  .width = width,
                                  .tabStop = false,
                                  .usable = Usable::Never},
                                 Bind(accounts_, member));
        };
        // highest carries the upper limit of the code: one constant for spalte, another shared by
        // untervor and unternach.
        const auto code = [&](const char* name, const char* label, int Account::*member,
                              int highest) -> txtcolor& {
            return AddLayoutCode(*this, {.name = name + suffix, .label = label}, accounts_, member, highest);
        };
        return Group(
            title,
            {Labelled({
                shown("txtKtonr", "Kontonummer", &Account::ktonr),
                shown("txtKtoname", "Kontobezeichnung", &Account::ktoname, 40),
                shown("txtKtotext", "Zusatztext/Notiz", &Account::ktotext, 40),
                Add<txtcolor>({.name = "txtKtowae" + suffix, .label = "Kontowährung", .width = 4},
                              Computed([this] { return db.devisen.Of(accounts_->ktowae).waetxt; })),
                shown("txtKursdiff", "Kursdifferenzenkonto", &Account::kursdiff),
                code("txtSpalte", "Druckspalte Betrag", &Account::spalte, kHighestColumnDigit),
                code("txtUntervor", "Unterstreichen vorher", &Account::untervor, kHighestUnderlineDigit),
                code("txtUnternach", "nachher", &Account::unternach, kHighestUnderlineDigit),
                shown("txtZeilabst", "Zeilenabstand vorher", &Account::zeilabst),
                shown("txtZeilnach", "nachher", &Account::zeilnach),
                shown("txtTotal1", "Addition auf Totalkonto 1", &Account::total1),
                shown("txtTotal2", "Totalkonto 2", &Account::total2),
                shown("txtTotal3", "Totalkonto 3", &Account::total3),
                shown("txtRelkto", "Relationskonto (100%)", &Account::relkto),
                {Item(), Add<chk>({.name = "chkMitmwst" + suffix}, "Mehrwertsteuer",
                                  Computed([this] { return accounts_->mitmwst; }))},
            })});
    }

    // Initialised before the constructor body runs, so Year can bind to it although it is declared
    // last. The form has no navigation and stays on the record where the cursor opens.
    Cursor<Account>& accounts_ = Open(db.konti);
};

}  // namespace

void f_kontenstamm_vergleich(Application& app) {
    // The fields read a current account, so the form is not built unless RequireAccounts agrees.
    if (RequireAccounts(app)) Frm_Kontenstamm_Vergleich(app).Run();
}

}  // namespace talo
