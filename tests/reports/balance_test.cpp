/*
 * Checks how the balance sheet, its comparisons and its notes are laid out in pages, and how the
 * forms that print them behave. The first fixture feeds small charts straight to the page loop and
 * reads the result as one line of text; the second writes whole reports from a fixed chart and
 * compares the cells. The form tests drive the program by keys, then read the focus, the boxes,
 * the PDF or the database. A report lands in tr_report and its detail lines, which ReportText
 * turns into text. Changes to the database come before a form is opened, as the form takes its
 * presets from there.
 */
#include "frame/report_document.h"
#include "frame/report_pages.h"
#include "reports/balance_comparison.h"
#include "reports/balance_layout.h"
#include "reports/balance_sheet.h"
#include "support/driver.h"
#include "support/judges.h"

namespace talo {
namespace {

using enum AccountKind;

// What an account says about its place on the page.
struct Placed {
    const char* name;
    AccountKind kind = Posting;
    // The two underline fields are read as decimal digits: by column, hundreds go to s26, tens to
    // s27 and units to s28, where 1 gives U and 2 gives D. So 12 means U in s27 and D in s28. The
    // other two are blank lines before and after the account, except that 99 in zeilabst asks for
    // a new page.
    int untervor = 0, unternach = 0, zeilabst = 0, zeilnach = 0;
};

// Lays out charts that carry nothing but placement, so that a wrong blank line or page break shows
// up without amounts or headings in the way.
class BalanceLoop : public BooksTest {
protected:
    // The loop reads switches such as mitzabst from the company record, so one has to exist before
    // anything is laid out.
    void SetUp() override { db().firma.Append(); }

