#include "frame/ctrls/frm.h"
#include "masterdata/chart_rules.h"
#include "platform/values/dates.h"
#include "yearchange/forms/forms.h"
#include "yearchange/transfer.h"

namespace talo {
namespace {

constexpr char kConditions[] =
    "1. Die Buchhaltung des neuen Jahres muss geladen sein.\n\n"
    "2. Die Buchhaltung des alten Jahres muss unmittelbar vorher abgelegt\n"
    "   worden sein. Andernfalls ist der Datenträger mit der Buchhaltung des\n"
    "   alten Jahres einzulegen (Vorjahresdaten werden nicht verändert).\n\n"
    "3. TALO prüft, ob die beiden Buchhaltungen logisch zusammenpassen\n"
    "   - Firmanummer muss gleich sein\n"
    "   - Buchhaltungsjahr der alten Buchhaltung ist das Vorjahr der neuen\n\n"
    "4. TALO erstellt temporäre Files für die Daten der Vorjahresbuchhaltung\n"
    "   und überträgt die erforderlichen Werte in die neue Buchhaltung.\n\n"
    "5. Die als automatische Abgrenzungen bezeichneten Buchungen des\n"
    "   Vorjahres (Belegart A) werden zurückgebucht.";

QString RepetitionWarning(QDate vjabdat) {
    return "Der definitive Buchhaltungsabschluss wurde bereits am " + FormatDate(vjabdat) +
           "\nauf die gegenwärtig geladene Buchhaltung übertragen.\n"
           "Sofern automatische Abgrenzungen vorhanden waren, wurden diese zur gleichen\n"
           "Zeit aufgelöst. Bei einer erneuten Übertragung des Abschlusses, würden solche\n"
           "Auflösungen wiederholt und wären dann doppelt vorhanden.\n\n"
           "Soll dieser Vorgang wirklich wiederholt werden?";
}

enum class Source { Carrier = 1, InternalCopy };

class Frm_Definitiv : public frm {
public:
    explicit Frm_Definitiv(Application& application)
        : frm(application, "f_fibu_definitiv", "TALO   Buchhaltungsabschluss übertragen / Update der Fibu") {
        SetHeading("Abschluss des Vorjahres übertragen / Update des laufendes Jahres");
        SetBody({CompanyFields(), Group("Quelle der Vorjahresbuchhaltung", {opgSource}), progress_,
                 Row({cmdTransDef, cmdTransUpd})});
        SetButtons({Add<cmdexit>({.name = "cmdExit", .tabStop = false})});
        SetFocus(opgSource);
    }

private:
    Item CompanyFields() {
        return Labelled({
            CompanyField(company_, &Company::fnr, "Firma-Nummer"),
            CompanyField(company_, &Company::fname, "Firma"),
            CompanyField(company_, &Company::fort, "Ort"),
            CompanyField(company_, &Company::bhjahr, "Buchhaltungsjahr"),
            CompanyField(company_, &Company::belegnr, "Letzte Belegnummer"),
            LastStore(company_, "Zeit"),
        });
    }

    void UpdateForm() override { company_ = db.Firma(); }

    void RunAndLog(bool lBHdef) {
        bool refused = false;
        app.Guard([&] { refused = !transferbh(lBHdef); });
        if (!refused) app.LogW(lBHdef ? "Buchhaltung definitiv übertragen" : "Update der Vorjahreszahlen");
    }

