/*
 * Runs the edit form for the shared currency table. The grid works through slots_, while the
 * heading and the date read firstRow_, a cursor that this class never moves. Column handlers check
 * each entry and steer focus away from row 0, UpdateForm ties the ISO column to edit mode and the
 * checkbox, and AfterTool stores the table once the toolbar has saved.
 */
#include "carriers/currency_tables.h"
#include "frame/ctrls/frm.h"
#include "masterdata/forms/forms.h"

namespace talo {
namespace {

enum GridColumnIndex { kCode, kIso, kRate };

class Frm_Devisenkurs : public frm {
public:
    explicit Frm_Devisenkurs(Application& application)
        : frm(application, "fr_devisenkurs", "TALO   Währungen und Kurse") {
        // The code column needs no such handler, as it is never usable.
        for (const int column : {kIso, kRate})
            grdDevisen.ColumnAt(column).GotFocus = [this] { ProtectFirstRow(); };
        grdDevisen.ColumnAt(kIso).Valid = [this](const Value&) {
            // The mark goes in before the check, so clearing the cell frees the slot instead of
            // failing as a bad ISO code.
            if (slots_->waetxt.isEmpty()) slots_.Edit().waetxt = Currency::kFreeSlot;
            if (slots_->IsFree() || Currency::IsIsoCode(slots_->waetxt)) return true;
            app.Msg(kIsoCodeWanted);
            return false;
        };
        grdDevisen.ColumnAt(kRate).Valid = [this](const Value&) {
            // This replacement precedes the sign check: 0 becomes 1 and passes, and so does -2 in
            // a free slot, while -2 in a used slot is refused.
            if (slots_->waekurs.IsZero() || slots_->IsFree()) slots_.Edit().waekurs = Rate::Whole(1);
            if (slots_->waekurs.IsNegative()) app.Msg("ungültige Eingabe");
            return !slots_->waekurs.IsNegative();
        };
        toolbar_.After = [this](Tool tool) { AfterTool(tool); };

        SetHeading("Währungen und Kurse");
        SetBody(
            {lblAchtung, Row({WithLabel(txtWaeTxt), Stretch(), WithLabel(txtWaeDat)}), ChkISO, grdDevisen});
        SetButtons({toolbar_});
        grdDevisen.GoToCell(1, kRate);
        SetFocus(grdDevisen);
    }

private:
    void UpdateForm() override {
        const bool unlocked = IsEditing() && allowIsoChanges_;
        grdDevisen.ColumnAt(kIso).options.usable = unlocked ? Usable::InEditMode : Usable::Never;
        look::SetColour(lblAchtung, QPalette::WindowText, unlocked ? look::kFailure : Qt::black);
        // The permission can change only outside edit mode, so the ISO column never locks or
        // unlocks halfway through an edit.
        ChkISO.setEnabled(!IsEditing());
    }

    void AfterTool(Tool tool) {
        if (tool == Tool::Save) StoreCurrencyTable(app.files, db);
        if (tool != Tool::Edit) return;
        // Rows count from 0, and the protected row 0 is skipped: no position or 0 leads to row 1,
        // position 4 stays at 4.
        grdDevisen.GoToCell(std::max<size_t>(slots_.Position().value_or(0), 1), kRate);
        SetFocus(grdDevisen);
    }

    void ProtectFirstRow() {
        // Having no position also differs from 0 and returns here.
        if (slots_.Position() != 0) return;
        app.Msg("Die erste Zeile darf nicht verändert werden!");
        // With a single row there is no row 1 to move to, so focus leaves the grid.
        if (slots_.Count() == 1) return SetFocus(txtWaeDat);
        grdDevisen.GoToCell(1, kRate);
    }

    // Members initialise in declaration order: the cursors and the flag must stay above the
    // controls that bind to them.
    Cursor<Currency>& slots_ = Open(db.devisen);
    Cursor<Currency>& firstRow_ = Open(db.devisen);
    bool allowIsoChanges_ = false;

    QLabel& lblAchtung =
        BoldLabel("ACHTUNG!  Währungen und Kurse gelten für alle TALO-Buchhaltungen!", "lblAchtung");
    txtcolor& txtWaeTxt = Add<txtcolor>({.name = "txtWaeTxt", .label = "Tabelle für", .length = 3},
                                        Computed([this] { return firstRow_->waetxt; }));
    // The grid keeps Tab for its cells, so the date stands where Ctrl+Tab leads from it.
    grd& grdDevisen = Add<grd>(
        {.name = "grdDevisen"}, slots_,
        std::vector{
            FieldColumn(slots_, &Currency::waecod,
                        {.label = "Code",
                         .width = 5,
                         .status = "Code darf nie verändert werden",
                         .usable = Usable::Never}),
            FieldColumn(
                slots_, &Currency::waetxt,
                {.label = "ISO", .width = 7, .letters = Letters::OnlyCapitals, .status = kIsoCodeWanted}),
            FieldColumn(slots_, &Currency::waekurs,
                        {.label = "Kurs",
                         .stretch = true,
                         .status = "Umrechnungskurs am oben stehenden Datum eingeben."}),
        },
        20);
    // One date, kept in the first row, serves the whole table.
    txtcolor& txtWaeDat = Add<txtcolor>(
        {.name = "txtWaeDat", .label = "Kurse vom", .anyYear = true, .tip = "aus der Liste mit Ctrl+Tab"},
        Bind(firstRow_, &Currency::waedat));
    chk& ChkISO = Add<chk>({.name = "ChkISO", .usable = Usable::InBrowseMode},
                           "Änderungen an den ISO-Bezeichnung erlauben (Vorsicht!)", Bind(allowIsoChanges_));
    one_record& toolbar_ = *new one_record(*this, slots_);
};

}  // namespace

void fr_devisenkurs(Application& app) { Frm_Devisenkurs(app).Run(); }

}  // namespace talo
