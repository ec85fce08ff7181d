#include "carriers/load.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QRadioButton>
#include <QtEndian>

#include "carriers/forms/carrier_messages.h"
#include "carriers/year_files.h"
#include "platform/tables/dbf_format.h"
#include "support/driver.h"
#include "support/judges.h"

namespace talo {
namespace {

class LoadForm : public FormTest {
protected:
    // Puts company 7 on the carrier, as an earlier generation of the program might have written it.
    void PutYear(int bhjahr, const QString& progname, const QString& waeiso = {}) {
        Company company;
        company.fnr = 7;
        company.fname = "Alt AG";
        company.bhjahr = bhjahr;
        company.progname = progname;
        company.waeiso = waeiso;
        company.anhang = true;
        Account title;
        title.ktoart = AccountKind::Title;
        YearImages images = YearRows{{company}, {title}, {}}.Images(clock.Today());
        images.konti.table[29] = 0;
        WriteYearFiles(files, YearFiles::At("E:\\", bhjahr, 7), images);
    }

    void LoadFromCarrier(int year, int fnr) {
        Press("F2");
        if (app().IsYearLoaded()) ExpectBox("Diese Daten werden überschrieben,").Ok();
        Press("Shift+Tab");
        Type(QString("%1\n").arg(year));
        if (year < 2025) Press("Shift+Tab Shift+Tab Down Enter");  // an old year has selected the server
        Type(QString("%1\n").arg(fnr));
    }

    // Makes the year files of the carrier named by `year` (as "1260002") the newest internal copies and
    // reloads them by "Letzte Kopie laden", up to its remarks.
    void ReloadAsInternalCopy(const QString& year) {
        for (const char* table : {"Firma", "Konti", "Buch"})
            PutFile(QString("DATA\\") + table + "1.dbf", Bytes(QString("E:\\") + table[0] + year + ".dbf"));
        PutFile("DATA\\Firma1.fpt", Bytes("E:\\F" + year + ".fpt"));
        Press("Alt+D K");
        ExpectBox("Diese Daten werden endgültig überschrieben,").Ok();
        Press("Enter");
    }

