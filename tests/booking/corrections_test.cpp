/*
 * Drives the journal editor and the run that posts exchange differences through key presses and
 * message boxes, then compares the outcome with the database. Each fixture starts the program and
 * loads its data in SetUp, so a test begins with known lines and balances. Where input must be
 * refused, a Snapshot taken before it is compared with one taken after it. Edits made in the
 * journal editor lead into a reconstruction on leaving it, and turnovers are checked only after
 * that.
 */
#include "booking/journal_edit.h"
#include "masterdata/chart_rules.h"
#include "support/driver.h"
#include "support/judges.h"

namespace talo {
namespace {

// Leaves four lines in the journal, as each Book writes a debit and a credit line: rows 0 and 1
// are 6500/1000, rows 2 and 3 are 1020/3200. The row numbers and counts in the tests rest on this
// order.
class JournalEditor : public FormTest {
protected:
    void SetUp() override {
        Start();
        LoadTemplate();
        Book(6500, 1000, 95_amt, {.budat = "15.03.2026"_date, .belart = u'K', .butext = "BÜROSTUHL"});
        Book(1020, 3200, 105.01_amt, {.budat = "02.04.2026"_date, .mwstsatz = 8.1_pct, .butext = "Verkauf"});
    }

    // The message must be closed before the key is pressed, since the key itself is the password.
    // Nothing here tells whether it was accepted; the caller has to check.
    void Unlock(const QString& key) {
        Press("Ctrl+K");
        ExpectBox("Änderung der Zugriffsrechte nur mit Passwort möglich").Ok();
        Press(key);
    }

