/*
 * Tests the change to a new year on two levels: the rules by direct calls on a loaded database,
 * the forms by keys and message boxes. The current year is stored on the carrier, the next year is
 * set up from it and loaded, and a later transfer reads the stored year back and brings its
 * closing figures over. A definitive transfer also reverses the accruals, the bookings with belart
 * A, while an update leaves the journal alone. Refused, broken-off and failing runs are judged by
 * snapshots, which must show the books wholly as before or wholly as after.
 */
#include <QDir>

#include "masterdata/chart_rules.h"
#include "support/driver.h"
#include "support/judges.h"
#include "yearchange/accruals.h"
#include "yearchange/next_year.h"
#include "yearchange/transfer.h"

namespace talo {
namespace {

constexpr char kCarrier[] = "E:\\";

// Stores what is loaded as the template's year 2026 on the carrier and sets up its next year there.
void StoreAndSetUpNextYear(const Files& files, const Database& db, QDate today) {
    Progress silent;
    // The path below is fixed to company 2 and the year 2026, so the template must be what is
    // loaded, or its files would be stored under the wrong name.
    SetUpNextYear(files, db, kCarrier, today, silent);
    WriteYearFiles(files, YearFiles::At(kCarrier, 2026, 2),
                   {db.firma.Image(), db.konti.Image(), db.buch.Image()});
}

class YearChangeRules : public BooksTest {
protected:
    void SetUpNext() { SetUpNextYear(files, db(), kCarrier, clock.Today(), silent); }

    // Stores what is loaded as the template's year 2026 and loads its next year.
    void ChangeYear() {
        // From here on db() holds 2027: edits before this call belong to the old year, edits after
        // it to the new one.
        StoreAndSetUpNextYear(files, db(), clock.Today());
        Load(2, 2027);
    }

    // Reads the stored year, transfers it and commits, without the form's checks and boxes. The
    // default answer to each question is yes. If the old year cannot be read, value() throws and
    // the test fails.
    void Transfer(
        TransferMode mode, const Confirm& confirm = [](const QString&) { return true; }) {
        QStringList losses;
        const auto previous = ReadPreviousYear(files, YearFiles::At(kCarrier, 2026, 2), mode, silent, losses);
        TransferPreviousYear(db(), previous.value(), clock.Today(), confirm, silent);
        db().Commit();
    }

