/*
 * Shows two lists in a form with a single button: the accounts with their VAT flag, and the
 * journal lines with or without a VAT rate. Each form opens a cursor, sets its filter and hands it
 * with the columns to VatList::AddList, which builds the grid and the rest of the form. The two
 * functions at the end create a form and run it.
 */
#include "reports/forms/f_mwst_browse.h"

#include "frame/ctrls/frm.h"

namespace talo {
namespace {

class VatList : public frm {
protected:
    using frm::frm;

    // The caller sets the order and the filter first, since GoTop at the end places the cursor on
    // the first row of the list as it then stands. The grid is returned for further settings.
    grd& AddList(const QString& name, const QString& remark, CursorBase& cursor,
                 std::vector<GridColumn> columns) {
        auto& grid = Add<grd>({.name = name, .usable = Usable::Never}, cursor, std::move(columns), 22);
        SetBody({BoldLabel(remark, "lblRemark"), grid});
        // One button serves as default and as cancel, as both only close the form.
        SetButtons({Add<cmd>({.name = "cmdOK"}, "OK", [this] { Close(); }).AsDefault().AsCancel()});
        cursor.GoTop();
        return grid;
    }
};

class Frm_MWST_Konti : public VatList {
public:
    explicit Frm_MWST_Konti(Application& application)
        : VatList(application, "f_mwst_browse_konti", "TALO   Konti mit MWST") {
        Cursor<Account>& konti = Open(db.konti, By(&Account::ktonr));
        konti.SetFilter(&Account::IsPosting);
        grd& grid =
            AddList("grdKonti", "Die Konti mit MWST werden bei der MWST-Abrechnung berücksichtigt", konti,
                    {FieldColumn(konti, &Account::ktonr, {.label = "Konto"}),
                     FieldColumn(konti, &Account::mitmwst, {.label = "mit MWST"}),
                     FieldColumn(konti, &Account::ktoname, {.label = "Kontobezeichnung", .width = 46}),
                     FieldColumn(konti, &Account::ktotext, {.label = "Zusatztext", .width = 46})});
        // All posting accounts are listed, and the tint marks those with VAT. The grid passes a
        // record index into db.konti, not an account number.
        grid.RowColour = [this](size_t record) {
            return db.konti[record].mitmwst ? look::kTintedRow : look::kField;
        };
    }
};

class Frm_MWST_Buchungen : public VatList {
public:
    Frm_MWST_Buchungen(Application& application, bool MitMwst)
        : VatList(application, "f_mwst_browse_buch", "TALO   Buchungen mit MWST") {
        Cursor<JournalLine>& buch = Open(db.buch, By(&JournalLine::kto));
        // A rate of zero counts as without VAT. MitMwst is captured by value because the filter is
        // still used after the constructor has returned.
        buch.SetFilter([MitMwst](const JournalLine& line) { return line.mwstsatz.IsPositive() == MitMwst; });
        AddList("grdBuch",
                MitMwst ? "Diese Buchungen sind mit MWST erfasst worden"
                        : "Diese Buchungen sind ohne MWST erfasst worden",
                buch,
                {FieldColumn(buch, &JournalLine::kto, {.label = "Konto"}),
                 FieldColumn(buch, &JournalLine::budat, {.label = "Datum"}),
                 FieldColumn(buch, &JournalLine::mwstsatz, {.label = "MWST", .picture = "99.99"}),
                 FieldColumn(buch, &JournalLine::betfir, {.label = "Betrag  ", .picture = picnbet}),
                 FieldColumn(buch, &JournalLine::butext, {.label = "  Buchungstext"})});
    }
};

}  // namespace

void f_mwst_browse_konti(Application& app) { Frm_MWST_Konti(app).Run(); }

void f_mwst_browse_buch(Application& app, bool MitMwst) { Frm_MWST_Buchungen(app, MitMwst).Run(); }

}  // namespace talo
