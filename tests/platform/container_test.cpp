/*
 * Exercises commits, savepoints, file reading and cursors of the table container on a disk that
 * can be told to fail. A typical test changes tables in memory, lets a chosen write fail, and then
 * compares the tables or the bytes of the files with images taken beforehand. Restart makes the
 * next access work from the files, which is when a recovery or a lazy read takes place. Other
 * tests hand a whole file to a table and check that its rows survive savepoints, drafts and
 * commits. The last test follows a cursor while the table under it changes.
 */
#include <QFileInfo>
#include <QtEndian>

#include <numeric>

#include "platform/tables/cursor.h"
#include "platform/tables/table_files.h"
#include "support/books.h"

namespace talo {
namespace {

// Change() touches several tables at once, so that a commit needs many writes and can be
// interrupted between tables. All() turns the state into bytes, which makes "whole or not at all"
// a plain comparison.
class Commits : public BooksTest {
protected:
    Commits() { LoadSample(); }

    // Rows appended, rows changed in place, a table with a memo and a table replaced.
    void Change() {
        db().buch.Append({.budat = clock.Today(), .kto = 1000, .butext = "neu"});
        db().buch.Edit(3).butext = "geändert";
        EditKonto(1000).umsfir += 1_amt;
        EditKonto(6500).umsfir -= 1_amt;
        db().EditFirma().comment = "andere Notiz";
        db().devisen.Erase(5);
    }

