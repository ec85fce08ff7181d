#include "booking/forms/f_buchungen.h"

namespace talo {

Frm_Buchungen::Frm_Buchungen(Application& application) : frm(application, "f_buchungen", "Buchungen") {
    const auto amountOn = [this](Side side, const char* heading) {
        return ComputedColumn(
            lines_, [side](const JournalLine& line) { return line.solhab == side ? line.betfir : Amount(); },
            {.label = heading, .picture = picnbet, .blankIfZero = true});
    };
    auto& grid = Add<grd>(
        {.name = "grdBuchungen",
         .status = "F6 wechselt zwischen Liste und Erfassung",
         .usable = Usable::Never},
        lines_,
        std::vector{
            FieldColumn(lines_, &JournalLine::budat, {.label = "Datum"}),
            FieldColumn(lines_, &JournalLine::belnr, {.label = "Beleg", .width = 6, .blankIfZero = true}),
            FieldColumn(lines_, &JournalLine::kto, {.label = "Kto"}),
            amountOn(Side::Debit, "Soll"),
            amountOn(Side::Credit, "Haben"),
            FieldColumn(lines_, &JournalLine::kostst, {.label = "KS"}),
            FieldColumn(lines_, &JournalLine::waecod, {.label = "W"}),
            FieldColumn(lines_, &JournalLine::mwstsatz, {.label = "MWST", .blankIfZero = true}),
            FieldColumn(lines_, &JournalLine::belart, {.label = "BA"}),
            FieldColumn(lines_, &JournalLine::butext, {.label = "Buchungstext", .stretch = true}),
        },
        7);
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

void Frm_Buchungen::ApplyFilter() {
    lines_.SetFilter({});
    if (account_ > 0)
        lines_.SetFilter([account = account_](const JournalLine& line) { return line.kto == account; });
    lblFilter.setText(account_ > 0 ? "auf Konto " + InPlaces(account_, 4) : "alle Buchungen");
    lines_.GoBottom();
}

}  // namespace talo
