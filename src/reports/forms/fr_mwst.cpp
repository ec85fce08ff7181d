/*
 * Lets the user choose months, year and account routing, then prints the VAT statement with or
 * without a journal. The entry function turns away an empty company table, shows the form and
 * afterwards decides whether a reconstruction is due. The fields write into one shared options
 * record, which a print button hands to the computation, the statement writer and, if ticked, the
 * transfer posting, before the preview opens. Deleting earlier transfers closes the form and is
 * passed back as a flag, so that the reconstruction starts once the form is gone.
 */
#include "booking/posting.h"
#include "carriers/forms/forms.h"
#include "masterdata/chart_rules.h"
#include "platform/values/dates.h"
#include "reports/forms/f_mwst_browse.h"
#include "reports/forms/forms.h"
#include "reports/forms/print_form.h"
#include "reports/vat_statement.h"
#include "reports/vat_transfers.h"

namespace talo {
namespace {

// One instance serves one showing: Print and DeleteTransfers both end in Close, except that Print
// first sends the user back to the last month if that no longer fits.
class Frm_MWST : public PrintForm {
public:
    explicit Frm_MWST(Application& application)
        : PrintForm(application, "fr_mwst", "TALO   MWST-Auswertungen drucken") {
        // Transfers that were prepared earlier but not posted can still lie in this buffer.
        // Transfer posts what the buffer holds, so it has to start empty.
        db.buchtemp.Clear();

        // The lambdas read the options when a field is checked, not when the form is built. The
        // lower limit of the last month therefore follows the first: after 4 is entered there, the
        // last month must lie from 4 to 12.
        txtMonVon.Valid = [this] { return AcceptMonth(options_.fromMonth, 1); };
        txtMonBis.Valid = [this] { return AcceptMonth(options_.toMonth, options_.fromMonth); };
        txtJahr.Valid = [this] { return AcceptYear(); };

        // The count was taken when the form was built and is not refreshed. That suffices, because
        // deleting or posting transfers is followed by Close.
        const QString transfers =
            "(Anzahl bereits verbuchter MWST-Umbuchungen:  " + InPlaces(counts_.transfers, 3) + ')';
        SetHeading("MWST-Auswertungen");
        SetBody({Row({Labelled({txtMonVon, txtMonBis, txtJahr, txtDruckDatum}), Stretch(), PeriodLabels()}),
                 Column({chkRunden, chkRekapJeder, Row({chkGenBuch, QuietLabel(transfers, "lbl_MwstBu")})}),
                 Row({CmdRekapOhne, CmdRekapMit}),
                 Row({Group("Konti der MWST-Umbuchungen", {Routing()}), Group("Kontrolle", {Tools()})})});
        SetButtons({Add<cmdexit>({.name = "CmdExit"})});
    }

    // Returns whether transfer bookings were deleted.
    bool RunAndTell() {
        // The flag is read after Run has returned, when the button callbacks have had their chance
        // to set it.
        Run();
        return deleted_;
    }

private:
    // Both counts cover journal lines with a rate above 0, so a line without VAT appears in
    // neither of them.
    Item PeriodLabels() const {
        constexpr Picture count = "99,999,999";
        const Company& company = db.Firma();
        return Column({
            QuietLabel("Buchungsperiode " + FormatDate(company.bhvon) + " bis " + FormatDate(company.bhbis),
                       "label1"),
            QuietLabel("Buchungen ausserhalb dieser Periode " + count.Format(counts_.outsidePeriod),
                       "label2"),
            QuietLabel("Buchungen innerhalb dieser Periode  " + count.Format(counts_.insidePeriod), "label3"),
        });
    }

    Item Routing() {
        // Builds one control for a company field given as a member pointer. Name, binding and
        // check all come from the same call, so a further routing field needs just one more entry
        // in the matrix.
        const auto field = [this](const char* name, int Company::*member, const char* status) -> Item {
            auto& control = Add<txtcolor>({.name = name, .status = status}, Bind(firma_, member));
            // Just these four members hold account numbers and are looked up in the chart. The
            // class fields skip the lookup and are committed as entered.
            const bool account = member == &Company::gbkto1 || member == &Company::gbkto3 ||
                                 member == &Company::gbkto4 || member == &Company::gbkto6;
            control.Valid = [this, member, account] {
                // The transfers post onto an account; one that the chart lacks may still come.
                const int ktonr = firma_.Current().*member;
                if (account && HasAccountUnfitFor(db.konti, ktonr, MayTakeVatTransfers)) {
                    app.Msg(VatAccountWanted(ktonr));
                    return false;
                }
                // The routing is written as soon as a field is accepted, so it is kept even if the
                // user leaves without printing.
                db.firma.Commit();
                return true;
            };
            return control;
        };
        // The last row has no class to enter. Its empty item keeps the account field in the third
        // column, under its heading.
        return Matrix({
            {Item(), "Klasse", "Konto"},
            {"Erlöse", field("txtGbkla6", &Company::gbkla6, "Kontoklasse Käfer 6 / KMU 3"),
             field("txtGbkto6", &Company::gbkto6, "Konto für Steuer auf Umsatz")},
            {"Investitionen", field("txtGbkla1", &Company::gbkla1, "Kontoklasse Käfer 1 / KMU 1"),
             field("txtGbkto1", &Company::gbkto1, "Konto für Vorsteuer auf Investitionen")},
            {"direkter Aufwand", field("txtGbkla3", &Company::gbkla3, "Kontoklasse Käfer 3 / KMU 4"),
             field("txtGbkto3", &Company::gbkto3,
                   "Konto für Vorsteuer auf Materialaufwand und Dienstleistungen")},
            {"übriger Aufwand", Item(),
             field("txtGbkto4", &Company::gbkto4, "Konto für Vorsteuer auf übrigem Betriebsaufwand")},
        });
    }

