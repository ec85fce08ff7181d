/*
 * Types into the currency form and compares the grid, the devisen table and the stored
 * DEV_CHF.DBF, which must agree after a save and stay untouched after a cancel. The refusal of a
 * code is checked in the company record as well.
 */
#include "platform/tables/table_files.h"
#include "support/driver.h"

namespace talo {
namespace {

using CurrencyEditor = FormTest;

TEST_F(CurrencyEditor, SavesRatesAndTheStoredTableButNeverTheFirstRow) {
    Open("fr_devisenkurs");
    Type("5");
    Press("Ctrl+E Up");
    ExpectBox("Die erste Zeile darf nicht verändert werden!").Ok();
    // EUR gets 0.9312, 0 for USD becomes 1.00000, the empty Enter keeps GBP, and 7 in a row
    // without a code ends as 1.00000.
    Type("0.9312\n0\n\n7\n");
    Press("Left X Ctrl+Tab");
    // The year is filled in: the date is stored as 01.07.2026.
    Type("1.7.");
    Press("Ctrl+S");

    Restart();
    for (const std::vector<Currency>& rows :
         {db().devisen.Rows(), ReadTable<Currency>(files, "DATA\\DEV_CHF.DBF")}) {
        QString text = ToText(rows[0].waedat);
        for (size_t slot = 0; slot < 6; ++slot) text += ' ' + rows[slot].waetxt + ToText(rows[slot].waekurs);
        EXPECT_EQ(text, "01.07.2026 CHF1.00000 EUR0.93120 USD1.00000 GBP1.08000 ...1.00000 ...1.00000");
    }
}

TEST_F(CurrencyEditor, IsoCodesNeedTheUnlockAndCancelDropsAll) {
    const QByteArray stored = Bytes("DATA\\DEV_CHF.DBF");
    Open("fr_devisenkurs");
    Press("Tab Tab Space Ctrl+E");
    EXPECT_FALSE(IsEnabled("ChkISO"));
    EXPECT_EQ(Widget("lblAchtung").palette().color(QPalette::WindowText), QColor(255, 0, 0));
    Press("Left Del Enter Enter");
    // The digit is dropped and the letters are raised to JPY, which keeps the rate that USD had.
    Type("j1py\n");
    EXPECT_EQ(GridRow("grdDevisen", 1) + ' ' + GridRow("grdDevisen", 2), "2|...|1.00000 3|JPY|0.81000");
    Press("Ctrl+U");
    EXPECT_EQ(GridRow("grdDevisen", 1), "2|EUR|0.94000");
    EXPECT_EQ(Bytes("DATA\\DEV_CHF.DBF"), stored);
}

TEST_F(CurrencyEditor, AnIsoCodeIsThreeLettersInTheTableAndInTheCompanyRecord) {
    const QString refusal = "Währung gemäss ISO mit 3 Grossbuchstaben eingeben.";
    LoadTemplate();
    Open("fr_devisenkurs");
    Press("Tab Tab Space Ctrl+E Left");
    // The dropped digit leaves xy1 and x1z with two letters, so they are refused like xy.
    for (const char* typed : {"xy1", "xy", "x1z"}) {
        Type(QString(typed) + '\n');
        ExpectBox(refusal).Ok();
        EXPECT_EQ(db().devisen[1].waetxt + Focus(), "EURgrdDevisen") << typed;
    }
    // The cell still holds the refused code, so saving is refused as well.
    Press("Ctrl+S");
    ExpectBox(refusal).Ok();
    Type("gbx\n");
    Press("Ctrl+S Esc");
    EXPECT_EQ(db().devisen[1].waetxt, "GBX");

    Open("f_firma");
    Press("Ctrl+E");
    Click("txtWaeiso");
    for (const char* typed : {"xy1", "xy"}) {
        Press("Ctrl+A");
        Type(typed);
        Press("Ctrl+S");
        ExpectBox(refusal).Ok();
        EXPECT_EQ(Focus(), "txtWaeiso") << typed;
    }
    Press("Ctrl+A");
    Type("eur");
    Press("Ctrl+S");
    Restart();
    EXPECT_EQ(db().Firma().waeiso, "EUR");
}

}  // namespace
}  // namespace talo
