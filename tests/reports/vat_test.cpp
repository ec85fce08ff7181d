/*
 * Checks the VAT statement both by direct calls and by typing into the form fr_mwst. Bookings go
 * into the journal, ComputeVat evaluates them for a period, and WriteVatStatement lays the result
 * out in tr_report, one row per page, and tr_report_detail, 57 rows per page. Transfers take two
 * steps: PrepareVatTransfers fills the buffer buchtemp or returns the number of an account it
 * refuses, and PostVatTransfers then posts the buffer to the journal. Where a run must not post, a
 * Snapshot taken before it is compared with one taken after it.
 */
#include "booking/collective_booking.h"
#include "booking/entry_rules.h"
#include "booking/posting.h"
#include "masterdata/chart_rules.h"
#include "reports/vat_statement.h"
#include "reports/vat_transfers.h"
#include "support/driver.h"
#include "support/judges.h"

namespace talo {
namespace {

// Works out the overall summary from the table files: account, gross amount and tax.
constexpr char kVatJudge[] = R"(
import sys
from collections import defaultdict
from decimal import Decimal, ROUND_HALF_UP
from dbfread import DBF, FieldParser

class Exact(FieldParser):
    def parseN(self, field, data): return Decimal(data.decode())

def rows(path): return list(DBF(path, parserclass=Exact, lowernames=True))
def nearest(value, step): return (value / step).quantize(Decimal(1), ROUND_HALF_UP) * step

konti, buch, step = rows(sys.argv[1]), rows(sys.argv[2]), Decimal(sys.argv[3])
marked = {k["ktonr"] for k in konti if k["mitmwst"]}
gross, tax = defaultdict(Decimal), defaultdict(lambda: defaultdict(Decimal))
for line in buch:
    rate, amount = line["mwstsatz"], -line["betfir"] if line["solhab"] else line["betfir"]
    if rate and line["kto"] in marked and 2 <= line["budat"].month <= 7:
        gross[line["kto"]] += amount
        tax[line["kto"]][rate] += nearest(amount * rate / (100 + rate), Decimal("0.01"))
for kto in sorted(gross): print(f"{kto} {gross[kto]:,} {sum(nearest(t, step) for t in tax[kto].values()):,}")
)";

class VatStatement : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        LoadTemplate();
    }

    // The amount is gross, with the tax contained in it: 108.10 at 8.1% holds 108.10 * 8.1 / 108.1
    // = 8.10. The statement shows it as positive where the VAT account is debited and as negative
    // where it is credited.
    void BookTaxed(int debit, int credit, Amount amount, Percent rate = 8.1_pct,
                   QDate date = "10.02.2026"_date) {
        Book(debit, credit, amount, {.budat = date, .belart = u'F', .mwstsatz = rate, .butext = "Rechnung"});
    }

    // Computes and prints with the same options. The date comes from the test clock, so the
    // expected texts do not depend on the day of the run. Every printout made here must fill its
    // pages to 57 detail rows, blank ones included. The leading newline matches the one with which
    // the expected raw strings begin.
    QString Statement(VatOptions options) {
        options.printDate = clock.Today();
        WriteVatStatement(db(), ComputeVat(db(), options), options, clock.Now());
        EXPECT_EQ(db().tr_report_detail.size(), 57 * db().tr_report.size());
        return '\n' + ReportText(db());
    }

    // From the first field: ticks the transfers and prints without the journal.
    void RunWithTransfers() {
        Open("fr_mwst");
        // Six tabs reach the tick box, the space ticks it, then tab and Enter start the run. A
        // field added ahead of the box would shift this count, also where other tests type their
        // own tabs.
        Type("\t\t\t\t\t\t \t\n");
    }
};