    // False when the chart cannot take the figures: nothing is done then, and no log row may say otherwise.
    bool transferbh(bool lBHdef) {
        if (const QString objection = Objection(); !objection.isEmpty()) {
            app.Msg(objection);
            return true;
        }
        const std::optional<PreviousYear> previous =
            Read(lBHdef ? TransferMode::Definitive : TransferMode::Update);
        if (!previous) return true;
        if (const std::optional<QString> obstacle = ObstacleToTransfer(db, *previous)) {
            app.Msg(*obstacle);
            progress_.Clear();
            return false;
        }
        Announce();

        const size_t accountsBefore = db.konti.size();
        const auto confirm = [this](const QString& question) {
            return app.Ask(question, kCautiousQuestion, "TALO");
        };
        TransferPreviousYear(db, *previous, app.clock.Today(), confirm, progress_);
        db.Commit();
        app.SetAktFirma();
        Refresh();
        app.Msg(QString(lBHdef ? "Aktuelle Buchhaltung aufdatiert und Vorjahresabschluss übertragen."
                               : "Aktuelle Buchhaltung mit Vorjahressaldi aufdatiert."));
        if (db.konti.size() > accountsBefore) {
            app.Msg(
                "In der Buchhaltung des neuen Jahres mussten Konti angefügt werden.\n"
                "Der Kontenplan sollte anschliessend getestet werden.");
        }
        Close();
        return true;
    }

    // Why the run cannot start; empty when it can.
    QString Objection() {
        // A carrier without a free byte, such as a write-protected one, can still be read.
        if (source_ == Source::Carrier && app.files.FreeSpace(app.spdatdrv) < 0) {
            SetFocus(opgSource);
            return TextOr(app.GetCaption("lblWrongDisk"), "Laufwerk nicht bereit.");
        }
        // The reversal of the accruals posts on it, and both modes set its turnover.
        if (const std::optional<QString> obstacle =
                ObstacleToPostingTheResult(db, "Das Erfolgskonto der Bilanz fehlt."))
            return *obstacle;
        return source_ == Source::InternalCopy ? ObjectionToInternalCopy(app.files, db.Firma()) : QString();
    }

    std::optional<PreviousYear> Read(TransferMode mode) {
        const bool fromCarrier = source_ == Source::Carrier;
        const YearFiles source = fromCarrier
                                     ? YearFiles::At(app.spdatdrv, db.Firma().bhjahr - 1, db.Firma().fnr)
                                     : YearFiles::InternalCopies();
        QStringList losses;
        std::optional<PreviousYear> previous = ReadPreviousYear(app.files, source, mode, progress_, losses);
        if (!previous) {
            app.Msg("Die angezeigten Fehler erfordern einen Abbruch des Vorgangs");
            progress_.Clear();
            return std::nullopt;
        }
        app.ReportLosses(losses);
        return previous;
    }

    void Announce() {
        progress_.Line(
            "\nDie notwendigen Daten aus dem Vorjahr sind eingelesen worden\n"
            "und werden jetzt auf die Buchhaltung des laufenden Jahres übertragen\n"
            "Fehlende Konti werden nötigenfalls automatisch eröffnet \n");
        if (source_ == Source::Carrier)
            app.Msg("Falls auf anderem Medium: Datenträger des Laufjahres einlegen!");
    }

    Company company_;
    Source source_ = Source::InternalCopy;

    OptionGroup& opgSource = Add<OptionGroup>(
        {.name = "opgSource"}, QStringList{"Diskette oder Memorystick", "Zuvor abgelegte Buchhaltung"},
        Bind(source_));
    edt& progress_ = Add<edt>({.name = "edtProgress"}, 54, 12);
    cmd& cmdTransDef = Add<cmd>({.name = "cmdTransDef", .stretch = true},
                                "Abschluss Vorjahr &definitiv übertragen", [this] { RunAndLog(true); });
    cmd& cmdTransUpd = Add<cmd>({.name = "cmdTransUpd", .stretch = true}, "Fibu mit Vorjahr &aufdatieren",
                                [this] { RunAndLog(false); });
};

}  // namespace

void f_fibu_definitiv(Application& app) {
    if (!app.RequireLoadedYear() || !app.Ask(kConditions, MsgBox::OkCancel)) return;
    const QDate vjabdat = app.db.Firma().vjabdat;
    if (vjabdat.isValid() && !app.Ask(RepetitionWarning(vjabdat), MsgBox::OkCancel | MsgBox::SecondButton))
        return;
    Frm_Definitiv(app).Run();
}

}  // namespace talo
