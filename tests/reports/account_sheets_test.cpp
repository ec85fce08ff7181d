/*
 * Prints account sheets and compares the resulting report rows, first by calling the writer
 * directly and then through the form, with keys and clicks. The fixture starts from a template
 * company, books entries and changes account totals by hand; a sheet then fills tr_report with
 * pages and tr_report_detail with their lines, which ReportText turns into text. Later tests
 * follow what the form remembers: its mode, its date and which accounts still await printing. The
 * last ones cover the settings offered after a VAT statement.
 */
#include "reports/account_sheets.h"

#include <QRadioButton>

#include "support/driver.h"
#include "support/judges.h"

namespace talo {
namespace {

class AccountSheets : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        LoadTemplate();
    }

    QString Sheets(SheetOptions options) {
        options.date = "30.06.2026"_date;
        // options is a copy, so the fixed date does not reach the caller.
        Tally silent;
        WriteAccountSheets(db(), options, clock.Now(), silent);
        // Pages are padded with blank lines to 57, so line n of the second page is found at index
        // 57 + n.
        EXPECT_EQ(db().tr_report_detail.size(), 57 * db().tr_report.size());
        // The leading newline lets the expected raw strings begin on a line of their own.
        return '\n' + ReportText(db());
    }

    void BookMany(int count) {
        for (int index = 0; index < count; ++index) Book(1000, 1010, 1_amt);
    }

    // Leaves account 1021 with 200 - 50 = 150 euros and 190 - 47 + 3 = 146 francs. The exchange
    // difference moves francs only, which is why its euro amount is cleared and umskto is set to
    // the purchase alone.
    void BookEuros() {
        EditKonto(1021).eskto = 200_amt;
        EditKonto(1021).esfir = 190_amt;
        Book(4200, 1021, 47_amt, {.betkto = 50_amt, .butext = "Kauf"});
        Book(1021, 6949, 3_amt, {.butext = "Kurs"});
        db().buch.Edit(2).betkto = {};
        EditKonto(1021).umskto = -50_amt;
        db().Commit();
    }

    QStringList PrintedAccounts() {
        QStringList numbers;
        // "Konto-Nr. " takes ten characters and the number the next four. An account that runs
        // over several pages is listed once for each page.
        for (const ReportPage& page : db().tr_report) numbers << page.PageTitle.mid(10, 4);
        return numbers;
    }
};

TEST_F(AccountSheets, TwoAndThreeColumns) {
    db().EditFirma().koststell = true;
    db().EditFirma().t2k2 = "Ausgaben";
    EditKonto(1000).esfir = EditKonto(1000).eskto = 100_amt;
    EditKonto(1000).ktowae = 0;
    // Entered before the earlier booking on purpose: the sheet must sort by date. The first
    // account given to Book is debited, the second credited.
    Book(1000, 3200, 5_amt, {.budat = "02.03.2026"_date, .butext = "später"});
    Book(6500, 1000, 30_amt,
         {.budat = "01.03.2026"_date,
          .belnr = 17,
          .belart = u'K',
          .kostst = 20,
          .mwstsatz = 8.1_pct,
          .butext = "Papier"});
    // Without a contra account the sheet prints "div."; a zero voucher number stays blank in two
    // columns but shows as 0 in three.
    db().buch.Edit(0).belnr = db().buch.Edit(0).gkto = 0;

    // The balance of 100 + 5 - 30 = 75 is written on the smaller side, so that both columns close
    // at 105.
    EXPECT_EQ(Sheets({.fromAccount = 1000}), R"(
page 1: PageTitle=Konto-Nr. 1000 | PageTitle2=Kasse | s2pc02=30.06.2026 | s3pc02=1 | s6pc0=Datum | s6pc21=Buchungstext | s6pc22=KS | s6pc23=BA | s6pc24=GKto | s6pc25=Mwst | s6pc27=SOLL | s6pc28=Ausgaben | s6pc29=Beleg
pc0=01.01.2026 | pc21=Eröffnungssaldo | pc27=100.00
pc0=01.03.2026 | pc21=Papier | pc22=20 | pc23=K | pc24=6500 | pc25=8.10 | pc28=30.00 | pc29=17
pc0=02.03.2026 | pc21=später | pc24=div. | pc27=5.00 | stylepc27=U | stylepc28=U
pc27=105.00 | pc28=30.00
pc26=SALDO SOLL | pc28=75.00 | stylepc27=U | stylepc28=U
pc27=105.00 | pc28=105.00 | stylepc27=D | stylepc28=D
(51 blank)
)");
    // Here the balance runs along with the lines: 100, 70, 75.
    EXPECT_EQ(Sheets({.columns = SheetColumns::Three, .fromAccount = 1000}), R"(
page 1: PageTitle=Konto-Nr. 1000 | PageTitle2=Kasse | s2pc02=30.06.2026 | s3pc02=1 | s6pc0=Datum | s6pc21=Buchungstext | s6pc22=Beleg | s6pc25=SOLL | s6pc27=Ausgaben | s6pc28=SALDO | s6pc29=GKto
pc0=01.01.2026 | pc21=Eröffnungssaldo | pc26=100.00 | pc28=100.00
pc0=01.03.2026 | pc21=Papier | pc22=17 | pc27=30.00 | pc28=70.00 | pc29=6500
pc0=02.03.2026 | pc21=später | pc22=0 | pc26=5.00 | pc28=75.00 | pc29=div. | stylepc26=U | stylepc27=U
pc26=105.00 | pc27=30.00
pc27=75.00 | pc28=SALDO SOLL | stylepc26=U | stylepc27=U
pc26=105.00 | pc27=105.00 | stylepc26=D | stylepc27=D
(51 blank)
)");
}