    Item Tools() {
        return Column({
            Button("CmdDispKonti", "für MWST massgebende &Konti anzeigen",
                   [this] { f_mwst_browse_konti(app); }),
            Button("CmdDispMit", "Buchungen &mit MWST anzeigen", [this] { f_mwst_browse_buch(app, true); }),
            Button("CmdDispOhne", "Buchungen &ohne MWST anzeigen",
                   [this] { f_mwst_browse_buch(app, false); }),
            Button("CmdDelMWST", "bisherige MWST-Buchungen &löschen", [this] { DeleteTransfers(); }),
        });
    }

    // Serves the tools and the two print buttons. The latter are built in member initialisers,
    // before the constructor body, so this must not rely on anything the body sets up.
    cmd& Button(const QString& name, const QString& caption, std::function<void()> click) {
        return Add<cmd>({.name = name, .stretch = true}, caption, std::move(click));
    }

    // The message names the limit that applied: with an earliest month of 4, an entry of 3 is
    // refused and the text asks for a month from 4 to 12.
    bool AcceptMonth(int month, int earliest) {
        if (earliest <= month && month <= 12) return true;
        app.Msg(QString("Bitte einen Monat von %1 bis 12 eingeben.").arg(earliest));
        return false;
    }

    bool AcceptYear() {
        if (IsVatYear(db.Firma(), options_.year)) return true;
        app.Msg("Bitte ein Jahr der Buchungsperiode eingeben, oder 0 für alle Buchungen.");
        return false;
    }

    void Print(bool withJournal) {
        // The first month may have been moved past the last, which would give a statement of nothing.
        if (!txtMonBis.Valid()) return SetFocus(txtMonBis);
        // The journal choice comes from the button pressed and not from a field, so it must be
        // stored before the options go to the computation and the writer.
        options_.withJournal = withJournal;
        // Computed once and used for both the statement and the transfers, so that the posted
        // amounts rest on the same figures as the printed ones.
        const VatByRate rates = ComputeVat(db, options_);
        WriteVatStatement(db, rates, options_, app.clock.Now());
        // Two steps, so that trying the printout again cannot post a second time.
        if (options_.withTransfers) app.Guard([&] { Transfer(rates); });
        // Has a guard of its own, so that a failure while posting does not keep the statement from
        // being shown. The report tables were already filled above.
        app.Guard([this] { PrintReport("r_MWST_Rekap_Jour", kVatStatementAction); });
        Close();
    }

    // Each early return leaves the journal without transfers, and Print then goes on to the
    // preview. The checks run before the question, so the user is not asked about transfers that
    // cannot be posted.
    void Transfer(const VatByRate& rates) {
        // One that lines may name but that cannot carry the result; one that they may not name is below.
        const Account* result = db.konti.FindBookable(db.Firma().erfktobi);
        if (result && !MayBeBalanceSheetResult(*result)) {
            app.Msg(QString(kBalanceSheetResultWanted) + "\n\nDie MWST-Umbuchungen werden nicht verbucht.",
                    MsgBox::Warning);
            return;
        }
        // The condition tests whether a number was returned, not its value: an empty result means
        // that the transfers are prepared, while even account 0 would be reported as unusable.
        if (const std::optional<int> unusable = PrepareVatTransfers(db, rates, options_)) {
            app.Msg(
                QString("Konto %1 ist kein Sachkonto der Bilanz oder der Erfolgsrechnung in Firmawährung.\n\n"
                        "Die MWST-Umbuchungen werden nicht verbucht.")
                    .arg(*unusable),
                MsgBox::Warning);
            return;
        }
        const QString question =
            "Die MWST-Umbuchungen sind bereit und können verbucht werden.\n\n"
            "Sollen sie jetzt verbucht werden?";
        // Unposted, they stay in the buffer with the printout's commit.
        if (!app.Ask(question, MsgBox::YesNo | MsgBox::SecondButton, "MWST-Umbuchungen")) return;
        if (db.buchtemp.empty()) {
            app.Msg(kNothingToPost);
            return;
        }
        // Posting comes before the commit and the success message after it, so a failure in either
        // step leaves the function without claiming success.
        PostVatTransfers(db);
        db.Commit();
        app.Ding(1);
        app.Msg("Verbuchen der MWST-Beträge abgeschlossen!");
    }

