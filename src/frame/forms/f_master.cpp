#include "frame/ctrls/frm.h"
#include "frame/forms/forms.h"
#include "frame/settings_backup.h"
#include "frame/settings_rules.h"

namespace talo {
namespace {

constexpr int kStandardCopies = 5;

class Frm_Master : public frm {
public:
    explicit Frm_Master(Application& application)
        : frm(application, "f_master", "TALO   Masterfile bearbeiten") {
        SetHeading("Masterdaten bearbeiten", "(diese Einstellungen gelten für alle Buchhaltungen)");
        QWidget& storage = StorageFields();
        QWidget& general = GeneralFields();
        SetBody({Row({Column({storage, general}), Column({ServiceButtons()})})});

        toolbar_ = new one_record(*this, master_);
        toolbar_->Before = [this](Tool tool) { return tool != Tool::Save || MaySave(); };
        toolbar_->After = [this](Tool tool) { AfterTool(tool); };
        SetButtons({*toolbar_});
        ProposeDefaults();
        SetFocus(toolbar_->Button(Tool::Edit));
    }

private:
    QWidget& StorageFields() {
        drive_ = &Add<txtcolor>(
            {.name = "txtDrive",
             .label = "Laufwerk Speicherort",
             .letters = Letters::OnlyCapitals,
             .tip =
                 "bei welchem Laufwerk wird der Datenspeicher (Diskette, Memorystick etc.) angeschlossen?"},
            Bind(master_, &Settings::drive));
        auto& onlyServer =
            Add<chk>({.name = "chkOnlyhd", .label = "Datenverwaltung NUR auf Server"},
                     "   (ohne Disketten, Memorysticks etc.)", Bind(master_, &Settings::onlyhd));
        auto& local = Add<txtcolor>({.name = "txtAltdrvloc",
                                     .label = "Lokaler Speicherort auf Harddisk",
                                     .tip = "Standardwert: C:\\vTALO\\DATEN\\"},
                                    Bind(master_, &Settings::altdrvloc));
        auto& server = Add<txtcolor>(
            {.name = "txtAltdrvsrv",
             .label = "Zentraler Speicherort auf Server",
             .tip = "Standardwert ohne Server C:\\vTALO\\SRVDATEN und mit Server X:\\TALODATA\\"},
            Bind(master_, &Settings::altdrvsrv));
        auto& months =
            Add<txtcolor>({.name = "txtMonvoja",
                           .label = "Vorjahr als Vorgabe während",
                           .tip = "Wie lange soll beim Laden das Vorjahr als Default vorgegeben werden?"},
                          Bind(master_, &Settings::monvoja));

        KeepWithinMeaning(*drive_, "drive");
        KeepWithinMeaning(months, "monvoja");
        onlyServer.Changed = [this, &local] { SetFocus(master_->onlyhd ? local : *drive_); };
        local.Valid = [this] {
            master_.Edit().altdrvloc = master_->LocalFolder();
            return true;
        };
        server.Valid = [this] {
            master_.Edit().altdrvsrv = master_->ServerFolder();
            return true;
        };
        return Group(
            "Speicherorte",
            {Labelled({*drive_, onlyServer, local, server, {months.Label(), Row({months, "Monaten"})}})});
    }

    QWidget& GeneralFields() {
        auto& positive = Add<txtcolor>({.name = "txtPicbet",
                                        .label = "Format für positive Beträge",
                                        .tip = "Format der positiven Beträge",
                                        .status = "PICTURE Format für positive Beträge"},
                                       Bind(master_, &Settings::picbet));
        auto& negative = Add<txtcolor>({.name = "txtPicnbet",
                                        .label = "Format für negative Beträge",
                                        .tip = "Format der negativen Beträge",
                                        .status = "PICTURE Format für negative Beträge"},
                                       Bind(master_, &Settings::picnbet));
        auto& copies = Add<txtcolor>({.name = "txtIntcopy",
                                      .label = "Anzahl interne Arbeitskopien",
                                      .tip = "Standardwert 5, maximal 9 Kopien"},
                                     Bind(master_, &Settings::intcopy));
        KeepWithinMeaning(copies, "intcopy");
        auto& currency = Add<chk>({.name = "chkDispktowa"}, "Kontowährung in Bilanz anzeigen",
                                  Bind(master_, &Settings::dispktowa));
        auto& sameText = Add<chk>({.name = "chkVojatext",
                                   .tip = "Bei der automatischen Auflösung der Abgrenzung wird der gleiche "
                                          "Buchungstext übernommen wie bei der Buchung."},
                                  "Auflösung der Abgrenzung mit gleichem Text wie Buchung",
                                  Bind(master_, &Settings::vojatext));
        auto& names =
            Add<chk>({.name = "chkDefktobez", .tip = "Anzeige der Kontobezeichnung gemäss Kontenrahmen KMU"},
                     "Default-Kontobezeichnungen vorschlagen", Bind(master_, &Settings::defktobez));
        auto& owner =
            Add<txtcolor>({.name = "txtOwner",
                           .label = "Lizenznehmer",
                           .tip = "Erscheint auf den Ausdrucken unten links nach dem Programmnamen."},
                          Bind(master_, &Settings::owner));
        auto& days = Add<txtcolor>(
            {.name = "txtLogdays",
             .label = "Log-Daten speichern während ",
             .tip = "Wie lange sollen die Log-Daten aufbewahrt werden? (Standardwert 365 Tage)"},
            Bind(master_, &Settings::logdays));
        KeepWithinMeaning(days, "logdays");
        return Group("Allgemein", {Labelled({positive,
                                             negative,
                                             copies,
                                             currency,
                                             sameText,
                                             names,
                                             owner,
                                             {days.Label(), Row({days, "Tagen"})}})});
    }

