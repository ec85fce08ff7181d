/*
 * Books through the single and the collective entry forms by key presses and checks fields,
 * journal and balances. Rows typed in collect in db().buchtemp and reach db().buch only when
 * posted, after a question. Two fixtures derived from a common one supply the keys that open a
 * form and post. A bare newline in typed text passes a field with the value it shows, so the count
 * of newlines depends on which fields are switched on, such as voucher number, VAT and cost
 * centre. Settings changed through db() are committed before the form is opened.
 */
#include <QTableView>

#include "masterdata/chart_rules.h"
#include "support/driver.h"

namespace talo {
namespace {

// Account 1010 is kept in USD here (0.81), and 1021 in EUR (0.94). Numbers are automatic, VAT is on.
class Entry : public FormTest {
protected:
    void SetUp() override {
        Start();
        LoadTemplate();
        EditKonto(1010).ktowae = 3;
        db().Commit();
    }

    // Gives one text per line, such as "1 S 6500/1000 11.00 11.00 w1": voucher, debit (S) or
    // credit (H), account and counter account, amount in account and in company currency,
    // currency, text. Trimming removes the blank that an empty text would leave. Filtering by " S
    // " keeps the debit lines.
    QStringList Journal() {
        QStringList lines;
        for (const JournalLine& line : db().buch) {
            lines << QString("%1 %2 %3/%4 %5 %6 w%7 %8")
                         .arg(line.belnr)
                         .arg(line.IsDebit() ? "S" : "H")
                         .arg(line.kto)
                         .arg(line.gkto)
                         .arg(ToText(line.betkto), ToText(line.betfir))
                         .arg(line.waecod)
                         .arg(line.butext)
                         .trimmed();
        }
        return lines;
    }