TEST_F(AccountSheets, ForeignAccountInEitherCurrency) {
    BookEuros();
    EXPECT_THAT(
        Sheets({.fromAccount = 1021}),
        HasText(
            R"(s5pc23=EUR | s5pc27=CHF | s5pc28=CHF | s6pc0=Datum | s6pc21=Buchungstext | s6pc27=SOLL | s6pc28=HABEN | s6pc29=Beleg
pc0=01.01.2026 | pc21=Eröffnungssaldo | pc26=200.00 | pc27=190.00
pc0=15.06.2026 | pc21=Kauf | pc26=-50.00 | pc28=47.00 | pc29=1
pc0=15.06.2026 | pc21=Kurs | pc26=0.00 | pc27=3.00 | pc29=2 | stylepc27=U | stylepc28=U
pc26=150.00 | pc27=193.00 | pc28=47.00
)"));
    // The exchange difference has no euro amount, so its row keeps nothing but the rule above the
    // sums. The balance is 200 - 50 = 150.
    const QString inEuros = Sheets({.mode = SheetMode::InAccountCurrency, .fromAccount = 1021});
    EXPECT_THAT(inEuros, HasText("s3pc02=1 | s5pc27=EUR | s5pc28=EUR"));
    EXPECT_THAT(inEuros, HasText(R"(pc21=Eröffnungssaldo | pc27=200.00
pc0=15.06.2026 | pc21=Kauf | pc24=4200 | pc28=50.00 | pc29=1
stylepc27=U | stylepc28=U
pc27=200.00 | pc28=50.00
pc26=SALDO SOLL | pc28=150.00)"));
}

TEST_F(AccountSheets, OrderExtractsAndDifferences) {
    EditKonto(1000).esfir = -10_amt;
    Book(1000, 3200, 1_amt, {.budat = "31.03.2026"_date, .butext = "Zins"});
    Book(1000, 3200, 2_amt, {.budat = "01.04.2026"_date, .butext = "Äpfel"});
    Book(1000, 3200, 4_amt, {.budat = "01.05.2026"_date, .butext = "birnen"});
    // The account's total now differs by 0.50 from its bookings. The sheet shows the gap as
    // Sammelverkehr and marks the account as faulty.
    EditKonto(1000).umsfir -= 0.5_amt;
    const auto column = [&](SheetMode mode) {
        Sheets({.mode = mode,
                .fromAccount = 1000,
                .extractFrom = "01.04.2026"_date,
                .extractTo = "01.04.2026"_date});
        QStringList texts;
        // Where a row has no text its debit amount stands in, so the sums, the balancing amount
        // and the closing mark can be checked in one string.
        for (const ReportLine& line : db().tr_report_detail) texts << TextOr(line.pc21, line.pc27.trimmed());
        texts.removeAll("");
        return texts.join('|');
    };
    // Sorting ignores case and treats Ä like A; by character code both birnen and Äpfel would
    // follow Zins. Credits are 10 + 0.50 against debits of 7, hence 3.50 to balance at 10.50. The
    // extract dates have no effect in this mode.
    EXPECT_EQ(column(SheetMode::ByText),
              "Eröffnungssaldo|Äpfel|birnen|Zins|Sammelverkehr|7.00|3.50|10.50|— FEHLER! —");
    // With the opening balance the sheet starts at the beginning of the period, so Zins of 31
    // March appears despite extractFrom; extractTo still leaves out birnen.
    EXPECT_EQ(column(SheetMode::ExtractWithOpening), "Eröffnungssaldo|Zins|Äpfel|3.00|7.00|10.00");
    EXPECT_EQ(column(SheetMode::Extract), "Äpfel|2.00|2.00|— AUSZUG! —");
    // Reads the pages of the Extract call just above, so it must come before the next sheet is
    // written.
    EXPECT_EQ(db().tr_report[0].PageTitle, "Konto-Nr. 1000  (Auszug: 01.04.2026-01.04.2026)");

    // The year's result of 1 + 2 + 4 = 7 appears as a line of its own, without a booking behind
    // it, and must not count as a difference.
    const QString result = Sheets({.fromAccount = 2979});
    EXPECT_THAT(result, HasText("pc0=30.06.2026 | pc21=Saldo ER 2026 | pc28=7.00"));
    EXPECT_THAT(result, testing::Not(HasText("FEHLER")));
}

TEST_F(AccountSheets, PageBreaks) {
    // 53 bookings, a blank line and three closing rows make exactly 57, the most that fits on one
    // page.
    BookMany(53);
    EXPECT_THAT(Sheets({.fromAccount = 1000}), HasText("stylepc28=D\n(1 blank)\n"));

    // The extra row for the gap of 7 is the 54th, which pushes the closing rows to the second
    // page.
    EditKonto(1000).umsfir += 7_amt;
    EXPECT_THAT(Sheets({.fromAccount = 1000}),
                HasText("Sammelverkehr | pc27=7.00\n(1 blank)\npc26=Übertrag | pc27=60.00 | pc28=0.00\n"));
    // On the second page the rule, sums, balance and totals take rows 0 to 3, and the error mark
    // follows in row 4.
    EXPECT_EQ(db().tr_report_detail[57 + 4].pc27, "— FEHLER! —");

    // The sums that a full page pushes over have their rule above them on their own page.
    EditKonto(1000).umsfir -= 7_amt;
    BookMany(1);
    const QString full = Sheets({.fromAccount = 1000});
    EXPECT_THAT(full, HasText("pc26=Übertrag | pc27=54.00 | pc28=0.00\n(1 blank)\npage 2"));
    EXPECT_THAT(full, HasText("s6pc29=Beleg\nstylepc27=U | stylepc28=U\npc27=54.00 | pc28=0.00\n"));

    // The 55th booking opens the second page, and its balance must continue from the 54.00 carried
    // over.
    BookMany(1);
    const QString text = Sheets({.columns = SheetColumns::Three, .fromAccount = 1000});
    EXPECT_THAT(
        text,
        HasText(
            "pc28=54.00 | pc29=1010\n(1 blank)\npc21=Übertrag | pc26=54.00 | pc27=0.00\n(1 blank)\npage 2"));
    EXPECT_EQ(db().tr_report[1].s3pc02, "   2");
    EXPECT_EQ(db().tr_report_detail[57].pc28.trimmed(), "55.00");
}

TEST_F(AccountSheets, OneAccountAfterAnother) {
    BookEuros();
    Open("fr_kontoblatt");
    EXPECT_EQ(Text("txtKonblaDat"), "30.06.2026");
    Enter();
    ExpectBox("Kontonummer ist leer").Ok();
    Type("1000\n");
    ExpectBox("Dieses Konto hat weder Eröffnungssaldo noch Buchungen").Ok();
    // A refused account must not be logged as printed.
    EXPECT_NE(LastLogAction(), "Kontoblatt drucken");

    Type("1021\t\t1.1.27\n");
    // The label shows the balance in francs, 190 + 3 - 47, although the account is held in euros.
    EXPECT_EQ(Text("lblSelKto").simplified(), "1021 Bankkonto EUR 146.00");
    ExpectBox("Datum passt nicht in Buchhaltungsperiode").Ok();
    Type("31.7.26\n");
    EXPECT_THAT(PdfText(SaveAsPdf()).simplified(), HasText("Kauf -50.00 47.00 1"));
    Escape();
    EXPECT_EQ(LastLogAction(), "Kontoblatt drucken");
    EXPECT_EQ(Focus(), "cboKtoNrVon");

    // Four steps down from the first mode reach number 5, the sheet in the account's own currency.
    Press("Shift+Tab Down Down Down Down Enter");
    Type("4200\n");
    // The refused account is also cleared, so the form goes on to complain about an empty number.
    // Both boxes have to be answered in this order.
    ExpectBox("Das ist kein Fremdwährungskonto!").Ok();
    ExpectBox("Kontonummer ist leer").Ok();
    Escape();
    // Restarting proves that mode, date and print marks were stored and not just held in memory.
    Restart();
    EXPECT_EQ(db().Firma().ktovers, 5);
    EXPECT_EQ(db().Firma().ktodat, "31.07.2026"_date);
    // ktodruck is true while a sheet is still due: printing 1021 cleared it, and the refused 4200
    // keeps it.
    EXPECT_FALSE(Konto(1021).ktodruck);
    EXPECT_TRUE(Konto(4200).ktodruck);
}

TEST_F(AccountSheets, TheFirstClickOnAnotherModeChoosesIt) {
    const struct {
        SheetMode mode;
        const char* focus;
    } clicks[] = {
        {SheetMode::Single, "cboKtoNrVon"},
        {SheetMode::All, "optKonblaTyp"},
        {SheetMode::Unprinted, "optKonblaTyp"},
        {SheetMode::InAccountCurrency, "cboKtoNrVon"},
        {SheetMode::ByText, "cboKtoNrVon"},
        {SheetMode::Extract, "cboKtoNrVon"},
        {SheetMode::ExtractWithOpening, "cboKtoNrVon"},
    };
    for (const auto& click : clicks) {
        // Each round starts from Range, the mode missing from the table, so every click is a real
        // change.
        db().EditFirma().ktovers = static_cast<int>(SheetMode::Range);
        db().Commit();
        Open("fr_kontoblatt");
        ASSERT_EQ(Focus(), "cboKtoNrVon");
        const auto buttons = Widget("optKonblaTyp").findChildren<QRadioButton*>();
        // Modes count from 1 and the buttons from 0. The account field still has the focus, so one
        // click must both leave it and choose the mode.
        ClickAt(*buttons.at(static_cast<int>(click.mode) - 1), {8, 8});
        EXPECT_EQ(Focus(), click.focus) << static_cast<int>(click.mode);
        Escape();
        // The choice is kept even though the form was left without printing.
        EXPECT_EQ(db().Firma().ktovers, static_cast<int>(click.mode));
    }
}

TEST_F(AccountSheets, SeveralAccountsAtOnce) {
    BookEuros();
    Open("fr_kontoblatt");
    Press("Shift+Tab Down Down Down Enter");
    Type("1021\n");
    EXPECT_EQ(Focus(), "cboKtoNrBis");
    Type("4200\n");
    // 2979 has no booking of its own but lies in the range and carries the year's result.
    EXPECT_EQ(PrintedAccounts(), (QStringList{"1021", "2979", "4200"}));
    Escape();
    EXPECT_EQ(Top(), "");

    Open("fr_kontoblatt");
    // One step up from Range selects the unprinted accounts. The run above covered the other
    // three, which leaves 6949.
    Press("Shift+Tab Up Enter");
    EXPECT_EQ(PrintedAccounts(), QStringList{"6949"});
    Escape();

    Open("fr_kontoblatt");
    Enter();
    // With nothing left to print, the form closes itself after the message.
    ExpectBox("nichts zu drucken").Ok();
    EXPECT_EQ(Top(), "");
}

// In two columns a foreign account shows its own currency beside the company's: both sum the same lines.
TEST_F(AccountSheets, AnExtractSumsItsOwnLinesInBothCurrencies) {
    BookEuros();
    Book(1021, 3210, 95_amt, {.budat = "10.02.2026"_date, .betkto = 100_amt});
    Open("fr_kontoblatt");
    // June alone gives -50 euros, with 3 and 47 francs. Up to 31 May, the opening balance and the
    // February booking give 200 + 100 = 300 euros and 190 + 95 = 285 francs.
    for (const auto& [mode, keys, sums] :
         {std::tuple("Down Down Down Down Down Down", "1021\t1.6.26\t30.6.26\n",
                     "pc26=-50.00 | pc27=3.00 | pc28=47.00"),
          {"Down", "1021\t31.5.26\n", "pc26=300.00 | pc27=285.00 | pc28=0.00"}}) {
        // The form stays open between the rounds, so the second "Down" counts from the mode chosen
        // in the first.
        Press(QString("Shift+Tab ") + mode + " Enter");
        Type(keys);
        EXPECT_EQ(Top(), "f_preview");
        Escape();
        EXPECT_THAT(ReportText(db()), HasText(QString("U\n") + sums + "\n"));
    }
}

TEST_F(AccountSheets, PresetAfterTheVatStatement) {
    Book(3200, 2200, 81_amt, {.budat = "31.03.2026"_date});
    // This log entry makes the form open with account 2200 and the last full quarter filled in, so
    // that Enter alone prints the sheet.
    Run([&] { app().LogW("MWST-Abrechnung drucken"); });
    Open("fr_kontoblatt");
    Enter();
    EXPECT_THAT(PdfText(SaveAsPdf()).simplified(), HasText("Konto-Nr. 2200 (Auszug: 01.01.2026-31.03.2026)"));
    EXPECT_EQ(db().tr_report[0].s2pc02, "31.03.2026");
    EXPECT_EQ(db().tr_report[0].s6pc28, "SALDO");

    // Once the year is over, the whole account up to the period's last day is offered instead of a
    // quarter.
    const SheetOptions later = SheetOptionsAfterVat(db(), "10.02.2027"_date);
    EXPECT_EQ(later.mode, SheetMode::Single);
    EXPECT_EQ(later.date, "31.12.2026"_date);
}

TEST_F(AccountSheets, TheVatPresetKeepsToAFiscalPeriodOffTheCalendarAndTheFormItsWidth) {
    const auto period = [this](QDate from, QDate to, int year) {
        db().EditFirma().bhvon = from;
        db().EditFirma().bhbis = to;
        db().EditFirma().bhjahr = year;
        db().Commit();
    };
    period("01.07.2024"_date, "30.06.2025"_date, 2025);
    Book(3200, 2200, 81_amt, {.budat = "31.03.2025"_date});
    // Collects the window width in all eight modes and with the VAT preset; a single entry at the
    // end means it never changed.
    std::set<int> widths;
    for (const int mode : {1, 2, 3, 4, 5, 6, 7, 8}) {
        db().EditFirma().ktovers = mode;
        db().Commit();
        Open("fr_kontoblatt");
        widths.insert(app().Screen().ActiveWindow()->width());
        Escape();
    }
    Run([&] { app().LogW("MWST-Abrechnung drucken"); });
    Open("fr_kontoblatt");
    widths.insert(app().Screen().ActiveWindow()->width());
    EXPECT_EQ(widths.size(), 1) << "the form keeps one width";
    Enter();
    SaveAsPdf();
    EXPECT_EQ(db().tr_report[0].s2pc02, "30.06.2025") << "a past year ends with its period";
    Press("Esc Esc");  // the first drops the account typed into the list
    ASSERT_EQ(Top(), "");

    period("01.02.2025"_date, "31.01.2026"_date, 2026);
    // The sheet printed above has logged an action of its own, so the statement is logged anew.
    Run([&] { app().LogW("MWST-Abrechnung drucken"); });
    Open("fr_kontoblatt");
    // The first quarter of 2026 is cut off where the period ends, on 31 January.
    EXPECT_EQ(Text("txtDatVon7") + ' ' + Text("txtDatBis7") + ' ' + Text("txtKonblaDat"),
              "01.01.2026 31.01.2026 31.01.2026");
    Escape();

    // In October the last quarter lies past the period, so the period's final quarter is taken. In
    // the second case it lies before the period, so the current quarter is used from the period's
    // first day. The third needs no adjustment.
    for (const auto& [from, to, today, extract] :
         {std::tuple("01.07.2025"_date, "30.06.2026"_date, "15.10.2026"_date, "01.04.2026 30.06.2026"),
          {"01.06.2026"_date, "31.05.2027"_date, "15.06.2026"_date, "01.06.2026 30.06.2026"},
          {"01.01.2026"_date, "31.12.2026"_date, "15.06.2026"_date, "01.01.2026 31.03.2026"}}) {
        period(from, to, 2026);
        const SheetOptions options = SheetOptionsAfterVat(db(), today);
        EXPECT_EQ(ToText(options.extractFrom) + ' ' + ToText(options.extractTo), extract);
        EXPECT_EQ(options.date, options.extractTo);
    }
}

}  // namespace
}  // namespace talo
