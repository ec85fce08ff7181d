/*
 * Counts the durable commits around user actions that are driven through the forms by keys and
 * message boxes. `CommitsOf` takes the difference of the database's counter before and after an
 * action. The last test also makes the log file fail, to show that the posting and the log row of
 * its printout stand or fall separately.
 */
#include "support/driver.h"

namespace talo {
namespace {

// What the user does as one action is written to the disk in one commit.
class OneCommit : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        LoadSample();
    }

    // The commits that the action makes.
    int CommitsOf(const std::function<void()>& action) {
        const std::uint64_t before = db().DurableCommits();
        action();
        return static_cast<int>(db().DurableCommits() - before);
    }

    // Leaves the printout open: the caller's Escape closes it and so brings about the commit of
    // the log row.
    void RunWithTransfers() {
        Open("fr_mwst");
        Type("\t\t\t\t\t\t \t\n");
        ExpectBox("Sollen sie jetzt verbucht werden?").Yes();
        ExpectBox("Verbuchen der MWST-Beträge abgeschlossen!").Ok();
    }

    size_t Transfers() {
        return std::ranges::count_if(db().buch, [](const JournalLine& line) { return line.belart == u'm'; });
    }
};

TEST_F(OneCommit, APrintoutFromOpeningToClosing) {
    const struct {
        const char* form;
        std::function<void()> print;
    } printouts[] = {
        {"fr_bilanz", [&] { Enter(); }},      {"fr_bilanzvergleich", [&] { Enter(); }},
        {"fr_journal", [&] { Enter(); }},     {"fr_kontenplan", [&] { Enter(); }},
        {"fr_mwst", [&] { Press("Alt+Z"); }}, {"fr_kontoblatt", [&] { Type("1000\n"); }},
    };
    for (const auto& [form, print] : printouts) {
        const int commits = CommitsOf([&] {
            Open(form);
            print();
            EXPECT_EQ(Top(), "f_preview") << form;
            Escape();
            // Some forms close together with their preview; the others need an Escape of their
            // own.
            if (Top() == form) Escape();
            EXPECT_EQ(Top(), "") << form;
        });
        EXPECT_EQ(commits, 1) << form;
    }
    EXPECT_EQ(LastLogAction(), "Kontoblatt drucken");

    // A form that stays open for the next printout commits each of them once, and its closing on its own.
    Open("fr_kontoblatt");
    for (const char* account : {"1000\n", "1020\n"}) {
        EXPECT_EQ(CommitsOf([&] {
                      Type(account);
                      Escape();
                  }),
                  1);
        EXPECT_EQ(Top(), "fr_kontoblatt");
    }
    // At most one, as closing without a printout may have nothing to write.
    EXPECT_LE(CommitsOf([&] { Escape(); }), 1);
    EXPECT_LE(CommitsOf([&] {
                  Open("fr_bilanz");
                  Escape();
              }),
              1);
}

TEST_F(OneCommit, APosting) {
    Press("F4");
    Type("\n\n15062026\n6500\n1000\n89.9\n8.1\nk\nBürostühle geölt\n");
    // The entry is typed before the count begins, so only the confirmed posting is measured.
    EXPECT_EQ(CommitsOf([&] {
                  Press("Alt+V");
                  ExpectBox("Verbuchen OK?").Yes();
              }),
              1);
    Escape();
}

TEST_F(OneCommit, TheLogRowAfterAPostingNeitherUndoesNorRepeatsIt) {
    // One commit for the posting and one for the printout's log row.
    EXPECT_EQ(CommitsOf([&] {
                  RunWithTransfers();
                  Escape();
              }),
              2);
    EXPECT_EQ(LastLogAction(), "MWST-Abrechnung drucken");

    // The printout's commit fails; trying again writes the log row, and giving up keeps the posting.
    for (const bool retried : {true, false}) {
        SCOPED_TRACE(retried ? "Retry" : "Ignore");
        const size_t before = Transfers();
        const auto logged = [&] {
            return std::ranges::count(db().talog, QString("MWST-Abrechnung drucken"), &LogEntry::action);
        };
        // Counted anew in each round, since the round with Retry adds a row that stays.
        const auto loggedBefore = logged();
        // Only the log file fails, so the posting, which goes to other tables, still succeeds.
        disk.FailOn("talog.dbf");
        RunWithTransfers();
        const size_t posted = Transfers();
        EXPECT_GT(posted, before);
        Escape();
        if (retried) {
            // The disk must work again before Retry is pressed. In the other round it is mended
            // only after Ignore, so that giving up is tried while the file still fails.
            disk.Mend();
            ExpectBox("talog.dbf kann nicht geschrieben werden.").Retry();
            EXPECT_EQ(LastLogAction(), "MWST-Abrechnung drucken");
        } else {
            ExpectBox("talog.dbf kann nicht geschrieben werden.").Ignore();
            disk.Mend();
        }
        EXPECT_EQ(Top(), "");
        // Counting after a restart shows what reached the disk, not what the session still held in
        // memory.
        Restart();
        EXPECT_EQ(Transfers(), posted);
        EXPECT_EQ(logged(), loggedBefore + (retried ? 1 : 0));
    }
}

}  // namespace
}  // namespace talo
