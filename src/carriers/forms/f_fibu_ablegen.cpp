#include "carriers/forms/carrier_messages.h"
#include "carriers/forms/forms.h"
#include "carriers/store.h"
#include "frame/ctrls/frm.h"

namespace talo {
namespace {

class Frm_Ablegen : public frm {
public:
    explicit Frm_Ablegen(Application& application)
        : frm(application, "f_fibu_ablegen", "TALO   Daten auf Speichermedium ablegen") {
        SetHeading("TALO-Buchhaltungsdaten ablegen", "Bitte Datenträger einlegen und mit OK bestätigen.");
        SetBody({CompanyHeader(company_), progress_});
        SetButtons({cmdPlatz, cmdOk.AsDefault(), Add<cmdexit>({.name = "cmdExit"})});
        cmdPlatz.hide();
    }

private:
    void Store() {
        progress_.Clear();
        const Settings& settings = db.Master();
        if (!ProvideFolder(settings.LocalFolder(),
                           "Vorgang wird abgebrochen, lokales Verzeichnis konnte nicht eingerichtet werden!"))
            return;

        const bool serverReachable = app.files.FreeSpace(settings.ServerFolder()) >= 0;
        if (!serverReachable) {
            app.Msg("Das Server-Verzeichnis " + settings.ServerFolder() +
                    " ist nicht erreichbar! ACHTUNG: Sicherung auf Server wird nicht ausgeführt!");
        } else if (!ProvideFolder(
                       settings.ServerFolder(),
                       "Vorgang wird abgebrochen, Server-Verzeichnis konnte nicht eingerichtet werden!")) {
            return;
        }
        const StorePlaces places{.carrier = !settings.onlyhd,
                                 .server = serverReachable && !company_.nosavesrv};
        if (places.carrier && !AcceptCarrier()) return;

        app.LogW("Daten ablegen");
        StoreYear(app.files, db, places, app.clock.Now(), progress_);
        progress_.Line("\nDatensicherung abgeschlossen!");
        app.SetAktFirma();
        Refresh();
        desktop_.Pause(1s);
        Close();
    }

    bool ProvideFolder(const QString& folder, const QString& refusal) {
        return app.Guard([&] { app.files.MakeFolder(folder); },
                         [&](const Failure&) {
                             app.Msg(refusal);
                             return false;
                         });
    }

    bool AcceptCarrier() {
        if (!RequireReadableDrive(app, db.Master().CarrierRoot()) || !ConfirmRightCarrier(app)) return false;

        const CarrierState carrier = InspectCarrier(app.files, db);
        progress_.Line("TALO prüft, ob richtiger Datenträger eingelegt ist");
        if (carrier.IsTight()) {
            progress_.Line("\nNotwendiger Platz:\t" + pici12k.Format(carrier.needed) + " Bytes");
            progress_.Line("Vorhandener Platz:\t" + pici12k.Format(carrier.available) + " Bytes" +
                           " (Faktor: " + Picture("999.99").FormatRatio(carrier.Factor()) + ")");
        }
        if (carrier.HasRoom() && !carrier.IsForeign()) return true;

        app.Msg(carrier.HasRoom()
                    ? "Ungültiger TALO-Datenträger! Vorgang wird abgebrochen!"
                    : "Datenträger hat nicht genügend Platz! Erst Platz schaffen! Vorgang wird abgebrochen!",
                MsgBox::Stop);
        progress_.Clear();
        if (!carrier.HasRoom()) {
            cmdPlatz.show();
            SetFocus(cmdPlatz);
        }
        return false;
    }

    void MakeRoom() {
        progress_.Clear();
        MakeRoomOnCarrier(app.files, db, progress_);
        desktop_.Pause(1s);
        SetFocus(cmdOk);
    }

    const Company company_ = db.Firma();
    edt& progress_ = Add<edt>({.name = "edtProgress"}, kCarrierStepWidth, 13);
    cmd& cmdOk = Add<cmd>({.name = "cmdOk"}, "OK", [this] { Store(); });
    cmd& cmdPlatz = Add<cmd>({.name = "cmdPlatz"}, "Platz schaffen auf Datenträger", [this] { MakeRoom(); });
};

}  // namespace

void f_fibu_ablegen(Application& app) {
    if (app.RequireLoadedYear()) Frm_Ablegen(app).Run();
}

}  // namespace talo
