/*
 * Stores the loaded company-year in the local folder and, as settings and reachability allow, on
 * the carrier and the server. Store first goes through all checks that ask or refuse, and only
 * then takes the hold and writes. If the carrier lacks room, a second button appears that makes
 * some; the user then starts again with OK.
 */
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
        // Stays out of sight until RefuseForRoom has a use for it.
        cmdPlatz.hide();
    }

private:
    void Store() {
        progress_.Clear();
        const Settings& settings = db.Master();
        // The local folder is indispensable: without it the run ends, whereas an unreachable
        // server only drops out of the places.
        if (!ProvideFolder(settings.LocalFolder(),
                           "Vorgang wird abgebrochen, lokales Verzeichnis konnte nicht eingerichtet werden!"))
            return;

        // Zero free bytes still count as reachable here; only a negative answer means no access.
        const bool serverReachable = app.files.FreeSpace(settings.ServerFolder()) >= 0;
        if (!serverReachable) {
            app.Msg("Das Server-Verzeichnis " + settings.ServerFolder() +
                    " ist nicht erreichbar! ACHTUNG: Sicherung auf Server wird nicht ausgeführt!");
        } else if (!ProvideFolder(
                       settings.ServerFolder(),
                       "Vorgang wird abgebrochen, Server-Verzeichnis konnte nicht eingerichtet werden!")) {
            return;
        }
        // With `onlyhd` set and the server out of reach both flags are false, and the local folder
        // alone remains. `nosavesrv` keeps this one company off the server.
        const StorePlaces places{.carrier = !settings.onlyhd,
                                 .server = serverReachable && !company_.nosavesrv};
        // Skipped without a carrier, so that such installations are not asked for a medium they do
        // not use.
        if (places.carrier && !AcceptCarrier()) return;
        if (!ConfirmOwnNumber(places)) return;

        // `hold` lives inside this block and is thus destroyed before a handler runs; it does not
        // last while a message waits for the user.
        try {
            // Another installation that is storing this year at one of the places is let finish first.
            const StoreHold hold(app.files, db, places);
            app.LogW("Daten ablegen");
            StoreYear(app.files, db, hold, app.clock.Now(), progress_);
        } catch (const Failure& failure) {
            if (failure.number == ErrorNumber::FolderInUse) {
                app.Msg(failure.text, MsgBox::Stop);
                return;
            }
            // Lack of room on the carrier is the one shortage that MakeRoom can remedy. Everything
            // else is passed on unchanged.
            if (!RanOutOfRoomOnCarrier(failure)) throw;
            RefuseForRoom();
            return;
        }
        progress_.Line("\nDatensicherung abgeschlossen!");
        app.SetAktFirma();
        Refresh();
        desktop_.Pause(1s);
        Close();
    }

    // False means that the refusal has already been shown, so callers just return.
    bool ProvideFolder(const QString& folder, const QString& refusal) {
        return app.Guard([&] { app.files.MakeFolder(folder); },
                         [&](const Failure&) {
                             app.Msg(refusal);
                             return false;
                         });
    }

    bool AcceptCarrier() {
        // The order matters: a drive must be readable before year files are looked for on it, and
        // a wrong carrier is questioned before its room is measured.
        if (!RequireReadableDrive(app, db.Master().CarrierRoot()) || !ConfirmRightCarrier(app)) return false;

        const CarrierState carrier = InspectCarrier(app.files, db);
        progress_.Line("TALO prüft, ob richtiger Datenträger eingelegt ist");
        // Tight does not mean full: the figures also appear when the room still suffices, and
        // storing then goes on below them.
        if (carrier.IsTight()) {
            progress_.Line("\nNotwendiger Platz:\t" + pici12k.Format(carrier.needed) + " Bytes");
            progress_.Line("Vorhandener Platz:\t" + pici12k.Format(carrier.available) + " Bytes" +
                           " (Faktor: " + Picture("999.99").FormatRatio(carrier.Factor()) + ")");
        }
        // Room is judged before ownership, so a foreign carrier that is also full gets the message
        // about room and the button.
        if (!carrier.HasRoom()) {
            RefuseForRoom();
        } else if (carrier.IsForeign()) {
            app.Msg("Ungültiger TALO-Datenträger! Vorgang wird abgebrochen!", MsgBox::Stop);
            progress_.Clear();
        }
        return carrier.HasRoom() && !carrier.IsForeign();
    }

    void RefuseForRoom() {
        app.Msg("Datenträger hat nicht genügend Platz! Erst Platz schaffen! Vorgang wird abgebrochen!",
                MsgBox::Stop);
        progress_.Clear();
        cmdPlatz.show();
        SetFocus(cmdPlatz);
    }

    // A number that another company holds at a place would push that company's year out there.
    bool ConfirmOwnNumber(StorePlaces places) {
        const Settings& settings = db.Master();
        std::vector<std::pair<QString, QString>> where{{"im lokalen Verzeichnis", settings.LocalFolder()}};
        // Put in front, so the question names the carrier first, then the local folder, then the
        // server.
        if (places.carrier) where.insert(where.begin(), {"auf dem Datenträger", settings.CarrierRoot()});
        if (places.server) where.emplace_back("im Server-Verzeichnis", settings.ServerFolder());
        const QString own = company_.fname.trimmed();
        QString others;
        for (const auto& [place, folder] : where) {
            // At most one line for each place. If 2024 is free or holds our own name, 2023 is
            // looked at as well; if 2024 already holds another company, the break leaves 2023 out.
            for (const int year : {company_.bhjahr, company_.bhjahr - 1}) {
                const QString other = CompanyStoredAt(folder, year);
                // An empty name stands for a file that is absent, unreadable or without a name,
                // and raises no objection.
                if (other.isEmpty() || other == own) continue;
                others += "  " + place + ' ' + folder + " für " + QString::number(year) + " die Firma \"" +
                          other + "\"\n";
                break;
            }
        }
        return others.isEmpty() ||
               app.Ask("Unter der Firma-Nummer " + QString::number(company_.fnr) + " liegt nicht \"" + own +
                           "\", sondern\n" + others + "Falsche Firma-Nummer?\n\nTrotzdem ablegen?",
                       kCautiousQuestion, "TALO");
    }

    // The name of the company in the newest company file of that year at the place, if it can be read.
    QString CompanyStoredAt(const QString& folder, int year) {
        const QString path = YearFiles::At(folder, year, company_.fnr).firma.Version(1);
        if (!app.files.Exists(path)) return {};
        try {
            return ReadCompanyFile(app.files, path).front().fname.trimmed();
        } catch (const Failure&) {
            return {};  // a damaged file is pushed to version 2 like any other
        }
    }

    // Each version that is gone stays gone, whatever fails after it.
    class Deletions : public Progress {
    public:
        Deletions(Progress& shown, StepResults& results) : shown_(shown), results_(results) {}
        void Begin(const QString& step) override { shown_.Begin(step); }
        void End(const QString& result) override {
            // Kept before the display is told, so that a failure in showing the result cannot undo
            // the record of a deletion.
            results_.Keep();
            shown_.End(result);
        }
        void Line(const QString& text) override { shown_.Line(text); }

    private:
        Progress& shown_;
        StepResults& results_;
    };

    void MakeRoom() {
        progress_.Clear();
        // Only this run gets the wrapper; Store hands `progress_` over directly, so its steps are
        // not kept one by one.
        Deletions deletions(progress_, app.results);
        MakeRoomOnCarrier(app.files, db, deletions);
        desktop_.Pause(1s);
        // Making room does not store anything by itself; the focus moves to the button that does.
        SetFocus(cmdOk);
    }

    // A copy from the opening of the form, used for the header, the flags and the comparison of
    // names. These members are initialised before the constructor's body, which lays them out.
    const Company company_ = db.Firma();
    edt& progress_ = Add<edt>({.name = "edtProgress"}, kCarrierStepWidth, 13);
    cmd& cmdOk = Add<cmd>({.name = "cmdOk"}, "OK", [this] { Store(); });
    cmd& cmdPlatz = Add<cmd>({.name = "cmdPlatz"}, "Platz schaffen auf Datenträger", [this] { MakeRoom(); });
};

}  // namespace

void f_fibu_ablegen(Application& app) {
    // The form copies the company row while it is being built, so a year must be loaded before
    // that.
    if (app.RequireLoadedYear()) Frm_Ablegen(app).Run();
}

}  // namespace talo
