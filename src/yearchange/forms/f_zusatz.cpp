

#include "frame/configuration.h"
#include "frame/ctrls/frm.h"
#include "masterdata/chart_rules.h"
#include "yearchange/client_list.h"
#include "yearchange/forms/forms.h"
#include "yearchange/journal_export.h"
#include "yearchange/service_tools.h"

namespace talo {
namespace {

class Frm_Zusatz : public frm {
public:
    explicit Frm_Zusatz(Application& application)
        : frm(application, "f_zusatz", "TALO   Zusatzprogramme für Manipulationen") {
        SetHeading("Zusatzprogramme für Manipulationen");
        Offer("1 - Kontonummern aller Buchungen ersetzen", [this] { OpenOnce("f_zusatz1", f_zusatz1); });
        Offer("2 - Kostenstellennummern bei Buchungen ändern", [this] { OpenOnce("f_zusatz2", f_zusatz2); });
        Offer("3 - Belegnummern der Buchungen erneuern und letzte Nummer im Firmakonto nachtragen",
              [this] { Renumber(); });
        Offer("4 - Verkehr der Sammelbuchungen neu berechnen (Firma- und Kontowährung)",
              [this] { RecomputeTotals(); });
        Offer("5 - Buchhaltung neutralisieren, alle Zähler auf Null stellen und Buchungen löschen",
              [this] { MakeNeutral(); });
        Offer("6 - Kontenstamm sortieren",
              [this] { Announced("Kontenstamm sortieren", [this] { SortChart(db.konti); }); });
        Offer("7 - Buchungen nach Belegnummer und Datum sortieren und packen",
              [this] { Sort(SortJournalByVoucher); });
        Offer("8 - Aktive Firma neu ermitteln und anzeigen", [this] { app.SetAktFirma(); });
        Offer("9 - Index Report erneuern",
              [this] { Announced("Index erneuern", [this] { RenewReportTables(); }); });
        Offer("10 - Mandantenliste erstellen", [this] { ListClients(); });
        Offer("11 - Buchungen nach Datum sortieren", [this] { Sort(SortJournalByDate); });
        Offer("12 - Standard-Kontobezeichnungen updaten", [this] {
            Announced("Standardkontobezeichnungen aufdatieren", [this] { UpdateStandardNames(db.konti); });
        });
        Offer("13 - Update Kontenstamm an neue Rechnungslegung",
              [this] { OpenOnce("f_zusatz13", f_zusatz13); });
        Offer("14 - Buchungsfile als Excel-Datei ausgeben", [this] { Export(); });
        Offer("15 - Reset der Fenstergrösse", [this] { app.ResetMainWindow(); });
        SetBody({Column(buttons_)});
        SetButtons({Add<cmdexit>({.name = "cmdExit", .tabStop = false})});
    }

private:
    void Offer(const QString& caption, std::function<void()> tool) {
        cmd& button = Add<cmd>({.name = "cmdTool" + QString::number(buttons_.size() + 1), .stretch = true},
                               caption, std::move(tool));
        button.setStyleSheet("text-align: left; padding-left: 10px; outline: none");
        buttons_.emplace_back(button);
    }

    void OpenOnce(const QString& name, void (*open)(Application&)) {
        if (Window* window = desktop_.Find(name)) return desktop_.Activate(window);
        open(app);
    }

    // Left open, they would work on whichever company-year is loaded next.
    void Unload() override {
        for (const char* name : {"f_zusatz13", "f_zusatz2", "f_zusatz1"}) {
            if (Window* window = desktop_.Find(name)) window->Close();
        }
    }

    void Announced(const QString& title, const std::function<void()>& work) {
        app.Notice(title, 1s);
        work();
        db.Commit();
        app.Notice(title + " ERLEDIGT", 1s);
    }

    void Renumber() {
        constexpr int kShownEvery = 5000;  // painting each number would take far longer than the work
        {
            const WaitNotice notice(desktop_);
            RenumberVouchers(db, [&](int belnr) {
                if (belnr % kShownEvery == 1)
                    notice.Show("neue Belegnummern einsetzen " + InPlaces(belnr, 5));
            });
        }
        db.Commit();
        app.Notice("Die letzte neue Belegnummern lautet " + InPlaces(db.Firma().belegnr, 5), 3s);
    }

    void RecomputeTotals() {
        app.Notice("Verkehr neu berechnen", 1s);
        RecomputeCollectiveTotals(db.buch);
        db.Commit();
        app.Notice("Berechnung abgeschlossen", 1s);
    }

    void MakeNeutral() {
        app.Notice("Buchungen löschen, Buchhaltung neutralisieren", 1s);
        if (!IsSampleCompany(db.Firma())) {
            const std::optional<Key> key =
                desktop_.WaitForKey("Firmaname <> Muster oder Nummer > 50 (g=go anyway)");
            if (!key || key->text != "g") return;
        }
        Neutralise(db);
        db.Commit();
        app.Notice("erledigt, Firmakonto überarbeiten", 1s);
    }

    void Sort(void (*sort)(Journal&)) {
        Announced("Buchungen sortieren und packen", [&] { sort(db.buch); });
    }

    // Their order by page is kept in memory; what can need renewing is their entries and their files.
    void RenewReportTables() {
        db.WriteTableList();
        db.tr_report.EditAll();
        db.tr_report_detail.EditAll();
    }

    bool CollectClients(QStringList& losses) {
        const WaitNotice notice(desktop_);
        const auto goOn = [&](const Client& client) {
            notice.Show(client.fname);
            return !desktop_.TakeEscape();
        };
        return ExtendClientList(app.files, db.Master().ServerFolder(), app.clock.Today(), goOn, losses);
    }

    void ListClients() {
        const QString title = "Mandantenliste erstellen";
        app.Notice(title, 2s);
        QStringList losses;
        const bool finished = CollectClients(losses);
        app.ReportLosses(losses);
        app.Notice(title + (finished ? " ERLEDIGT" : " ABGEBROCHEN"), 2s);
    }

    void Export() {
        const QString title = "Buchungen als Excel-Datei (EXBUCH.XLS) ausgeben";
        app.Notice(title, 1s);
        const QStringList further = ExportJournal(app.files, db.buch).mid(1);
        if (further.isEmpty()) return app.Notice(title + " ERLEDIGT", 1s);
        // This one waits: who missed it would take the first file for the whole journal.
        app.Msg(title + " ERLEDIGT\nDie Buchungen gehen weiter in " + further.join(", ").toUpper());
    }

    std::vector<Item> buttons_;
};

}  // namespace

void f_zusatz(Application& app) {
    if (!HasFullMenu(app.files))
        return app.Notice("Keine Berechtigung für dieses Modul. Vorgang wird abgebrochen", 3s, MsgBox::Stop);
    if (app.RequireLoadedYear()) Frm_Zusatz(app).Run();
}

}  // namespace talo