    void DeleteTransfers() {
        if (counts_.transfers == 0) {
            app.WaitWindow("keine MWST-Umbuchungen (Belegart = m) gefunden", 3s);
        } else if (app.Ask("Alle bisherigen MWST-Umbuchungen löschen?", kCautiousQuestion)) {
            DeleteVatTransfers(db);
            db.Commit();
            // Set after the commit, so that the caller hears of a deletion once it has been
            // written, and not of one that failed on the way.
            deleted_ = true;
            app.Msg("MWST-Umbuchungen entfernt");
        }
        app.LogW(kVatDeletionAction);
        Close();
    }

    // The order of these members matters. The controls below bind to the company cursor and the
    // options while they are being initialised, so both must be declared before them.
    Cursor<Company>& firma_ = Open(db.firma);
    const VatLineCounts counts_ = CountVatLines(db);
    VatOptions options_ = PresetVatOptions(db, app.clock.Today());
    bool deleted_ = false;

    txtcolor& txtMonVon = Add<txtcolor>({.name = "txtMonVon",
                                         .label = "Auswertung von Monat",
                                         .picture = "99",
                                         .status = "Umfang der Auswertung"},
                                        Bind(options_.fromMonth));
    txtcolor& txtMonBis = Add<txtcolor>({.name = "txtMonBis",
                                         .label = "bis und mit Monat",
                                         .picture = "99",
                                         .status = "Umfang der Auswertung"},
                                        Bind(options_.toMonth));
    txtcolor& txtJahr = Add<txtcolor>({.name = "txtJahr",
                                       .label = "Jahr",
                                       .picture = "9999",
                                       .status = "Jahr(e) gemäss Firmakonto oder 0 für alle Buchungen"},
                                      Bind(options_.year));
    txtcolor& txtDruckDatum = Add<txtcolor>({.name = "txtDruckDatum",
                                             .label = "Druckdatum",
                                             .anyYear = true,
                                             .status = "Druckdatum auf den Listen eingeben"},
                                            Bind(options_.printDate));
    chk& chkRunden =
        Add<chk>({.name = "chkRunden", .status = "Beträge mit Rappen oder auf 5 Rappen gerundet"},
                 "Steuerbeträge auf 5 Rappen runden", Bind(options_.rounded));
    chk& chkRekapJeder = Add<chk>(
        {.name = "chkRekapJeder", .status = "eine Gesamtzusammenfassung wird in jedem Fall ausgegeben"},
        "Zusammenfassung nach jedem MWST-Satz (zusätzlich zur automatischen Gesamtzusammenfassung )",
        Bind(options_.summaryPerRate));
    chk& chkGenBuch =
        Add<chk>({.name = "chkGenBuch", .status = "Sollen die MWST-Umbuchungen vorbereitet werden?"},
                 "MWST-Umbuchungen zusammenstellen und verbuchen", Bind(options_.withTransfers));
    cmd& CmdRekapOhne = Button("CmdRekapOhne", "MWST-&Zusammenfassung drucken", [this] { Print(false); });
    cmd& CmdRekapMit =
        Button("CmdRekapMit", "MWST-Zusammenfassung mit &Journal drucken", [this] { Print(true); });
};

}  // namespace

void fr_mwst(Application& app) {
    // The form reads the company record while its members are being initialised, so an empty table
    // has to be caught before it is constructed.
    if (app.db.firma.empty()) {
        app.Msg(kRefusalWithoutYear);
        return;
    }
    // This does not stop the form from opening, since its routing fields are where the missing
    // numbers can be filled in.
    if (!IsVatRoutingComplete(app.db.Firma())) app.Msg("Kontonummern sind unvollständig. Bitte ergänzen!");
    // The form is a temporary and is destroyed at the end of this statement, before a
    // reconstruction opens its own.
    const bool deleted = Frm_MWST(app).RunAndTell();
    // The log also remembers a reconstruction that was put off, but a deletion must not depend on it.
    if (deleted) {
        app.Guard([&] { f_fibu_reko_due(app); });
    } else if (app.LogR(kVatDeletionAction)) {
        app.Guard([&] { f_fibu_reko(app); });
    }
}

}  // namespace talo
