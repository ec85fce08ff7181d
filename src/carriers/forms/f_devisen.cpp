/*
 * Offers to exchange the rates when the loaded company-year is kept in another currency than
 * `devisen`. The company's code is preset and may be changed; the switch itself is left to
 * SwitchCurrencyTable.
 */
#include "carriers/currency_tables.h"
#include "carriers/forms/forms.h"
#include "frame/ctrls/frm.h"

namespace talo {
namespace {

class Frm_Devisen : public Form {
public:
    Frm_Devisen(Application& application, const QString& cWaeIso_F)
        : Form(application, "f_devisen", "TALO   Fremdwährungstabelle wählen"), wanted_(cWaeIso_F) {
        // Computed from the table instead of bound to a copy, so Refresh shows the new code after
        // a switch.
        auto& current = Add<txtcolor>(
            {.name = "txtAktWaeTxt", .label = "Buchhaltungen werden aktuell geführt in:", .length = 3},
            Computed([this] { return CurrentCurrency(db); }));
        auto& wanted = Add<txtcolor>({.name = "txtNeuWaeTxt",
                                      .label = "Firmawährung ändern in:",
                                      .length = 3,
                                      .letters = Letters::OnlyCapitals},
                                     Bind(wanted_));
        // An emptied field falls back to the default currency, so Switch does not look for a table
        // without a code.
        wanted.Valid = [this] {
            wanted_ = TextOr(wanted_, kDefaultCurrency);
            return true;
        };
        SetBody({Labelled({current, wanted})});
        SetButtons({Add<cmdok>({.name = "cmdOk"}, [this] { Switch(); }).AsDefault(),
                    Add<cmdexit>({.name = "cmdExit"})});
    }

private:
    void Switch() {
        QStringList losses;
        if (wanted_ == CurrentCurrency(db)) {
            app.Notice("Firmawährung nicht verändert", 1000ms);
        } else if (SwitchCurrencyTable(app.files, db, wanted_, losses)) {
            // Only `devisen` is changed and committed; the company row stays as it is.
            db.devisen.Commit();
            Refresh();
            app.ReportLosses(losses);
            app.Notice("Firmawährung auf " + CurrentCurrency(db) + " geändert!", 2000ms);
        } else {
            app.Msg("kein Devisenfile für diese Währung gefunden", MsgBox::Stop);
        }
        // Reached with or without a switch. A Failure, as for a stored table without rows, skips
        // it.
        Close();
    }

    QString wanted_;
};

}  // namespace

void f_devisen(Application& app) {
    if (NeedsCurrencySwitch(app.db))
        Form::ShowModeless(std::make_unique<Frm_Devisen>(app, app.db.Firma().waeiso));
}

}  // namespace talo