    // A page is titled with the name of the account that opened it.
    QString LaidOut(const std::vector<Placed>& accounts,
                    Underlining underlining = Underlining::WithPreviousYear) {
        // A test may call this several times, so the chart of the call before has to go first. The
        // accounts are then numbered 1, 2, 3 in the order given.
        db().konti.Clear();
        for (int ktonr = 0; const Placed& placed : accounts) {
            Account& account = db().konti.Append();
            account.ktonr = ++ktonr;
            account.ktoname = placed.name;
            account.ktoart = placed.kind;
            account.spalte = 1;
            account.untervor = placed.untervor;
            account.unternach = placed.unternach;
            account.zeilabst = placed.zeilabst;
            account.zeilnach = placed.zeilnach;
        }
        // Without this the pages of an earlier call would still stand in the report and show up in
        // the text returned.
        CleanReport(db());
        // Every account is let through, and the callback for the line adds nothing, so a line
        // shows just what the loop itself puts there: the name, the style of a title and the
        // underlines.
        LayOutBalance(db(), {[](const Account&) { return true; },
                             [](const Account& account) { return ReportPage{.PageTitle = account.ktoname}; },
                             [](const Account&, ReportLine&) {}, underlining});
        // The order of the replacements matters: "stylepc0=UB" has to become "s0=UB" before "pc0="
        // is removed, or the removal would cut into the style's own name. The first name after
        // "page 1: " is the page title, so a chart that starts with A reads "page 1: A; A; ".
        return ReportText(db())
            .remove("PageTitle=")
            .replace("stylepc", "s")
            .remove("pc0=")
            .replace('\n', "; ");
    }
};

// Between B and the posting account A the two blank lines are dropped, as are those of Head and D.
// After a total they count: 1 after Sum and 2 before C make 3. E keeps its 4 because it has an
// underline code, even though 100 draws nothing in this mode.
TEST_F(BalanceLoop, BlankLinesAfterAPostingAccountNeedAReason) {
    // The page holds 57 lines, so the closing count checks the rest: 7 accounts, 3 and 4 blank
    // lines leave 43.
    const std::vector<Placed> chart{{.name = "A"},
                                    {.name = "B", .zeilabst = 2},
                                    {.name = "Sum", .kind = Total, .zeilnach = 1},
                                    {.name = "C", .zeilabst = 2, .zeilnach = 5},
                                    {.name = "Head", .kind = Title, .zeilabst = 3},
                                    {.name = "D", .zeilabst = 3},
                                    {.name = "E", .untervor = 100, .zeilabst = 4}};
    EXPECT_EQ(LaidOut(chart),
              "page 1: A; A; B; Sum; (3 blank); C; Head | s0=UB; D; (4 blank); E; (43 blank); ");
    // With this switch the blank lines before an account count after a posting account too. Those
    // after C still don't: the 3 lines before Head are its own, not the 5 of C.
    db().EditFirma().mitzabst = true;
    EXPECT_EQ(LaidOut(chart),
              "page 1: A; A; (2 blank); B; Sum; (3 blank); C; (3 blank); Head | s0=UB; (3 blank); D; "
              "(4 blank); E; (35 blank); ");
}

// An underline before an account is drawn on the line above it, so the 10 of B marks A. One blank
// line follows an underlined line even where no account asks for any.
TEST_F(BalanceLoop, UnderlinesMarkTheLineBeforeAndLeaveABlankOne) {
    const std::vector<Placed> chart{{.name = "A"},
                                    {.name = "B", .untervor = 10, .unternach = 12},
                                    {.name = "C", .unternach = 100},
                                    {.name = "D"}};
    // With the previous year, s26 and s28 are always marked alike: 10 gives U in both and 12 gives
    // D in both. The hundreds digit draws nothing, so C gets neither a mark nor a blank line after
    // it.
    EXPECT_EQ(LaidOut(chart),
              "page 1: A; A | s26=U | s28=U; (1 blank); B | s26=D | s28=D; (1 blank); C; D; (51 blank); ");
    // By column, each digit stands for itself. The 100 of C now draws s26, which brings a third
    // blank line and leaves 50 at the foot instead of 51.
    EXPECT_EQ(LaidOut(chart, Underlining::ByColumn),
              "page 1: A; A | s27=U; (1 blank); B | s27=U | s28=D; (1 blank); C | s26=U; (1 blank); D; "
              "(50 blank); ");
    // The first account has no line above it to carry the mark, so its untervor is dropped without
    // adding a blank line.
    EXPECT_EQ(LaidOut({{.name = "A", .untervor = 1}}), "page 1: A; A; (56 blank); ");
}

// Each case sits at the edge of a full page, where an account, a heading or an underline could get
// lost or an empty page could appear. The pages are compared as a whole, blank lines at the foot
// included.
TEST_F(BalanceLoop, PageBreaksLoseNoAccount) {
    const Placed sum{.name = "Sum", .kind = Total};
    const Placed head{.name = "Head", .kind = Title};
    const std::vector<Placed> fullPage(nplinespp, {.name = "P"});
    // The first P is the page title, and one more follows for each line. An entry "P; " is three
    // characters long, so chopped(3) takes one account off the end and chopped(9) takes three,
    // while chopped(2) removes just the separator.
    const QString fullPageText = "page 1: P; " + QString("P; ").repeated(nplinespp);
    // Takes the chart by value, so that fullPage stays as it is for the cases that follow.
    const auto after = [](std::vector<Placed> chart, std::initializer_list<Placed> more) {
        chart.insert(chart.end(), more);
        return chart;
    };
    // The expected titles tell which account opened a page. Where headings move over, the page is
    // titled B and not Head, since it was B that found no room and opened it.
    const struct {
        const char* what;
        std::vector<Placed> chart;
        QString pages;
    } cases[] = {
        {"no account, no page", {}, ""},
        {"99 breaks, except on an empty page",
         {{.name = "A", .zeilabst = 99}, {.name = "B", .zeilabst = 99}},
         "page 1: A; A; (56 blank); page 2: B; B; (56 blank); "},
        {"no page begins with blank lines",
         {{.name = "A", .zeilabst = 56}, {.name = "B", .zeilabst = 99}},
         "page 1: A; A; (56 blank); page 2: B; B; (56 blank); "},
        {"blank lines that do not fit are dropped",
         {sum, {.name = "B", .zeilabst = 57}},
         "page 1: Sum; Sum; (56 blank); page 2: B; B; (56 blank); "},
        {"blank lines that do not fit leave no empty page",
         {{.name = "A", .zeilabst = 60}, {.name = "Sum", .kind = Total, .zeilnach = 60}},
         "page 1: A; A; Sum; (55 blank); "},
        {"a title that meets a full page stands on the next",
         {sum, {.name = "Head", .kind = Title, .zeilabst = 56, .zeilnach = 1}, {.name = "B"}},
         "page 1: Sum; Sum; (56 blank); page 2: Head; Head | s0=UB; (1 blank); B; (54 blank); "},
        {"an account whose blank lines fill the page takes the last of them",
         {sum, {.name = "B", .unternach = 2, .zeilabst = 56}, {.name = "C"}},
         "page 1: Sum; Sum; (55 blank); B | s26=D | s28=D; page 2: C; C; (56 blank); "},
        {"an underline on the last line stays, and the total opens the next page without blank lines",
         after(fullPage, {{.name = "Total", .kind = Total, .untervor = 10, .zeilabst = 2}}),
         fullPageText.chopped(2) + " | s26=U | s28=U; page 2: Total; Total; (56 blank); "},
        {"a heading goes over with the account that it heads",
         after({fullPage.begin(), fullPage.end() - 1}, {head, {.name = "B"}}),
         fullPageText.chopped(3) + "(1 blank); page 2: B; Head | s0=UB; B; (55 blank); "},
        {"and so do the blank lines under it, and a heading above it",
         after({fullPage.begin(), fullPage.end() - 3},
               {head, {.name = "Sub", .kind = Title, .zeilnach = 1}, {.name = "B"}}),
         fullPageText.chopped(9) +
             "(3 blank); page 2: B; Head | s0=UB; Sub | s0=UB; (1 blank); B; (53 blank); "},
        {"a page of headings keeps them", after(std::vector<Placed>(nplinespp, head), {{.name = "B"}}),
         "page 1: Head; " + QString("Head | s0=UB; ").repeated(nplinespp) + "page 2: B; B; (56 blank); "},
    };
    // The text in what is printed with a failure, as the cases share one assertion and the line
    // number alone would not tell them apart.
    for (const auto& [what, chart, pages] : cases) EXPECT_EQ(LaidOut(chart), pages) << what;
}

// A run can start behind pages that already exist. Head is the last line of page 1 here, and a
// heading at the foot normally moves over with the next account, but it must not be pulled out of
// a page that belongs to the earlier run.
TEST_F(BalanceLoop, ASecondRunLeavesThePagesOfTheFirstAlone) {
    LaidOut({{.name = "A"}, {.name = "Head", .kind = Title}});
    // The change to the chart makes the two runs distinguishable: page 1 still shows Head, which
    // is no longer in the chart, and page 2 shows the new name B.
    db().konti.Edit(0).ktoname = "B";
    db().konti.Erase(1);
    const BalanceLayout layout{
        [](const Account&) { return true; },
        [](const Account& account) { return ReportPage{.PageTitle = account.ktoname}; },
        [](const Account&, ReportLine&) {}};
    // The last argument is the number of pages already there, and the result counts them too: 1
    // page before and 1 added make 2.
    EXPECT_EQ(LayOutBalance(db(), layout, 1), 2);
    EXPECT_THAT(ReportText(db()),
                HasText("pc0=Head | stylepc0=UB\n(55 blank)\npage 2: PageTitle=B\npc0=B\n"));
}

// The month is a letter, A for January up to L for December, and hour and minute are padded to two
// digits. The 31st of December 2013 at 9:05 gives 2013, 31, L and 0905.
TEST(PrintDateCode, IsYearDayMonthLetterAndTime) {
    EXPECT_EQ(DruDatCode({"31.12.2013"_date, QTime(9, 5)}), "201331L0905");
    EXPECT_EQ(DruDatCode({"05.01.2013"_date, QTime(14, 7)}), "201305A1407");
}

// A chart of a few accounts whose totals are taken as rolled up.
class BalancePrintout : public BooksTest {
protected:
    void SetUp() override {
        LoadTemplate();
        db().konti.Clear();
        // Each account stands for one rule of the printout: a title, a percentage, a foreign
        // currency, no amounts at all, a balance that comes out at zero, no column, a credit total
        // and a mere budget.
        Add(999, "Aktiven", 0_amt, 0_amt).ktoart = Title;
        Add(1000, "Kasse", 1000_amt, -250_amt).relat = 12.5_pct;
        Account& euro = Add(1021, "Euro", 0_amt, 95_amt);
        euro.ktowae = 2;
        // Add has set both turnovers to 95. Raising just umskto makes the amount in euros differ
        // from the one in company currency, so a mix-up of the two would show.
        euro.umskto = 100_amt;
        Add(1100, "Leer", 0_amt, 0_amt);
        Add(1200, "Aufgelöst", 40_amt, -40_amt);
        // An account whose spalte is 0 stays off the sheet although it has a balance, even in the
        // proof that lists accounts without any amount.
        Add(1300, "Nie gedruckt", 5_amt, 5_amt).spalte = 0;
        Account& debts = Add(2990, "Passiven", -1000_amt, 0_amt);
        debts.ktoart = Total;
        debts.ktotyp = AccountType::Credit;
        debts.spalte = 1;
        debts.relat = 141955.34_pct;  // too wide for the decimals
        Account& sales = Add(3000, "Ertrag", 0_amt, -500_amt);
        sales.ktotyp = AccountType::Credit;
        sales.umsvj = -1200_amt;
        // Sends the income statement to a page of its own on the balance sheet. The comparison
        // does so without it, which is why its test sets this back to 0.
        sales.zeilabst = 99;
        Add(6000, "Miete", 0_amt, 80_amt).budget = 400_amt;
        Add(6100, "Geplant", 0_amt, 0_amt).budget = 100_amt;
    }

