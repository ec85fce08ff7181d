#include "booking/forms/f_buchungen.h"

#include "masterdata/forms/journal_columns.h"

namespace talo {

Frm_Buchungen::Frm_Buchungen(Application& application) : frm(application, "f_buchungen", "Buchungen") {
    auto& grid =
        Add<grd>({.name = "grdBuchungen",
                  .status = "F6 wechselt zwischen Liste und Erfassung",
                  .usable = Usable::Never},
                 lines_, JournalColumns(lines_, FieldColumn(lines_, &JournalLine::kto, {.label = "Kto"})), 7);
    auto& account = Add<txtcolor>(
        {.name = "txtKto", .label = "Anzeige der Buchungen zu Konto", .picture = "9999"}, Bind(account_));
    account.Valid = [this] {
        ApplyFilter();
        return true;
    };

    SetBody({Row({BoldLabel("Buchungen"),
                  QuietLabel("Bisher erfasste Buchungen anzeigen und Auswahl übernehmen")}),
             grid});
    SetButtons(
        {WithLabel(account), lblFilter, Stretch(), Add<cmdexit>({.name = "cmdExit", .tabStop = false})});
    lines_.GoBottom();
}

void Frm_Buchungen::ShowLatest() {
    lines_.GoBottom();
    Refresh();
}

void Frm_Buchungen::ApplyFilter() {
    lines_.SetFilter({});
    if (account_ > 0)
        lines_.SetFilter([account = account_](const JournalLine& line) { return line.kto == account; });
    lblFilter.setText(account_ > 0 ? "auf Konto " + InPlaces(account_, 4) : "alle Buchungen");
    lines_.GoBottom();
}

}  // namespace talo
