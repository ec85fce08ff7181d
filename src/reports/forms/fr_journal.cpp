/*
 * Runs the print form for the journal, with four choices from the bookings to the opening
 * balances. The controls write into options_, UpdateForm shows the fields that the chosen type
 * uses, and Print passes the options to WriteJournal before it opens the report.
 */
#include "reports/forms/forms.h"
#include "reports/forms/print_form.h"
#include "reports/forms/progress_bar.h"
#include "reports/journal_lists.h"

namespace talo {
namespace {

class Frm_Journal : public PrintForm {
public:
    explicit Frm_Journal(Application& application)
        : PrintForm(application, "fr_journal", "TALO   Journal drucken") {
        // Hidden fields keep their place, so the form does not shift when the type changes.
        for (txtcolor* field : {&txtJournalDatum, &txtVonBeleg, &txtBisBeleg}) field->KeepRoomWhileHidden();
        SetHeading("Journal und Eröffnungssaldi drucken");
        SetBody({Group("Umfang", {optJournalTyp}), Labelled({txtJournalDatum, txtVonBeleg, txtBisBeleg})});
        AddPrintButtons([this] { Print(); });
    }

private:
    // The date appears only for types with bookings, the two voucher numbers only for an extract.
    void UpdateForm() override {
        txtJournalDatum.SetShown(options_.HasBookings());
        txtVonBeleg.SetShown(options_.type == JournalType::Extract);
        txtBisBeleg.SetShown(options_.type == JournalType::Extract);
    }

    void Print() {
        {
            // The inner block destroys the progress bar once the journal is written, before the
            // report opens.
            ProgressBar progress(app);
            WriteJournal(db, options_, app.clock.Now(), progress);
        }
        PrintReport("r6_Journal", "Journal drucken");
        Close();
    }

    // Today's date, but not past the end of the period: when last year's books are printed, the
    // end of that year is proposed. It stands before the controls, which bind to its members.
    JournalOptions options_{.date = db.Firma().NotPastPeriod(app.clock.Today())};

    OptionGroup& optJournalTyp = Add<OptionGroup>(
        {.name = "optJournalTyp"},
        QStringList{"Journal der Buchungen drucken", "Auszug aus dem Journal der Buchungen drucken",
                    "Journal der Eröffnungssaldi drucken",
                    "Journal der Eröffnungssaldi und der Buchungen drucken"},
        Bind(options_.type));
    txtcolor& txtJournalDatum =
        Add<txtcolor>({.name = "txtJournalDatum", .label = "Datum auf dem Journal"}, Bind(options_.date));
    txtcolor& txtVonBeleg =
        Add<txtcolor>({.name = "txtVonBeleg", .label = "Journaldruck ab Belegnummer", .picture = "999999"},
                      Bind(options_.fromVoucher));
    txtcolor& txtBisBeleg =
        Add<txtcolor>({.name = "txtBisBeleg", .label = "bis und mit Belegnummer ", .picture = "999999"},
                      Bind(options_.toVoucher));
};

}  // namespace

void fr_journal(Application& app) {
    if (app.RequireLoadedYear()) Frm_Journal(app).Run();
}

}  // namespace talo