    Progress silent;
};

TEST_F(YearChangeRules, TheNewYearStartsFromTheClosingFigures) {
    LoadTemplate();
    Book(1021, 3210, 95_amt, {.betkto = 100_amt});
    // This takes 1020 from its opening of 50 down to 0 and leaves 50 on 1000. In the new year 1000
    // is therefore marked for printing and 1020 is not.
    Book(1000, 1020, 50_amt);
    EditKonto(1020).eskto = EditKonto(1020).esfir = 50_amt;
    EditKonto(3210).budget = EditKonto(1990).budget = EditKonto(998).budget = 7_amt;
    // A year that does not end in December: the next one must start the day after, on 1 July, and
    // end a year later on 30 June.
    db().EditFirma().bhbis = "30.06.2026"_date;
    db().EditFirma().vjabdat = clock.Today();
    db().EditFirma().an[14].lj = WholeAmount::Whole(9);
    const QByteArray before = Snapshot();
    SetUpNext();
    // Setting up writes to the carrier; the books that are loaded must stay as they are.
    EXPECT_EQ(Snapshot(), before);

    Load(2, 2027);
    const Company& company = db().Firma();
    EXPECT_EQ(std::tie(company.bhvon, company.bhbis), std::tuple("01.07.2026"_date, "30.06.2027"_date));
    EXPECT_TRUE(company.bhjahr == 2027 && company.belegnr == 0 && company.vjabdat.isNull() &&
                db().buch.empty());
    EXPECT_TRUE(company.an[14].vj == WholeAmount::Whole(9) && company.an[14].lj.IsZero());
    EXPECT_EQ(std::tie(Konto(1021).eskto, Konto(1021).esfir), std::tuple(100_amt, 95_amt));
    // The only income is the 95 booked on 3210. It turns up as -95 in the opening of the result
    // account and as last year's turnover on 3210.
    EXPECT_EQ(Konto(2979).esfir, -95_amt);
    EXPECT_TRUE(Konto(1000).ktodruck && !Konto(1020).ktodruck && !Konto(3210).ktodruck);
    EXPECT_EQ(std::tie(Konto(3210).umsvj, Konto(3210).umsfir), std::tuple(-95_amt, 0_amt));
    EXPECT_EQ(std::tie(Konto(3210).budget, Konto(1990).budget, Konto(998).budget),
              std::tuple(7_amt, 0_amt, 7_amt));
    EXPECT_EQ(Konto(8999).ktoname, "Provisorischer Saldo 2027");
}

TEST_F(YearChangeRules, AnInterruptedSetUpLeavesTheWholeYearOrRoomForTheNextAttempt) {
    LoadTemplate();
    Book(1000, 3200, 80_amt);
    // The carrier is emptied first, so that the count of 4 below covers the new year's files alone
    // and a leftover of a broken attempt would show.
    for (const QString& name : files.List(kCarrier)) files.DelFile(kCarrier + name);
    const QByteArray before = Snapshot();
    ForEachFailingWrite([&] { SetUpNext(); },
                        [&](bool succeeded) {
                            EXPECT_EQ(Snapshot(), before);
                            // A reported failure with the whole year in place is accepted, but
                            // success without the year is not. If the year is missing, the place
                            // must count as blank and a second attempt must work.
                            if (!HoldsYear(files, kCarrier, 2027, 2)) {
                                EXPECT_FALSE(succeeded);
                                EXPECT_TRUE(IsBlankFor(files, kCarrier, 2027, 2));
                                SetUpNext();
                            }
                            EXPECT_EQ(files.List(kCarrier).size(), 4);
                            Load(2, 2027);
                            EXPECT_TRUE(db().Firma().bhjahr == 2027 && db().buch.empty());
                            EXPECT_EQ(Konto(1000).esfir, 80_amt);
                        });
}

TEST_F(YearChangeRules, AnInterruptedTransferLeavesTheBooksWhollyBeforeOrAfter) {
    LoadTemplate();
    Book(6530, 2300, 500_amt, {.belart = u'A'});
    ChangeYear();
    // With 2300 gone from the new year, the transfer has to open an account again as well as post
    // the reversal, so there are more states in which it could be cut off halfway.
    db().konti.Erase(*db().konti.RecordOf(2300));
    db().Commit();
    const QByteArray before = Snapshot();
    // Keeps the state before the transfer, with an empty journal as a new year has. The trial run
    // below yields the finished state, and these rows then undo it.
    const YearRows rows{db().firma.Rows(), db().konti.Rows(), {}};
    Transfer(TransferMode::Definitive);
    const QByteArray after = Snapshot();
    // If both states were equal, the check after each failing write would prove nothing.
    ASSERT_NE(before, after);
    ReplaceWorkingTables(db(), rows);
    db().Commit();

    ForEachFailingWrite(
        [&] { Transfer(TransferMode::Definitive); },
        [&](bool succeeded) { EXPECT_TRUE(Snapshot() == after || (!succeeded && Snapshot() == before)); });
}

TEST_F(YearChangeRules, ReversalsFollowThePreviousYearsNumberingAndMoveTheResult) {
    LoadTemplate();
    Book(6530, 2300, 500_amt, {.belnr = 71, .belart = u'A', .butext = "Honorar"});
    Book(1021, 1300, 95_amt, {.belnr = 72, .belart = u'A', .betkto = 100_amt});
    // Belart B is no accrual, so this booking must not be reversed: of three bookings, two come
    // back, which makes the 4 lines expected below.
    Book(6500, 1000, 1_amt, {.belart = u'B'});
    // Numbering is off in the old year and on in the new one. The old setting decides: the
    // reversal keeps voucher 71, and belegnr stays at 17.
    db().EditFirma().autobelnr = false;
    ChangeYear();
    db().EditFirma().autobelnr = true;
    db().EditFirma().belegnr = 17;
    db().master.Edit(0).vojatext = true;
    Transfer(TransferMode::Definitive);

    ASSERT_EQ(db().buch.size(), 4u);
    // The reversal swaps the accounts, 6530 against 2300 becoming 2300 against 6530, and is dated
    // the first day of the new year. With vojatext set it carries the old text.
    const JournalLine debit{
        "01.01.2027"_date, 71,      u'r', 2300,     6530, Side::Debit, LineKind::SingleDebit, 1, 0,
        500_amt,           500_amt, {},   "Honorar"};
    EXPECT_TRUE(db().buch[0] == debit && db().buch[1] == debit.CreditLine());
    EXPECT_EQ(db().Firma().belegnr, 17);
    // The first reversal credits 6530 with 500, so the result account moves by -500. The second
    // one touches two balance sheet accounts and leaves the result alone, with 1021 counting 100
    // in its own currency and 1300 counting 95.
    EXPECT_EQ(std::tie(Konto(2979).umsfir, Konto(2979).umskto), std::tuple(-500_amt, -500_amt));
    EXPECT_EQ(std::tie(Konto(1021).umskto, Konto(1300).umskto), std::tuple(-100_amt, 95_amt));
}

TEST_F(YearChangeRules, OnlyWholeSingleBookingsAreCollectedAsAccruals) {
    const JournalLine debit{
        .belart = u'A', .kto = 6530, .gkto = 2300, .seqcod = LineKind::SingleDebit, .betfir = 5_amt};
    const JournalLine credit = debit.CreditLine();
    const auto with = [](JournalLine line, auto member, auto value) {
        line.*member = value;
        return line;
    };
    // The text is the one difference between the two lines that is allowed.
    EXPECT_EQ(CollectAccruals({debit, with(credit, &JournalLine::butext, "anders")}).size(), 2u);
    // One broken rule in each row: the credit is missing, stands first, or has another belart,
    // amount or account than the debit calls for; the pair is of a collective booking; the counter
    // account is 0.
    for (const std::vector<JournalLine>& journal : std::vector<std::vector<JournalLine>>{
             {debit},
             {credit, debit},
             {debit, with(credit, &JournalLine::belart, u'B')},
             {debit, with(credit, &JournalLine::betfir, 6_amt)},
             {debit, with(credit, &JournalLine::kto, 2000)},
             {with(debit, &JournalLine::seqcod, LineKind::Counter),
              with(credit, &JournalLine::seqcod, LineKind::Total)},
             {with(debit, &JournalLine::gkto, 0), with(credit, &JournalLine::kto, 0)}}) {
        EXPECT_THAT(FailureOf([&] { CollectAccruals(journal); }),
                    HasText("keine vollständige Einzelbuchung"));
    }
}

TEST_F(YearChangeRules, IdleAccountsAreOpenedOnlyForAnAccrualAndLayoutFollowsTheAnswer) {
    LoadTemplate();
    Book(6530, 2300, 500_amt, {.belart = u'A'});
    // The same amount booked back under another belart brings both accounts to 0, yet the first
    // booking remains an accrual that names them.
    Book(2300, 6530, 500_amt);
    ChangeYear();
    db().konti.EraseIf([](const Account& a) { return a.ktonr == 6530 || a.ktonr == 6500; });
    EditKonto(1000).zeilabst = 5;
    EditKonto(1000).ktoname = "Tresor";
    EditKonto(1020).esfir = 3_amt;

    QStringList questions;
    Transfer(TransferMode::Update,
             [&](const QString& question) { return (questions << question).size() > 1; });
    EXPECT_EQ(questions.size(), 2) << "the result line keeps its new name unasked";
    // An update opens no account for the accrual, posts nothing and sets no transfer date.
    EXPECT_TRUE(!db().konti.Find(6530) && db().Firma().vjabdat.isNull() && db().buch.empty());
    EXPECT_TRUE(Konto(1000).zeilabst == 5 && Konto(1000).ktoname != "Tresor" && Konto(1020).esfir.IsZero());

    Transfer(TransferMode::Definitive);
    // The definitive transfer opens 6530 because the accrual names it. 6500 has neither figures
    // nor an accrual and stays away. This time each answer is yes, so the layout comes over too.
    EXPECT_TRUE(db().konti.Find(6530) && !db().konti.Find(6500) && Konto(1000).zeilabst != 5);
}

// The accrual's accounts end the year at 0, but its reversal posts on them.
TEST_F(YearChangeRules, AnAccountTakesFiguresWhenItHasThemOrAnAccrualNamesIt) {
    LoadTemplate();
    Book(6530, 2300, 500_amt, {.belart = u'A'});
    Book(2300, 6530, 500_amt);
    ChangeYear();
    EditKonto(6530).ktoart = EditKonto(2300).ktoart = AccountKind::Total;
    // 6500 changes its group but is idle and named by no accrual, so it must not appear among the
    // obstacles.
    EditKonto(6500).ktogrup = AccountGroup::KeyFigures;
    // Reads the old year in the given mode and asks for obstacles without transferring, so both
    // modes can be tried on the same books.
    const auto obstacle = [&](TransferMode mode) {
        QStringList losses;
        const auto previous = ReadPreviousYear(files, YearFiles::At(kCarrier, 2026, 2), mode, silent, losses);
        return ObstacleToTransfer(db(), previous.value());
    };
    // In an update the accrual does not count, and with balances of 0 there is nothing to carry
    // over to the changed accounts.
    EXPECT_EQ(obstacle(TransferMode::Update), std::nullopt);
    EXPECT_THAT(obstacle(TransferMode::Definitive).value_or(""),
                HasText("(Neues unter neuer Nummer)!\n\n"
                        "2300 Passive Rechnungsabgrenzung >> Sachkonto im Vorjahr, jetzt Totalkonto!\n"
                        "6530 Buchführung und Beratung >> Sachkonto im Vorjahr, jetzt Totalkonto!"));
}

class YearChange : public FormTest {
protected:
    void OpenTransfer() {
        Press("Alt+J V");
        ExpectBox("(Belegart A) werden zurückgebucht.").Ok();
    }
};

TEST_F(YearChange, FromSetUpToDefinitiveTransferByKeyboard) {
    LoadSample();
    Press("Alt+J N");
    EXPECT_EQ(Text("txtNeujahr"), "2027");
    Enter();
    ExpectBox("Neue Kunden-Buchhaltung 2027 erstellen für\n\n   1 Muster AG, 3011 Bern\n\nWeiter").Ok();
    EXPECT_EQ(Text("edtProgress").count("ERLEDIGT"), 8);
    ExpectBox("Soooo einfach ist das!").Ok();
    EXPECT_EQ(LastLogAction(), "Neue Buchhaltung einrichten");

    // The account and the new company name come after the next year was set up, so that year lacks
    // both and the transfer has to bring them.
    Account late = Konto(1020);
    late.ktonr = 1025;
    late.eskto = late.esfir = late.umskto = late.umsfir = {};
    db().konti.Append(late);
    db().EditFirma().fname = "Muster Holding AG";
    db().Commit();
    Press("F4");
    // A bare Enter accepts what a field proposes. The three bookings fill the new account with
    // 700, post 1000 in EUR at a rate of 0.95 and enter an accrual of 4000, which the definitive
    // transfer must reverse.
    Type("\n\n31122026\n1025\n1020\n700\n0\nb\nNeues Konto\n");
    Type("\n\n1021\n3210\n1000\n0.95\n\n0\nb\nVerkauf\n");
    Type("\n\n6530\n2300\n4000\n0\na\nAbschluss\n");
    Press("Alt+V");
    ExpectBox("Verbuchen OK?").Yes();
    Press("Esc Esc");
    // Taken after the last booking of 2026 as the yardstick for both transfers.
    const std::vector<Account> closing = db().konti.Rows();
    Press("F3 Enter");
    ExpectBox("Unter der Firma-Nummer 1 liegt nicht \"Muster Holding AG\", sondern\n").Yes();
    Wait();
    Press("F2 Up");
    Type("2027\t1\n");
    Wait();
    ASSERT_EQ(db().Firma().bhjahr, 2027);
    // A booking made in the new year before the transfer must survive it; its 30 is found again in
    // the turnover of 2979.
    Book(6500, 1000, 30_amt, {.budat = "05.01.2027"_date});

    // Balance sheet accounts must open with last year's closing balance and show no previous
    // turnover. Income statement accounts must open at 0 and show last year's turnover instead.
    // Accounts that cannot be booked on are passed over.
    const auto expectClosingFigures = [&] {
        for (const Account& old : closing) {
            if (!old.IsBookable()) continue;
            const Account& now = Konto(old.ktonr);
            EXPECT_EQ(std::tie(now.eskto, now.esfir, now.umsvj),
                      old.InBalanceSheet() ? std::tuple(old.BalanceInAccountCurrency(), old.Balance(), 0_amt)
                                           : std::tuple(0_amt, 0_amt, old.umsfir))
                << old.ktonr;
        }
    };
    OpenTransfer();
    Press("Alt+A");
    ExpectBox("Soll die Bezeichnung vom Vorjahr: \"Muster Holding AG\" aufs neue Jahr").Titled("TALO").Yes();
    ExpectBox("Unterstreichung und Leerzeilen").No();
    EXPECT_THAT(Text("edtProgress"), HasText("Eröffnung des Kontos 1025"));
    ExpectBox("Aktuelle Buchhaltung mit Vorjahressaldi aufdatiert.").Ok();
    ExpectBox("mussten Konti angefügt werden").Ok();
    EXPECT_EQ(LastLogAction(), "Update der Vorjahreszahlen");
    EXPECT_THAT(app().aktivjahrfirma, HasText("Muster Holding AG"));
    EXPECT_EQ(Konto(2979).umsfir, 30_amt);
    expectClosingFigures();

    OpenTransfer();
    Press("Up Tab Enter");
    ExpectBox("Datenträger des Laufjahres einlegen!").Ok();
    ExpectBox("Unterstreichung und Leerzeilen").Yes();
    ExpectBox("Vorjahresabschluss übertragen.").Ok();
    EXPECT_EQ(LastLogAction(), "Buchhaltung definitiv übertragen");
    Restart();
    expectClosingFigures();
    ASSERT_EQ(db().buch.size(), 4u);
    // The booking of 30 has voucher 1, so the reversal takes the next number, 2.
    EXPECT_TRUE(db().buch[2].belnr == 2 && db().buch[3].belnr == 2 && db().Firma().belegnr == 2);
    EXPECT_EQ(db().buch[2].butext, "Auflösung Abgrenzung");
    // The new booking counts 30 and the reversed accrual -4000, together -3970.
    EXPECT_EQ(Konto(2979).umsfir, 30_amt - 4000_amt);
    EXPECT_EQ(Disagreements(db()), QStringList());

    OpenTransfer();
    ExpectBox("wurde bereits am 15.06.2026").Cancel();
    EXPECT_EQ(Top(), "");
}

TEST_F(YearChange, TheSetUpRefusesAFullDriveAndAnExistingYear) {
    Load(1, 2025);
    // Without the files of 2025 the set-up finds no year to start from, which brings up the
    // question answered in press.
    for (const QString& name : files.List(kCarrier).filter("1250001")) files.DelFile(kCarrier + name);
    const QByteArray stored = Bytes("E:\\K1260001.dbf");
    // Goes as far as the question and hands back its box, so that each call can choose its answer.
    // The form has to stay open after a refusal for the next call to work.
    const auto press = [&] {
        Press("Alt+F");
        ExpectBox("Neue Kunden-Buchhaltung 2026").Ok();
        return ExpectBox("Keine gleichnamige Firma 2025 oder 2024");
    };
    Open("f_fibu_nextyear");
    press().No();
    disk.SetFreeSpace("drives/E", 0);
    press().Yes();
    ExpectBox("Laufwerk nicht bereit").Ok();
    // With enough room the drive is accepted and the set-up reaches the next check, which finds
    // 2026 already there.
    disk.SetFreeSpace("drives/E", 9'000'000);
    press().Yes();
    ExpectBox("Daten dieser Firma sind bereits vorhanden!").Ok();
    EXPECT_EQ(Top(), "");
    EXPECT_EQ(Bytes("E:\\K1260001.dbf"), stored);
}

TEST_F(YearChange, OnlyTheInertFormOpensWithoutALoadedYear) {
    for (const char* command : {"f_fibu_nextyear", "f_fibu_definitiv"}) {
        Open(command);
        ExpectBox("Firma-Datei ist leer").ClosesAfter(3s);
    }
    Open("f_fibu_neu");
    Enter();
    EXPECT_EQ(Top(), "f_fibu_neu");
}

TEST_F(YearChange, ADisketteMustBeEmpty) {
    LoadTemplate();
    db().master.Edit(0).drive = "A";
    db().Commit();
    // The folder drives/A stands for the diskette in drive A. A single foreign file on it must
    // stop the set-up, and once it is deleted the same form goes through.
    files.MakeFolder("drives/A");
    PutFile("A:\\brief.txt", "");
    Restart();
    Open("f_fibu_nextyear");
    Enter();
    ExpectBox("Neue Kunden-Diskette 2027").Ok();
    ExpectBox("Falsche oder sonstwie belegte Diskette").Ok();
    files.DelFile("A:\\brief.txt");
    Enter(2);
    ExpectBox("Bitte Diskette aus dem Drive entfernen").Ok();
    EXPECT_TRUE(files.Exists("A:\\F1270002.DBF"));
}

TEST_F(YearChange, AStoppedTransferChangesNothing) {
    Load(1, 2025);
    // The last booking gets belart A on its debit line and B on its credit line, so it is no whole
    // single booking and cannot be collected as an accrual.
    db().buch.Edit(db().buch.size() - 1).belart = u'B';
    db().buch.Edit(db().buch.size() - 2).belart = u'A';
    WriteYearFiles(files, YearFiles::At(kCarrier, 2025, 1),
                   {db().firma.Image(), db().konti.Image(), db().buch.Image()});
    LoadSample();
    // Clears the transfer date; otherwise the form would first ask about the transfer already
    // made.
    db().EditFirma().vjabdat = {};
    db().Commit();
    const QByteArray before = Snapshot();
    const auto expectStop = [&](const QString& message) {
        Press("Alt+D");
        ExpectBox(message).Ok();
        EXPECT_EQ(Top(), "f_fibu_definitiv");
        EXPECT_EQ(Snapshot(), before);
    };

    files.DelFile("DATA\\Firma1.dbf");
    OpenTransfer();
    expectStop("keine zuvor abgelegte Buchhaltung");
    EXPECT_EQ(LastLogAction(), "Buchhaltung definitiv übertragen");
    // The loaded company's own file has the right number but the year 2026, where the year before
    // is wanted.
    WriteTable(files, "DATA\\Firma1.dbf", db().firma.Image());
    expectStop("Das Buchhaltungsjahr der zuvor abgelegten Buchhaltung passt nicht!");
    WriteTable(files, "DATA\\Firma1.dbf", EncodeTable(std::vector<Company>(1), clock.Today()));
    expectStop("Die Firmanummer der zuvor abgelegten Buchhaltung passt nicht!");

    files.DelFile("E:\\K1250001.dbf");
    Press("Up Alt+D");
    EXPECT_EQ(Text("edtProgress").count("FEHLER"), 2);
    ExpectBox("Die angezeigten Fehler erfordern einen Abbruch").Ok();
    // After the user confirms the errors the progress text is emptied, ready for another attempt.
    EXPECT_EQ(Text("edtProgress"), "");
    QDir(Path(kCarrier)).removeRecursively();
    expectStop("Falscher Datenträger");
}

// Both modes set its turnover: a company file can name an account that cannot carry the result.
TEST_F(YearChange, TheTransferNeedsAResultAccountThatCanCarryTheResult) {
    LoadSample();
    db().EditFirma().vjabdat = {};
    db().Commit();
    for (const auto& [spoil, said] : UnfitResultAccounts("Das Erfolgskonto der Bilanz fehlt.")) {
        spoil();
        db().Commit();
        const QByteArray before = Snapshot();
        OpenTransfer();
        for (const char* button : {"Alt+D", "Alt+A"}) {
            Press(QString("Up ") + button);
            ExpectBox(said).Ok();
            EXPECT_EQ(Snapshot(), before) << said;
        }
        Escape();
        // Makes 2979 a result account again, so that the next case is refused for its own fault.
        EditKonto(2979).ktoart = AccountKind::Posting;
        db().EditFirma().erfktobi = 2979;
        db().Commit();
    }
}

// Last year's EUR account made a franc account while empty, and a posting account made a total account: both
// would take figures that are no longer theirs. An idle account may have become anything.
TEST_F(YearChange, TheTransferRefusesAccountsThatAreNoLongerWhatTheyWere) {
    LoadTemplate();
    Book(1021, 3210, 95_amt, {.betkto = 100_amt});
    Book(1100, 3200, 500_amt);
    StoreAndSetUpNextYear(files, db(), clock.Today());
    Load(2, 2027);
    // Both accounts are kept as the set-up left them, opening figures included, to be put back
    // once the refusals have been checked.
    const Account euros = Konto(1021);
    const Account claims = Konto(1100);
    EditKonto(1021).ClearAmounts();
    EditKonto(1021).ktowae = kCompanyCurrency;
    EditKonto(1100).ClearAmounts();
    EditKonto(1100).ktoart = AccountKind::Total;
    // 1300 had no figures last year, so this change is allowed: it is missing from the refusal
    // below and must still be a total account after the transfer.
    EditKonto(1300).ktoart = AccountKind::Total;
    db().Commit();
    const QByteArray before = Snapshot();
    // A refusal must leave no entry in the log, so the last action is compared as well.
    const QString logged = LastLogAction();

    OpenTransfer();
    Press("Up");
    for (const char* button : {"Alt+A", "Alt+D"}) {
        Press(button);
        ExpectBox(
            "Die Zahlen des Vorjahres können nur auf Konti übertragen werden, die\n"
            "im neuen Jahr dieselbe Kontoart, Gruppe und Währung haben wie im Vorjahr!\n\n"
            "Bitte erst diese Konti wie im Vorjahr einrichten (Neues unter neuer Nummer)!\n\n"
            "1021 Bankkonto EUR >> Währung EUR im Vorjahr, jetzt CHF!\n"
            "1100 Forderungen gegenüber Kunden >> Sachkonto im Vorjahr, jetzt Totalkonto!")
            .Ok();
        EXPECT_EQ(Top(), "f_fibu_definitiv");
        EXPECT_EQ(Text("edtProgress"), "");
        EXPECT_EQ(Snapshot(), before);
        EXPECT_EQ(LastLogAction(), logged);
    }

    EditKonto(1021) = euros;
    EditKonto(1100) = claims;
    db().Commit();
    Press("Alt+A");
    ExpectBox("Datenträger des Laufjahres einlegen!").Ok();
    ExpectBox("Unterstreichung und Leerzeilen").No();
    ExpectBox("Aktuelle Buchhaltung mit Vorjahressaldi aufdatiert.").Ok();
    EXPECT_EQ(LastLogAction(), "Update der Vorjahreszahlen");
    // 1021 opens with 100 in EUR and 95 in francs, each figure in its own field.
    EXPECT_EQ(std::tie(Konto(1021).eskto, Konto(1021).esfir, Konto(1100).esfir),
              std::tuple(100_amt, 95_amt, 500_amt));
    EXPECT_TRUE(Konto(1300).IsTotal());
    EXPECT_EQ(Disagreements(db()), QStringList());
}

TEST_F(YearChange, AShutDownDuringAQuestionCommitsNoHalfTransfer) {
    LoadSample();
    db().EditFirma().vjabdat = {};
    db().Commit();
    const QByteArray before = Snapshot();
    OpenTransfer();
    Press("Up Alt+D Enter");
    // The question is left unanswered, so the transfer is still waiting for it when the program is
    // ended. After the restart the books must not hold what it had worked out by then.
    ExpectBox("Unterstreichung und Leerzeilen");
    Run([&] { ExitAppNoAsk(app()); });
    Restart();
    EXPECT_EQ(Snapshot(), before);
}

}  // namespace
}  // namespace talo
