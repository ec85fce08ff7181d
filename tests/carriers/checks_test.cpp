/*
 * Checks how faults in the books are found and mended: by the consistency check, the
 * reconstruction of the turnovers, the reloading of an internal copy and the repair of the table
 * files. The tests build sound books, damage rows in memory or bytes on disk, run the function or
 * press the keys of its form, and compare the outcome with a snapshot or the expected boxes. In
 * the form tests the order of steps matters, as a box has to be answered before the next keys
 * reach the form.
 */
#include <random>

#include "booking/collective_booking.h"
#include "booking/entry_rules.h"
#include "booking/exchange_differences.h"
#include "booking/posting.h"
#include "carriers/consistency_check.h"
#include "carriers/reconstruction.h"
#include "carriers/repair.h"
#include "frame/settings_rules.h"
#include "support/driver.h"
#include "support/judges.h"

namespace talo {
namespace {

using testing::IsEmpty;

// Those of the program's thirteen tests that fail, as "3: FEHLER ..."; none when it finds the books
// consistent. Being the program's own, it judges nothing but itself.
QStringList FailedChecks(const Database& db) {
    QStringList failed;
    Progress silent;
    int number = 0;
    for (const QString& failure : CheckConsistency(db, silent).failures) {
        // Counts passed tests too: an empty entry holds the place of a test that passed, so the
        // position in the list is the test's number.
        ++number;
        if (!failure.isEmpty()) failed << QString::number(number) + ": " + failure.simplified();
    }
    return failed;
}

class Consistency : public BooksTest {
protected:
    int Any(std::initializer_list<int> choices) { return choices.begin()[random_() % choices.size()]; }
    Amount AnyAmount() { return Amount::FromUnits(1 + static_cast<int>(random_() % 999'999)); }

    void PostAnyCollective() {
        const CollectiveBooking booking(Konto(Any({1020, 1021, 2979, 6500})));
        db().buchtemp.Clear();
        for (int lines = Any({1, 2, 5}); lines > 0; --lines) {
            BufferRow row{{.budat = clock.Today(),
                           .kto = Any({1000, 1021, 2970, 3200, 4200}),
                           .gkto = booking.Collective().ktonr,
                           .solhab = Side(Any({0, 1})),
                           .seqcod = LineKind::Counter}};
            // 1021 is the one account in both lists, so a row could become its own counter
            // account. 1100 is in neither, and the swap comes first so that the row is completed
            // for the account it ends up with.
            if (row.kto == row.gkto) row.kto = 1100;
            CompleteFromAccounts(db().konti, row);
            booking.SetAmounts(row, AnyAmount(), AnyAmount());
            db().buchtemp.Append(row);
        }
        // Arguments are evaluated before the call, so Complete has finished the buffer by the time
        // the posting reads it.
        PostBuchTemp(db(), {.nMode = PostingMode::LineCopy,
                            .nLastBelNr = booking.Complete(db(), {.budat = clock.Today()}, 0)});
    }

    // The fixed seed repeats the same run each time for one build. The order in which the
    // arguments of a call draw from it is left to the compiler, so another compiler may give other
    // bookings.
    std::mt19937 random_{7};
};

TEST_F(Consistency, AnyRunOfPostingsIsWhatTheReconstructionFinds) {
    LoadSample();
    for (int count = 0; count < 300; ++count) {
        switch (Any({0, 1, 2, 3})) {
            case 0: Book(Any({1000, 1500, 6500}), Any({1020, 2000, 3200}), AnyAmount()); break;
            case 1: Book(Any({1000, 4200}), 1021, AnyAmount(), {.betkto = AnyAmount()}); break;
            case 2: PostAnyCollective(); break;
            default: PostExchangeDifferences(db(), db().devisen, clock.Today(), clock.Today());
        }
    }
    EXPECT_THAT(Disagreements(db()), IsEmpty());
    EXPECT_THAT(FailedChecks(db()), IsEmpty());
    const QByteArray posted = db().konti.Image().table;
    // Falsifies three turnovers, one of them in the account's own currency; the reconstruction has
    // to give back the chart byte for byte as the postings had left it.
    EditKonto(1021).umskto = EditKonto(1990).umsfir = EditKonto(2979).umsfir = 1_amt;
    Progress silent;
    EXPECT_TRUE(ReconstructTurnovers(db(), silent));
    EXPECT_EQ(db().konti.Image().table, posted);
}

// A company file can name as the result account one that cannot carry the result: it keeps its lines' sums.
TEST_F(Consistency, TheReconstructionSettlesTheResultOnlyOnAnAccountThatCanCarryIt) {
    LoadSample();
    // 3200 belongs to the income statement, and 1021 is kept in a foreign currency.
    for (const int erfktobi : {3200, 1021}) {
        const Container::Savepoint sound = db().Mark();
        const Account named = Konto(erfktobi);
        db().EditFirma().erfktobi = erfktobi;
        Progress silent;
        EXPECT_TRUE(ReconstructTurnovers(db(), silent));
        EXPECT_EQ(std::pair(Konto(erfktobi).umskto, Konto(erfktobi).umsfir),
                  std::pair(named.umskto, named.umsfir));
        db().RevertTo(sound);
    }
}

TEST_F(Consistency, EachTestFindsTheFaultPlantedForIt) {
    LoadTemplate();
    Book(6500, 1000, 10_amt);
    Book(1020, 3200, 30_amt);
    const auto line = [this](size_t record) -> JournalLine& { return db().buch.Edit(record); };
    for (const auto& [finding, plant] : std::vector<std::pair<QString, std::function<void()>>>{
             {QString("1: FEHLER RecNr: %1").arg(*db().konti.RecordOf(3200) + 1),
              [&] { EditKonto(3200).esfir = -1_amt; }},
             {"2: FEHLER KtoNr: 1020", [&] { EditKonto(1020).eskto = 0.01_amt; }},
             {"3: FEHLER Diff: 1,000.00", [&] { EditKonto(1021).esfir = 1000_amt; }},
             {"4: FEHLER Diff: 2.00", [&] { EditKonto(1021).umsfir = 2_amt; }},
             {"5: FEHLER Diff: 23.00", [&] { EditKonto(2979).umsfir = 3_amt; }},
             {"6: FEHLER S: 41.00 H: 40.00", [&] { line(0).betfir = 11_amt; }},
             {"7: FEHLER -20.00/ -30.00", [&] { EditKonto(6500).umsfir = {}; }},
             {"8: FEHLER 10.00/ 40.00", [&] { line(3).kto = 2000; }},
             {"9: FEHLER KtoNr: 1399", [&] { line(1).kto = 1399; }},
             {"10: FEHLER KtoNr: 77", [&] { line(1).gkto = 77; }},
             {"11: FEHLER Anz: 1 RecNr: 4", [&] { line(2).gkto = 3400; }},
             {"12: FEHLER Anz: 2 RecNr: 4", [&] { line(1).betkto = line(3).betkto = 1_amt; }},
             {"13: FEHLER Anz: 1", [&] { line(2).budat = {}; }},
         }) {
        const Container::Savepoint sound = db().Mark();
        plant();
        // Asks only that the finding is among the failures, because one fault can upset other
        // tests as well.
        EXPECT_THAT(FailedChecks(db()), testing::Contains(finding));
        db().RevertTo(sound);
    }
    EXPECT_THAT(FailedChecks(db()), IsEmpty());
}

using CheckForms = FormTest;

TEST_F(CheckForms, AMissingAccountStopsTheReconstructionAndShowsInTheCheck) {
    LoadTemplate();
    Book(6500, 1000, 10_amt);
    // Both halves of the voucher now name 6501, once as kto and once as gkto, which is why the
    // check lists it twice.
    db().buch.Edit(0).kto = db().buch.Edit(1).gkto = 6501;
    EditKonto(1000).ktowae = 0;
    db().Commit();
    Press("Alt+B R Enter");
    EXPECT_THAT(Text("edtProgress"), HasText("Sachkonto           \n Konto 6501 muss noch eröffnet werden!"));
    EXPECT_EQ(Text("lblResult"), "Fehlende Konti eröffnen und Rekonstruktion wiederholen.");
    Type("x");
    EXPECT_EQ(Top() + LastLogAction(), "Buchhaltung rekonstruieren");

    Press("Alt+B R Esc");
    EXPECT_EQ(Text("lblTest9") + '/' + Text("edtFehlend"), "FEHLER KtoNr: 6501/Fehlende Konti: 6501 6501 ");
    EXPECT_EQ(Text("lblRemark"), "") << "the files are prepared";
    // The currency code taken from 1000 above is back, although the reconstruction stopped at the
    // missing account.
    EXPECT_EQ(Konto(1000).ktowae, 1);
    Type("x");
    db().EditFirma().erfktobi = 2978;
    Press("Alt+B D");
    ExpectBox("Bitte erst Kontenplan testen.").Ok();
}

TEST_F(CheckForms, EmptyingAndReloadingTheLastCopy) {
    Press("Alt+D K");
    ExpectBox("Es sind keine Kopien vorhanden.").Ok();
    LoadSample();
    const QByteArray stored = Snapshot();
    Press("F3 Enter Enter");
    LoadTemplate();
    const QByteArray journal = Bytes("DATA\\Buch1.dbf");
    // Shortening the copy makes the reload refuse it and leave company 2 loaded. With the bytes
    // put back, the next Enter in the same form succeeds.
    PutFile("DATA\\Buch1.dbf", journal.chopped(300));
    Press("Alt+D K");
    ExpectBox("2 Muster Vorlage").Ok();
    EXPECT_EQ(Text("txtFname"), "Muster AG");
    Enter();
    ExpectBox("Buch1.dbf ist beschädigt").Ignore();
    EXPECT_EQ(db().Firma().fnr, 2);
    PutFile("DATA\\Buch1.dbf", journal);
    Enter();
    Wait();
    EXPECT_EQ(Snapshot(), stored);

    Press("Alt+D R Enter");
    EXPECT_TRUE(app().IsYearLoaded()) << "Enter alone only leaves";
    Press("Alt+D R Shift+Tab Enter");
    Wait();
    EXPECT_TRUE(!app().IsYearLoaded() && db().buch.empty() && db().talog.Rows().back().fnr == 1);
    Press("Alt+D R");
    ExpectBox("leer oder defekt").ClosesAfter(3000ms);

    Press("Alt+X A Space Alt+A Esc");
    EXPECT_TRUE(db().talog.empty());
}

// Emptying and its log row are one commit: when the row cannot be written, that is said once, and the year
// stays loaded.
TEST_F(CheckForms, EmptyingCommitsItsLogRowWithIt) {
    LoadSample();
    disk.FailOn("talog.dbf");
    Press("Alt+D R Shift+Tab Enter");
    ExpectBox("talog.dbf").Ignore();
    EXPECT_EQ(Top(), "f_fibu_leeren") << "one failure, one box";
    disk.Mend();
    EXPECT_TRUE(app().IsYearLoaded() && !db().buch.empty());
}

class RepairForm : public FormTest {
protected:
    void Damage(const QString& name, const std::function<void(QByteArray&)>& change) {
        QByteArray bytes = Bytes("DATA\\" + name);
        change(bytes);
        PutFile("DATA\\" + name, bytes);
    }

    // Leaves the repair's report on the screen for the test to read. The start may complain more
    // than once about damaged tables, so its boxes are dismissed until none is left.
    void RestartAndRepair() {
        Restart();
        while (!Top().isEmpty()) ExpectBox("").Ignore();
        Press("Alt+X R Enter");
        ExpectBox("(geladene Daten beibehalten)?").Titled("TALO-Maintenance").Yes();
        ExpectBox("Geladene Daten zwischenspeichern").Ok();
    }
};

TEST_F(RepairForm, WithNothingLoadedItMendsTheEmptyTablesUnlessDeclined) {
    PutFile("DATA\\konti.dbf", "garbled");
    Restart();
    Press("Alt+X R Enter");
    ExpectBox("(geladene Daten beibehalten)?").No();
    ExpectBox("Modul abgebrochen. Keine Dateien verändert!").Ok();
    EXPECT_EQ(Bytes("DATA\\konti.dbf"), "garbled");
    Press("Enter J");
    ExpectBox("Alle Dateien wurden ersetzt!").Ok();
    Restart();
    EXPECT_TRUE(db().konti.empty() && !files.Exists("SaveKonti.dbf"));
}

TEST_F(RepairForm, ALoadedYearSurvivesGarbledHeadersAndTheRatesAreReset) {
    LoadSample();
    db().devisen.Edit(1).waekurs = 2_rate;
    db().master.Edit(0).owner = "Treuhand Aare";
    db().Commit();
    const QByteArray before = Snapshot();
    for (const char* name : {"firma.dbf", "buch.dbf", "master.dbf", "TALOdb.dbc"}) {
        // 60 bytes cover the 32-byte table header and most of the first field description; the
        // records further on stay intact.
        Damage(name, [](QByteArray& bytes) { bytes.replace(0, 60, QByteArray(60, 'x')); });
    }
    // Bytes 4 to 7 hold the record count, low byte first. An x (120) in byte 6 claims 120 * 65,536
    // = 7,864,320 records that the file does not have.
    Damage("konti.dbf", [](QByteArray& bytes) { bytes[6] = 'x'; });
    const QByteArray damaged = Bytes("DATA\\buch.dbf");

    RestartAndRepair();
    EXPECT_THAT(Top(), testing::Not(HasText("verlorene")));
    ExpectBox("Die Tabelle buch war beschädigt und liegt unverändert in DATA\\buch-defekt1.dbf.").Ok();
    ExpectBox("Alle Dateien wurden ersetzt!").Ok();
    EXPECT_TRUE(app().IsYearLoaded());
    Restart();
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Bytes("DATA\\buch-defekt1.dbf"), damaged);
    EXPECT_EQ(Bytes("SaveBuch.dbf"), Bytes("DATA\\buch.dbf"));
    // The rate needs its own check: the snapshots match although the 2 set above has gone back to
    // 0.94.
    EXPECT_EQ(db().Master().owner + ToText(db().devisen[1].waekurs), "Treuhand Aare0.94000");
}

TEST_F(RepairForm, KeepsTheRowsThatCanBeReadAndSaysWhatIsLost) {
    LoadSample();
    const size_t lines = db().buch.size();
    const RecordFormat& format = JournalLine::Fields().Format();
    Damage("buch.dbf", [&](QByteArray& bytes) {
        // Three records go: the cut takes the last one and the end of the one before it, and the
        // zeros below wipe out the first.
        bytes.chop(format.RecordLength() + 10);
        bytes.replace(format.HeaderLength(), format.RecordLength(), QByteArray(format.RecordLength(), '\0'));
    });
    // The memo file holds the text of the field comment, so the company's other fields can still
    // be read.
    files.DelFile("DATA\\firma.fpt");
    RestartAndRepair();
    EXPECT_THAT(Top(), HasText("verlorene Felder: comment."));
    ExpectBox(QString("Gerettete Datensätze: %1, verlorene: 3.").arg(lines - 3)).Ok();
    Enter();
    EXPECT_EQ(db().Firma().fname, "Muster AG");
}

TEST_F(RepairForm, TheBookingsSurviveTheLossOfTheCompanyRecord) {
    LoadSample();
    const QByteArray journal = db().buch.Image().table;
    // 100 bytes hold the table header and two field descriptions of 32 bytes each, but no record.
    Damage("firma.dbf", [](QByteArray& bytes) { bytes.truncate(100); });
    RestartAndRepair();
    ExpectBox("verloren sind alle Felder ab fnr.").Ok();
    Enter();
    Restart();
    EXPECT_TRUE(app().IsYearLoaded() && db().Firma().progname == "TALO");
    EXPECT_EQ(db().buch.Image().table, journal);
}

// What Save would refuse, the repair does not bring in either; the rest of the settings stays.
TEST_F(RepairForm, BringsInOnlySettingsThatSaveWouldStore) {
    LoadSample();
    Settings& settings = db().master.Edit(0);
    settings.drive = "1";
    settings.intcopy = 0;
    settings.monvoja = 99;
    settings.owner = "Treuhand Aare";
    db().Commit();
    RestartAndRepair();
    ExpectBox(
        "Einstellungen der Tabelle master, die nicht gespeichert werden können, haben die Werte der "
        "intakten Datei: drive E statt 1, monvoja 0 statt 99, intcopy 5 statt 0.")
        .Ok();
    ExpectBox("Alle Dateien wurden ersetzt!").Ok();
    Restart();
    EXPECT_FALSE(CheckSettings(db().Master()).has_value());
    EXPECT_EQ(db().Master().owner, "Treuhand Aare");

    // A field that cannot be read stays empty, and an empty one that Save would refuse is taken as well.
    const RecordFormat& format = Settings::Fields().Format();
    // Two bytes of the record remain, its deletion mark and one byte of data. The fields from
    // onlyhd on come out empty, and of those only intcopy is refused at 0, so the box names it
    // alone.
    Damage("master.dbf", [&](QByteArray& bytes) { bytes.truncate(format.HeaderLength() + 2); });
    RestartAndRepair();
    EXPECT_THAT(Top(), HasText("verloren sind alle Felder ab onlyhd."));
    ExpectBox("haben die Werte der intakten Datei: intcopy 5 statt 0.").Ok();
    ExpectBox("Alle Dateien wurden ersetzt!").Ok();
    Restart();
    EXPECT_FALSE(CheckSettings(db().Master()).has_value());
}

using Repairing = BooksTest;

TEST_F(Repairing, LosesNothingWhicheverWriteFails) {
    LoadSample();
    const QByteArray before = Snapshot();
    ForEachFailingWrite(
        [&] {
            RepairTables(files, db());
            db().Commit();
        },
        [&](bool) {
            // Holds for failed and successful runs alike, as repairing sound tables must not
            // change the books.
            EXPECT_EQ(Snapshot(), before);
            EXPECT_THAT(Disagreements(db()), IsEmpty());
        });
}

}  // namespace
}  // namespace talo