    // Not in the tab order, so each has a letter for Alt.
    QWidget& ServiceButtons() {
        const auto button = [this](const char* name, const char* caption,
                                   std::function<void()> action) -> Item {
            return Add<cmd>({.name = name, .stretch = true, .tabStop = false}, caption, action);
        };
        return Group(
            "Wartung",
            {button("cmdLogLeeren", "&Log-Datei leeren", [this] { EmptyLog(); }),
             button("cmdBuchungstexte", "&Buchungstext-Konserven bearbeiten",
                    [this] { EditTexts(f_buchungstexte); }),
             button("cmdAnhangtexte", "&Anhangtexte bearbeiten", [this] { EditTexts(f_anhangtexte); }),
             button("cmdSichern", "Masterdaten &sichern", [this] { BackUp(); }),
             button("cmdZuruecklesen", "Masterdaten &zurücklesen", [this] { Restore(); })});
    }

    void UpdateForm() override { drive_->SetShown(!master_->onlyhd); }

    void KeepWithinMeaning(txtcolor& field, const QString& name) {
        field.Valid = [this, name] {
            const std::optional<QString> objection = ObjectionTo(master_.Current(), name);
            if (objection) app.Msg(*objection);
            return !objection;
        };
    }

    // Also what no field refused: a restored backup, or a drive that its hidden field keeps.
    bool MaySave() {
        if (master_->onlyhd && master_->drive.isEmpty()) CompleteHiddenDrive(master_.Edit());
        const std::optional<SettingsObjection> objection = CheckSettings(master_.Current());
        if (!objection) return true;
        return Refuse(objection->message,
                      *static_cast<txtcolor*>(findChild<QLineEdit*>(ControlName("txt", objection->field))));
    }

    // They stay pending until the next Save.
    void ProposeDefaults() {
        if (db.master.empty()) db.master.Append();
        Settings& settings = master_.Edit();
        settings.drive = settings.Drive();
        settings.altdrvloc = settings.LocalFolder();
        settings.altdrvsrv = settings.ServerFolder();
        if (settings.intcopy == 0) settings.intcopy = kStandardCopies;
        toolbar_->EnableDisableNav();
    }

    void AfterTool(Tool tool) {
        if (tool == Tool::Cancel) ProposeDefaults();
        if (tool != Tool::Save) return;
        MakeLocalFolder();
        MakeServerFolder();
    }

    void Unload() override {
        app.Guard([this] { MakeLocalFolder(); });
        if (app.files.FreeSpace(master_->ServerFolder()) >= 0) return MakeServerFolder();
        app.Msg("Das Server-Verzeichnis " + master_->ServerFolder() + " kann nicht eingerichtet werden!");
    }

    void MakeLocalFolder() { MakeFolder("Das lokale Verzeichnis ", master_->LocalFolder()); }
    void MakeServerFolder() { MakeFolder("Das Server-Verzeichnis ", master_->ServerFolder()); }

    void MakeFolder(const QString& which, const QString& folder) {
        if (app.files.Exists(folder)) return;
        app.Msg(which + folder + " existiert noch nicht und wird jetzt eingerichtet!");
        app.files.MakeFolder(folder);
    }

    void EmptyLog() {
        if (!app.Ask("Soll die Log-Datei gelöscht werden?", kCautiousQuestion, "TALO-Maintenance")) {
            app.Msg("Log-Datei nicht verändert!");
            return;
        }
        db.talog.Clear();
        db.talog.Commit();
        app.Msg("Log-Datei wurde gelöscht!");
    }

    // The text editors work on the same row. What is pending here is set aside meanwhile, so that their
    // Save does not store it and their Cancel does not drop it.
    void EditTexts(void (*editor)(Application&)) {
        Settings pending = master_.Current();
        db.master.Revert();
        app.Guard([&] { editor(app); });
        if (!IsOpen()) return;
        pending.txt = master_->txt;
        pending.rtxta = master_->rtxta;
        pending.rtxtb = master_->rtxtb;
        ProposeDefaults();
        master_.Edit() = pending;
        FocusExit();
    }

    // The backup holds the settings as they are stored. What is pending here is not, and stays pending.
    void BackUp() {
        const Settings pending = master_.Current();
        db.master.Revert();
        const bool saved = app.Guard([this] { BackUpSettings(app.files, db); });
        ProposeDefaults();
        master_.Edit() = pending;
        if (saved) app.Notice("Masterdaten in Datei MASTERBAK.DBF gesichert", 2000ms);
        FocusExit();
    }

    void Restore() {
        QStringList losses;
        if (RestoreSettings(app.files, db, losses)) {
            db.master.Commit();
            app.ReportLosses(losses);
            app.Notice("Masterdaten aus Datei MASTERBAK.DBF zurückgelesen", 2000ms);
        } else {
            app.Msg("Backup-Datei MASTERBAK.DBF ist nicht vorhanden");
        }
        FocusExit();
    }

    void FocusExit() {
        if (!IsEditing()) SetFocus(toolbar_->Button(Tool::Exit));
    }

    Cursor<Settings>& master_ = Open(db.master);
    txtcolor* drive_ = nullptr;
    one_record* toolbar_ = nullptr;
};

}  // namespace

void f_master(Application& app) { Frm_Master(app).Run(); }

}  // namespace talo
