/*
 * Offers the choice between single and collective entry in a modeless window, with one button for
 * each form. A repeated call finds the chooser still on screen by kName, closes it and puts up a
 * new one, so the name given to the form and the name searched for must stay the same.
 */
#include "booking/forms/forms.h"
#include "frame/ctrls/frm.h"

namespace talo {
namespace {

constexpr char kName[] = "f_buchen";

class Frm_Buchen : public Form {
public:
    explicit Frm_Buchen(Application& application) : Form(application, kName, "TALO   Buchungsart wählen") {
        auto& single = Add<cmd>({.name = "CmdEinzel",
                                 .stretch = true,
                                 .status = "Zu jeder Buchung wird automatisch die Gegenbuchung erstellt."},
                                "Einzelbuchungen erfassen", [this] { f_buchen_einzel(app); });
        auto& collective =
            Add<cmd>({.name = "CmdSammel",
                      .stretch = true,
                      .status = "Gegenbuchungen werden automatisch zu Sammelbuchungen zusammengefasst"},
                     "Sammelbuchungen erfassen", [this] { f_buchen_sammel(app); });
        SetBody({single, collective, BoldLabel("Vorsicht! Weg mit der Maus, die Katze ist in der Nähe!"),
                 QuietLabel("Praktisch alle Eingaben und Befehle lassen sich über die Tastatur eingeben.")});
        SetButtons({Add<cmdexit>({.name = "CmdExit", .tabStop = false})});
    }
};

}  // namespace

void f_buchen(Application& app) {
    if (!app.RequireLoadedYear()) return;
    if (Window* chooser = app.Screen().Find(kName)) chooser->Close();
    // With nosambu set, single entry comes first; the chooser is built only after that call has
    // returned.
    if (app.db.Firma().nosambu) f_buchen_einzel(app);
    Form::ShowModeless(std::make_unique<Frm_Buchen>(app));
}

}  // namespace talo