    // The image of the currencies is added because Change() erases a row there, which would
    // otherwise not have to show.
    QByteArray All() { return Snapshot() + db().devisen.Image().table; }
};

TEST_F(Commits, AreWholeOrNotAtAllWhicheverWriteFails) {
    const QByteArray before = All();
    const Container::Savepoint start = db().Mark();
    Change();
    // The wanted result is taken while the changes are still pending and then reverted. The
    // assertion after it proves that the trial run left nothing behind.
    const QByteArray after = All();
    db().RevertTo(start);
    ASSERT_EQ(All(), before);

    // A commit that reports success must have stored everything. One that reports failure may
    // leave the old or the new state, since the write may have failed after the point of no
    // return, but never a mixture.
    ForEachFailingWrite(
        [&] {
            Change();
            db().Commit();
        },
        [&](bool succeeded) { EXPECT_TRUE(All() == after || (!succeeded && All() == before)); });
}

TEST_F(Commits, CanBeTriedAgainAfterAnyFailureWithoutARestart) {
    // The failing write moves on by one in each round until a commit ends without reaching it. The
    // loop thereby covers every write without knowing their number.
    for (int write = 0;; ++write) {
        Change();
        // Change() erases currency 5 each time. Appending one keeps the table at its length, so
        // that the index stays valid however many rounds are needed.
        db().devisen.Append();
        const QByteArray wanted = All();
        disk.FailAt(write, TestDisk::Fault::Halt);
        FailureOf([&] { db().Commit(); });
        if (!disk.HasFailed()) break;
        disk.Mend();
        // The second commit gets no new changes: the first must have kept them pending after its
        // failure. The restart then shows that they reached the files and not just the memory.
        db().Commit();
        Restart();
        ASSERT_EQ(All(), wanted) << write;
    }
}

TEST_F(Commits, SurviveARecoveryThatIsItselfCutOff) {
    // Every seed has to end in this same state, as the next one starts from it. HasFailure stops
    // the loop at the first seed that goes wrong.
    const QByteArray before = All();
    // A recovery writes little, so that many ways of forgetting are quickly tried.
    for (unsigned seed = 0; seed < 40 && !HasFailure(); ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        disk.SetSeed(seed);
        Change();
        // The commit must need more than 20 writes, or the cut would never come and the
        // ASSERT_THROW below would fail.
        disk.FailAt(20, TestDisk::Fault::CutOff);  // late, when some tables have been changed
        ASSERT_THROW(db().Commit(), Failure);
        // Makes sure that the cut fell where there is something to undo; without the undo file and
        // the copy, the recovery below would not be tested.
        ASSERT_TRUE(files.Exists("DATA\\TALOdb.undo") && files.Exists("DATA\\firma.dbf.old"));
        // The recovery is cut at each of its writes in turn, and at last after it has ended.
        for (int write = 0;; ++write) {
            Restart();
            disk.FailAt(write, TestDisk::Fault::CutOff);
            // Reading the tables after the restart sets off the recovery. Its own failure is
            // expected and ignored, for the next round starts again on what it left.
            FailureOf([&] { All(); });
            if (!disk.HasFailed()) break;
        }
        disk.Mend();
        Restart();
        EXPECT_EQ(All(), before);
    }
}

TEST_F(Commits, NeverTakeAStaleCopyForTheOldFile) {
    // A cut right after a commit can bring back the copies of the old files that it had removed.
    db().EditFirma().comment = "zweite";
    disk.SetSeed(0);
    // So late a write is never reached. The commit succeeds, and the cut merely makes the disk
    // forget some of what came last, here the removal of the copies.
    disk.FailAt(1'000'000, TestDisk::Fault::CutOff);
    db().Commit();
    disk.Mend();
    // Guards the setup: the seed has to be one that brings both copies back, or the test would
    // prove nothing.
    ASSERT_TRUE(files.Exists("DATA\\firma.dbf.old") && files.Exists("DATA\\firma.fpt.old"));
    // Without a restart, whose start would clear them: the next commit has to deal with them itself.
    const QByteArray before = All();
    db().EditFirma().comment = "dritte";
    const QByteArray after = All();
    // Takes back the trial edit that was needed for the image, so that the first run starts from
    // the committed state.
    db().firma.Revert();

    ForEachFailingWrite(
        [&] {
            db().EditFirma().comment = "dritte";
            db().Commit();
        },
        [&](bool succeeded) { EXPECT_TRUE(All() == after || (!succeeded && All() == before)); });
}

TEST_F(Commits, WriteOnlyTheChangedRowsAndLeaveAValidFile) {
    disk.bytesWritten = 0;
    db().buch.Edit(1).butext = "Änderung";
    db().buch.Append({.butext = "Schluss"});
    db().Commit();
    // A bound on the bytes shows that the journal is not rewritten for one changed and one added
    // row. The comparison below shows that the file is nevertheless the same as one written whole.
    EXPECT_LT(disk.bytesWritten, 1000);
    EXPECT_EQ(Bytes("DATA\\buch.dbf"), db().buch.Image().table);
}

// The room that a store needs is known before anything is encoded.
TEST_F(Commits, KnowTheSizesOfTheirFilesWithoutEncodingThem) {
    // The pending row makes sure that the sizes are those of the table as it stands now and not of
    // its file. The company table adds the case of a memo file.
    db().buch.Append({.butext = "Schluss"});
    for (const TableBase* table : std::initializer_list<const TableBase*>{&db().buch, &db().firma}) {
        const TableImage image = table->Image();
        EXPECT_EQ(table->ImageSizes(), std::pair(image.table.size(), image.memo.size())) << table->Name();
    }
}

TEST_F(Commits, RewriteAFileThatHoldsDeletedRows) {
    QByteArray bytes = Bytes("DATA\\buch.dbf");
    // The first byte of a dBASE record is its deletion mark, and the first record follows the
    // header directly.
    bytes[JournalLine::Fields().Format().HeaderLength()] = '*';
    PutFile("DATA\\buch.dbf", bytes);
    Restart();
    // Row 0 is now the second record of the file. Writing changed rows in place would hit the
    // wrong record, so the file has to be written anew without the deleted one.
    db().buch.Edit(0).butext = "erste";
    db().Commit();
    EXPECT_EQ(Bytes("DATA\\buch.dbf"), db().buch.Image().table);
}

// A journal of many thousand lines is read at its first use in one read of its file, and parted among
// threads; what the file loses is still said once for all its records.
TEST_F(Commits, ReadALargeJournalWholeAndCountWhatItLosesOnce) {
    std::vector<JournalLine> lines(40'000, db().buch[0]);
    // Each line carries its index as its number, so that a lost, doubled or misplaced row shows in
    // the comparison.
    for (size_t index = 0; index < lines.size(); ++index) lines[index].belnr = static_cast<int>(index);
    db().buch.Replace(lines);
    db().Commit();
    QByteArray bytes = Bytes("DATA\\buch.dbf");
    const RecordFormat& format = JournalLine::Fields().Format();
    // One mark lies near the start and one near the end, so that gaps have to be closed and losses
    // added up across the parts.
    for (const qint64 record : {7, 39'990})
        bytes[format.HeaderLength() + record * format.RecordLength()] = '*';
    PutFile("DATA\\buch.dbf", bytes);
    Restart();
    // Cleared after the restart, so that the count below covers the read that the loop sets off.
    disk.reads.clear();
    std::vector<int> numbers;
    for (const JournalLine& line : db().buch) numbers.push_back(line.belnr);
    std::vector<int> kept(lines.size());
    std::iota(kept.begin(), kept.end(), 0);
    std::erase_if(kept, [](int number) { return number == 7 || number == 39'990; });
    EXPECT_EQ(numbers, kept) << "each row in its place, the gaps closed";
    EXPECT_EQ(disk.reads.filter("buch.dbf", Qt::CaseInsensitive).size(), 1);
    const QStringList losses = db().TakeLosses();
    ASSERT_EQ(losses.size(), 1);
    EXPECT_TRUE(losses[0].endsWith("buch.dbf: 2 als gelöscht markierte Datensätze wurden nicht gelesen."));
}

TEST_F(Commits, TakeAFileAsItIsOnlyWhileItsRowsStayAsRead) {
    const std::vector<JournalLine> rows = db().buch.Rows();
    QByteArray theirs = db().buch.Image().table;
    theirs[28] = 1;  // another writer's mark of an index file
    PutFile("B.dbf", theirs);
    const std::optional<QByteArray> file = TableFileAsItIs(files, "B.dbf", JournalLine::Fields().Format());
    ASSERT_TRUE(file);
    // A day later the date in the header must differ from that of the file handed over, so bytes
    // copied without change would be noticed.
    clock.now = clock.now.addDays(1);
    // The rows may be needed before the commit or not at all; both ways have to end in the same
    // file.
    for (const bool readFirst : {false, true}) {
        db().buch.ReplaceByFile(*file);
        if (readFirst) {
            EXPECT_EQ(db().buch.Rows(), rows) << "read from the file before it is committed";
        }
        db().Commit();
        EXPECT_EQ(db().buch.Rows(), rows);
        EXPECT_EQ(Bytes("DATA\\buch.dbf"), db().buch.Image().table) << "with our header and today's date";
    }

    std::vector<JournalLine> changed = rows;
    changed[0].butext = "geändert";
    db().buch.Replace(changed);
    // The savepoint holds edited rows that are in no file yet. Reverting must bring back these,
    // neither those of the file handed over nor those last committed.
    const Container::Savepoint edited = db().Mark();
    db().buch.ReplaceByFile(*file);
    db().RevertTo(edited);
    EXPECT_EQ(db().buch[0].butext, "geändert");
    db().Commit();
    EXPECT_EQ(ReadTable<JournalLine>(files, "DATA\\buch.dbf")[0].butext, "geändert");
    db().buch.ReplaceByFile(*file);
    // After the append the file handed over no longer matches the table, so the commit has to
    // store the additional row as well.
    db().buch.Append({.budat = clock.Today(), .kto = 1000});
    db().Commit();
    EXPECT_EQ(ReadTable<JournalLine>(files, "DATA\\buch.dbf").size(), rows.size() + 1);
}

// The draft written ahead stands for the file only as long as the table is to be replaced by those very
// bytes; its failure is the commit's, which then changes nothing.
TEST_F(Commits, TakeTheDraftWrittenAheadForTheirFileOnlyWhileTheyHoldItsBytes) {
    const std::vector<JournalLine> rows = db().buch.Rows();
    const std::optional<QByteArray> theirs =
        TableFileAsItIs(files, "E:\\B1260001.dbf", JournalLine::Fields().Format());
    ASSERT_TRUE(theirs);
    clock.now = clock.now.addDays(1);
    const std::vector<JournalLine> other{
        JournalLine{.budat = clock.Today(), .kto = 1000, .butext = "andere"}};
    // Each case decides what becomes of the draft before the commit, and stored names the rows
    // that must be in the file afterwards.
    struct Case {
        const char* what;
        std::function<void(const QByteArray& drafted)> then;
        std::function<std::vector<JournalLine>()> stored;
    };
    const std::vector<Case> cases{
        {"taken by the same bytes", [&](const QByteArray& drafted) { db().buch.ReplaceByFile(drafted); },
         [&] { return rows; }},
        {"replaced by other rows", [&](const QByteArray&) { db().buch.Replace(other); },
         [&] { return other; }},
        {"taken and changed",
         [&](const QByteArray& drafted) {
             db().buch.ReplaceByFile(drafted);
             db().buch.Edit(0).butext = "geändert";
         },
         [&] {
             std::vector<JournalLine> changed = rows;
             changed[0].butext = "geändert";
             return changed;
         }},
        {"let go of while the program waits",
         [&](const QByteArray& drafted) {
             // Removes the draft, so the commit finds no file to put in place and has to write the
             // bytes itself.
             db().RemoveLeftovers();
             EXPECT_FALSE(files.Exists("DATA\\buch.dbf.new"));
             db().buch.ReplaceByFile(drafted);
         },
         [&] { return rows; }},
        {"taken and taken back",
         [&](const QByteArray& drafted) {
             const Container::Savepoint savepoint = db().Mark();
             db().buch.ReplaceByFile(drafted);
             db().RevertTo(savepoint);
         },
         [&] { return other; }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Starts each case from the same committed rows, which differ from the drafted ones;
        // otherwise a commit that did nothing could pass.
        db().buch.Replace(other);
        db().Commit();
        // Taken before the draft, so that the draft's own write counts too. A second writing of
        // the file would bring the total to at least twice its size.
        const qint64 written = disk.bytesWritten;
        const QByteArray drafted = db().buch.DraftAhead(*theirs);
        test.then(drafted);
        db().Commit();
        EXPECT_EQ(ReadTable<JournalLine>(files, "DATA\\buch.dbf"), test.stored());
        EXPECT_EQ(Bytes("DATA\\buch.dbf"), db().buch.Image().table);
        // The string_view makes this a comparison of the text; two plain pointers would be
        // compared by address.
        if (test.what == std::string_view("taken by the same bytes")) {
            EXPECT_LT(disk.bytesWritten - written, 2 * drafted.size()) << "the file was written once";
        }
    }

    db().buch.Replace(rows);
    db().Commit();
    const QByteArray committed = Bytes("DATA\\buch.dbf");
    // The draft does not throw, although its write fails. The error is kept for the commit, the
    // place where the caller expects to deal with it.
    disk.FailAt(0, TestDisk::Fault::Once);  // the draft's write, half-way
    const QByteArray drafted = db().buch.DraftAhead(*theirs);
    db().buch.ReplaceByFile(drafted);
    EXPECT_THAT(FailureOf([&] { db().Commit(); }), HasText("buch.dbf.new"));
    EXPECT_EQ(Bytes("DATA\\buch.dbf"), committed) << "a failed draft changes nothing";
    // The fault strikes once, so no mending is needed, and the rows are still pending from the
    // first attempt.
    db().Commit();
    EXPECT_EQ(Bytes("DATA\\buch.dbf"), drafted) << "written anew when the commit is tried again";
}

// Taken before or after the file's rows have been read on their threads, a savepoint gives them back
// whatever follows it, and a commit stores them: they are never taken from the committed file instead.
TEST_F(Commits, ASavepointAfterAFileTakenAsItIsKeepsItsRows) {
    const std::vector<JournalLine> rows = db().buch.Rows();
    const std::optional<QByteArray> file =
        TableFileAsItIs(files, "E:\\B1260001.dbf", JournalLine::Fields().Format());
    ASSERT_TRUE(file);
    // Each entry is a different way of letting go of the rows or altering them, and a savepoint
    // has to withstand them all.
    const std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"cleared", [&] { db().buch.Clear(); }},
        {"replaced", [&] { db().buch.Replace({JournalLine{.butext = "eine"}}); }},
        {"taken again", [&] { db().buch.ReplaceByFile(*file); }},
        {"edited", [&] { db().buch.Edit(0).butext = "geändert"; }},
        {"appended", [&] { db().buch.Append({.butext = "neu"}); }},
        {"all erased", [&] { db().buch.EraseIf([](const JournalLine&) { return true; }); }},
    };
    for (const bool readFirst : {false, true}) {
        for (const auto& [what, change] : changes) {
            SCOPED_TRACE(testing::Message() << what << (readFirst ? ", read first" : ""));
            // Leaves an empty table on the disk. Should the revert fetch the rows from there, it
            // would find none, and the size below would give it away.
            db().buch.Clear();
            db().Commit();  // as after the working memory has been emptied
            db().buch.ReplaceByFile(*file);
            // Forces the rows to be read before the savepoint; without it the savepoint is taken
            // while they may still be unread.
            if (readFirst) db().buch.Rows();
            const Container::Savepoint savepoint = db().Mark();
            change();
            db().RevertTo(savepoint);
            EXPECT_EQ(db().buch.size(), rows.size());
            EXPECT_TRUE(db().buch.Rows() == rows);
            db().Commit();
            EXPECT_TRUE(ReadTable<JournalLine>(files, "DATA\\buch.dbf") == rows) << "stored";
        }
    }
}

// Each thread's part of a file is read by a reader of its own; what any of them passed over is told.
TEST_F(Commits, AFileReadOnThreadsTellsTheLossesOfEveryPart) {
    const RecordFormat& format = JournalLine::Fields().Format();
    const QByteArray small = *TableFileAsItIs(files, "E:\\B1260001.dbf", format);
    // Cuts the header off the front and the single end mark off the back, so that the records can
    // be repeated without a gap.
    const QByteArray records = small.sliced(format.HeaderLength()).chopped(1);
    // The division rounds down, hence the one more: with 3 records it gives 13'333 + 1 copies, or
    // 40'002 records.
    const qint64 copies = 40'000 / (records.size() / format.RecordLength()) + 1;
    const qint64 count = copies * (records.size() / format.RecordLength());
    QByteArray file = small.first(format.HeaderLength()) + records.repeated(copies) + small.back();
    // The header has to state the new count, as it still holds that of the small file.
    qToLittleEndian<quint32>(count, file.data() + dbf::kCountOffset);
    // The first and the last record fall into different parts when the file is divided, so both
    // parts have to report.
    for (const qint64 record : {qint64{0}, count - 1})
        file[format.HeaderLength() + record * format.RecordLength()] = '*';
    // Empties the list of earlier losses, which would otherwise stand in the comparison below.
    db().TakeLosses();
    db().buch.ReplaceByFile(file);
    EXPECT_EQ(db().buch.size(), count - 2);
    EXPECT_EQ(db().TakeLosses(),
              QStringList{db().buch.Path() + ": 2 als gelöscht markierte Datensätze wurden nicht gelesen."});

    const size_t lines = db().buch.size();
    // One byte too few, here the end mark, is enough for a refusal, and the table must keep the
    // rows it had.
    EXPECT_THAT(FailureOf([&] { db().buch.ReplaceByFile(file.chopped(1)); }), HasText("interner Fehler"))
        << "a file cut short";
    EXPECT_EQ(db().buch.size(), lines);
}

TEST_F(Commits, ASavepointKeepsWhatWasPendingBeforeIt) {
    db().EditFirma().fname = "getippt";
    const Container::Savepoint savepoint = db().Mark();
    const size_t lines = db().buch.size();
    // Changes the same field twice, once before and once after the mark: the revert has to stop at
    // the first, uncommitted value and not go back to the file.
    db().EditFirma().fname = "halb";
    db().buch.Append();
    db().buch.Clear();
    db().RevertTo(savepoint);
    EXPECT_EQ(db().Firma().fname, "getippt");
    EXPECT_EQ(db().buch.size(), lines);
    // The journal was untouched at the mark, so it must count as unchanged again, although the
    // company record is still pending.
    EXPECT_FALSE(db().buch.HasPendingChanges());
}

TEST_F(Commits, TakeBackARunOfAppendsDownToItsSavepoint) {
    const size_t lines = db().buch.size();
    db().buch.Append({.butext = "eins"});
    db().buch.Append({.butext = "zwei"});
    const Container::Savepoint savepoint = db().Mark();
    db().buch.Append({.butext = "drei"});
    db().buch.Append({.butext = "vier"});
    db().RevertTo(savepoint);
    EXPECT_EQ(db().buch.size(), lines + 2);
    EXPECT_EQ(db().buch[lines + 1].butext, "zwei");
    // Takes the place of "drei". After the commit and restart it must follow "zwei" directly, with
    // nothing left of the rows taken back.
    db().buch.Append({.butext = "fünf"});
    db().Commit();
    Restart();
    ASSERT_EQ(db().buch.size(), lines + 3);
    EXPECT_EQ(db().buch[lines + 2].butext, "fünf");
}

TEST_F(Commits, WriteAReportInPiecesAndReadItBackWhenItsDiscardIsTakenBack) {
    for (int line = 0; line < 10'000; ++line)
        db().tr_report_detail.Append({.pageid = line / 57, .pc0 = QString("Zeile %1 ═ — ü").arg(line)});
    db().Commit();
    const QByteArray written = Bytes("DATA\\tr_report_detail.dbf");
    EXPECT_EQ(written, db().tr_report_detail.Image().table);
    EXPECT_FALSE(files.Exists("DATA\\tr_report_detail.dbf.new"));

    // After the discard and a new row, Revert can get the old lines only from the file. The box
    // character therefore comes back as a question mark: the file's character set lacks it, while
    // the dash and the umlaut survive.
    db().tr_report_detail.Discard();
    db().tr_report_detail.Append({.pc0 = "neu"});
    db().tr_report_detail.Revert();
    ASSERT_EQ(db().tr_report_detail.size(), 10'000);
    EXPECT_EQ(db().tr_report_detail[9'999].pc0.ToString(), "Zeile 9999 ? — ü");
}

TEST_F(Commits, LeaveAReportFileOldOrNewWhicheverWriteFails) {
    db().tr_report_detail.Append({.pc0 = "alt"});
    db().Commit();
    const QByteArray old = Bytes("DATA\\tr_report_detail.dbf");
    for (int write = 0;; ++write) {
        db().tr_report_detail.Discard();
        db().tr_report_detail.Append({.pc0 = "neu"});
        const QByteArray wanted = db().tr_report_detail.Image().table;
        disk.FailAt(write, TestDisk::Fault::Once);
        const bool failed = !FailureOf([&] { db().Commit(); }).isEmpty();
        disk.Mend();
        ASSERT_TRUE(files.Exists("DATA\\tr_report_detail.dbf")) << write;
        // Stricter than for the commits above: a reported failure must leave exactly the old bytes
        // here, and success the new ones.
        EXPECT_EQ(Bytes("DATA\\tr_report_detail.dbf"), failed ? old : wanted) << write;
        if (!failed) break;
        // Drops the pending row, so that the next round discards and appends from the same state.
        db().tr_report_detail.Revert();
    }
}

// What a replaced file held stays beside it until the program waits, or its folder is let go of; a
// failure to remove it changes nothing.
TEST_F(Commits, LeaveAReplacedFilesOldContentToBeRemovedLater) {
    const QString old = db().devisen.Path() + ".old";
    db().devisen.Erase(5);
    db().Commit();
    EXPECT_TRUE(QFileInfo::exists(old));
    db().RemoveLeftovers();
    EXPECT_FALSE(QFileInfo::exists(old));

    db().devisen.Erase(5);
    db().Commit();
    // The removal fails without an exception, and the copy stays. The commit that follows must
    // cope with a copy of that name already being there.
    disk.FailOn("devisen.dbf.old");
    db().RemoveLeftovers();
    disk.Mend();
    EXPECT_TRUE(QFileInfo::exists(old));
    db().devisen.Erase(5);
    db().Commit();
    EXPECT_EQ(db().devisen.size(), ReadTable<Currency>(files, "DATA\\devisen.dbf").size());
    Restart();
    EXPECT_FALSE(QFileInfo::exists(old)) << "gone with the last run";
}

TEST_F(Commits, ASecondRunOnTheSameFolderIsRefused) {
    // The first database is still open on the folder, so the constructor of the second has to
    // throw.
    EXPECT_THAT(FailureOf([&] { Database second(files, clock); }), HasText("läuft bereits"));
}

using Cursors = BooksTest;

TEST_F(Cursors, FollowTheirTableThroughOrderAndFilter) {
    // Appended out of order on purpose. Sorted and filtered, the cursor sees 10, 20, 30, while 25
    // stays hidden.
    for (const int number : {30, 10, 25, 20}) db().konti.Append().ktonr = number;
    Cursor<Account> cursor(db().konti);
    cursor.SetOrder(By(&Account::ktonr));
    cursor.SetFilter([](const Account& account) { return account.ktonr % 10 == 0; });
    cursor.GoTop();
    cursor.Skip(1);
    EXPECT_EQ(cursor->ktonr, 20);

    // The edit changes the sort key and so moves the row: the cursor now sees 10, 30, 40 and stays
    // with its row at position 2, counted from zero.
    cursor.Edit().ktonr = 40;
    EXPECT_EQ(cursor.Position(), 2);
    cursor.Skip(5);
    // The skip of five goes beyond what is left. After the erase the cursor stands on 30, the last
    // row under the filter, and not past the end.
    cursor.EraseCurrent();
    EXPECT_EQ(cursor->ktonr, 30);
    // 25 is in the table, but the filter hides it. A search that fails leaves the cursor at the
    // end.
    EXPECT_FALSE(cursor.Seek([](const Account& account) { return account.ktonr == 25; }));
    EXPECT_TRUE(cursor.AtEnd());

    cursor.GoBottom();
    // The rows were never committed, so the revert empties the table, and the cursor must notice
    // this instead of pointing at a row that is gone.
    db().konti.Revert();
    EXPECT_TRUE(cursor.AtEnd());
}

}  // namespace
}  // namespace talo