    // Sets a plain debit posting account with equal amounts in account and company currency.
    // Numbers below 3000 belong to the balance sheet, the rest to the income statement. The caller
    // changes what differs through the reference returned.
    Account& Add(int ktonr, const char* name, Amount opening, Amount turnover) {
        Account& account = db().konti.Append();
        account.ktonr = ktonr;
        account.ktoname = name;
        account.ktoart = Posting;
        account.ktogrup = ktonr < 3000 ? AccountGroup::BalanceSheet : AccountGroup::IncomeStatement;
        account.ktotyp = AccountType::Debit;
        account.spalte = 10;
        account.eskto = account.esfir = opening;
        account.umskto = account.umsfir = turnover;
        return account;
    }

    // The version date goes only with the trial balance, so the other titles carry no PageTitle2.
    // The line break put in front lets a raw string start on a line of its own.
    QString Printed(BalanceType type, PrintScope scope, bool withPreviousYear = true) {
        WriteBalanceSheet(
            db(),
            {type, scope, "30.06.2026"_date, type == BalanceType::Trial, clock.Today(), withPreviousYear},
            clock.Now());
        return '\n' + ReportText(db());
    }

    // The share of 25 percent is applied to the figures of the income statement only. The version,
    // here with the time as well, is printed for the budget alone.
    QString Compared(ComparisonType type) {
        WriteComparison(
            db(), {type, "31.03.2026"_date, type == ComparisonType::IncomeToBudget, clock.Today(), 25_pct},
            clock.Now());
        return '\n' + ReportText(db());
    }
};

TEST_F(BalancePrintout, WithThePreviousYear) {
    // Kasse opens at 1,000 and moves by -250, which gives 750. Leer is left out, but Aufgelöst
    // appears because of its 40 in the previous year, with no figure for its zero balance. Credit
    // accounts change their sign, so -1,000 is printed as 1,000.00. Geplant has a budget and no
    // booking, so it is missing here.
    EXPECT_EQ(Printed(BalanceType::Final, PrintScope::BalanceAndIncome), R"(
page 1: PageTitle=B I L A N Z | s2pc02=per 30.06.2026 | s5pc23=CHF | s5pc28=CHF | s6pc0=Bezeichnung | s6pc23=31.12.2025 | s6pc27=Devisen | s6pc28=30.06.2026 | s6pc29=%
pc0=Aktiven | stylepc0=UB
pc0=1000 | pc20=Kasse | pc23=1,000.00 | pc28=750.00 | pc29=12.50
pc0=1021 | pc20=Euro | pc22=EUR | pc27=100.00 | pc28=95.00
pc0=1200 | pc20=Aufgelöst | pc23=40.00
pc0=Passiven | pc23=1,000.00 | pc28=1,000.00 | pc29=141955
(52 blank)
page 2: PageTitle=Erfolgsrechnung | s2pc02=von 01.01.2026 | s3pc02=bis 30.06.2026 | s5pc23=CHF | s5pc28=CHF | s6pc0=Bezeichnung | s6pc23=Vorjahr 2025 | s6pc28=Laufjahr 2026 | s6pc29=%
pc0=3000 | pc20=Ertrag | pc23=1,200.00 | pc28=500.00
pc0=6000 | pc20=Miete | pc28=80.00
(55 blank)
)");
}

TEST_F(BalancePrintout, WithoutThePreviousYearTheColumnCodePlacesTheBalance) {
    // Without bilmitnr the name moves from pc20 to pc0 in place of the number, and without isokurz
    // the EUR beside the euro account goes away.
    db().EditFirma().bilmitnr = db().EditFirma().isokurz = false;
    db().EditFirma().t2b2bi = "Einzeln";
    // As no column is needed for the previous year, spalte decides where the balance goes: 10 puts
    // it into pc27 and 1 into pc28. Aufgelöst disappears, since its opening amount is no longer
    // shown and its balance is zero.
    EXPECT_EQ(Printed(BalanceType::Trial, PrintScope::BalanceSheet, false), R"(
page 1: PageTitle=SALDO-BILANZ | PageTitle2=Version: 15.06.2026 | s2pc02=per 30.06.2026 | s5pc28=CHF | s6pc0=Bezeichnung | s6pc27=Einzeln | s6pc29=%
pc0=Aktiven | stylepc0=UB
pc0=Kasse | pc27=750.00 | pc29=12.50
pc0=Euro | pc27=95.00
pc0=Passiven | pc28=1,000.00 | pc29=141955
(53 blank)
)");
}

TEST_F(BalancePrintout, TheOpeningShowsWhatWasOpenedAndTheProofEveryAccount) {
    // Both columns hold the opening amount, so turnover plays no part: the euro account opened at
    // zero and is left out, and Aufgelöst shows 40.00 twice.
    EXPECT_THAT(Printed(BalanceType::Opening, PrintScope::BalanceSheet), HasText(R"(
pc0=Aktiven | stylepc0=UB
pc0=1000 | pc20=Kasse | pc23=1,000.00 | pc28=1,000.00
pc0=1200 | pc20=Aufgelöst | pc23=40.00 | pc28=40.00
pc0=Passiven | pc23=1,000.00 | pc28=1,000.00
(53 blank)
)"));
    const QString proof = Printed(BalanceType::Proof, PrintScope::BalanceSheet);
    EXPECT_THAT(proof, HasText("\npc0=1100 | pc20=Leer\n"));
    EXPECT_FALSE(proof.contains("Nie gedruckt") || proof.contains("pc29=12.50"));
}

TEST_F(BalancePrintout, TheAnnexIsPrintedOnlyWhenTheCompanyHasOne) {
    // Asking for the annex does not force it: with anhang off no page is written, and only the
    // line break added by the helper is left.
    EXPECT_EQ(Printed(BalanceType::Final, PrintScope::Annex), "\n");
    db().EditFirma().anhang = db().EditFirma().mitrisiko = true;
    db().master.Edit(0).rtxta = {"Eins", "Zwei", "Drei"};
    const QString all = Printed(BalanceType::Final, PrintScope::Everything);
    EXPECT_THAT(all,
                HasText("page 3: PageTitle=A N H A N G | s2pc02=vom 01.01.2026 | s3pc02=bis 30.06.2026 | "
                        "s6pc0=Bezeichnung | s6pc27=Vorjahr 2025 | s6pc28=Laufjahr 2026\n"));
    EXPECT_TRUE(all.endsWith(R"(
pc0=Eigene Aktien | pc27=0 | pc28=0
(3 blank)
pc0=Risikobeurteilung nach Art. 663b OR
(1 blank)
pc0=Eins
pc0=Zwei
pc0=Drei
(20 blank)
)")) << all;
}

TEST_F(BalancePrintout, LongNotesGoOnOnAFurtherSheet) {
    db().EditFirma().comment = QString("Zeile\n").repeated(56) + QString("Wort ").repeated(22) + "Schluss";
    Printed(BalanceType::Final, PrintScope::Notes);
    // The notes remain one page in the table. The split into sheets happens in ReportDocument,
    // which repeats the heading on the second one.
    EXPECT_EQ(db().tr_report.size(), 1u);
    const ReportDocument document(db(), {});
    ASSERT_EQ(document.SheetCount(), 2);
    EXPECT_EQ(document.LineCount(0), 57);
    EXPECT_EQ(document.LineCount(1), 1);
    EXPECT_EQ(document.HeadCell(1, "PageTitle"), "A N H A N G");
    EXPECT_EQ(document.LineCell(1, 0, "pc0"), "Schluss");
}

TEST_F(BalancePrintout, ComparedWithThePreviousYear) {
    EditKonto(3000).zeilabst = 0;
    // The previous turnover of Ertrag is cut to a quarter, 1,200 to 300, so 500 is 200 more or
    // 66.7 percent. Opening balances are compared in full. The percentage has no sign, and it
    // stays empty where the figure compared with is zero, as for the euro account.
    EXPECT_EQ(Compared(ComparisonType::Both), R"(
page 1: PageTitle=Bilanz-Vergleich | s2pc02=vom 01.01.2026 | s3pc02=bis 31.03.2026 | s5pc27=+/- | s6pc0=Bezeichnung | s6pc23=31.12.2025 | s6pc27=Abweichung | s6pc28=31.03.2026 | s6pc29=Abw %
pc0=Aktiven | stylepc0=UB
pc0=1000 | pc20=Kasse | pc23=1,000.00 | pc27=-250.00 | pc28=750.00 | pc29=25.0
pc0=1021 | pc20=Euro | pc27=95.00 | pc28=95.00
pc0=1200 | pc20=Aufgelöst | pc23=40.00 | pc27=-40.00 | pc28=0.00 | pc29=100.0
pc0=Passiven | pc23=1,000.00 | pc28=1,000.00
(52 blank)
page 2: PageTitle=Erfolgsrechnung mit Vergleich zum Vorjahr | s2pc02=vom 01.01.2026 | s3pc01=Vergleich zum Vorjahr | s3pc02=bis 31.03.2026 | s5pc23=25.00% vom | s5pc27=+/- | s6pc0=Bezeichnung | s6pc23=Vorjahr 2025 | s6pc27=Abweichung | s6pc28=31.03.2026 | s6pc29=Abw %
pc0=3000 | pc20=Ertrag | pc23=300.00 | pc27=200.00 | pc28=500.00 | pc29=66.7
pc0=6000 | pc20=Miete | pc23=0.00 | pc27=80.00 | pc28=80.00
(55 blank)
)");
}

TEST_F(BalancePrintout, ComparedWithTheBudget) {
    // A quarter is 25.005, which is rounded up to 25.01. The deviation is then 80.00 less 25.01,
    // or 54.99, and that is 219.9 percent of 25.01.
    EditKonto(6000).budget = 100.02_amt;  // a quarter of it ends in half a centime
    EXPECT_EQ(Compared(ComparisonType::IncomeToBudget), R"(
page 1: PageTitle=Erfolgsrechnung mit Vergleich zum Budget | PageTitle2=Version: 15.06.2026/10:30 | s2pc02=vom 01.01.2026 | s3pc01=Vergleich zum Budget | s3pc02=bis 31.03.2026 | s5pc23=25.00% vom | s5pc27=+/- | s6pc0=Bezeichnung | s6pc23=Budget 2026 | s6pc27=Abweichung | s6pc28=31.03.2026 | s6pc29=Abw %
pc0=3000 | pc20=Ertrag | pc23=0.00 | pc27=500.00 | pc28=500.00
pc0=6000 | pc20=Miete | pc23=25.01 | pc27=54.99 | pc28=80.00 | pc29=219.9
pc0=6100 | pc20=Geplant | pc23=25.00 | pc27=-25.00 | pc28=0.00 | pc29=100.0
(54 blank)
)");
}

class BalanceForms : public FormTest {
protected:
    bool IsTicked(const QString& name) { return Widget(name).property("checked").toBool(); }
    // One button of the group has to be checked, as the result of the search is used without a
    // test for the end.
    QString Chosen(const QString& group) {
        const auto buttons = Widget(group).findChildren<QRadioButton*>();
        return (*std::ranges::find_if(buttons, &QRadioButton::isChecked))->text();
    }
    // Gives up after 12 tabs, so a control that can't be reached fails the test instead of hanging
    // it. The assertion leaves just this helper, and the test itself carries on.
    void TabTo(const QString& name) {
        for (int presses = 0; presses < 12 && Focus() != name; ++presses) Type("\t");
        ASSERT_EQ(Focus(), name);
    }
};

TEST_F(BalanceForms, EachBalanceTypeBringsItsPresets) {
    LoadTemplate();
    // The only booking is of the 3rd of April, and the form proposes the end of that month,
    // 30.04.2026. The opening types take the first day of the year instead.
    Book(6500, 1000, 10_amt, {.budat = "03.04.2026"_date});
    db().EditFirma().anhang = true;
    db().Commit();
    Open("fr_bilanz");
    EXPECT_EQ(Focus(), "CmdPrint");
    TabTo("optBilanzTyp");
    for (const char* presets : {
             "Bilanz|30.04.2026||alles drucken (Bilanz, ER, KZ, Anhang)|free",
             "Zwischenbilanz|30.04.2026||Bilanz/Erfolgsrechnung drucken|free",
             "Provisorische Bilanz|30.04.2026|15.06.2026|Bilanz/Erfolgsrechnung drucken|free",
             "Kontroll-Bilanz|30.04.2026|15.06.2026|Bilanz/Erfolgsrechnung drucken|free",
             "Saldo-Bilanz|30.04.2026|15.06.2026|Bilanz/Erfolgsrechnung drucken|free",
             "Eingangsbilanz|01.01.2026||nur Bilanz drucken|fixed",
             "Eröffnungsbilanz|01.01.2026||nur Bilanz drucken|fixed",
             "Bilanz-Probedruck (leer)|30.04.2026|15.06.2026|nur Bilanz drucken|fixed",
         }) {
        // Puts the state of the form in the form of the presets above: type, date, version date if
        // it is ticked, scope, and whether the scope can be changed.
        const QStringList shown{Chosen("optBilanzTyp"), Text("txtBilanzDatum"),
                                IsTicked("chkVersDatum") ? Text("txtVersDatum") : "", Chosen("optBilanzVol"),
                                IsEnabled("optBilanzVol") ? "free" : "fixed"};
        EXPECT_EQ(shown.join('|'), presets);
        Press("Up");
    }
}

TEST_F(BalanceForms, RefusesADateOutsideThePeriodAndRemembersTheChoices) {
    LoadTemplate();
    Open("fr_bilanz");
    TabTo("optBilanzTyp");
    Press("Up");
    TabTo("txtBilanzDatum");
    // The day after the period ends. The refusal must leave the focus in the date field and write
    // no report, so that the correct date can be typed right away.
    Type("01012027\n");
    ExpectBox("Datum passt nicht in Buchhaltungsperiode").Ok();
    EXPECT_EQ(Focus(), "txtBilanzDatum");
    EXPECT_TRUE(db().tr_report.empty());

    Type("31122026\n");
    EXPECT_THAT(PdfText(SaveAsPdf()).simplified(), HasText("ZWISCHENBILANZ per 31.12.2026"));
    Escape();
    EXPECT_EQ(Top(), "");
    Restart();
    EXPECT_EQ(LastLogAction(), "Bilanz drucken");
    EXPECT_EQ(db().Firma().bildat, "31.12.2026"_date);
    Open("fr_bilanz");
    EXPECT_EQ(Chosen("optBilanzTyp"), "Zwischenbilanz");
}

TEST_F(BalanceForms, APrintoutWithoutPagesSaysSoAndShowsNoPreview) {
    LoadTemplate();
    for (const auto& [downs, scope] : {std::pair("Down Down Down Down", "nur Anhang drucken"),
                                       std::pair("Down Down Down Down Down", "nur Notizen drucken")}) {
        // Writes an entry of its own into the log. Without it the second round would find the
        // "Bilanz drucken" of the first and pass even if nothing had been logged.
        Run([&] { app().LogW("davor"); });
        Open("fr_bilanz");
        TabTo("optBilanzVol");
        Press(downs);
        ASSERT_EQ(Chosen("optBilanzVol"), scope);
        Enter();
        ExpectBox("nichts zu drucken").Ok();
        EXPECT_EQ(Top(), "") << scope;
        EXPECT_EQ(LastLogAction(), "Bilanz drucken");
    }
}

TEST_F(BalanceForms, TheButtonRenamesTheResultAtOnceAndATypedNameOnlyWithThePrintout) {
    LoadTemplate();
    Open("fr_bilanz");
    TabTo("Cmd_SaldoER");
    Enter();
    // The button stores its name at once, so it outlasts Escape and Restart. The typed "Verworfen"
    // is gone, because a typed name is stored only when the sheet is printed.
    EXPECT_EQ(Text("txtErfolgskonto"), "Provisorischer Gewinn/Verlust 2026");
    Press("Shift+Tab");
    Type("Verworfen\t");
    Escape();
    Restart();
    EXPECT_EQ(Konto(8999).ktoname, "Provisorischer Gewinn/Verlust 2026");

    Open("fr_bilanzvergleich");
    EXPECT_TRUE(IsTicked("chkVersDatum"));
    Escape();

    Open("fr_bilanz");
    // A second use of the button switches back to the final name. This time the typed name is
    // confirmed with Enter, which prints, and so it stays.
    Click("Cmd_SaldoER");
    EXPECT_EQ(Konto(8999).ktoname, "Jahresgewinn/-verlust");
    Press("Shift+Tab");
    Type("Reingewinn\n");
    Escape();
    Restart();
    EXPECT_EQ(Konto(8999).ktoname, "Reingewinn");
}

TEST_F(BalanceForms, TheResultAccountIsATotalInCompanyCurrency) {
    LoadTemplate();
    // The account is kept in a foreign currency, with 390.00 there and 390.40 in company currency,
    // so the totals show which of the two they added up.
    Account& sales = EditKonto(3400);
    sales.ktowae = 2;
    sales.eskto = -10_amt;
    sales.umskto = -390_amt;
    sales.umsfir = -390.40_amt;
    db().Commit();
    Open("fr_bilanz");
    Enter();
    Escape();
    Escape();
    Restart();
    // Both turnovers of the result hold the company amount -390.40, and the opening of -10 is not
    // carried into it. The total 3990 follows the same rule.
    const Account& result = Konto(8999);
    EXPECT_EQ(std::tuple(result.eskto, result.esfir, result.umskto, result.umsfir),
              std::tuple(0_amt, 0_amt, -390.40_amt, -390.40_amt));
    EXPECT_EQ(Konto(3990).umskto, -390.40_amt);
}

TEST_F(BalanceForms, WithoutTheResultAccountThePrintoutWarnsAndGoesOn) {
    LoadSample();
    // No account has this number, so the result can't be carried anywhere. The user is warned, and
    // the preview opens all the same.
    db().EditFirma().erfktoer = 8998;
    db().EditFirma().t1b6 = "Entwurf";
    db().EditFirma().bilvers = static_cast<int>(BalanceType::Provisional);
    db().Commit();
    Open("fr_bilanz");
    TabTo("chkVersDatum");
    // Space pressed twice leaves the box ticked as before, and the version date must still reach
    // the page.
    Press("Space Space Enter");
    ExpectBox("Das Erfolgskonto der ER fehlt im Kontenstamm.").OfType(MsgBox::Warning).Ok();
    EXPECT_THAT(ReportText(db()), HasText("PageTitle=Entwurf | PageTitle2=Version: 15.06.2026"));
    Press("PgDown PgDown");
    EXPECT_THAT(Text("lblPage"), HasText("Seite 2 von 2"));
}

TEST_F(BalanceForms, AResultAccountThatIsNoTotalIsNamedAndKeepsItsTurnover) {
    LoadSample();
    // A copy and not a reference, since it has to keep the values from before the printout for the
    // comparison at the end.
    const Account sales = Konto(3200);
    db().EditFirma().erfktoer = 3200;  // as a company file may bring it
    db().Commit();
    Open("fr_bilanz");
    // Neither the button, which would rename the account, nor the printout, which would write the
    // result into it, may touch a posting account.
    Click("Cmd_SaldoER");
    Click("CmdPrint");
    ExpectBox(
        "Das Erfolgskonto der ER (Konto 3200) ist kein Totalkonto der Erfolgsrechnung. Bitte im Firmastamm "
        "korrigieren.")
        .OfType(MsgBox::Warning)
        .Ok();
    Escape();
    Escape();
    Restart();
    EXPECT_EQ(std::tuple(Konto(3200).ktoname, Konto(3200).eskto, Konto(3200).esfir, Konto(3200).umskto,
                         Konto(3200).umsfir),
              std::tuple(sales.ktoname, sales.eskto, sales.esfir, sales.umskto, sales.umsfir));
    EXPECT_THAT(Disagreements(db()), testing::IsEmpty());
}

TEST_F(BalanceForms, ThePercentageAlwaysCountsTheMonthsOfTheFiscalYear) {
    LoadTemplate();
    // The fiscal year starts in July, so the months can't be taken from the calendar. July to
    // February are 8 of 12, or 66.67 percent, and up to the end of September it is 3 of 12.
    db().EditFirma().bhvon = "01.07.2025"_date;
    db().EditFirma().bhbis = "30.06.2026"_date;
    Book(6500, 1000, 10_amt, {.budat = "03.02.2026"_date});
    Open("fr_bilanzvergleich");
    EXPECT_EQ(Text("txtBilanzDatum"), "28.02.2026");
    EXPECT_EQ(Text("txtProzent"), "66.67");
    Type("\t30092025\t");
    EXPECT_EQ(Text("txtProzent"), "25.00");
    TabTo("chk100");
    Press("Space");
    EXPECT_EQ(Text("txtProzent"), "100.00");
    Press("Space");
    EXPECT_EQ(Text("txtProzent"), "25.00");

    Press("Shift+Tab");
    // A percentage typed by hand stands until the type or the date really changes. Choosing
    // another type brings back the 25.00 worked out from the date.
    Type("40\t");
    TabTo("txtBilanzDatum");
    Type("\t");
    EXPECT_EQ(Text("txtProzent"), "40.00") << "passing the date changes nothing";
    TabTo("optBilanzTyp");
    Press("Up");
    EXPECT_EQ(Text("txtProzent"), "25.00");
    // The month of the date counts as a whole: the 15th of June lies in the twelfth month and
    // gives 100 percent. The date is kept although the form is left without printing.
    Type("\t15062026\t");
    EXPECT_EQ(Text("txtProzent"), "100.00");
    Escape();
    Restart();
    EXPECT_EQ(db().Firma().bildat, "15.06.2026"_date);
}

TEST_F(BalanceForms, TheComparisonStaysOpenUntilBothPartsArePrinted) {
    LoadSample();
    Open("fr_bilanzvergleich");
    // This choice has no use for a percentage, so the field is hidden. After its printout the form
    // stays open for the part still missing.
    Press("Down");
    EXPECT_FALSE(IsShown("txtProzent"));
    Enter();
    Escape();
    EXPECT_EQ(Top(), "fr_bilanzvergleich");
    EXPECT_EQ(LastLogAction(), "Bilanzvergleich drucken");

    Press("Up");
    Enter();
    const QString pdf = PdfText(SaveAsPdf()).simplified();
    const Account& assets = Konto(1990);
    // A zero deviation would leave its cell empty, and the line expected below would not match, so
    // the sample has to have some turnover here.
    EXPECT_FALSE(assets.umsfir.IsZero());
    // The formatted amounts are padded with blanks. Both sides are simplified so that only the
    // order of the figures counts, not the space between them.
    EXPECT_THAT(pdf, HasText(QString("TOTAL AKTIVEN " + picnbet.Format(assets.esfir) +
                                     picnbet.Format(assets.umsfir) + picnbet.Format(assets.Balance()))
                                 .simplified()));
    EXPECT_THAT(pdf, HasText("50.00% vom"));
    Escape();
    EXPECT_EQ(Top(), "");
}

}  // namespace
}  // namespace talo
