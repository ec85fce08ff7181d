/*
 * Runs the numbered service tools through the f_zusatz form, by keys and message boxes, and then
 * checks the tables, the stored files and the exported worksheets. The fixture starts the program
 * with the template loaded, and its helpers open a tool by number and follow the boxes it shows.
 * Tools that move journal lines to other accounts lead into the reconstruction, where a helper
 * ends the pause and checks that the books agree. Where a tool must refuse, the tests compare a
 * snapshot from before with one from after. Expected figures rest on the template's accounts, so a
 * change to the template can break them.
 */
#include "yearchange/service_tools.h"

#include <QToolButton>

#include "booking/collective_booking.h"
#include "booking/entry_rules.h"
#include "booking/posting.h"
#include "carriers/year_files.h"
#include "platform/worksheet.h"
#include "setup/installation.h"
#include "support/driver.h"
#include "support/judges.h"
#include "yearchange/client_list.h"
#include "yearchange/sme_2013.h"

namespace talo {
namespace {

class ServiceTools : public FormTest {
protected:
    // The marker file has to exist for f_zusatz to open, though it may be empty. It is put in
    // place before the program starts.
    void SetUp() override {
        PutFile("tadarf.txt", "");
        Start();
        LoadTemplate();
    }

    // Direct edits of the tables are committed first, so that the tool starts from stored books.
    // The menu is used only if no form is open, which lets a test call several tools in a row.
    // Down is pressed at most 15 times; if the button is not reached by then, Enter goes to
    // whatever has the focus.
    void Use(int tool) {
        db().Commit();
        if (Top().isEmpty()) Press("Alt+X Z");
        for (int step = 0; step < 15 && Focus() != "cmdTool" + QString::number(tool); ++step) Press("Down");
        Enter();
    }

    // Fits the tools that show one box with their title and a second one with ERLEDIGT after it,
    // both closing by themselves. Tools with other boxes go through Use and name their boxes
    // themselves.
    void UseAnnounced(int tool, const QString& title, std::chrono::milliseconds duration = 1s) {
        Use(tool);
        ExpectBox(title).ClosesAfter(duration);
        ExpectBox(title + " ERLEDIGT").ClosesAfter(duration);
    }

    // After a tool that changed the journal it runs at once: Esc only ends the pause after the run.
    void Reconstruct() {
        // A failed ASSERT leaves only this helper; the calling test goes on after it.
        ASSERT_EQ(Top(), "f_fibu_reko");
        Escape();
        EXPECT_EQ(LastLogAction(), "Buchhaltung rekonstruieren");
        EXPECT_EQ(Disagreements(db()), QStringList());
        Wait();
    }

    // Joins one field of each journal line in stored order, so a single string checks both the
    // values and the order of the lines. A booking of 6500 against 1000 gives "6500 1000" for kto.
    template <class Member>
    QString Journal(Member member) {
        QStringList values;
        for (const JournalLine& line : db().buch) values << ToText(ToValue(line.*member));
        return values.join(' ');
    }