TEST_F(VatStatement, JournalAndSummaries) {
    BookTaxed(4200, 1000, 108.10_amt);
    BookTaxed(1000, 3200, 216.20_amt);
    BookTaxed(1520, 1000, 179.10_amt);
    BookTaxed(6300, 1000, 108.10_amt);
    BookTaxed(6500, 1000, 110_amt, 10_pct, "31.12.2025"_date);
    // The journal goes by account, hence vouchers 3, 2, 1. It rounds tax to the cent, the summary
    // to 0.05: 179.10 holds 13.42 in the one and 13.40 in the other, so the totals are 5.32 and
    // 5.30. The booking of December 2025 lies outside the period, and account 6300 is left out
    // under the company settings of the template.
    EXPECT_EQ(Statement({.toMonth = 3, .year = 2026, .withJournal = true}), R"(
page 1: PageTitle=Mehrwertsteuer-Journal 8.10% | PageTitle2=Januar bis März 2026 | s2pc02=15.06.2026 | s3pc02=1 | s6pc0=Datum | s6pc21=Buchungstext | s6pc22=BA | s6pc23=Konto | s6pc24=Mwst | s6pc27=Totalbetrag | s6pc28=davon MWST | s6pc29=Beleg
pc0=10.02.2026 | pc21=Rechnung | pc22=F | pc23=1520 | pc24=8.10 | pc27=179.10 | pc28=13.42 | pc29=3
pc0=10.02.2026 | pc21=Rechnung | pc22=F | pc23=3200 | pc24=8.10 | pc27=-216.20 | pc28=-16.20 | pc29=2
pc0=10.02.2026 | pc21=Rechnung | pc22=F | pc23=4200 | pc24=8.10 | pc27=108.10 | pc28=8.10 | pc29=1
stylepc27=U | stylepc28=U
pc23=Total | pc27=71.00 | pc28=5.32
(52 blank)
page 2: PageTitle=MWST-Zusammenfassung aller Sätze | PageTitle2=Januar bis März 2026 | s2pc02=15.06.2026 | s3pc02=1 | s6pc0=Kontobezeichnung | s6pc27=Bruttobetrag | s6pc28=davon MWST | s6pc29=Kto
pc0=Informatik | pc27=179.10 | pc28=13.40 | pc29=1520 | stylepc27=U | stylepc28=U
pc21=1 Investitionen | pc27=179.10 | pc28=13.40 | pc29=Kl. 1
(1 blank)
pc0=Warenverkauf | pc27=-216.20 | pc28=-16.20 | pc29=3200 | stylepc27=U | stylepc28=U
pc21=3 Umsatz | pc27=-216.20 | pc28=-16.20 | pc29=Kl. 3
(1 blank)
pc0=Wareneinkauf | pc27=108.10 | pc28=8.10 | pc29=4200 | stylepc27=U | stylepc28=U
pc21=4 Materialaufwand / Dienstleistungen | pc27=108.10 | pc28=8.10 | pc29=Kl. 4
(1 blank)
stylepc27=U | stylepc28=U
pc21=Gesamttotal (Guthaben Ziff. 510) | pc27=71.00 | pc28=5.30
(1 blank)
pc27=MWST Ziff. 400 | pc28=8.10
pc27=MWST Ziff. 405 | pc28=13.40
(43 blank)
)");

    // With these two settings account 6300 joins the statement. The rate of 10% gets a page of its
    // own although its one booking lies in 2025: two rows of an empty total and 55 blanks. A total
    // of 0.00 is labelled as a debt, whereas the 5.30 above was a credit.
    db().EditFirma().kmu = false;
    db().EditFirma().allmwst = true;
    const QString perRate = Statement({.year = 2026, .summaryPerRate = true});
    EXPECT_THAT(perRate,
                HasText("pc29=6300 | stylepc27=U | stylepc28=U\npc21=Total Kontoklasse 6 | pc27=108.10"));
    EXPECT_THAT(perRate, HasText("Kto\nstylepc27=U | stylepc28=U\npc21=Gesamttotal (Schuld Ziff. 500) | "
                                 "pc27=0.00 | pc28=0.00\n(55 blank)"));
    EXPECT_EQ(db().tr_report[1].PageTitle, "MWST-Zusammenfassung 10.00%");
    // Without a year the months alone decide, so the booking of 31.12.2025 is found again, and the
    // title says that all bookings count.
    EXPECT_THAT(Statement({.fromMonth = 12}), HasText("pc27=110.00 | pc28=10.00 | pc29=6500"));
    EXPECT_EQ(db().tr_report[0].PageTitle2, "Dezember (alle Buchungen)");
}

