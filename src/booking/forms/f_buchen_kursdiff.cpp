/*
 * Books exchange differences on a chosen date, using rates that can be adjusted for this run
 * alone. The rates are copied into a scratch table, edited there and passed to
 * PostExchangeDifferences together with the date. After the commit posted_ turns the form from
 * input to result: rates, toolbar and posting button disappear, and the log and the OK button take
 * their place.
 */
#include "booking/exchange_differences.h"
#include "booking/forms/date_checks.h"
#include "booking/forms/forms.h"
#include "frame/ctrls/frm.h"

namespace talo {
namespace {

// Position of Kurs among the columns of grdKurse, the one column there not set to Usable::Never.
constexpr int kRateColumn = 2;

class Frm_Kursdiff : public frm {
public:
    explicit Frm_Kursdiff(Application& application)
        : frm(application, "f_buchen_kursdiff", "TALO   Kursdifferenzen ausbuchen") {
        txtBudat.Valid = [this] { return RequireBookingDate(app, date_); };
        grdKurse.ColumnAt(kRateColumn).Valid = [this](const Value&) {
            if (!rows_->waekurs.IsPositive()) app.Msg("ungültige Eingabe");
            return rows_->waekurs.IsPositive();
        };
        toolbar_.After = [this](Tool tool) { AfterTool(tool); };

        SetHeading("Kursdifferenzen ausbuchen");
        SetBody({Labelled({txtKudifdat, txtBudat}), ratesPane_, Edt1});
        SetButtons({CmdBuchen, CmdOk, toolbar_});
        setMinimumWidth(Edt1.minimumWidth() + 3 * look::kMargin);  // room for the result from the start
        grdKurse.GoToCell(0, kRateColumn);
        SetFocus(CmdBuchen);
    }

private:
    // Runs as the initialiser of rows_, so rates_ must be declared before it. The cursor thus
    // starts on a filled table.
    Currencies& FillRates() {
        rates_.Replace(RatesInUse(db));
        rates_.Commit();
        return rates_;
    }

    void UpdateForm() override {
        ratesPane_.setVisible(!posted_);
        toolbar_.setVisible(!posted_);
        CmdBuchen.SetShown(!posted_ && !IsEditing());
        Edt1.SetShown(posted_);
        CmdOk.SetShown(posted_);
    }

    // The date is not part of the rate rows, so Cancel has to restore it separately. Every tool
    // then notes the date as it stands, which becomes the value that the next Cancel returns to.
    void AfterTool(Tool tool) {
        if (tool == Tool::Cancel) date_ = savedDate_;
        savedDate_ = date_;
        IsEditing() ? SetFocus(txtBudat) : SetFocus(CmdBuchen);
    }

    void Post() {
        const ExchangeRun run = PostExchangeDifferences(db, rates_, date_, app.clock.Today());
        db.Commit();
        // Set only after the commit, so the result view never appears for a run that failed. It
        // also hides the posting button, which keeps the run from being started twice.
        posted_ = true;
        for (const QString& line : run.lines) Edt1.Line(line);
        // A run without bookings is reported as a normal result, not as an error.
        Edt1.Line(run.bookings == 0
                      ? "\nTALO hat keine Kursdifferenzen gefunden (evtl. schon verbucht?)"
                      : "\nTALO hat " + InPlaces(run.bookings, 2) + " Kursdifferenzen ausgebucht!");
        SetFocus(CmdOk);
    }

    Currencies rates_{db, "kurse", Keeping::Scratch};
    Cursor<Currency> rows_{FillRates()};
    QDate date_ = db.Firma().IntoPeriod(app.clock.Today());
    QDate savedDate_ = date_;
    bool posted_ = false;

    txtcolor& txtKudifdat =
        Add<txtcolor>({.name = "txtKudifdat", .label = "Kursdifferenzen letztmals ausgebucht am"},
                      Computed([this] { return db.Firma().kudifdat; }));
    txtcolor& txtBudat =
        Add<txtcolor>({.name = "txtBudat", .label = "Buchungsdatum für Kursdifferenzen"}, Bind(date_));
    grd& grdKurse = Add<grd>(
        {.name = "grdKurse"}, rows_,
        std::vector{
            FieldColumn(rows_, &Currency::waecod, {.label = "Code", .width = 5, .usable = Usable::Never}),
            FieldColumn(rows_, &Currency::waetxt, {.label = "Währung", .width = 9, .usable = Usable::Never}),
            FieldColumn(rows_, &Currency::waekurs, {.label = "Kurs", .stretch = true}),
        },
        6);
    QWidget& ratesPane_ =
        Pane({"Kurse temporär festlegen (Kursliste bleibt unverändert)", Row({grdKurse, Stretch()})});
    edt& Edt1 = Add<edt>({.name = "Edt1"}, 78, 10);
    cmd& CmdBuchen = Add<cmd>({.name = "CmdBuchen"}, "buchen", [this] { Post(); });
    cmd& CmdOk = Add<cmdok>({.name = "CmdOk"}, [this] { Close(); }).AsCancel();
    one_record& toolbar_ = *new one_record(*this, rows_);
};

}  // namespace

void f_buchen_kursdiff(Application& app) {
    // The obstacle is looked for before the form is built, so no rates are copied when valuation
    // is impossible.
    const std::optional<QString> obstacle = ObstacleToValuation(app.db);
    if (!obstacle) return Frm_Kursdiff(app).Run();
    app.Msg(*obstacle);
}

}  // namespace talo
