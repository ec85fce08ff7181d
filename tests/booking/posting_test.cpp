/*
 * Posts bookings and checks what the posting leaves behind: journal lines, voucher numbers,
 * turnovers of the accounts and fields of the company record. Tests put rows into buchtemp and run
 * PostBuchTemp, or let Book do a whole booking, and then read buch, konti and the company.
 * Turnovers are signed, debit positive and credit negative, and the result account 2979 moves
 * along with postings to income and expense. The last test needs no database and checks the texts
 * of collective bookings.
 */
#include "booking/posting.h"

#include "booking/collective_booking.h"
#include "booking/entry_rules.h"
#include "support/books.h"
#include "support/judges.h"

namespace talo {
namespace {

class PostingStep : public BooksTest {
protected:
    PostingStep() { LoadTemplate(); }

    void Buffer(const JournalLine& line) { CompleteFromAccounts(db().konti, db().buchtemp.Append({line})); }
};

TEST_F(PostingStep, ExpandsEachBookingIntoItsTwoLines) {
    // The voucher number is given by hand, which leaves belegnr at 0. The automatic numbers still
    // start at 58, so they go on from the highest number in the journal.
    Book(1000, 1020, 1_amt, {.belnr = 57});
    EXPECT_EQ(db().Firma().belegnr, 0) << "manual numbering: the highest number before the posting";
    EXPECT_TRUE(Konto(2979).ktodruck && Konto(2979).umsfir.IsZero());
    db().EditFirma().bilcalc = true;

    Buffer({.kto = 1021, .gkto = 3200, .betkto = 100_amt, .betfir = 95_amt});
    Buffer({.kto = 6500, .gkto = 1000, .betkto = 250_amt, .betfir = 250_amt});
    PostBuchTemp(db(), {.lAutoBelNr = true});

    QStringList lines;
    for (const JournalLine& line : db().buch) {
        lines << QString::asprintf("%d %d/%d s%d k%d w%d", line.belnr, line.kto, line.gkto, int(line.solhab),
                                   int(line.seqcod), line.waecod);
    }
    // mid(2) skips the two lines of voucher 57. Each buffered row gives a line and its mirrored
    // counter line under one number.
    EXPECT_EQ(lines.mid(2), (QStringList{"58 1021/3200 s0 k1 w2", "58 3200/1021 s1 k2 w2",
                                         "59 6500/1000 s0 k1 w1", "59 1000/6500 s1 k2 w1"}));
    EXPECT_EQ(std::pair(Konto(1021).umskto, Konto(1021).umsfir), std::pair(100_amt, 95_amt));
    EXPECT_EQ(std::pair(Konto(3200).umskto, Konto(3200).umsfir), std::pair(-95_amt, -95_amt));
    // 250.00 of expense less 95.00 of income is 155.00 in debit.
    EXPECT_EQ(std::pair(Konto(2979).umskto, Konto(2979).umsfir), std::pair(155_amt, 155_amt));
    EXPECT_TRUE(db().Firma().belegnr == 59 && !db().Firma().bilcalc && db().buchtemp.empty());
}

TEST_F(PostingStep, TheResultAccountCanBeTheCollectiveAccount) {
    Book(1000, 3200, 100_amt);
    // The booking above left a profit on 2979, as -100.00. This row credits 2970 with it, and the
    // line that Complete adds debits 2979, which brings it to 0.
    Buffer({.kto = 2970,
            .gkto = 2979,
            .solhab = Side::Credit,
            .seqcod = LineKind::Counter,
            .betkto = 100_amt,
            .betfir = 100_amt});
    const int last = CollectiveBooking(Konto(2979)).Complete(db(), {}, 0);
    PostBuchTemp(db(), {.nMode = PostingMode::LineCopy, .nLastBelNr = last});
    EXPECT_EQ(Konto(2979).umsfir, 0_amt);
    EXPECT_EQ(Konto(2970).umsfir, -100_amt);
    EXPECT_EQ(db().Firma().belegnr, 3);
}

TEST_F(PostingStep, ComplainsOfALineWithoutAccountAndGoesOn) {
    db().EditFirma().belegnr = 41;
    Buffer({.kto = 1990, .betfir = 5_amt});
    Buffer({.kto = 1000, .betfir = 5_amt});
    int complaints = 0;
    // LineCopy enters each row as one line, without making a counter line. With no nLastBelNr the
    // company keeps its 41.
    PostBuchTemp(db(), {.nMode = PostingMode::LineCopy, .complain = [&](const QString&) { ++complaints; }});
    EXPECT_TRUE(complaints == 1 && db().buch.size() == 2 && db().Firma().belegnr == 41);
    // Both rows carry 5.00, yet the two accounts together gained 5.00: one row reached the journal
    // without moving a turnover.
    EXPECT_EQ(Konto(1990).umsfir + Konto(1000).umsfir, 5_amt);
}

TEST_F(PostingStep, TheHighestVoucherNumberFollowsEveryChangeOfTheJournal) {
    Book(1000, 1020, 1_amt, {.belnr = 9});
    EXPECT_EQ(db().buch.HighestVoucher(), 9);
    db().buch.Append({.belnr = 20});
    EXPECT_EQ(db().buch.HighestVoucher(), 20);
    // Takes back only the 20, as Book's two lines are already committed. The next line is then
    // record 2, and lowering it to 3 makes 9 the highest again; a maximum that could only grow
    // would fail here.
    db().buch.Revert();
    db().buch.Append({.belnr = 10});
    EXPECT_EQ(db().buch.HighestVoucher(), 10);
    db().buch.Edit(2).belnr = 3;
    EXPECT_EQ(db().buch.HighestVoucher(), 9);
}

TEST_F(PostingStep, IsWholeOrNotAtAllWhicheverWriteFails) {
    const QByteArray before = Snapshot();
    ForEachFailingWrite([&] { Book(6500, 1000, 5_amt); },
                        [&](bool succeeded) {
                            EXPECT_THAT(Disagreements(db()), testing::IsEmpty());
                            // A failed run may leave the books untouched; if it changed them, the
                            // posting must be there whole.
                            if (!succeeded && Snapshot() == before) return;
                            EXPECT_TRUE(db().buch.size() == 2 && db().Firma().belegnr == 1);
                            EXPECT_TRUE(Konto(6500).umsfir == 5_amt && Konto(1000).umsfir == -5_amt &&
                                        Konto(2979).umsfir == 5_amt);
                        });
}

TEST(CollectiveTexts, FollowFromAccountsTypeAndDate) {
    Company company;
    company.bhjahr = 2026;
    company.bhbis = "31.12.2026"_date;
    const auto booking = [](int ktonr) {
        Account account;
        account.ktonr = ktonr;
        return CollectiveBooking(account);
    };
    // Each row holds the collective account, the line and the expected text. With belart R, 1300
    // replaces an existing x while 1020 keeps it.
    for (const auto& [collective, line, text] : std::vector<std::tuple<int, JournalLine, QString>>{
             {1300, {.belart = u'R', .butext = "x"}, "Aufl. Aktive Abgrenzung"},
             {1100, {.budat = company.bhbis, .belart = u'R'}, "Auflösung Debitoren"},
             {1020, {.belart = u'R', .butext = "x"}, "x"},
             {2979, {.kto = 2970, .solhab = Side::Credit, .betkto = 1_amt}, "Gewinn 2026"},
             {2979, {.kto = 2800, .betkto = 1_amt}, "Verlust 2026"},
             {2851, {.kto = 2801}, "Übertrag Privatkonto"},
             {2851, {.kto = 2800}, ""},
             {2000, {.budat = company.bhbis}, "Kreditoren per 31.12.2026"},
             {1100, {.budat = company.bhbis, .butext = "x"}, "x"},
         }) {
        EXPECT_EQ(booking(collective).CounterLineText(line, company), text);
    }
    // 2139 gets the month's text on the last day of March. 1000 one day earlier and 1040 on that
    // last day keep the text handed in.
    EXPECT_EQ(booking(2139).TotalLineText("31.03.2026"_date, "x"), "Zahlungsverkehr März");
    EXPECT_EQ(booking(1000).TotalLineText("30.03.2026"_date, "x"), "x");
    EXPECT_EQ(booking(1040).TotalLineText("31.03.2026"_date, "x"), "x");
}

}  // namespace
}  // namespace talo