TEST_F(VatStatement, AgreesWithAnIndependentComputation) {
    Load(1, 2025);
    // The account 1021 gets 1000 while the company amount is 941.37. The tax must come from the
    // latter: 941.37 * 2.6 / 102.6 = 23.86, or 23.85 in steps of 0.05.
    Book(4200, 1021, 941.37_amt, {.budat = "03.03.2025"_date, .betkto = 1000_amt, .mwstsatz = 2.6_pct});
    for (const auto& [kto, side] : {std::pair(6600, Side::Debit), std::pair(3400, Side::Credit)}) {
        // The two counter lines carry a rate of 3.8%, which differs from the 8.1% handed to
        // Complete below. Both amounts are 333.33, one in debit and one in credit.
        BufferRow row{{.budat = "04.04.2025"_date,
                       .kto = kto,
                       .gkto = 1020,
                       .solhab = side,
                       .seqcod = LineKind::Counter,
                       .betkto = 333.33_amt,
                       .betfir = 333.33_amt,
                       .mwstsatz = 3.8_pct}};
        CompleteFromAccounts(db().konti, row);
        db().buchtemp.Append(row);
    }
    CollectiveBooking(Konto(1020)).Complete(db(), {.budat = "04.04.2025"_date, .mwstsatz = 8.1_pct}, 0);
    PostBuchTemp(db(), {.nMode = PostingMode::LineCopy});
    db().Commit();

    // The judge rounds each line to the cent first and then each account's sum per rate to the
    // step given here. Rounding only once at the end could give other figures.
    for (const bool rounded : {true, false}) {
        Statement({.fromMonth = 2, .toMonth = 7, .year = 2025, .rounded = rounded});
        QString ours;
        for (const ReportLine& line : db().tr_report_detail) {
            // Without a journal, pc0 is filled on the account lines, while totals stand in pc21.
            // simplified() reduces the padding of the number columns to the single blanks that the
            // judge prints.
            if (!line.pc0.isEmpty()) ours += (line.pc29 + line.pc27 + line.pc28).simplified() + '\n';
        }
        // Two empty texts would agree as well, so a minimum number of accounts is required first.
        EXPECT_GT(ours.count('\n'), 10);
        EXPECT_EQ(ours, Python(kVatJudge, {db().konti.Path(), db().buch.Path(), rounded ? "0.05" : "0.01"}));
    }
}

TEST_F(VatStatement, PageBreaks) {
    for (int index = 0; index < 54; ++index) BookTaxed(4200, 1000, 108.10_amt);
    // The 54 lines leave three rows free, yet the total moves to the next page: its ruled row has
    // index 57 and the total itself index 58.
    EXPECT_THAT(Statement({.withJournal = true}), HasText("pc29=54\n(3 blank)\npage 2"));
    EXPECT_EQ(db().tr_report_detail[58].pc23, "Total");

    BookTaxed(4200, 1000, 108.10_amt);
    BookTaxed(4200, 1000, 102.60_amt, 2.6_pct);
    // A 55th line at the same rate brings a carry-over at the foot of the page: 54 * 108.10 =
    // 5,837.40 and 54 * 8.10 = 437.40. Lines, blank, carry-over and blank make 54 + 1 + 1 + 1 = 57
    // rows.
    EXPECT_THAT(Statement({.summaryPerRate = true, .withJournal = true}),
                HasText("pc29=54\n(1 blank)\npc23=Übertrag | pc27=5,837.40 | pc28=437.40\n(1 blank)\n"));
    QString numbers;
    for (const ReportPage& page : db().tr_report) numbers += page.s3pc02.trimmed();
    // The numbering starts again at 1 within the printout instead of running from 1 to 6.
    EXPECT_EQ(numbers, "112311");

    for (int ktonr = 7001; ktonr <= 7060; ++ktonr) {
        Account account = Konto(6500);
        account.ktonr = ktonr;
        db().konti.Append(account);
        BookTaxed(ktonr, 1000, 108.10_amt);
    }
    // Account 4200 takes three rows with its class total and a blank. That leaves 54 rows for 7001
    // to 7054, so the page is full to the last row and the class continues on page 2 under the
    // same title.
    EXPECT_THAT(Statement({}), HasText("pc29=7054\npage 2: PageTitle=MWST-Zusammenfassung aller Sätze"));
}