    // The template as it would be under the older numbers.
    void UseOldNumbers() {
        // Setting ktonr changes just the account itself. The fields that refer to a renumbered
        // account are therefore moved by hand: erfktobi follows 2979 to 2991, and the kursdiff of
        // 1021 follows 6940 to 6840.
        db().EditFirma().erfktobi = 2991;
        EditKonto(2990).ktonr = 2995;
        for (const auto& [from, to] :
             {std::pair(2979, 2991), {2950, 2910}, {2970, 2915}, {6940, 6840}, {6950, 6850}})
            EditKonto(from).ktonr = to;
        EditKonto(1021).kursdiff = 6840;
    }
};

TEST_F(ServiceTools, NeedTheMarkerFile) {
    // The program is already running here, so the refusal shows that the marker is looked for when
    // the form opens and not just at the start.
    files.DelFile("tadarf.txt");
    Open("f_zusatz");
    ExpectBox("Keine Berechtigung für dieses Modul").OfType(MsgBox::Stop).ClosesAfter(3s);
    EXPECT_EQ(Top(), "");
}

TEST_F(ServiceTools, SortRenumberAndRecomputeTheJournal) {
    // Both bookings share voucher 9 and are entered against their date order, so that sorting by
    // voucher has to fall back on the date to put 6510 before 6500.
    Book(6500, 1000, 1_amt, {.budat = "03.03.2026"_date, .belnr = 9});
    Book(6510, 1010, 2_amt, {.budat = "02.03.2026"_date, .belnr = 9});
    const auto collective = [&](int kto, Side side, LineKind kind, Amount amount) {
        db().buch.Append({"04.03.2026"_date, 5, u'B', kto, 0, side, kind, 1, 0, amount + amount, amount});
    };
    // The two Total lines go in with 0 so that tool 4 has to fill them. The debit total takes the
    // credit counter line, 7, and the credit total takes the debit ones, 10 + 20 = 30. As betkto
    // is twice betfir on the counter lines, the credit total's betkto becomes 60.
    collective(2000, Side::Debit, LineKind::Counter, 10_amt);
    collective(1100, Side::Credit, LineKind::Counter, 7_amt);
    collective(2400, Side::Debit, LineKind::Counter, 20_amt);
    collective(1020, Side::Debit, LineKind::Total, 0_amt);
    collective(1020, Side::Credit, LineKind::Total, 0_amt);

    Use(4);
    ExpectBox("Verkehr neu berechnen").ClosesAfter(1s);
    ExpectBox("Berechnung abgeschlossen").ClosesAfter(1s);
    EXPECT_EQ(Journal(&JournalLine::betfir), "1.00 1.00 2.00 2.00 10.00 7.00 20.00 7.00 30.00");
    EXPECT_EQ(db().buch[8].betkto, 60_amt);
    // Tool 7 puts the voucher number first: the collective booking with 5 comes before those with
    // 9, although it has the latest date. Tool 11 puts the date first, which moves it to the end.
    UseAnnounced(7, "Buchungen sortieren und packen");
    EXPECT_EQ(Journal(&JournalLine::kto), "2000 1100 2400 1020 1020 6510 1010 6500 1000");
    UseAnnounced(11, "Buchungen sortieren und packen");
    EXPECT_EQ(Journal(&JournalLine::kto), "6510 1010 6500 1000 2000 1100 2400 1020 1020");
    Use(3);
    ExpectBox("Die letzte neue Belegnummern lautet     7").ClosesAfter(3s);
    Restart();
    // A single booking gets one number for its two lines, while each line of the collective
    // booking gets its own, totals included: 1 1, 2 2, then 3 to 7.
    EXPECT_EQ(Journal(&JournalLine::belnr), "1 1 2 2 3 4 5 6 7");
    EXPECT_EQ(db().Firma().belegnr, 7);
}

// Without voucher numbers every line has the same key, so only the blocks keep a booking together: a
// collective booking whose first line is a credit, and one whose first line is a debit and whose credit
// total would sort apart from it, after other bookings.
TEST_F(ServiceTools, SortingMovesEachBookingWhole) {
    // Posts a collective booking on 1020 by way of the buffer table. Each line carries its own day
    // of March, which may differ from the booking's date, so sorting line by line would mix the
    // bookings.
    const auto collective = [&](QDate date, std::initializer_list<std::tuple<int, Side, Amount, int>> lines) {
        for (const auto& [kto, side, amount, day] : lines) {
            BufferRow& row = db().buchtemp.Append({{.budat = QDate(2026, 3, day),
                                                    .kto = kto,
                                                    .gkto = 1020,
                                                    .solhab = side,
                                                    .seqcod = LineKind::Counter,
                                                    .betkto = amount,
                                                    .betfir = amount}});
            CompleteFromAccounts(db().konti, row);
        }
        // Complete has to run before the posting: it gives the last voucher number that
        // PostBuchTemp is handed.
        const int last = CollectiveBooking(Konto(1020)).Complete(db(), {.budat = date}, 0);
        PostBuchTemp(db(), {.nMode = PostingMode::LineCopy, .nLastBelNr = last});
    };
    Book(6500, 1000, 10_amt, {.budat = "05.03.2026"_date});
    collective(
        "03.03.2026"_date,
        {{1100, Side::Credit, 30_amt, 3}, {2000, Side::Debit, 100_amt, 6}, {2400, Side::Debit, 7_amt, 3}});
    collective("04.03.2026"_date, {{6000, Side::Debit, 40_amt, 6}, {1100, Side::Credit, 15_amt, 4}});
    Book(6510, 1010, 5_amt, {.budat = "01.03.2026"_date});
    for (JournalLine& line : db().buch.EditAll()) line.belnr = 0;
    const QString creditFirst = "1100 2000 2400 1020 1020";
    const QString debitFirst = "6000 1100 1020 1020";

    UseAnnounced(7, "Buchungen sortieren und packen");
    // With tool 7 the booking that opens with a credit comes last, although its first line is
    // dated the 3rd. The three that open with a debit stand before it by date: the 1st, 5th and
    // 6th.
    EXPECT_EQ(Journal(&JournalLine::kto), "6510 1010 6500 1000 " + debitFirst + ' ' + creditFirst);
    EXPECT_EQ(Disagreements(db()), QStringList());
    UseAnnounced(11, "Buchungen sortieren und packen");
    // Tool 11 places a block by the date of its first line: the 1st, 3rd, 5th and 6th. The last
    // block stays behind 6500 even though its second line is dated the 4th.
    EXPECT_EQ(Journal(&JournalLine::kto), "6510 1010 " + creditFirst + " 6500 1000 " + debitFirst);
    EXPECT_EQ(Disagreements(db()), QStringList());
    Use(4);
    ExpectBox("Verkehr neu berechnen").ClosesAfter(1s);
    ExpectBox("Berechnung abgeschlossen").ClosesAfter(1s);
    Restart();
    // The totals still belong to their own blocks after the moves. For the credit-first booking
    // they are 30 from its credit line and 100 + 7 = 107 from its debit lines; for the other one,
    // 15 and 40.
    EXPECT_EQ(Journal(&JournalLine::betfir),
              QString("5.00 5.00 30.00 100.00 7.00 30.00 107.00 10.00 10.00 40.00 15.00 15.00 40.00"));
    EXPECT_EQ(Disagreements(db()), QStringList());
}

TEST_F(ServiceTools, NeutralisingARealCompanyTakesTheNamedKey) {
    LoadSample();
    db().EditFirma().fnr = 51;
    // The check at the top of the second round shows that a capital G left the journal in place.
    // The small g leads on to the box after the loop.
    for (const QString key : {"G", "g"}) {
        EXPECT_FALSE(db().buch.empty());
        Use(5);
        ExpectBox("Buchungen löschen, Buchhaltung neutralisieren").ClosesAfter(1s);
        EXPECT_THAT(WaitWindow(), HasText("(g=go anyway)"));
        Type(key);
    }
    ExpectBox("erledigt, Firmakonto überarbeiten").ClosesAfter(1s);
    Restart();
    EXPECT_TRUE(db().buch.empty() && db().Firma().belegnr == 0 && db().Firma().an[6].vj.IsZero());
    EXPECT_TRUE(std::ranges::all_of(db().konti, [](const Account& a) {
        return a.ktodruck && a.esfir.IsZero() && a.umskto.IsZero() && a.umsvj.IsZero() && a.budget.IsZero();
    }));
    EXPECT_TRUE(Konto(1500).mitmwst && Konto(8900).mitmwst && !Konto(8990).mitmwst && !Konto(2000).mitmwst);
}

TEST_F(ServiceTools, TheSmallToolsDoTheirWork) {
    // Reversed accounts give the sorting tool something to do, since the order is checked at the
    // end.
    std::ranges::reverse(db().konti.EditAll());
    db().EditFirma().fname = "Neu AG";
    UseAnnounced(6, "Kontenstamm sortieren");
    UseAnnounced(12, "Standardkontobezeichnungen aufdatieren");
    files.DelFile("DATA\\tr_report.dbf");
    UseAnnounced(9, "Index erneuern");
    EXPECT_TRUE(files.Exists("DATA\\tr_report.dbf"));
    Use(8);
    EXPECT_THAT(Text("AktFirma"), HasText("Neu AG"));
    // The window is first given another size than the one expected, so that the check cannot pass
    // on a size it already had.
    app().MainWindow().resize(1200, 850);
    Use(15);
    EXPECT_EQ(app().MainWindow().size(), QSize(1152, 800));
    Use(2);
    EXPECT_EQ(Top(), "f_zusatz2");
    Press("F6 Esc");
    EXPECT_EQ(Top(), "");
    Restart();
    EXPECT_TRUE(std::ranges::is_sorted(db().konti, {}, &Account::ktonr));
    EXPECT_EQ(Konto(6510).ktoname, "Telefon, Telefax, Internet, Porti");
}

TEST_F(ServiceTools, TheClientListOnlyGrows) {
    // The program is stopped and its database object dropped before the files beneath them are
    // deleted and installed anew.
    Stop();
    db_.reset();
    files.DelFile("DATA\\mandlist.dbf");
    Install(disk, clock, SourcePath("install"), home.path());
    Start();
    UseAnnounced(10, "Mandantenliste erstellen", 2s);

    const QString server = db().Master().ServerFolder();
    // One file is made unreadable and another is copied under a new name. The unreadable one must
    // be reported as a loss without costing company 1 the row it already has.
    PutFile(server + "F1260001.dbf", "kaputt");
    files.CopyFile(server + "F1260002.dbf", server + "F1260003.dbf");
    QStringList losses;
    EXPECT_FALSE(ExtendClientList(
        files, server, clock.Today(), [](const Client&) { return false; }, losses));
    EXPECT_THAT(losses.join(""), HasText("F1260001"));
    QStringList rows;
    for (const Client& client : ReadTable<Client>(files, "DATA\\mandlist.dbf"))
        rows << QString::number(client.fnr) + client.fname + client.pfad;
    // The copy holds company 2, so the expected list has that company's row twice, with the same
    // path.
    const QString second = "2Muster Vorlage" + server + "F1260002.dbf";
    EXPECT_EQ(rows, (QStringList{"1Muster AG" + server + "F1260001.dbf", second, second}))
        << "each path names its file as it is spelt";
}

TEST_F(ServiceTools, EscapeStopsTheClientListAndKeepsItsRows) {
    Use(10);
    TypeAhead("Enter Esc");
    ExpectBox("Mandantenliste erstellen ABGEBROCHEN").ClosesAfter(2s);
    EXPECT_EQ(Top(), "f_zusatz");
    EXPECT_EQ(ReadTable<Client>(files, "DATA\\mandlist.dbf").size(), 1);
}

// xlrd serves as a reader independent of the program's own writer. For each path it prints the
// format version, the row count and the headings, then the last row. Dates are stored as numbers,
// so date cells are converted with the workbook's own datemode before they are compared.
constexpr char kReadWorksheets[] = R"(
import sys, xlrd
for path in sys.argv[1:]:
    book = xlrd.open_workbook(path)
    sheet = book.sheet_by_index(0)
    print(book.biff_version, sheet.nrows, *sheet.row_values(0))
    print([str(xlrd.xldate_as_datetime(cell.value, book.datemode).date()) if cell.ctype == xlrd.XL_CELL_DATE
           else cell.value for cell in sheet.row(sheet.nrows - 1)])
)";

TEST_F(ServiceTools, TheExportIsAWorksheetAndNeverCutShort) {
    const QString title = "Buchungen als Excel-Datei (EXBUCH.XLS) ausgeben";
    const QString headings = " kto budat belnr betfir betkto solhab mwstsatz butext\n";
    // The text starts with an equals sign and has umlauts: it must come back as text, not as a
    // formula, and with its letters intact. One booking gives 3 rows, the headings and two journal
    // lines.
    Book(1021, 3210, 123456789.95_amt, {.betkto = 0.07_amt, .mwstsatz = 8.1_pct, .butext = "=Öl für Zürich"});
    const QString credit = "[3210.0, '2026-06-15', 1.0, 123456789.95, 0.07, 1.0, 8.1, '=Öl für Zürich']\n";
    UseAnnounced(14, title);
    EXPECT_EQ(Python(kReadWorksheets, {Path("exbuch.xls")}), "21 3" + headings + credit);

    // One line more than a worksheet takes. The first file comes to 16384 rows with its headings,
    // and the line for 1000, told apart by its number, must turn up in the second file.
    std::vector<JournalLine> lines(kWorksheetRows, db().buch[1]);
    lines.push_back({.kto = 1000});
    db().buch.Replace(lines);
    Use(14);
    ExpectBox(title).ClosesAfter(1s);
    ExpectBox("weiter in EXBUCH2.XLS").Ok();
    EXPECT_EQ(
        Python(kReadWorksheets, {Path("exbuch.xls"), Path("exbuch2.xls")}),
        "21 16384" + headings + credit + "21 2" + headings + "[1000.0, '', 0.0, 0.0, 0.0, 0.0, 0.0, '']\n");
}

TEST_F(ServiceTools, ReplacingAnAccountLeadsToTheReconstructionHoweverItsFormIsClosed) {
    Book(6500, 1000, 40_amt);
    Use(1);
    // Account 6501 is not accepted as the one to replace, so the focus stays in txtAlt and Escape
    // returns to the tools without a reconstruction.
    Type("6501\n");
    EXPECT_EQ(Focus(), "txtAlt");
    Escape();
    EXPECT_EQ(Top(), "f_zusatz");

    const auto closeBox = [&] {
        // Without a name, findChild returns the first tool button it meets in the window, which
        // serves here as the close box.
        QWidget& box = *app().Screen().ActiveWindow()->findChild<QToolButton*>();
        ClickAt(box, box.rect().center());
    };
    int ktonr = 6500;
    // Each round moves the same booking one account further, 6500 to 6510 to 6530 to 6600, and
    // closes the form in another way.
    for (const auto& [next, close] : std::vector<std::pair<int, std::function<void()>>>{
             {6510, [&] { Enter(); }}, {6530, closeBox}, {6600, [&] { Press("F6 Esc"); }}}) {
        Use(1);
        // std::exchange hands over the current number and stores the next one, so the following
        // round starts from the account just filled. The count of 2 is the kto of one line and the
        // gkto of the other.
        Type(QString("%1\n%2\n\n").arg(std::exchange(ktonr, next)).arg(next));
        EXPECT_EQ(Text("lblAnzahl"), "Anzahl veränderte Kontonummern:     2");
        close();
        Reconstruct();
        EXPECT_EQ(Konto(ktonr).umsfir, 40_amt);
    }
    EXPECT_EQ(Journal(&JournalLine::gkto), "1000 6600");
}

// Moved onto an account that is no posting account, or that keeps another currency, the lines would give the
// reconstruction turnovers that no account or no result agrees with.
TEST_F(ServiceTools, AnAccountIsReplacedOnlyByOneThatCanTakeItsLines) {
    Book(1020, 3200, 1000_amt);
    Book(1021, 3210, 95_amt, {.betkto = 100_amt});
    // A copy of 1021 with its amounts cleared gives a second EUR account, which makes a permitted
    // replacement possible at the end.
    Account euros = Konto(1021);
    euros.ktonr = 1022;
    euros.ClearAmounts();
    db().konti.Append(euros);
    // The comma commits before the snapshot is taken, so later differences can come only from the
    // tool.
    const QByteArray before = (db().Commit(), Snapshot());
    constexpr char kRefusal[] = "Neue Kontonummer nicht möglich. ";
    constexpr char kPostingOnly[] =
        "Buchungen gehören auf ein Sachkonto der Bilanz oder der Erfolgsrechnung. ";
    // Currencies are tried in both directions, and so is account 20 as source and as target. Each
    // refusal must leave the focus in the field for the new number and the books as they were.
    for (const auto& [from, to, why] : std::vector<std::tuple<int, int, QString>>{
             {1020, 20, kPostingOnly + QString("Konto 20 ist eine Kostenstelle.")},
             {1020, 1399, kPostingOnly + QString("Konto 1399 ist ein Totalkonto.")},
             {1020, 998, kPostingOnly + QString("Konto 998 ist ein Titelkonto.")},
             {1021, 1020,
              "Konto 1021 wird in EUR geführt, Konto 1020 in CHF. Die Buchungen können nur auf ein "
              "Konto derselben Währung übertragen werden."},
             {1020, 1022, "Konto 1020 wird in CHF geführt, Konto 1022 in EUR."},
             {20, 1020,
              "Eine Kostenstelle kann nur durch eine Kostenstelle ersetzt werden. Konto 1020 ist ein "
              "Sachkonto der Gruppe Bilanz."},
         }) {
        Use(1);
        Type(QString("%1\n%2\n").arg(from).arg(to));
        ExpectBox(kRefusal + why).Ok();
        EXPECT_EQ(Focus(), "txtNeu") << to;
        Escape();
        EXPECT_EQ(Top(), "f_zusatz") << to;
        EXPECT_EQ(Snapshot(), before) << to;
    }

    Use(1);
    Type("1021\n1022\n\n");
    EXPECT_EQ(Text("lblAnzahl"), "Anzahl veränderte Kontonummern:     2");
    Escape();
    Reconstruct();
    // Both amounts of the booking move along, 100 in the account's currency and 95 in the
    // company's, and nothing stays behind on 1021.
    EXPECT_EQ(std::tie(Konto(1022).umskto, Konto(1022).umsfir), std::tuple(100_amt, 95_amt));
    EXPECT_TRUE(Konto(1021).umskto.IsZero() && Konto(1021).umsfir.IsZero());
}

// The account that the conversion makes the balance sheet's result account must be able to carry the result.
TEST_F(ServiceTools, AnSmeResultAccountThatCannotBeOneStopsTheConversion) {
    UseOldNumbers();
    // The account is kept by its record and not by its number, because the last change below gives
    // it another number and a search for 2991 would then fail.
    const size_t record = *db().konti.RecordOf(2991);
    const Account old = db().konti[record];
    const std::function<void(Account&)> unfits[]{
        [](Account& account) { account.ktowae = 2; },
        [](Account& account) { account.ktoart = AccountKind::Total; },
        [](Account& account) {  // already there under its new number
            account.ktonr = kSmeResultAccount;
            account.ktogrup = AccountGroup::IncomeStatement;
        },
    };
    for (const auto& unfit : unfits) {
        unfit(db().konti.Edit(record));
        db().Commit();
        const QByteArray before = Snapshot();
        Use(13);
        Wait();
        Enter();
        ExpectBox("Das Konto 2979 kann nicht Erfolgskonto der Bilanz werden.\n" +
                  QString(kBalanceSheetResultWanted) + "\nEs wurde nichts verändert.")
            .Ok();
        EXPECT_EQ(Snapshot(), before);
        Escape();
        // Puts the whole account back, so that the next case has a single fault.
        db().konti.Edit(record) = old;
    }
}

TEST_F(ServiceTools, TheSmeConversionExchangesAndMergesAccounts) {
    UseOldNumbers();
    // The openings of 2910 and 2915 meet in 2960 as -30 - 12 = -42. The 42 on account 1000
    // balances them.
    EditKonto(2910).eskto = EditKonto(2910).esfir = -30_amt;
    EditKonto(2915).eskto = EditKonto(2915).esfir = -12_amt;
    EditKonto(1000).eskto = EditKonto(1000).esfir = 42_amt;
    Book(6800, 2910, 1_amt);
    Book(6900, 2915, 2_amt);
    // The references must follow the new numbers: 6850 becomes 6950 and 2915 becomes 2960, while
    // 8010 is not part of the conversion and stays.
    EditKonto(1020).kursdiff = 6850;
    EditKonto(1010).kursdiff = 2915;
    EditKonto(1000).kursdiff = 8010;
    const size_t accounts = db().konti.size();
    Use(13);
    ExpectBox("Prüfen, ob Update schon gemacht").ClosesAfter(400ms);
    Enter();
    for (int notice = 0; notice < 14; ++notice) ExpectBox("").ClosesAfter(400ms);
    ExpectBox("Update abgeschlossen").ClosesAfter(600ms);
    Reconstruct();
    EXPECT_EQ(Top(), "f_zusatz");

    // 6800 and 6900 change places, so a line must not be renumbered twice: done one after the
    // other, both bookings would end on the same account.
    EXPECT_EQ(Journal(&JournalLine::kto), "6900 2960 6800 2960");
    EXPECT_EQ(Journal(&JournalLine::gkto), "2960 6900 2960 6800");
    // 2910 and 2915 have become one account, hence one fewer than before.
    EXPECT_EQ(db().konti.size(), accounts - 1);
    EXPECT_EQ(std::tie(Konto(2960).esfir, Konto(2960).umsfir), std::tuple(-42_amt, -3_amt));
    EXPECT_EQ(std::tie(Konto(6900).ktoname, Konto(6900).umsfir), std::tuple("Finanzaufwand", 1_amt));
    EXPECT_EQ(
        std::tuple(Konto(1021).kursdiff, Konto(1020).kursdiff, Konto(1010).kursdiff, Konto(1000).kursdiff),
        std::tuple(6940, 6950, 2960, 8010));
    // A second run must notice that the conversion is done and stop there.
    Use(13);
    Wait();
    ExpectBox("offenbar schon erledigt").ClosesAfter(1s);
}

// Accounts of two currencies, kinds or groups cannot become one: a figure of the one would count in the
// other's currency, or the income statement's in the balance sheet.
TEST_F(ServiceTools, AnSmeClashStopsTheConversion) {
    UseOldNumbers();
    EXPECT_EQ(FindSmeClash(db().konti), std::nullopt);
    EditKonto(2915).ktowae = 2;
    // The number returned is the new one, 2960, on which 2910 and 2915 would meet.
    EXPECT_EQ(FindSmeClash(db().konti), 2960);
    EditKonto(2915).ktowae = 0;
    Book(1020, 2915, 10_amt);
    for (const auto& [change, clash] : std::vector<std::pair<std::function<void()>, QString>>{
             {[this] { EditKonto(2915).ktogrup = AccountGroup::IncomeStatement; }, "Die Nummer 2960"},
             {[this] {
                  // The changes build on each other, so the group is first put back. What is left
                  // is that 2989 now holds 2979, the number that account 2991 is to take.
                  EditKonto(2915).ktogrup = AccountGroup::BalanceSheet;
                  EditKonto(2989).ktonr = 2979;
              },
              "Die Nummer 2979"},
         }) {
        change();
        const QByteArray before = (db().Commit(), Snapshot());
        Use(13);
        Wait();
        Enter();
        ExpectBox(clash).Ok();
        EXPECT_EQ(Snapshot(), before) << clash;
        Escape();
    }
}

}  // namespace
}  // namespace talo