    // Single entry opens with the date of the last booking and the journal's rows, without a read of its
    // file.
    void ExpectSingleEntryToHaveTheRowsUnread(const std::vector<JournalLine>& stored) {
        disk.reads.clear();
        Press("F4");
        Type("\n\n");
        EXPECT_EQ(Top() + Text("txtBudat"), "f_buchen_einzel" + stored.back().budat.toString("dd.MM.yyyy"));
        EXPECT_EQ(db().buch.Rows(), stored);
        EXPECT_EQ(disk.reads.filter("buch.dbf", Qt::CaseInsensitive), QStringList());
    }
};

TEST_F(LoadForm, ProposesYearAndPlace) {
    const auto chosen = [this] {
        for (const auto* option : Widget("opgSource").findChildren<QRadioButton*>()) {
            if (option->isChecked()) return option->text();
        }
        return QString();
    };
    Press("F2");
    EXPECT_EQ(Text("txtJahr") + chosen() + Focus(), "2026E:\\txtFnr");
    Press("Up");
    Type("2025\t");
    EXPECT_EQ(chosen(), "E:\\");
    Press("Up");
    Type("2024\t");
    EXPECT_EQ(chosen(), "C:\\vTALO\\SRVDATEN\\");
    Escape();

    db().master.Edit(0).monvoja = 6;
    db().master.Edit(0).onlyhd = true;
    Press("F2");
    EXPECT_EQ(Text("txtJahr") + chosen(), "2025C:\\vTALO\\SRVDATEN\\");
}

TEST_F(LoadForm, RefusalsLeaveTheLoadedYearAndTheFormOpen) {
    LoadTemplate();
    const QByteArray before = Snapshot();
    Press("F2");
    EXPECT_EQ(bells, 3);
    ExpectBox(
        "Alle Eingaben seit der letzten Datensicherung vom \n15.06.2026 um 10:30:00 Uhr sind dann verloren.");
    Enter();
    EXPECT_EQ(Top(), "") << "Cancel is preselected";

    PutYear(2026, "ANDERE");
    Press("F2 O Enter");
    ExpectBox("Firmanummer fehlt, so kann TALO nichts finden!").Ok();
    Type("99\n");
    ExpectBox("TALO kann die verlangten Daten nicht finden.").Ok();
    Type("7\n");
    ExpectBox("Das ist kein TALO-Datenträger. Vorgang wird abgebrochen!").Ok();
    PutFile("E:\\B1260001.dbf", Bytes("E:\\B1260001.dbf").chopped(500));
    Type("1\n");
    ExpectBox("E:\\B1260001.dbf ist beschädigt").Ignore();
    EXPECT_EQ(Text("lblResult"), "");
    QDir(Path("E:\\")).removeRecursively();
    Enter();
    ExpectBox("Zugriff auf den Datenträger misslungen! Vorgang wird abgebrochen!").Ok();
    EXPECT_EQ(Top(), "f_fibu_laden");
    Restart();
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(LoadForm, NamesAFileLargerThanItsTableAndRefusesOneThatIsNoTable) {
    constexpr qint64 kTwoGigabytes = qint64{1} << 31;
    const QString journal = Path("E:\\B1260002.dbf");
    FileSystem().Truncate(journal, QFileInfo(journal).size() + kTwoGigabytes);
    LoadFromCarrier(2026, 2);
    ExpectBox(
        "E:\\B1260002.dbf: Nach dem Ende ihrer Datensätze folgen 2,147,483,648 Bytes, die nicht "
        "gelesen wurden.")
        .Ok();
    Wait();
    EXPECT_THAT(app().aktivjahrfirma, HasText("Muster Vorlage"));

    const QString company = Path("E:\\F1260002.dbf");
    FileSystem().Truncate(company, 0);
    FileSystem().Truncate(company, kTwoGigabytes);
    LoadFromCarrier(2026, 2);
    ExpectBox("E:\\F1260002.dbf ist beschädigt. Sie ist keine Tabelle.").Ignore();
    EXPECT_EQ(Top(), "f_fibu_laden");
    for (const QString& file : {journal, company}) QFile::remove(file);
}

// A record marked deleted is left out, but never in silence: the load and the reload of the internal copy
// name each file and how many such records they passed over.
TEST_F(LoadForm, NamesTheRecordsMarkedDeletedThatItLeavesOut) {
    // Marks a record; one past the last is a deleted copy of the last.
    const auto markDeleted = [this](const QString& path, qint64 record) {
        QByteArray file = Bytes(path);
        const qint64 header = qFromLittleEndian<quint16>(file.constData() + dbf::kHeaderLengthOffset);
        const qint64 length = qFromLittleEndian<quint16>(file.constData() + dbf::kRecordLengthOffset);
        const qint64 count = qFromLittleEndian<quint32>(file.constData() + dbf::kCountOffset);
        if (record == count) {
            file.insert(header + count * length, file.mid(header + (count - 1) * length, length));
            qToLittleEndian<quint32>(count + 1, file.data() + dbf::kCountOffset);
        }
        file[header + record * length] = dbf::kDeletedRecord;
        PutFile(path, file);
    };
    const struct {
        const char* stored;
        const char* copy;
        std::vector<qint64> records;
        const char* said;
    } cases[] = {
        {"E:\\F1260001.dbf", "DATA\\Firma1.dbf", {1}, "1 als gelöscht markierter Datensatz wurde"},
        {"E:\\K1260001.dbf", "DATA\\Konti1.dbf", {0, 5}, "2 als gelöscht markierte Datensätze wurden"},
        {"E:\\B1260001.dbf", "DATA\\Buch1.dbf", {1}, "1 als gelöscht markierter Datensatz wurde"},
    };
    LoadSample();
    const size_t accounts = db().konti.size();
    const size_t lines = db().buch.size();
    QStringList said;
    for (const auto& c : cases) {
        for (const qint64 record : c.records) markDeleted(c.stored, record);
        said << QString(c.stored) + ": " + c.said + " nicht gelesen.";
    }
    LoadFromCarrier(2026, 1);
    ExpectBox(said.join('\n')).OfType(MsgBox::Warning).Ok();
    Wait();
    EXPECT_EQ(std::pair(db().konti.size(), db().buch.size()), std::pair(accounts - 2, lines - 1));

    said.clear();
    for (const auto& c : cases) {
        PutFile(c.copy, Bytes(c.stored));
        said << QString(c.copy) + ": " + c.said + " nicht gelesen.";
    }
    PutFile("DATA\\Firma1.fpt", Bytes("E:\\F1260001.fpt"));
    Press("Alt+D K");
    ExpectBox("Diese Daten werden endgültig überschrieben,").Ok();
    Press("Enter");
    ExpectBox(said.join('\n')).OfType(MsgBox::Warning).Ok();
    Wait();
    EXPECT_EQ(std::pair(db().konti.size(), db().buch.size()), std::pair(accounts - 2, lines - 1));
}

// A chart that comes in whole can break what the account editors keep; the load names each account, the
// reload of the internal copy too, and the chart test finds them.
TEST_F(LoadForm, NamesTheAccountsOfAChartThatBreakItsRules) {
    LoadTemplate();
    std::vector<Account> chart = db().konti.Rows();
    chart.push_back(*db().konti.Find(1020));
    for (Account& account : chart) {
        if (account.ktonr == 3200 || account.ktonr == 1399) account.ktowae = 2;
    }
    WriteYearFiles(files, YearFiles::At("E:\\", 2026, 2),
                   YearRows{db().firma.Rows(), chart, db().buch.Rows()}.Images(clock.Today()));
    const auto said = [](const QString& file) {
        const QString foreign =
            ": Konto %1 ist in Fremdwährung. Eine Fremdwährung ist nur bei Sachkonten der "
            "Bilanz möglich.";
        return QStringList{file + ": Die Kontonummer 1020 steht 2-mal im Kontenstamm.",
                           file + foreign.arg(1399), file + foreign.arg(3200),
                           "Bitte Kontenplan testen und diese Konti korrigieren."}
            .join('\n');
    };
    LoadFromCarrier(2026, 2);
    ExpectBox(said("E:\\K1260002.dbf")).OfType(MsgBox::Warning).Ok();
    Wait();
    EXPECT_EQ(db().konti.size(), chart.size());

    ReloadAsInternalCopy("1260002");
    ExpectBox(said("DATA\\Konti1.dbf")).OfType(MsgBox::Warning).Ok();
    Wait();

    Press("Alt+S T Return");
    const QString findings = Text("Edt1");
    for (const auto& [ktonr, finding] : {std::pair(1020, "Kontonummer mehrfach vorhanden"),
                                         {1399, "Fremdwährung nur bei Sachkonten der Bilanz möglich"},
                                         {3200, "Fremdwährung nur bei Sachkonten der Bilanz möglich"}}) {
        EXPECT_THAT(
            findings,
            HasText(QString("%1 %2").arg(ktonr).arg(Konto(ktonr).ktoname.leftJustified(Account::kNameWidth)) +
                    " -> " + finding))
            << ktonr;
    }
    EXPECT_THAT(findings, HasText("Bitte angezeigte Fehler korrigieren und dann Test wiederholen."));
    EXPECT_FALSE(IsShown("lblCheckOK"));
}

// The company record comes in with the chart and can name result accounts that cannot take their role; the
// load names them after the chart's faults, the reload of the internal copy too. A number that the chart
// lacks may come with a later chart.
TEST_F(LoadForm, NamesTheResultAccountsThatCannotTakeTheirRole) {
    LoadTemplate();
    std::vector<Company> company = db().firma.Rows();
    std::vector<Account> chart = db().konti.Rows();
    chart.push_back(*db().konti.Find(1020));
    const auto put = [&](int erfktobi, int erfktoer) {
        company.front().erfktobi = erfktobi;
        company.front().erfktoer = erfktoer;
        WriteYearFiles(files, YearFiles::At("E:\\", 2026, 2),
                       YearRows{company, chart, db().buch.Rows()}.Images(clock.Today()));
    };
    const auto said = [](const QString& chartFile, const QString& companyFile) {
        const QString unfit = companyFile + ": Konto %1 ist als Erfolgskonto nicht möglich. %2";
        return QStringList{chartFile + ": Die Kontonummer 1020 steht 2-mal im Kontenstamm.",
                           unfit.arg(3200).arg(kBalanceSheetResultWanted),
                           unfit.arg(6000).arg(kIncomeStatementResultWanted),
                           "Bitte Kontenplan testen und diese Konti korrigieren."}
            .join('\n');
    };
    put(3200, 6000);
    LoadFromCarrier(2026, 2);
    ExpectBox(said("E:\\K1260002.dbf", "E:\\F1260002.dbf")).OfType(MsgBox::Warning).Ok();
    Wait();
    EXPECT_EQ(std::pair(db().Firma().erfktobi, db().Firma().erfktoer), std::pair(3200, 6000)) << "loaded";

    ReloadAsInternalCopy("1260002");
    ExpectBox(said("DATA\\Konti1.dbf", "DATA\\Firma1.dbf")).OfType(MsgBox::Warning).Ok();
    Wait();

    chart.pop_back();
    put(4711, 4712);
    LoadFromCarrier(2026, 2);
    EXPECT_EQ(Text("lblResult"), kLoadSucceeded) << "no remark";
    Wait();
    EXPECT_EQ(db().Firma().erfktobi, 4711);
}

TEST_F(LoadForm, EnterLoadsOnlyFromTheCompanyNumber) {
    Press("F2");
    Press("Shift+Tab");
    Type("2026\n");
    EXPECT_EQ(Top() + Focus(), "f_fibu_ladentxtFnr") << "a changed year goes on to the number";
    Press("Shift+Tab Shift+Tab Down Up Enter");
    EXPECT_EQ(Top() + Focus(), "f_fibu_ladentxtFnr") << "a chosen place goes on to the number";
    Type("1\n");
    Wait();
    EXPECT_EQ(Top(), "");
    EXPECT_EQ(db().firma.Rows().at(0).fnr, 1);
}

// The old working files go while the success shows, and not before it.
TEST_F(LoadForm, LeavesNoOldWorkingFileBehind) {
    LoadTemplate();
    LoadFromCarrier(2026, 1);
    EXPECT_EQ(Text("lblResult"), kLoadSucceeded);
    EXPECT_EQ(QDir(Path("DATA")).entryList({"*.old", "*.new"}), QStringList());
}

// The log row is part of the load's one commit: a load whose row cannot be written loads nothing.
TEST_F(LoadForm, CommitsItsLogRowWithTheYear) {
    disk.FailOn("talog.dbf");
    LoadFromCarrier(2026, 1);
    ExpectBox("talog.dbf").Ignore();
    EXPECT_FALSE(app().IsYearLoaded());
    EXPECT_EQ(Text("lblResult"), "");
}

// The journal's rows come with the load: the first form that needs them reads no file for them.
TEST_F(LoadForm, HandsTheJournalToTheFirstFormThatNeedsIt) {
    LoadTemplate();
    const std::vector<JournalLine> stored = ReadTable<JournalLine>(files, "E:\\B1260001.dbf");
    LoadFromCarrier(2026, 1);
    EXPECT_EQ(Text("lblResult"), kLoadSucceeded);
    Wait();
    ExpectSingleEntryToHaveTheRowsUnread(stored);
}

// So do they at a start with the year loaded: they are read from the working file while the start ends.
TEST_F(LoadForm, AStartWithTheYearLoadedReadsTheJournalAhead) {
    LoadSample();
    const std::vector<JournalLine> stored = db().buch.Rows();
    ASSERT_FALSE(stored.empty());
    Restart();
    ExpectSingleEntryToHaveTheRowsUnread(stored);
}

TEST_F(LoadForm, AMissingChartEmptiesTheWorkingTables) {
    LoadTemplate();
    files.DelFile("E:\\K1260001.dbf");
    LoadFromCarrier(2026, 1);
    EXPECT_EQ(Text("lblResult"), "Beim Laden der Daten sind Probleme aufgetaucht!");
    EXPECT_THAT(Text("edtProgress"),
                HasText(QString("Kontenstamm laden").leftJustified(62) + "\nBuchungen laden"));
    Type("x");
    EXPECT_EQ(Top() + app().aktivjahrfirma, "Keine Daten geladen");
    EXPECT_TRUE(db().konti.empty() && db().talog.Rows().back().fnr == 0);
}

// A load whose working tables cannot be written loads nothing, and its step lines say so.
TEST_F(LoadForm, AStepTakenBackNoLongerReadsDone) {
    disk.FailOn("DATA/");
    LoadFromCarrier(2026, 2);
    ExpectBox("DATA").Ignore();
    EXPECT_EQ(Text("edtProgress"), "Daten laden wird vorbereitet...\n\n" +
                                       QString("Firmastamm laden").leftJustified(62) + "RÜCKGÄNGIG\n" +
                                       QString("Kontenstamm laden").leftJustified(62) + "RÜCKGÄNGIG\n" +
                                       QString("Buchungen laden").leftJustified(62) + "RÜCKGÄNGIG");
    EXPECT_FALSE(app().IsYearLoaded());
    disk.Mend();
    Enter();
    Wait();
    EXPECT_EQ(db().Firma().fnr, 2) << "a second try loads";
}

TEST_F(LoadForm, BringsOldFilesUpToDateEvenFromAReadOnlySource) {
    for (const auto& [stored, progname, year, druckbnr, anhang] : {std::tuple(95, "", 1995, false, true),
                                                                   {1987, "", 1987, true, true},
                                                                   {2015, "TALO 3", 2015, false, false}}) {
        PutYear(stored, progname);
        PutFile("E:\\ARCHIV.DSK", "");
        disk.FailOn("drives/E");
        disk.SetFreeSpace("drives/E", 0);
        LoadFromCarrier(stored, 7);
        Wait();
        disk.Mend();
        disk.SetFreeSpace("drives/E", 1'000'000);

        const Company& company = db().Firma();
        EXPECT_EQ(std::tuple(company.bhjahr, company.druckbnr, company.anhang),
                  std::tuple(year, druckbnr, anhang));
        EXPECT_EQ(company.progname + company.waeiso + ToText(company.zinssatz), "TALOCHF5.000");
        EXPECT_TRUE(company.archiv && db().konti[0].spalte == 1);
        EXPECT_EQ(LastLogAction() + Top(), "Fibu-Daten laden - E:\\");
    }
    LoadFromCarrier(2015, 7);
    EXPECT_EQ(Bytes("E:\\K1150007.DBF")[29], 2);
}

TEST_F(LoadForm, AnotherCompanyCurrencyOpensTheSwitch) {
    PutYear(2026, "TALO", "EUR");
    const auto loadAndSwitch = [this](const QString& typed) {
        LoadFromCarrier(2026, 7);
        Wait();
        EXPECT_EQ(Text("txtAktWaeTxt") + Text("txtNeuWaeTxt"), "CHFEUR");
        Type(typed + "\n");
    };
    loadAndSwitch("");
    ExpectBox("kein Devisenfile für diese Währung gefunden").Ok();
    loadAndSwitch("chf");
    ExpectBox("Firmawährung nicht verändert").ClosesAfter(1000ms);

    const QByteArray euros =
        EncodeTable(std::vector<Currency>{{"EUR", 1_rate, 1, {}}, {"CHF", 1.06_rate, 2, {}}}, clock.Today())
            .table;
    PutFile("DATA\\dev_eur.dbf", euros.chopped(5));
    loadAndSwitch("");
    ExpectBox("ist beschädigt").Ignore();
    EXPECT_EQ(db().devisen.size(), 20);
    PutFile("DATA\\dev_eur.dbf", euros);
    Enter();
    ExpectBox("Firmawährung auf EUR geändert!").ClosesAfter(2000ms);
    Restart();
    EXPECT_EQ(db().devisen.Of(2).waekurs, 1.06_rate);
}

TEST_F(LoadForm, ACurrencyCodeCannotReachOutsideItsFileName) {
    files.MakeFolder("DATA\\DEV_");
    PutFile("DATA\\DEV_\\AB.DBF", EncodeTable(std::vector<Currency>(1), clock.Today()).table);
    PutYear(2026, "TALO", "/AB");
    LoadFromCarrier(2026, 7);
    Wait();
    Enter();
    ExpectBox("kein Devisenfile").Ok();
}

using Loading = BooksTest;

TEST_F(Loading, IsWholeOrNotAtAllWhicheverWriteFails) {
    LoadSample();
    const QByteArray after = Snapshot();
    LoadTemplate();
    const QByteArray before = Snapshot();
    ForEachFailingWrite([&] { LoadSample(); },
                        [&](bool succeeded) {
                            EXPECT_THAT(Disagreements(db()), testing::IsEmpty());
                            EXPECT_TRUE(Snapshot() == after || (!succeeded && Snapshot() == before));
                        });
}

// The journal's year file becomes the working table's file as it is, unless its rows, read and written
// anew, would not give it back. What reading the rows refuses or cuts is refused or reported by the load
// just as reading them says.
TEST_F(Loading, TakesTheJournalAsItIsOnlyWhereItsRowsWouldGiveItBack) {
    const QString journal = "E:\\B1260001.dbf";
    const RecordFormat& format = JournalLine::Fields().Format();
    // Records enough that the check parts them among threads.
    const QByteArray small = Bytes(journal);
    const QByteArray records = small.sliced(format.HeaderLength()).chopped(1);  // without the end mark
    const qint64 copies = 40'000 / (records.size() / format.RecordLength()) + 1;
    const qint64 count = copies * (records.size() / format.RecordLength());
    QByteArray sound = small.first(format.HeaderLength()) + records.repeated(copies) + small.back();
    qToLittleEndian<quint32>(count, sound.data() + dbf::kCountOffset);
    const qint64 second = format.HeaderLength() + format.RecordLength();
    const qint64 last = format.HeaderLength() + format.RecordLength() * (count - 1);
    for (const auto& [what, at, bytes] : std::vector<std::tuple<const char*, qint64, QByteArray>>{
             {"sound", 0, ""},
             {"an index file's mark", 28, "\x01"},
             {"a deleted record", second, "*"},
             {"an amount to be rounded", second + 31, "          1.005"},
             {"an amount without its places", second + 31, "            101"},
             {"an unreadable record", second, "x"},
             {"a date", second + 1, "20261341"},
             {"an account", second + 18, "10x0"},
             {"a rate too large", second + 63, "100.5"},
             {"a date in the last record", last + 1, "20261341"},
             {"a deleted last record", last, "*"},
         }) {
        QByteArray file = sound;
        file.replace(at, bytes.size(), bytes);
        PutFile(journal, file);
        std::vector<JournalLine> rows;
        QStringList cut;
        const QString refusal = FailureOf([&] { rows = ReadTable<JournalLine>(files, journal, &cut); });
        Progress silent;
        QStringList losses;
        EXPECT_EQ(FailureOf([&] {
                      LoadYear(files, db(), {"E:\\", 2026, 1}, silent, losses);
                      db().Commit();
                  }),
                  refusal)
            << what;
        if (!refusal.isEmpty()) continue;
        EXPECT_EQ(losses, cut) << what;
        EXPECT_EQ(db().buch.Rows(), rows) << what;
        EXPECT_EQ(Bytes("DATA\\buch.dbf"), db().buch.Image().table) << what;
    }
}

// What the work ends in, run in a child process whose address space has only `room` bytes beyond what
// this process takes now: the text of a failure, "ok", or what else it throws.
QString InLittleMemory(qint64 room, const std::function<void()>& work) {
    qint64 taken = 0;
    QFile status("/proc/self/status");
    EXPECT_TRUE(status.open(QIODevice::ReadOnly));
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmSize:")) taken = line.mid(7).trimmed().split(' ').front().toLongLong() << 10;
    }
    int pipe[2];
    EXPECT_EQ(::pipe(pipe), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        const rlimit limit{static_cast<rlim_t>(taken + room), RLIM_INFINITY};
        QByteArray said = ::setrlimit(RLIMIT_AS, &limit) == 0 ? "ok" : "no limit";
        try {
            if (said == "ok") work();
        } catch (const Failure& failure) {
            said = failure.text.toUtf8();
        } catch (const std::exception& other) {
            said = QByteArray("not named: ") + other.what();
        }
        const bool written = ::write(pipe[1], said.constData(), said.size()) == said.size();
        ::_exit(written ? 0 : 1);
    }
    ::close(pipe[1]);
    QByteArray said;
    char buffer[4096];
    for (ssize_t count; (count = ::read(pipe[0], buffer, sizeof buffer)) > 0;) said.append(buffer, count);
    ::close(pipe[0]);
    int exit = 0;
    ::waitpid(child, &exit, 0);
    return QString::fromUtf8(said);
}

// A journal whose header promises 2 GiB of records, of which only the first are there and the rest zeros,
// is refused with its name, read and checked in pieces: with far less memory than it promises.
TEST_F(Loading, RefusesAJournalThatPromisesFarMoreRecordsThanItHoldsWithTheMemoryOfAnOrdinaryLoad) {
    const QString journal = "E:\\B1260001.dbf";
    const RecordFormat& format = JournalLine::Fields().Format();
    QByteArray file = Bytes(journal).chopped(1);  // without its end mark
    const qint64 held = qFromLittleEndian<quint32>(file.constData() + dbf::kCountOffset);
    const qint64 promised = (qint64{1} << 31) / format.RecordLength();
    qToLittleEndian<quint32>(promised, file.data() + dbf::kCountOffset);
    PutFile(journal, file);
    FileSystem().Truncate(Path(journal), format.HeaderLength() + promised * format.RecordLength());

    const QString refusal =
        QString("Die Datei %1 ist beschädigt. Datensatz %2 ist unlesbar.").arg(journal).arg(held + 1);
    Progress silent;
    QStringList losses;
    EXPECT_EQ(InLittleMemory(512 << 20,
                             [&] {
                                 LoadYear(files, db(), {"E:\\", 2026, 1}, silent, losses);
                             }),
              refusal);
    EXPECT_EQ(FailureOf([&] {
                  LoadYear(files, db(), {"E:\\", 2026, 1}, silent, losses);
              }),
              refusal)
        << "the same with all the memory there is";
    QFile::remove(Path(journal));

    // So is such a working journal, which a start reads ahead of the first form that needs it.
    const QString working = "DATA\\buch.dbf";
    PutFile(working, file);
    FileSystem().Truncate(Path(working), format.HeaderLength() + promised * format.RecordLength());
    const QString said = InLittleMemory(512 << 20, [&] {
        db().buch.ReadAhead();
        db().buch.Rows();
    });
    EXPECT_TRUE(said.startsWith("Die Datei ") && said.contains("buch.dbf")) << said.toStdString();
    QFile::remove(Path(working));
}

}  // namespace
}  // namespace talo