TEST_F(VatStatement, PresetsAndTransferDates) {
    const auto preset = [&](QDate today) {
        const VatOptions options = PresetVatOptions(db(), today);
        return std::tuple(options.year, options.fromMonth, options.toMonth, options.withTransfers);
    };
    // On 31 March the first quarter is not over yet, and the whole previous year is offered. On 1
    // July it is the quarter just ended, months 4 to 6. Transfers are preset for the whole year
    // but not for the quarter.
    EXPECT_EQ(preset("31.03.2026"_date), std::tuple(2025, 1, 12, true));
    EXPECT_EQ(preset("01.07.2026"_date), std::tuple(2026, 4, 6, false));
    EXPECT_EQ(preset("01.05.2027"_date), std::tuple(2026, 1, 12, true));
    // With mwstsaldo the period offered on 1 July is the half-year 1 to 6, and transfers are not
    // preset even for a whole year.
    db().EditFirma().mwstsaldo = true;
    EXPECT_EQ(preset("01.07.2026"_date), std::tuple(2026, 1, 6, false));
    EXPECT_EQ(preset("01.05.2027"_date), std::tuple(2026, 1, 12, false));
    db().EditFirma().mwstsaldo = false;
    // One line of kind m in the journal is enough to turn the preset for transfers off, since it
    // stands for transfers already made.
    Book(3200, 2200, 1_amt, {.belart = u'm'});
    EXPECT_EQ(preset("01.05.2027"_date), std::tuple(2026, 1, 12, false));

    Company company;
    company.bhvon = "01.09.2025"_date;
    company.bhbis = "30.06.2026"_date;
    // The date is the end of the last month, kept within the fiscal year: 30.09.2026 lies after it
    // and becomes 30.06.2026. Without a year, the month is looked up inside the fiscal year, so 9
    // means 2025 and 2 means 2026. July does not occur in it and falls back to the end.
    EXPECT_EQ(VatTransferDate(company, {.toMonth = 9, .year = 2026}), company.bhbis);
    EXPECT_EQ(VatTransferDate(company, {.toMonth = 9}), "30.09.2025"_date);
    EXPECT_EQ(VatTransferDate(company, {.toMonth = 2}), "28.02.2026"_date);
    EXPECT_EQ(VatTransferDate(company, {.toMonth = 7}), company.bhbis);
}

// A fiscal year from July: either end of it can cut the last month of the statement.
TEST_F(VatStatement, TransfersAreDatedWithinThePeriod) {
    Company& company = db().EditFirma();
    std::tie(company.bhvon, company.bhbis) = std::tuple("01.07.2025"_date, "30.06.2026"_date);
    for (const auto& [booked, months, dated] :
         {std::tuple("10.02.2025"_date, "1\t6\t2025", "01.07.2025"_date),
          {"10.08.2026"_date, "7\t12\t2026", "30.06.2026"_date}}) {
        // The first round ends on 30.06.2025, a day before the fiscal year begins, and is dated to
        // its first day. The second ends on 31.12.2026 and is dated back to its last day.
        BookTaxed(1000, 3200, 1081_amt, 8.1_pct, booked);
        Open("fr_mwst");
        Type(QString(months) + "\t\t\t\t \t\n");
        ExpectBox("Sollen sie jetzt verbucht werden?").Yes();
        ExpectBox("Verbuchen der MWST-Beträge abgeschlossen!").Ok();
        Escape();
        Restart();
        const JournalLine& transfer = db().buch.Rows().back();
        EXPECT_EQ(transfer.belart, u'm');
        EXPECT_EQ(transfer.budat, dated);
    }
    EXPECT_EQ(VatTransferDate(db().Firma(), {.toMonth = 6, .year = 2025}), "01.07.2025"_date);
}

TEST_F(VatStatement, TransfersFollowTheRouting) {
    BookTaxed(1000, 3200, 2162_amt);
    BookTaxed(4200, 1000, 102.60_amt, 2.6_pct);
    BookTaxed(6500, 1000, 108.10_amt);
    // The tax in 0.20 is 0.01, which rounds to 0.00 in steps of 0.05, so account 6600 gets no
    // transfer.
    BookTaxed(6600, 1000, 0.20_amt);
    db().EditFirma().autobelnr = false;
    db().EditFirma().gbkto4 = 8900;
    const Amount result = Konto(2979).umsfir;

    const VatOptions february{.fromMonth = 2, .toMonth = 2, .year = 2026};
    // nullopt means that the buffer is ready; a number would name the account that stands in the
    // way. Posting without this check would ignore a refusal.
    ASSERT_EQ(PrepareVatTransfers(db(), ComputeVat(db(), february), february), std::nullopt);
    PostVatTransfers(db());
    QStringList posted;
    for (const JournalLine& line : db().buch) {
        if (line.belart == u'm' && line.IsDebit())
            posted << QString("%1 %2/%3 %4 %5")
                          .arg(line.belnr)
                          .arg(line.kto)
                          .arg(line.gkto)
                          .arg(ToText(line.betfir), line.butext);
    }
    // The lower rate comes first, although it was booked second. With autobelnr off, the transfers
    // share number 4, the last one used by the four bookings, and the counter stays there.
    EXPECT_EQ(posted, (QStringList{"4 1170/4200 2.60 MWST 2.60% Feb", "4 3200/2200 162.00 MWST 8.10% Feb",
                                   "4 8900/6500 8.10 MWST 8.10% Feb"}));
    // Only transfers between the result and the balance sheet move the result account: 162.00 from
    // 3200 and -2.60 from 4200. The 8.10 goes from 6500 to 8900, both in the income statement, and
    // cancels out.
    EXPECT_EQ(Konto(2979).umsfir, result + 162_amt - 2.60_amt);
    EXPECT_EQ(db().Firma().belegnr, 4);
}