    // After a change of the journal it runs at once: Esc only ends the pause after the run.
    void Reconstruct() {
        // A failed ASSERT leaves only this helper, so the calling test still goes on.
        ASSERT_EQ(Top(), "f_fibu_reko");
        Escape();
        EXPECT_EQ(Text("lblResult"), "Gute Nachricht! Keine Fehler gefunden.");
        Wait();
    }
};

TEST_F(JournalEditor, FilterConditionsAreCombined) {
    const auto count = [this](const std::function<void(JournalFilter&)>& fill) {
        JournalFilter filter;
        fill(filter);
        return std::ranges::count_if(db().buch,
                                     [&](const JournalLine& line) { return filter.Matches(line); });
    };
    // Date and month do not narrow each other: two lines are of 15.03. and two of April, so
    // requiring both would give 0 and accepting either would give 4.
    EXPECT_EQ(count([](auto& f) { f.date = "15.03.2026"_date, f.month = 4; }), 2);
    EXPECT_EQ(count([](auto& f) { f.month = 4, f.kto = 1020; }), 1);
    EXPECT_EQ(count([](auto& f) { f.eitherAccount = 1000; }), 2);
    // 100 with a tolerance of 5 takes in 95.00, the edge itself, but not 105.01.
    EXPECT_EQ(count([](auto& f) { f.betfir = 100_amt, f.tolerance = 5; }), 2);
    EXPECT_EQ(count([](auto& f) { f.belart = u'k'; }), 0);
    EXPECT_EQ(count([](auto& f) { f.mwstsatz = 8.1_pct, f.gkto = 1020; }), 1);

    Press("Alt+B B");
    Type("\n\n");
    ExpectBox("noch keine Filterbedingungen").ClosesAfter(2000ms);
    Press("Shift+Tab");
    // Small letters and a part of the word are enough to find BÜROSTUHL, which both lines of the
    // booking carry.
    Type(" üro\n\n");
    EXPECT_EQ(GridRowCount("grdBuch"), 2);
    EXPECT_EQ(Widget("txtButext").palette().color(QPalette::Base), QColor(255, 255, 0));
    Press("Shift+Tab");
    Type("nichts\n\n");
    ExpectBox("keine Übereinstimmung gefunden").ClosesAfter(1000ms);
    // A search without a match is dropped: the field is emptied and all four lines are back.
    EXPECT_TRUE(GridRowCount("grdBuch") == 4 && Text("txtButext").isEmpty());
    Escape();
    EXPECT_EQ(Top(), "f_buchen_edit");
}

TEST_F(JournalEditor, ChecksCellsAndReconstructsAlsoFromTheCloseBox) {
    Open("f_buchen_edit");
    Press("F7 Ctrl+Home");
    Type("1.1.27\n");
    ExpectBox("Datum passt nicht in Buchhaltungsperiode!").No();
    Type("\n4711\n");
    ExpectBox("Kontonummer existiert nicht!").Titled("Fehlermeldung").ClosesAfter(1000ms);
    Press("Left");
    Type("6600\t\t\t\t1");
    EXPECT_EQ(GridRow("grdBuch", 0), "|1|15.03.2026|1|6600|1000|0|1|95.00|95.00|0|1||K|BÜROSTUHL");
    EXPECT_FALSE(db().buch.HasPendingChanges());
    // From the ninth column of row 0 this leads to the counter account of row 1, the credit line
    // of the same booking, which must name 6600 as well.
    Press("Down Left Left Left");
    Type("6600");
    Click("closeBox");
    Reconstruct();
    // The reconstruction has moved the amount: 95.00 on 6600 against 0.00 on 6500.
    EXPECT_EQ(Konto(6600).umsfir - Konto(6500).umsfir, 95_amt);
}

TEST_F(JournalEditor, ARefusedCellKeepsTheFocusAndTheJournal) {
    db().buch.Edit(0).seqcod = LineKind::Total;
    db().Commit();
    const QByteArray before = Snapshot();
    Open("f_buchen_edit");
    Press("F7 Ctrl+Home");
    Type("31.2.\n");
    ExpectBox("kein gültiges Datum").Ok();
    Press("Del Enter Down");
    // The date is the one that the line already has, with the year filled in, so accepting it does
    // not alter the snapshot.
    Type("15.3.\n\n6600\n");
    ExpectBox("Achtung! Sammelbuchung kann nicht verändert werden!").ClosesAfter(1000ms);
    EXPECT_EQ(Snapshot(), before);
}

// A line moved onto an account that is no posting account, or that keeps another currency, would give the
// reconstruction turnovers that disagree with the lines, or drop the amounts in account currency.
TEST_F(JournalEditor, AnAccountCellTakesOnlyAnAccountThatTheLineCanStandOn) {
    Book(1021, 3200, 95_amt, {.waecod = 2, .betkto = 100_amt, .butext = "Verkauf EUR"});
    // The permitted target is a copy of 1021 with its amounts cleared, so whatever 1022 shows at
    // the end comes from lines moved onto it.
    Account euros = Konto(1021);
    euros.ktonr = 1022;
    euros.ClearAmounts();
    db().konti.Append(euros);
    db().buch.Edit(1).kto = 1399;  // as an earlier fault left it
    db().Commit();
    const QByteArray before = Snapshot();
    constexpr int kKto = 4;
    constexpr int kGKto = 5;
    const auto typeInto = [this](int row, int column, int ktonr) {
        Press("Ctrl+Home Home");
        for (int step = 0; step < row; ++step) Press("Down");
        for (int step = 0; step < column; ++step) Press("Right");
        // The way to a cell crosses others, such as the 1399 in row 1 before its counter account.
        // No message may come up until something is typed.
        EXPECT_EQ(Top(), "f_buchen_edit") << "a number that stays as it stands is not refused";
        Type(QString("%1\n").arg(ktonr));
    };
    const QString postingOnly =
        "Kontonummer nicht möglich! Buchungen gehören auf ein Sachkonto der Bilanz oder der "
        "Erfolgsrechnung. ";
    const QString sameCurrency =
        " Die Buchungen können nur auf ein Konto derselben Währung übertragen werden.";
    Open("f_buchen_edit");
    Press("F7");
    // The journal: 6500/1000 with its credit line on 1399, 1020/3200, and 1021/3200 in EUR, each booking a
    // debit and a credit line.
    for (const auto& [row, column, ktonr, why] : std::vector<std::tuple<int, int, int, QString>>{
             {0, kKto, 1399, postingOnly + "Konto 1399 ist ein Totalkonto."},
             {0, kKto, 20, postingOnly + "Konto 20 ist eine Kostenstelle."},
             {1, kGKto, 998, postingOnly + "Konto 998 ist ein Titelkonto."},
             {4, kKto, 1020,
              "Kontonummer nicht möglich! Konto 1021 wird in EUR geführt, Konto 1020 in CHF." + sameCurrency},
             {5, kGKto, 1020,
              "Kontonummer nicht möglich! Konto 1021 wird in EUR geführt, Konto 1020 in CHF." + sameCurrency},
             {2, kKto, 1021,
              "Kontonummer nicht möglich! Konto 1020 wird in CHF geführt, Konto 1021 in EUR." + sameCurrency},
         }) {
        typeInto(row, column, ktonr);
        ExpectBox(why).Titled("Fehlermeldung").ClosesAfter(3000ms);
        EXPECT_EQ(Snapshot(), before) << ktonr;
    }
    // The booking in EUR moves whole onto another account in EUR, and a line that stands where it cannot
    // goes back onto a posting account.
    typeInto(4, kKto, 1022);
    // Row 5 is the credit line of the same booking and names the EUR account as its counter
    // account, so it has to follow row 4.
    typeInto(5, kGKto, 1022);
    typeInto(1, kKto, 1000);
    EXPECT_EQ(GridRow("grdBuch", 5), "|6|15.06.2026|3|3200|1022|1|2|100.00|95.00|0|2|||Verkauf EUR");
    Press("Ctrl+W");
    Reconstruct();
    EXPECT_EQ(Disagreements(db()), QStringList());
    EXPECT_EQ(std::tie(Konto(1022).umskto, Konto(1022).umsfir), std::tuple(100_amt, 95_amt));
    // 105.01 from the first sale and 95.00 from the one in EUR. Account 3200 is kept in CHF, so
    // both turnovers are equal; credits are negative.
    EXPECT_EQ(std::tie(Konto(3200).umskto, Konto(3200).umsfir), std::tuple(-200.01_amt, -200.01_amt));
}

TEST_F(JournalEditor, OnlyTheConfiguredKeyUnlocksDeletingAndInserting) {
    // Written after the program has started, so the key takes effect without a restart.
    PutFile("talo.ini", "[Buchungen]\nFreigabetaste=F9\n");
    Open("f_buchen_edit");
    Unlock("F12");
    EXPECT_FALSE(IsShown("CmdInsBuch"));
    Unlock("F9");
    Press("Home Space Up Space Ctrl+Home Alt+E");
    // Four lines, less the two of the sale, plus a blank one.
    EXPECT_EQ(GridRowCount("grdBuch"), 3);
    EXPECT_EQ(GridRow("grdBuch", 1), "|2|||0|0|0|0|0.00|0.00|0|0|||") << "no voucher is blank";
    Press("Down Right Right Ctrl+W");
    Reconstruct();
    // The blank line does not outlast the form. Only 6500/1000 remains, so the result account
    // shows 95.00; with the sale it would be -10.01.
    EXPECT_EQ(db().buch.size(), 2);
    EXPECT_EQ(Konto(2979).umsfir, 95_amt);
}

class ExchangeDifferences : public FormTest {
protected:
    void SetUp() override {
        Start();
        LoadForeignCurrencies();
    }
};

TEST_F(ExchangeDifferences, PostsGainsAndLossesAtTemporaryRates) {
    Press("Alt+B K Ctrl+E");
    Type("1.1.26\n9");
    Press("Ctrl+U Ctrl+E");
    // Ctrl+U has taken back both the date and the 9. The two texts are joined without a gap, so
    // the year runs into the currency number 2.
    EXPECT_EQ(Text("txtBudat") + GridRow("grdKurse", 0), "15.06.20262|EUR|0.94000");
    Type("30.6.\n1.2");
    Press("Ctrl+S Enter");
    EXPECT_EQ(Text("Edt1").simplified(),
              "1010 Postkonto 9.00 Kursverlust USD 1021 Bankkonto EUR 5.00 Kursgewinn EUR TALO hat 2 "
              "Kursdifferenzen ausgebucht!");
    Enter();

    Restart();
    // The whole line is compared, so the amount in account currency, not named here, must have its
    // default: only the value in company currency changes.
    EXPECT_EQ(db().buch[4], (JournalLine{.budat = "30.06.2026"_date,
                                         .belnr = 41,
                                         .belart = u'q',
                                         .kto = 1021,
                                         .gkto = 6949,
                                         .seqcod = LineKind::SingleDebit,
                                         .waecod = 2,
                                         .betfir = 5_amt,
                                         .butext = "Kursgewinn EUR"}));
    // 100 USD at 0.81 are 81.00: the loss of 9.00 has lowered the value from 90.00 and left the
    // USD alone.
    EXPECT_EQ(std::pair(Konto(1010).umskto, Konto(1010).umsfir), std::pair(100_amt, 81_amt));
    // The 1.2 served this run only. The date recorded is the day of the run, not the posting date.
    EXPECT_TRUE(db().devisen[1].waekurs == 0.94_rate && db().Firma().kudifdat == clock.Today() &&
                db().Firma().belegnr == 42);
    EXPECT_THAT(Disagreements(db()), testing::IsEmpty());
}

TEST_F(ExchangeDifferences, AreProposedADayOfThePeriod) {
    Company& company = db().EditFirma();
    std::tie(company.bhvon, company.bhbis, company.bhjahr) =
        std::tuple("01.07.2026"_date, "30.06.2027"_date, 2027);
    db().Commit();
    Open("f_buchen_kursdiff");
    // Today, 15.06.2026, lies before this period, so its first day is proposed.
    EXPECT_EQ(Text("txtBudat"), "01.07.2026");
    Enter(2);
    Restart();
    EXPECT_EQ(db().buch.Rows().back().budat, "01.07.2026"_date);
}

TEST_F(ExchangeDifferences, NeedAResultAccountThatCanCarryTheResult) {
    for (const auto& [spoil, said] : UnfitResultAccounts("Das Erfolgskonto der Bilanz fehlt!")) {
        spoil();
        db().Commit();
        const QByteArray before = Snapshot();
        Open("f_buchen_kursdiff");
        ExpectBox(said).Ok();
        EXPECT_TRUE(Top().isEmpty()) << said;
        EXPECT_EQ(Snapshot(), before) << said;
        // Repairs both settings, so that the next case starts with its own defect alone.
        EditKonto(2979).ktoart = AccountKind::Posting;
        db().EditFirma().erfktobi = 2979;
        db().Commit();
    }
}

TEST_F(ExchangeDifferences, NamesTheAccountsThatItCannotValue) {
    // None, one that is gone, and one that journal lines may not name.
    for (const int kursdiff : {0, 6948, 8990}) {
        EditKonto(1021).kursdiff = kursdiff;
        db().Commit();
        Open("f_buchen_kursdiff");
        // An unusable account keeps the form from opening, whereas the missing rate further down
        // only leaves that one account unvalued.
        ExpectBox("1021 Bankkonto EUR >> Kursdifferenzenkonto fehlt!").Ok();
        EXPECT_TRUE(Top().isEmpty()) << kursdiff;
    }
    EditKonto(1021).kursdiff = 1021;
    EditKonto(1010).ktowae = 9;
    db().Commit();
    Press("Alt+B K Enter");
    EXPECT_EQ(Text("Edt1").simplified(),
              "1010 Postkonto >> kein Kurs, nicht bewertet! TALO hat keine Kursdifferenzen gefunden (evtl. "
              "schon verbucht?)");
    // Nothing was posted, so no date is recorded.
    EXPECT_TRUE(db().Firma().kudifdat.isNull());
}

}  // namespace
}  // namespace talo
