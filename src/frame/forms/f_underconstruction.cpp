/*
 * Shows a fixed notice that the module is not in operation yet; its single OK button serves as
 * default and as cancel button and closes the form, and nothing else is read or changed.
 */
#include "frame/ctrls/frm.h"
#include "frame/forms/forms.h"

namespace talo {
namespace {

class Frm_UnderConstruction : public frm {
public:
    explicit Frm_UnderConstruction(Application& application)
        : frm(application, "f_underconstruction", "TALO   Modul under construction") {
        SetBody(
            {Row({Illustration("construction", 72), BoldLabel("Dieses Modul ist noch nicht in Betrieb.")})});
        SetButtons({Add<cmd>({.name = "cmdOk"}, "OK", [this] { Close(); }).AsDefault().AsCancel()});
    }
};

}  // namespace

void f_underconstruction(Application& app) { Frm_UnderConstruction(app).Run(); }

}  // namespace talo