TEST_F(VatStatement, AnEmptyBufferPostsNothing) {
    BookTaxed(6500, 1000, 108.10_amt);
    // The counter stands at 7, away from the single voucher booked, so the snapshot would also
    // show a counter set back to the journal's last number.
    db().EditFirma().belegnr = 7;
    db().Commit();
    const QByteArray before = Snapshot();
    db().buchtemp.Replace({});
    PostVatTransfers(db());
    EXPECT_FALSE(db().firma.HasPendingChanges() || db().konti.HasPendingChanges() ||
                 db().buch.HasPendingChanges());
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(VatStatement, PostDeleteAndReconstruct) {
    LoadSample();
    const auto turnovers = [&] {
        std::vector<std::pair<Amount, Amount>> all;
        for (const Account& account : db().konti) {
            if (account.IsPosting()) all.emplace_back(account.umsfir, account.umskto);
        }
        return all;
    };
    const auto before = turnovers();
    // The rows are copied, because the transfers and their deletion change the journal and the end
    // of the test compares it with this state.
    const std::vector<JournalLine> journal = db().buch.Rows();
    const int voucher = db().Firma().belegnr;

    RunWithTransfers();
    ExpectBox("Sollen sie jetzt verbucht werden?").Titled("MWST-Umbuchungen").Yes();
    ExpectBox("Verbuchen der MWST-Beträge abgeschlossen!").Ok();
    EXPECT_EQ(bells, 1);
    EXPECT_THAT(PdfText(SaveAsPdf()), HasText("Gesamttotal (Schuld Ziff. 500)"));
    Escape();
    EXPECT_EQ(Top(), "");
    EXPECT_EQ(LastLogAction(), "MWST-Abrechnung drucken");
    Restart();
    EXPECT_NE(turnovers(), before);
    EXPECT_EQ(db().buch.Rows().back().butext, "MWST 8.10% Jan-März");
    // A transfer adds two journal lines, debit and credit, but takes one voucher number, so the
    // counter rises by half of the added lines.
    EXPECT_EQ(db().Firma().belegnr, voucher + static_cast<int>(db().buch.size() - journal.size()) / 2);

    Open("fr_mwst");
    Press("Alt+L");
    ExpectBox("Alle bisherigen MWST-Umbuchungen löschen?").Yes();
    ExpectBox("MWST-Umbuchungen entfernt").Ok();
    ASSERT_EQ(Top(), "f_fibu_reko");
    Escape();  // too late: after a deletion the turnovers are rebuilt at once
    Restart();
    EXPECT_EQ(turnovers(), before);
    EXPECT_TRUE(db().buch.Rows() == journal);
    EXPECT_EQ(db().Firma().belegnr, voucher);
}

// Each transfer adds its result effect to it: a company file can name an account that cannot carry it.
TEST_F(VatStatement, TransfersNeedAResultAccountThatCanCarryTheResult) {
    LoadSample();
    db().EditFirma().erfktobi = 1021;
    db().Commit();
    const QByteArray before = Snapshot();
    RunWithTransfers();
    ExpectBox(QString(kBalanceSheetResultWanted) + "\n\nDie MWST-Umbuchungen werden nicht verbucht.")
        .OfType(MsgBox::Warning)
        .Ok();
    Escape();
    EXPECT_EQ(Top(), "");
    db().EditFirma().erfktobi = 3200;
    // Called directly, the step returns the refused account, here 3200, an income account where
    // one of the balance sheet is wanted. It leaves the buffer empty, so nothing is left over that
    // a later posting could pick up.
    EXPECT_EQ(PrepareVatTransfers(db(), ComputeVat(db(), {.toMonth = 3, .year = 2026}), {}), 3200);
    EXPECT_TRUE(db().buchtemp.empty());
    // Puts back the number that was stored when the snapshot was taken; otherwise the test's own
    // edit would make the two differ.
    db().EditFirma().erfktobi = 1021;
    EXPECT_EQ(Snapshot(), before);
}

// The transfers post lines in company currency onto the VAT accounts: the routing takes none that the chart
// has but that cannot take them, and one that the chart lacks, which may come later.
TEST_F(VatStatement, TheRoutingTakesOnlyAccountsThatCanTakeTheTransfers) {
    Open("fr_mwst");
    Type(QString(10, '\t'));
    ASSERT_EQ(Focus(), "txtGbkto6");
    for (const int unfit : {1021, 1399, 8990}) {
        SCOPED_TRACE(unfit);
        // A refused number keeps the focus in its field, and the next number typed replaces it.
        // The loop and the valid 2210 after it rely on this.
        Type(QString::number(unfit) + '\n');
        ExpectBox(VatAccountWanted(unfit)).Ok();
        EXPECT_EQ(Focus(), "txtGbkto6");
    }
    Type("2210\n");
    EXPECT_EQ(Focus(), "txtGbkla1");
    Type("\t1021\n");
    ExpectBox(VatAccountWanted(1021)).Ok();
    // 4711 is the number that the chart lacks. It is accepted here and stored for gbkto3, as the
    // check after the restart shows.
    Type("1170\n\t4711\n6570\n");
    Escape();
    Restart();
    const Company& company = db().Firma();
    EXPECT_EQ(std::tuple(company.gbkto6, company.gbkto1, company.gbkto3, company.gbkto4),
              std::tuple(2210, 1170, 4711, 6570));

    // Esc leaves a refused number unstored.
    Open("fr_mwst");
    Type(QString(10, '\t') + "1021\n");
    ExpectBox(VatAccountWanted(1021)).Ok();
    Escape();
    EXPECT_EQ(Top(), "");
    Restart();
    EXPECT_EQ(db().Firma().gbkto6, 2210);
}

// A company file can name a VAT account kept in a foreign currency, and an account kept in one can carry VAT:
// each would take the transfer's francs as an amount of its own currency.
TEST_F(VatStatement, TransfersPostOnlyOntoAccountsInTheCompanyCurrency) {
    // Expects a run that is stopped by the given account: the warning names it, the preview still
    // opens, and the stored data stay as they were. The commit comes first, so that the test's own
    // edits are already in the snapshot.
    const auto refused = [&](int ktonr) {
        db().Commit();
        const QByteArray before = Snapshot();
        RunWithTransfers();
        ExpectBox(QString("Konto %1 ist kein Sachkonto der Bilanz oder der Erfolgsrechnung in Firmawährung.")
                      .arg(ktonr))
            .OfType(MsgBox::Warning)
            .Ok();
        EXPECT_EQ(Top(), "f_preview");
        Escape();
        EXPECT_EQ(Snapshot(), before);
    };
    BookTaxed(1000, 3200, 2162_amt);
    db().EditFirma().gbkto6 = 1021;
    refused(1021);

    db().EditFirma().gbkto6 = 2200;
    // Now the foreign currency account is the taxed one. The transfer would have to take the tax
    // off 1021 itself, so it is refused although the VAT account 2200 is fit again.
    EditKonto(1021).mitmwst = true;
    BookTaxed(1021, 1000, 108.10_amt);
    refused(1021);

    // Without the mark, the taxed booking on 1021 no longer counts. What remains is the tax of
    // 2162.00, which is 162.00 and stands in credit on 2200.
    EditKonto(1021).mitmwst = false;
    db().Commit();
    RunWithTransfers();
    ExpectBox("Sollen sie jetzt verbucht werden?").Yes();
    ExpectBox("Verbuchen der MWST-Beträge abgeschlossen!").Ok();
    Escape();
    Restart();
    EXPECT_EQ(Konto(2200).umsfir, -162_amt);
    EXPECT_THAT(Disagreements(db()), testing::IsEmpty());
}

TEST_F(VatStatement, ACharacterThatTheReportFilesLackStopsNeitherPostingNorPrintout) {
    LoadSample();
    EditKonto(3200).ktoname = "═ Handel ═";
    db().Commit();
    RunWithTransfers();
    ExpectBox("Sollen sie jetzt verbucht werden?").Yes();
    ExpectBox("abgeschlossen!").Ok();
    EXPECT_THAT(ReportText(db()), HasText("═ Handel ═"));
    Escape();
    // Joins both checks: the text is equal only if no window is left open and the log holds the
    // action.
    EXPECT_EQ(Top() + LastLogAction(), "MWST-Abrechnung drucken");
}

TEST_F(VatStatement, PrintsAlsoWhenNothingIsPosted) {
    const auto expectOnlyPrinted = [&](const QByteArray& before) {
        EXPECT_EQ(Top(), "f_preview");
        Escape();
        EXPECT_EQ(Snapshot(), before);
    };
    // Each part below takes a new snapshot after its own edits, so that only the run itself is
    // measured. The run ends in the preview for four reasons: no bookings, the answer No, an unfit
    // VAT account and an unfit result account.
    QByteArray before = Snapshot();
    RunWithTransfers();
    ExpectBox("Sollen sie jetzt verbucht werden?").Yes();
    ExpectBox("Da ist nichts zu verbuchen; es sind keine Buchungen vorhanden!").Ok();
    expectOnlyPrinted(before);

    BookTaxed(1000, 3200, 2162_amt);
    before = Snapshot();
    RunWithTransfers();
    ExpectBox("Sollen sie jetzt verbucht werden?").No();
    expectOnlyPrinted(before);

    db().EditFirma().gbkto6 = 2699;
    db().Commit();
    before = Snapshot();
    RunWithTransfers();
    ExpectBox("Konto 2699 ist kein Sachkonto").Ok();
    expectOnlyPrinted(before);

    db().EditFirma().gbkto6 = 2200;
    EditKonto(2979).ktoart = AccountKind::Total;
    db().Commit();
    before = Snapshot();
    RunWithTransfers();
    ExpectBox("Konto 2979 ist kein Sachkonto").Ok();
    expectOnlyPrinted(before);
}

TEST_F(VatStatement, FieldsAndLists) {
    BookTaxed(1000, 3200, 2162_amt);
    Book(6000, 1020, 900_amt, {.butext = "Miete"});
    db().EditFirma().gbkto6 = 0;
    db().Commit();
    Open("fr_mwst");
    ExpectBox("Kontonummern sind unvollständig. Bitte ergänzen!").Ok();
    // The count is in journal lines: the February booking has two, and the rent of 15.06.2026
    // falls outside the preset period.
    EXPECT_EQ(Text("label3").simplified(), "Buchungen innerhalb dieser Periode 2");
    Type("13\n");
    ExpectBox("Monat von 1 bis 12").Ok();
    // The shortcut leaves the field without Enter, and the entry is checked all the same: 4 is
    // taken as the first month, and the last month, still at its preset, is now too low.
    Type("4");
    Press("Alt+J");
    ExpectBox("Monat von 4 bis 12").Ok();
    Type("6\n2025\n");
    ExpectBox("Jahr der Buchungsperiode").Ok();
    Type("0\n\t\t\t\t\t\t\t2200\n");

    Press("Alt+K");
    EXPECT_THAT(GridRow("grdKonti", 0), HasText("Kasse"));
    Enter();
    // Alt+M lists the lines with tax, Alt+O those without. The February booking appears even
    // though months 4 to 6 are set by now.
    Press("Alt+M");
    EXPECT_EQ(GridRowCount("grdBuch"), 2);
    EXPECT_EQ(GridRow("grdBuch", 1), "3200|10.02.2026|8.10|2,162.00|Rechnung");
    Escape();
    Press("Alt+O");
    EXPECT_EQ(GridRow("grdBuch", 0), "1020|15.06.2026|0.00|900.00|Miete");
    Escape();

    Press("Alt+L");
    EXPECT_EQ(WaitWindow(), "keine MWST-Umbuchungen (Belegart = m) gefunden");
    Wait();
    // The rebuilding of the turnovers opens even when there was nothing to delete.
    EXPECT_EQ(Top(), "f_fibu_reko");
    Restart();
    EXPECT_EQ(db().Firma().gbkto6, 2200);
}

}  // namespace
}  // namespace talo