    QColor ResultColour() { return Widget("txtTBil").palette().color(QPalette::Base); }
};

class SingleEntry : public Entry {
protected:
    void Begin() { Press("F4 Enter"); }
    // Here the question follows Alt+V at once; the collective form has fields for the total line
    // in between and therefore a helper of its own.
    void Post() {
        Press("Alt+V");
        ExpectBox("Verbuchen OK?").Yes();
    }
};

TEST_F(SingleEntry, EachRowStartsFromTheOneBeforeAndPostingStartsAfresh) {
    Book(1000, 3200, 30_amt, {.budat = "02.03.2026"_date});
    Begin();
    EXPECT_EQ(LastLogAction() + Text("txtTBil"), "Einzelbuchen Anfang-30.00");
    EXPECT_FALSE(IsEnabled("cmdVerbuchen"));
    Type("\n\n6500\n");
    EXPECT_EQ(Text("lblSoKto"), "Büromaterial und Fachliteratur             0.00");
    Type("1000\n20\n8.1\nk\nPapier\n");
    // The result is now -30.00 + 20.00 = -10.00. Credits are negative, so this is a profit and
    // green; a loss turns the field red.
    EXPECT_EQ(ResultColour(), QColor(0, 255, 128));
    // Only day and amount are new: 5 becomes 05.03.2026, and accounts, VAT rate, K and text come
    // from the row before.
    Type("\n5\n\n\n1234.5\n\n\n\n");
    EXPECT_EQ(GridRow("grdBuchtemp", 1), "2|05.03.2026||6500|1000||CHF|1,234.50|1,234.50|8.10|K|Papier");
    // 20.00 + 1,234.50 are pending; less the profit of 30.00 already booked, the result is
    // 1,224.50.
    EXPECT_EQ(Text("txtTotalFir") + ' ' + Text("txtTBil"), "1,254.50 1,224.50");
    EXPECT_EQ(ResultColour(), QColor(255, 128, 128));

    Press("Alt+V Enter");
    EXPECT_EQ(db().buch.size(), 2) << "No is preselected";
    Post();
    // The total covers pending rows only and returns to zero, while the result keeps what was
    // posted.
    EXPECT_EQ(Text("txtTotalFir") + ' ' + Text("txtTBil") + ' ' + Focus(), "0.00 1,224.50 cmdAdd");
    Enter();
    // Three texts joined: a date that is not the 05.03. of the last row, 0 for no account, and an
    // empty booking text.
    EXPECT_EQ(Text("txtBudat") + Text("txtSoKto") + Text("txtButext"), "02.03.20260");
    Press("Esc N Esc");
    EXPECT_EQ(LastLogAction() + ' ' + Top(), "Einzelbuchen Ende f_buchen");
    EXPECT_EQ(Journal().last(), "3 H 1000/6500 1234.50 1234.50 w1 Papier");
}

TEST_F(SingleEntry, CancelIsUsableFromAStoredRowToTheNextTool) {
    Begin();
    Type("\n\n6500\n1000\n20\n8.1\nk\nPapier\n");
    EXPECT_EQ(Focus(), "cmdAdd");
    EXPECT_TRUE(IsEnabled("cmdCancel") && !IsEnabled("cmdSave"));
    Press("Ctrl+U");
    EXPECT_EQ(Focus() + QString::number(db().buchtemp.size()), "cmdAdd1") << "Cancel keeps the stored row";
    EXPECT_FALSE(IsEnabled("cmdCancel"));
    Type("\n");
    EXPECT_FALSE(IsEnabled("cmdCancel")) << "not from the date field";
}

TEST_F(SingleEntry, RefusesWhatMustNotBeBooked) {
    Begin();
    Type("\n1.1.27\n");
    ExpectBox("Datum passt nicht in Buchhaltungsperiode!\nTrotzdem weiter?").Cancel();
    EXPECT_FALSE(IsEnabled("cmdSave") || IsEnabled("cmdCancel"));
    Press("Del Enter");
    ExpectBox("Ungültiges Datum!\nTrotzdem weiter?").Ok();
    Type("-1000\n2979\n");
    EXPECT_EQ(Focus() + Text("txtSoKto"), "txtSoKto2979");
    Type("1990\n");
    // Three entries were refused so far, -1000, 2979 and 1990, with a bell for each. The last one
    // also put the field back to 0.
    EXPECT_EQ(Text("txtSoKto") + QString::number(bells), "03");
    Type("\n2979\n");
    EXPECT_EQ(Focus() + Text("txtSoKto"), "txtSoKto2979") << "also from the pick list";
    Type("0\n102");
    Press("Down Enter");
    Type("1021\n");
    ExpectBox("Soll- und Habenkonto dürfen nicht gleich sein.").Ok();
    Type("1010\n");
    ExpectBox("Direkte Buchung auf Konto mit anderer Fremdwährung ist nicht zulässig!").Ok();
    // A negative amount leads back to the date. The accounts stay, so bare Enters pass them in the
    // next input.
    Type("1109\n-5\n");
    EXPECT_EQ(Focus(), "txtBudat");
    Type("1.2.26\n\n\n100\n0\n");
    ExpectBox("ungültige Eingabe").Ok();
    // The listed rate is 0.94 and a fifth more is still accepted: 0.94 x 1.2 = 1.128, so 1.12801
    // asks and 1.128 passes.
    Type("1.12801\n");
    ExpectBox("Der Kurs entspricht nicht den Erwartungen. Bitte überprüfen.\n\nIst alles OK (J/N)?")
        .Titled("Devisenkurs prüfen")
        .No();
    Type("1.128\n-1\n");
    ExpectBox("keine Minuswerte").Ok();
    // The lower limit, reached through the amount: 0.94 x 0.8 = 0.752 makes 75.20 of 100.00, so
    // 75.19 asks and 75.2 passes.
    Type("75.19\n");
    ExpectBox("Kurs entspricht nicht").No();
    Type("0\n");
    // Yes lets the 0 pass this field only; the row is refused later for its empty amount.
    ExpectBox("Kurs entspricht nicht").Yes();
    Type("\n1\n");
    ExpectBox("z.B. A=automatische Abgrenzung").Ok();
    Type("a\n\n");
    ExpectBox("Firma-Betrag ist leer").Ok();
    Type("75.2\n\n\n\n");
    EXPECT_EQ(GridRow("grdBuchtemp", 0), "1|01.02.2026||1021|1109||EUR|100.00|75.20||A|Delkredere");
}

TEST_F(SingleEntry, ARateIsCarriedWhileTheDebitCurrencyStays) {
    Begin();
    Type("\n\n1021\n3210\n100\n.95\n\n\n\n\n");
    // The typed 0.95 is carried along: 200.00 gives 190.00.
    Type("\n\n\n\n200\n\n\n\n\n\n");
    // A debit account in CHF ends the carrying. The next row on 1021 is back at the listed 0.94
    // and gives 94.00, not 95.00.
    Type("\n\n1000\n1010\n100\n");
    EXPECT_EQ(Text("txtWaeTxt") + Text("txtKurs") + ' ' + Text("txtBetFir"), "USD0.81000 81.00");
    Type("\n\n\n\n\n\n\n1021\n3210\n100\n\n\n\n\n\n");
    Post();
    EXPECT_EQ(Journal().filter(" S "),
              (QStringList{"1 S 1021/3210 100.00 95.00 w2", "2 S 1021/3210 200.00 190.00 w2",
                           "3 S 1000/1010 100.00 81.00 w3", "4 S 1021/3210 100.00 94.00 w2"}));
}

// However often the debit field is passed, and whichever side brought the currency in.
TEST_F(SingleEntry, ARateIsProposedOnlyForItsOwnCurrency) {
    Begin();
    Type("\n\n6000\n1010\n50\n\n\n\n\n\n");
    // The amount of 0 leads back to the date, so the debit field is passed twice. The proposal
    // must still be the 0.94 of EUR, not the 0.81 of the row before.
    Type("\n\n1021\n3200\n0\n");
    EXPECT_EQ(Focus(), "txtBudat");
    Type("\n\n\n100\n");
    EXPECT_EQ(Text("txtWaeTxt") + Text("txtKurs") + ' ' + Text("txtBetFir"), "EUR0.94000 94.00");
    Type(".96\n\n\n\n\n");
    // The reverse case: 0.96 was typed for EUR, yet 10.00 USD must get 0.81 and give 8.10.
    Type("\n\n1010\n6000\n0\n\n\n\n10\n");
    EXPECT_EQ(Text("txtWaeTxt") + Text("txtKurs") + ' ' + Text("txtBetFir"), "USD0.81000 8.10");
    Type("\n\n\n\n\n");
    Post();
    EXPECT_EQ(Journal().filter(" S "),
              (QStringList{"1 S 6000/1010 50.00 40.50 w3", "2 S 1021/3200 100.00 96.00 w2",
                           "3 S 1010/6000 10.00 8.10 w3"}));
}

TEST_F(SingleEntry, AbbreviationsManualNumbersAndCostCentres) {
    db().EditFirma().autobelnr = db().EditFirma().mitmwst = false;
    db().EditFirma().koststell = true;
    // The 26 letters come first, so the text for the digit 3 is in slot 26 + 3.
    db().master.Edit(0).txt[26 + 3] = "drei";
    db().Commit();
    Begin();
    // The voucher number is typed after the date and the cost centre after the accounts; the VAT
    // field is passed over.
    Type("\n\n4711\n6000\n1020\n20\n9\n\n");
    // A capital is no abbreviation, and neither is a digit here, although 3 has a text; the total
    // line of a collective entry does take it.
    for (const char* unknown : {".M\n", ".3\n"}) {
        Press("Ctrl+A");
        Type(unknown);
        EXPECT_EQ(Text("txtButext"), "unbekanntes Kürzel ");
    }
    Press("Ctrl+A");
    // Only the first letter after the dot counts, and what is typed next continues the expanded
    // text.
    Type(".mxy\nJuni\n");
    Post();
    EXPECT_EQ(Journal().last(), "4711 H 1020/6000 9.00 9.00 w1 Miete Juni");
    EXPECT_EQ(db().buch[1].kostst, 20);
}

TEST_F(SingleEntry, PendingRowsCanBeCorrectedDeletedAndDiscarded) {
    Begin();
    for (const char* amount : {"1", "2", "3", "4"}) Type(QString("\n\n6500\n1000\n") + amount + "\n\n\n\n");
    Press("Up Up Up Ctrl+E Enter");
    Type("\n6600\n\n22\n");
    Press("Tab Down Enter");
    Type("\n\n\n\n\n\n\n");
    Press("Tab Ctrl+Home Ctrl+E Enter Enter Esc Esc");
    ExpectBox("Soll diese eine Zeile gelöscht werden?").Yes();
    Press("Ctrl+D J");
    EXPECT_EQ(GridRow("grdBuchtemp", 0), "1|15.06.2026||6600|1000||CHF|22.00|22.00|||");
    // 22.00 + 3.00: of the rows with 22, 2, 3 and 4, those with 2 and 4 are gone.
    EXPECT_EQ(Text("txtTotalKto"), "25.00");

    Escape();
    ExpectBox("Alle eingegbenen Zeilen wieder löschen. Ist das OK?");
    Press("Enter Ctrl+W O");
    ExpectBox("Eintragungen annulliert!").Ok();
    EXPECT_TRUE(Top() == "f_buchen" && db().buch.empty() && db().buchtemp.empty());
}

TEST_F(SingleEntry, TheRowToCorrectCanBeChosenAfterEdit) {
    Begin();
    Type("\n\n6500\n1000\n1\n\n\n\n\n\n6600\n1020\n2\n\n\n\n");
    Press("Ctrl+E Up Enter");
    Type("\n\n\n11\n\n\n\n");
    Post();
    EXPECT_EQ(Journal()[0] + ", " + Journal()[2], "1 S 6500/1000 11.00 11.00 w1, 2 S 6600/1020 2.00 2.00 w1");
}

TEST_F(SingleEntry, SavingHalfWayCannotStoreAnUnsoundRow) {
    Begin();
    Type("\n\n6500");
    // Ctrl+S goes to the first field that still lacks a value instead of storing the row.
    Press("Ctrl+S");
    EXPECT_EQ(Focus(), "txtHaKto");
    Type("1000\n50");
    Press("Ctrl+S Ctrl+E Enter Enter");
    Type("1000");
    Press("Ctrl+S");
    ExpectBox("dürfen nicht gleich sein").Ok();
    // The new credit account is kept in EUR, so the row now needs an amount in company currency as
    // well.
    Type("1021");
    Press("Ctrl+S");
    ExpectBox("Firma-Betrag ist leer").Ok();
    Type("47");
    Press("Ctrl+S");
    Post();
    EXPECT_EQ(Journal().first(), "1 S 1000/1021 50.00 47.00 w2");
    // The row first stood on 6500. Now that it joins two balance sheet accounts, nothing of the
    // 50.00 may remain in the result.
    EXPECT_EQ(Konto(2979).umsfir, 0_amt);
}

TEST_F(SingleEntry, AFailedPostingKeepsTheRowsAndPostsThemOnce) {
    Begin();
    Type("\n\n6500\n1000\n5\n\n\n\n");
    disk.FailOn("konti.dbf");
    Post();
    ExpectBox("konti.dbf kann nicht geschrieben werden").Ignore();
    // The failed write has left no half posting: the row is still pending and the journal empty.
    EXPECT_TRUE(GridRowCount("grdBuchtemp") == 1 && db().buch.empty());
    Post();
    // Mended while the message is open, so that Retry can finish the second attempt. Two lines and
    // 5.00, not four and 10.00, prove a single posting.
    disk.Mend();
    ExpectBox("konti.dbf").Retry();
    Restart();
    EXPECT_EQ(db().buch.size(), 2);
    EXPECT_EQ(Konto(6500).umsfir, 5_amt);
}

TEST_F(SingleEntry, TheBookingsListStaysOpenBesideTheEntry) {
    Book(6500, 1000, 7_amt, {.belnr = 3, .butext = "alt"});
    Book(6600, 1020, 8_amt, {.belnr = 90});
    Begin();
    Press("Ctrl+F");
    Type("\t1000\n");
    EXPECT_EQ(Text("lblFilter") + Focus(), "auf Konto 1000grdBuchungen");
    EXPECT_EQ(GridRow("grdBuchungen", 0), "15.06.2026|3|1000||7.00|0|1|||alt");
    Press("F6");
    Type("\n\n1000\n3200\n5\n\n\n\n");
    Post();
    // The open list has taken in the new line and kept its filter. Voucher 91 follows the highest
    // number, 90.
    EXPECT_EQ(GridRow("grdBuchungen", 1), "15.06.2026|91|1000|5.00||0|1|||");
    Press("Ctrl+F");
    Type("\t0\t");
    // Account 0 lifts the filter: three bookings of two lines each.
    EXPECT_EQ(GridRowCount("grdBuchungen"), 6);
    Press("F6 Esc");
    EXPECT_EQ(app().Screen().Windows().size(), 1);
}

TEST_F(SingleEntry, AfterAPostingTheListShowsTheNewLineWhole) {
    // Fills the list with 30 lines, so that showing its end takes scrolling.
    for (int count = 0; count < 15; ++count) Book(6500, 1000, 1_amt);
    Begin();
    Press("Ctrl+F F6");
    Type("\n\n6600\n1020\n8\n\n\n\n");
    Post();
    auto& grid = dynamic_cast<QTableView&>(Widget("grdBuchungen"));
    const int last = grid.model()->rowCount() - 1;
    ASSERT_EQ(GridRow("grdBuchungen", last), "15.06.2026|16|1020||8.00|0|1|||");
    EXPECT_EQ(grid.model()->index(last, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 190));
    // The cell must lie wholly within the viewport, so a row cut off at the edge fails.
    EXPECT_TRUE(grid.viewport()->rect().contains(grid.visualRect(grid.model()->index(last, 0))));
}

// Each posting adds its result effect to that account: a company file can name one that cannot carry it.
TEST_F(SingleEntry, NeedsAResultAccountThatCanCarryTheResult) {
    for (const auto& [spoil, said] : UnfitResultAccounts("Das Erfolgskonto der Bilanz fehlt!")) {
        spoil();
        db().Commit();
        Begin();
        ExpectBox(said + "\nDer Vorgang wird abgebrochen.").Ok();
        EXPECT_EQ(Top(), "f_buchen") << said;  // the choice of the kind of entry, not the entry itself
        Escape();
        EditKonto(2979).ktoart = AccountKind::Posting;
        db().EditFirma().erfktobi = 2979;
        db().Commit();
    }
}

class CollectiveEntry : public Entry {
protected:
    // The tab moves on to the second choice, and the number typed is the account that receives the
    // total lines.
    void Begin(const QString& account) {
        Press("F4");
        Type("\t\n" + account + "\n");
    }
    // Alt+V leads into the fields of the total line; Esc accepts what they propose and goes on to
    // the question.
    void Post() {
        Press("Alt+V Esc");
        ExpectBox("Eingaben OK? Jetzt verbuchen?").Titled("Kontrollfrage").Yes();
    }
};

TEST_F(CollectiveEntry, BothColumnsGetTheirTotalLine) {
    Book(1000, 1020, 10_amt, {.belnr = 200});
    db().master.Edit(0).txt[26 + 3] = "drei";
    db().Commit();
    Begin("1000");
    Type("\n\n3200\n100\n8.1\nk\nVerkauf\n");
    Type("\n\n5000\n\n40\n");
    EXPECT_EQ(Text("txtMwstsatz"), "0.00") << "the account is not marked for VAT";
    Type("\n\nLohn\n\n\n3400\n5\n\n\n\n");
    EXPECT_EQ(GridRow("grdBuchtemp", 1), "2|15.06.2026||5000||CHF||40.00|||K|Lohn");
    // Seen from account 1000, 100.00 + 5.00 are debits and 40.00 a credit. Its balance goes from
    // 10.00 to 75.00, and the result is 40.00 - 105.00 = -65.00.
    EXPECT_EQ((QStringList{Text("txtTotalSoll"), Text("txtTotalHaben"), Text("lblDifferenz"),
                           Text("txtNeuerSaldo"), Text("txtTBil")}),
              (QStringList{"105.00", "40.00", "-65.00", "75.00", "-65.00"}));

    Press("Alt+V Del Enter");
    ExpectBox("ungültiges Datum").Ok();
    Type("30.6.26\n\na\n");
    ExpectBox("vieles, nur nicht A").Ok();
    Type("b\n");
    // The proposed text takes its month from the date just typed.
    EXPECT_EQ(Text("txtSamButext"), "Zahlungsverkehr Juni");
    Enter();
    ExpectBox("Jetzt verbuchen?").No();
    Press("Alt+V");
    // After the No the fields start anew from the last row, not from the 30.6. and B typed before.
    EXPECT_EQ(Text("txtSamBudat") + Text("txtSamBelart") + Text("txtSamButext"), "15.06.2026KLohn");
    Type("\n\n\n.3\n\n");
    ExpectBox("Jetzt verbuchen?").Yes();

    // Each row gives one line on its own account. The other side is summed on 1000 with one line
    // per column, counter account 0 and a number of its own.
    EXPECT_EQ(Journal().mid(2),
              (QStringList{"201 H 3200/1000 100.00 100.00 w1 Verkauf", "202 S 5000/1000 40.00 40.00 w1 Lohn",
                           "203 H 3400/1000 5.00 5.00 w1 Lohn", "204 S 1000/0 105.00 105.00 w1 drei",
                           "205 H 1000/0 40.00 40.00 w1 drei"}));
    EXPECT_EQ(Konto(2979).umsfir, -65_amt);
    EXPECT_TRUE(db().Firma().belegnr == 205 && Top() == "f_buchen" && LastLogAction() == "Sammelbuchen Ende");
}

TEST_F(CollectiveEntry, ConvertsInBothDirections) {
    Begin("1020");
    Type("\n\n1021\n940000\n");
    // The rate is 1 / 0.94, shown rounded. The amount is 940,000 / 0.94; the rounded rate would
    // give 1,000,000.20.
    EXPECT_EQ(Text("txtKurs") + ' ' + Text("txtBetUmrech"), "1.06383 1000000.00");
    Type("\n\n\n\n\n");
    Post();
    Escape();

    Begin("1010");
    Type("\n\n1021\n");
    ExpectBox("Direkte Buchung auf Konto mit anderer Fremdwährung ist unzulässig!").Ok();
    Type("6500\n\n100\n.8\n200\n");
    ExpectBox("Trotzdem weiter (J/N)?").No();
    Type("80.05\n\n\n\n\n\n\n10");
    Press("Ctrl+S");
    Post();
    // The typed 0.8 serves the second row too: 10.00 USD make 8.00, not the 8.10 of the listed
    // rate. The 80.05 stays as typed.
    EXPECT_EQ(Journal(),
              (QStringList{"1 H 1021/1020 1000000.00 940000.00 w2", "2 S 1020/0 1000000.00 940000.00 w1",
                           "3 S 6500/1010 100.00 80.05 w3", "4 H 6500/1010 10.00 8.00 w3",
                           "5 S 1010/0 10.00 8.00 w3", "6 H 1010/0 100.00 80.05 w3"}));
    EXPECT_EQ(Konto(1020).umskto, 940000_amt);
    EXPECT_EQ(Konto(1010).umskto, -90_amt);
}

TEST_F(CollectiveEntry, ARateLeftInTheFieldServesOnlyLinesOfItsCurrency) {
    Begin("1020");
    Type("\n\n1021\n940\n1.07\n\n\n\n\n");
    Type("\n\n1010\n100\n");
    EXPECT_EQ(Text("txtKurs") + ' ' + Text("txtBetUmrech"), "1.23457 123.46");
    Type("\n\n\n\n\n");
    // The 1.07 returns after a row in USD: 107.00 x 1.07 = 114.49. Single entry falls back to the
    // listed rate in this case.
    Type("\n\n1021\n107\n");
    EXPECT_EQ(Text("txtKurs") + ' ' + Text("txtBetUmrech"), "1.07000 114.49");
    Type("\n\n\n\n\n");
    Post();
    EXPECT_EQ(Journal().mid(0, 3),
              (QStringList{"1 H 1021/1020 1005.80 940.00 w2", "2 H 1010/1020 123.46 100.00 w3",
                           "3 H 1021/1020 114.49 107.00 w2"}));
}

TEST_F(CollectiveEntry, RefusesWhatMustNotBeBooked) {
    db().EditFirma().autobelnr = false;
    db().Commit();
    Begin("");
    EXPECT_TRUE(Focus() == "cboSamKto" && !IsEnabled("cmdAdd"));
    Type("1990\n");
    ExpectBox("Das Sammelkonto muss ein Sachkonto").Ok();
    Type("1020\n\n\n7\n1020\n");
    ExpectBox("Soll- und Habenkonti dürfen nicht gleich sein!").Ok();
    Type("2979\n");
    ExpectBox("Ungültige Eingabe (Erfolgskonto der Bilanz)!").Ok();
    Type("-1\n\n\n6500\n\n\n");
    ExpectBox("Im Soll nichts und hier auch nichts ist doch gar etwas wenig!").Ok();
    Press("Enter Ctrl+S Alt+V");
    ExpectBox("Da ist nichts zu verbuchen; es sind keine Buchungen vorhanden!").Ok();

    Type("\n\n7\n6500\n\n12\n\n\n\n");
    Press("Ctrl+E Enter");
    Type("\n\n\n\n");
    EXPECT_EQ(Focus() + Text("txtBetHab"), "txtBetHab12.00") << "a corrected row keeps its side";
    Press("Ctrl+S Alt+V");
    // With manual numbers the total line can be given a voucher of its own, here 8.
    Type("\n8\n");
    Press("Esc J");
    EXPECT_EQ(Journal(), (QStringList{"7 S 6500/1020 12.00 12.00 w1", "8 H 1020/0 12.00 12.00 w1"}));
    EXPECT_EQ(db().Firma().belegnr, 8);
}

TEST_F(CollectiveEntry, AManualVoucherNumberServesTheWholeBooking) {
    db().EditFirma().autobelnr = false;
    db().Commit();
    Begin("1000");
    Type("\n\n11\n3200\n100\n\n\n\n");
    Type("\n\n");
    // The number of the last row is proposed again, for the total line too, so one voucher joins
    // all four lines; automatic numbering gives each line its own.
    EXPECT_EQ(Text("txtBelegNr"), "11");
    Type("\n5000\n\n40\n\n\n\n");
    Press("Alt+V");
    EXPECT_EQ(Text("txtSamBelegNr"), "11");
    Press("Esc J");
    EXPECT_EQ(Journal(), (QStringList{"11 H 3200/1000 100.00 100.00 w1", "11 S 5000/1000 40.00 40.00 w1",
                                      "11 S 1000/0 100.00 100.00 w1", "11 H 1000/0 40.00 40.00 w1"}));
    EXPECT_EQ(db().Firma().belegnr, 13);
}

TEST_F(CollectiveEntry, CanBeLimitedToPostingTheResult) {
    db().EditFirma().nosambu = true;
    db().Commit();
    Press("F4");
    EXPECT_EQ(Top(), "f_buchen_einzel");
    Escape();
    Type("\t\n1000\n");
    ExpectBox("Keine Sammelbuchungen möglich, ausser für Verbuchung des Erfolgs!").Ok();
    EXPECT_EQ(Text("txtSamKtoName"), "nur für Verbuchung des Erfolgs");
    // The result account, refused above as a counter account, is accepted as the collective
    // account. The text is proposed, not typed.
    Type("2979\n\n\n2970\n500\n\n\n");
    EXPECT_EQ(Text("txtButext"), "Gewinn 2026");
    Press("Enter Esc");
    ExpectBox("ACHTUNG! Alle eingegebenen Zeilen wieder löschen. Ist das OK?").Cancel();
}

}  // namespace
}  // namespace talo
