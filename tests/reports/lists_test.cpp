/*
 * Checks the journal, the chart of accounts, the forms that print them and the page layouts that
 * put them on paper. The list tests write a few records, run the writer and compare the report as
 * text; the form tests go by keys to the preview and read the PDF. The last group loads the
 * layouts from the REPORTS folder and measures their cells, so a layout added there is checked
 * too.
 */
#include <QDir>
#include <QProgressBar>

#include <map>
#include <set>

#include "frame/report_pages.h"
#include "platform/print/page_painter.h"
#include "reports/chart_list.h"
#include "reports/forms/progress_bar.h"
#include "reports/journal_lists.h"
#include "support/driver.h"
#include "support/judges.h"

namespace talo {
namespace {

using enum LineKind;

// The line of stars that closes a journal list. It is written even when no booking falls into the
// range.
constexpr char kStars[] = "pc27=**************** | pc28=****************\n";

class JournalLists : public BooksTest {
protected:
    void SetUp() override { LoadTemplate(); }

    // The date is set here for all tests, and the progress is counted by a Tally that shows
    // nothing.
    QString Printed(JournalOptions options) {
        Tally silent;
        options.date = clock.Today();
        WriteJournal(db(), options, clock.Now(), silent);
        return '\n' + ReportText(db());
    }

    // Puts a line straight into buch, so that a test can choose the voucher number, the side and
    // the kind freely. The amount is 5.00 in both currencies.
    void Append(int belnr, int kto, int gkto, Side side, LineKind kind) {
        db().buch.Append({clock.Today(), belnr, u' ', kto, gkto, side, kind, 1, 0, 5_amt, 5_amt});
    }
};

TEST_F(JournalLists, ASingleBookingTakesOneLineAndACollectiveOneEachOfIts) {
    // The three bookings differ in what goes beside the accounts: a VAT rate, a currency, and both
    // at once. Where there are both, the rate takes pc26 and the EUR gives way.
    Book(6500, 1000, 108.10_amt, {.belart = u'K', .kostst = 20, .mwstsatz = 8.1_pct, .butext = "Papier"});
    Book(1021, 3210, 95_amt, {.waecod = 2, .betkto = 100_amt});
    Book(1021, 3210, 95_amt, {.waecod = 2, .betkto = 100_amt, .mwstsatz = 12.5_pct});
    // Three lines of one collective voucher. The counter lines show the common account in brackets
    // on the other side, and the total line shows DIV there, as it stands against several
    // accounts.
    Append(7, 6000, 1020, Side::Debit, Counter);
    Append(7, 1100, 1020, Side::Credit, Counter);
    Append(7, 1020, 0, Side::Credit, Total);
    // A voucher number of zero leaves the voucher cell empty.
    Append(0, 1020, 0, Side::Debit, Total);
    EXPECT_EQ(Printed({.type = JournalType::Bookings}), R"(
page 1: PageTitle=Journal der Buchungen | s2pc02=15.06.2026 | s3pc02=1 | s5pc25=Fw | s5pc27=Betrag | s5pc28=Betrag | s6pc0=Datum | s6pc21=Buchungstext | s6pc22=K/B | s6pc23=SKto | s6pc24=HKto | s6pc25=MWST | s6pc27=Kontowährung | s6pc28=Firmawährung | s6pc29=Beleg
pc0=15.06.2026 | pc21=Papier | pc22=20 K | pc23=6500 | pc24=1000 | pc25=K | pc26=8.10 | pc28=108.10 | pc29=1
pc0=15.06.2026 | pc23=1021 | pc24=3210 | pc26=EUR | pc27=100.00 | pc28=95.00 | pc29=2
pc0=15.06.2026 | pc23=1021 | pc24=3210 | pc26=12.50 | pc27=100.00 | pc28=95.00 | pc29=3
pc0=15.06.2026 | pc23=6000 | pc24=(1020) | pc28=5.00 | pc29=7
pc0=15.06.2026 | pc23=(1020) | pc24=1100 | pc28=5.00 | pc29=7
pc0=15.06.2026 | pc23=DIV | pc24=1020 | pc28=5.00 | pc29=7
pc0=15.06.2026 | pc23=1020 | pc24=DIV | pc28=5.00
pc27=**************** | pc28=****************
(49 blank)
)");
}

TEST_F(JournalLists, AnExtractTakesTheVouchersOfItsRange) {
    // The numbers lie at and around the limits used below, with 0 and the highest one among them.
    for (const int belnr : {0, 99, 100, 101, 999999}) Append(belnr, 6000, 1020, Side::Debit, SingleDebit);
    // Both limits belong to the range, so 99 to 100 finds 2. A zero as the upper limit means no
    // limit: from 100 on there are 100, 101 and 999999. From 101 to 100 nothing is found, which is
    // no error.
    for (const auto& [from, to, lines] :
         {std::tuple{1, 999999, 4}, {100, 0, 3}, {99, 100, 2}, {0, 99, 2}, {101, 100, 0}}) {
        const QString text = Printed({.type = JournalType::Extract, .fromVoucher = from, .toVoucher = to});
        EXPECT_EQ(text.count("pc23=6000"), lines) << from << " to " << to;
        EXPECT_THAT(text, HasText(kStars));
    }
    // The range applies to the extract alone. The journal of the bookings ignores it and lists all
    // 5.
    EXPECT_EQ(Printed({.type = JournalType::Bookings, .fromVoucher = 101}).count("pc23=6000"), 5);
}

TEST_F(JournalLists, TheBookingsFollowTheOpeningBalancesOnPagesOfTheirOwn) {
    // Cuts the posting accounts down to three so that the page can be compared in full. Titles and
    // totals stay in the chart, but the list passes over them.
    db().konti.EraseIf([](const Account& account) {
        return account.IsPosting() && account.ktonr != 1000 && account.ktonr != 1021 && account.ktonr != 6000;
    });
    EditKonto(1021).eskto = -100_amt;
    EditKonto(1021).esfir = -95_amt;
    // An income account has no opening balance and shows its turnover of the previous year, marked
    // VoJa, instead. Kasse appears even with 0.00.
    EditKonto(6000).umsvj = 1200_amt;
    // Exactly as many bookings as a page has lines, so the closing stars find no room and must
    // open another page.
    for (int belnr = 1; belnr <= nplinespp; ++belnr) Append(belnr, 6000, 1000, Side::Debit, SingleDebit);

    const QString text = Printed({});
    EXPECT_THAT(text, HasText(R"(
page 1: PageTitle=Eröffnungssaldi | PageTitle2=Vorjahresumsätze | s2pc02=01.01.2026 | s3pc02=1 | s5pc27=Betrag | s5pc28=Betrag | s6pc0=Kontobezeichnung | s6pc23=ES/VJ | s6pc25=Währung | s6pc27=Kontowährung | s6pc28=Firmawährung | s6pc29=Konto
pc0=Kasse | pc23=ErSa | pc24=1 | pc26=CHF | pc27=0.00 | pc28=0.00 | pc29=1000
pc0=Bankkonto EUR | pc23=ErSa | pc24=2 | pc26=EUR | pc27=-100.00 | pc28=-95.00 | pc29=1021
pc0=Miete | pc23=VoJa | pc24=1 | pc26=CHF | pc28=1,200.00 | pc29=6000
pc27=**************** | pc28=****************
(53 blank)
page 2: PageTitle=Journal der Buchungen | s2pc02=15.06.2026 | s3pc02=1 |)"));
    // The journal counts its own sheets: the third page of the report carries the number 2 because
    // the opening balances start a count of their own.
    EXPECT_THAT(text,
                HasText("pc29=57\npage 3: PageTitle=Journal der Buchungen | s2pc02=15.06.2026 | s3pc02=2 |"));
    EXPECT_TRUE(text.endsWith(QString("s6pc29=Beleg\n") + kStars + "(56 blank)\n"));
}

class ChartList : public BooksTest {
protected:
    // The group is passed as a number so that the tests can also use the groups 3 and 4 without
    // naming them.
    Account& Add(int ktonr, AccountKind kind, int group) {
        Account& account = db().konti.Append();
        account.ktonr = ktonr;
        account.ktoname = "Name";
        account.ktoart = kind;
        account.ktogrup = static_cast<AccountGroup>(group);
        return account;
    }

    // Removes the title and date that are the same on each page, which leaves what differs from
    // page to page.
    QString Printed(ChartListOptions options) {
        options.date = clock.Today();
        WriteChartList(db(), options, clock.Now());
        return '\n' + ReportText(db()).remove("PageTitle=K O N T E N P L A N | s2pc02=15.06.2026 | ");
    }
};

TEST_F(ChartList, ListsPostingAccountsUnderTheirTitlesWithAPageForEachGroup) {
    using enum AccountKind;
    // An empty chart gives no page at all, not even one with a heading.
    EXPECT_EQ(Printed({}), "\n");
    EXPECT_TRUE(db().tr_report_detail.empty());
    // Each account is there for one rule: a cost centre, two totals in a row, a total at the end
    // of a group, page breaks on 2100 and on 3000, and a title of a group without posting
    // accounts.
    Add(10, CostCentre, 4).ktowae = 2;
    Add(999, Title, 1);
    Add(1000, Posting, 1).ktotext = "Tresor";
    Add(1398, Total, 1);
    Add(1399, Total, 1);
    Add(2000, Posting, 1).ktowae = 2;
    Add(2100, Posting, 1).zeilabst = 99;
    Add(2990, Total, 1);
    Add(3000, Posting, 2).zeilabst = 99;
    Add(9000, Title, 3);
    // Totals are not listed but leave a blank line, one for the pair 1398 and 1399 and none for
    // 2990, as nothing follows it in the group. The 99 of 2100 is ignored here, and the lone title
    // 9000 opens no page.
    EXPECT_EQ(Printed({}), R"(
page 1: s6pc0=B I L A N Z K O N T I | s6pc23=Kontonummern | s6pc27=Zusatztext
pc0=Name | stylepc0=UB
pc0=Name | pc23=1000 | pc27=Tresor
(1 blank)
pc0=Name | pc22=EUR | pc23=2000
pc0=Name | pc23=2100
(52 blank)
page 2: s6pc0=E R F O L G S K O N T I | s6pc23=Kontonummern | s6pc27=Zusatztext
pc0=Name | pc23=3000
(56 blank)
)");
    // Now the 99 of 2100 does start a page. On 3000 the break and the change of group fall
    // together and must still make only one. The currency is not shown for the cost centre.
    EXPECT_EQ(Printed({.withAdditionalText = false, .breaksLikeBalance = true, .withCostCentres = true}), R"(
page 1: s6pc23=Kontonummern
pc0=Name | pc23=10
(56 blank)
page 2: s6pc0=B I L A N Z K O N T I | s6pc23=Kontonummern
pc0=Name | stylepc0=UB
pc0=Name | pc23=1000
(1 blank)
pc0=Name | pc22=EUR | pc23=2000
(53 blank)
page 3: s6pc0=B I L A N Z K O N T I | s6pc23=Kontonummern
pc0=Name | pc23=2100
(56 blank)
page 4: s6pc0=E R F O L G S K O N T I | s6pc23=Kontonummern
pc0=Name | pc23=3000
(56 blank)
)");
}

TEST_F(ChartList, AFullPageIsFollowedByNeitherABlankLineNorAnEmptyPage) {
    // The first two blocks share group 1, so a full page is once followed by the same group and
    // once by another. The total after each block would ask for a blank line, which must not land
    // on the next page.
    for (const int first : {1000, 2000, 3000}) {
        for (int line = 0; line < nplinespp; ++line)
            Add(first + line, AccountKind::Posting, first < 3000 ? 1 : 2);
        Add(first + 999, AccountKind::Total, first < 3000 ? 1 : 2);
    }
    EXPECT_FALSE(Printed({}).contains("blank"));
    EXPECT_EQ(db().tr_report.size(), 3u);
}

using ListForms = FormTest;

TEST_F(ListForms, TheJournalAsksOnlyWhatItsTypeNeeds) {
    LoadSample();
    Open("fr_journal");
    // One entry for each type, starting with the one the form opens on. The date alone, nothing,
    // or the date with both voucher numbers.
    for (const char* shown : {"date", "", "date from to", "date"}) {
        EXPECT_EQ(QString(IsShown("txtJournalDatum") ? "date" : "") +
                      (IsShown("txtVonBeleg") ? " from" : "") + (IsShown("txtBisBeleg") ? " to" : ""),
                  shown);
        Press("Up");
    }
    // The four presses in the loop have gone round once, so two more reach the type that asks for
    // a range of vouchers.
    Press("Up Up");
    Type("\t1.6.26\t2\t3\n");
    EXPECT_EQ(db().tr_report[0].s2pc02, "01.06.2026");
    // The voucher number is padded with blanks to six places, hence the five before the 2.
    EXPECT_EQ(db().tr_report_detail[0].pc29, "     2");
    EXPECT_FALSE(ReportText(db()).contains("pc29=4"));
    Escape();
    EXPECT_EQ(Top(), "");
    EXPECT_EQ(LastLogAction(), "Journal drucken");
}

TEST_F(ListForms, EachJournalHasItsOwnColumnsOnPaper) {
    LoadTemplate();
    // The widest amount, name and voucher number together. If a column were too narrow, the text
    // in the PDF would be cut or run together and would not match.
    const Amount widest = 999999999.99_amt;
    EditKonto(1021).ktoname = QString(50, u'W');
    EditKonto(1021).eskto = EditKonto(1021).esfir = -widest;
    Book(1021, 3210, widest,
         {.belnr = 999999, .belart = u'W', .waecod = 2, .kostst = 20, .butext = QString(50, u'M')});
    // Sets the clock past the end of the fiscal year. The journal is then dated with the last day
    // of the period, 31.12.2026, and not with today.
    clock.now = clock.now.addYears(1);
    Open("fr_journal");
    Enter();
    const QString pdf = PdfText(SaveAsPdf()).simplified();
    EXPECT_THAT(pdf, HasText("Kontobezeichnung ES/VJ Währung Kontowährung Firmawährung Konto"));
    EXPECT_THAT(pdf, HasText(QString(50, u'W') + " ErSa 2 EUR -999,999,999.99 -999,999,999.99 1021"));
    EXPECT_THAT(pdf, HasText("Journal der Buchungen per 31.12.2026"));
    EXPECT_THAT(pdf, HasText(QString(50, u'M') + " 20 W 1021 3210 EUR 999,999,999.99 999,999,999.99 999999"));
}

TEST_F(ListForms, OnlyALongRunShowsItsProgress) {
    // The limit lies between 20 and 21 records: a run of 20 keeps the bar hidden even at its end.
    // The value is a percentage without decimals, so 7 of 21 gives 33.
    ProgressBar progress(app());
    progress.Count(20, 20);
    EXPECT_FALSE(progress.isVisible());
    progress.Count(7, 21);
    EXPECT_TRUE(progress.isVisible());
    EXPECT_EQ(progress.findChild<QLabel*>("lblRecord")->text(), "Datensatz 7 von 21");
    EXPECT_EQ(progress.findChild<QProgressBar*>()->value(), 33);
}

TEST_F(ListForms, TheChartIsPrintedPlainOrWithAllItsCodes) {
    LoadTemplate();
    EditKonto(1021).ktotext = "IBAN CH00 1234";
    db().Commit();
    Open("fr_kontenplan");
    Type("\t1.2.26\t\t\t \n");
    QString pdf = PdfText(SaveAsPdf()).simplified();
    EXPECT_THAT(pdf, HasText("per 01.02.2026"));
    EXPECT_THAT(pdf, HasText("Verwaltung 20"));
    EXPECT_THAT(pdf, HasText("Bankkonto EUR EUR 1021 IBAN CH00 1234"));
    Escape();

    Open("fr_kontenplan");
    Type("\t1.2.26");
    // Going back and choosing the other kind of list puts today's date in place of the one typed
    // before.
    Press("Shift+Tab Down");
    EXPECT_EQ(Text("txtKonPlanDatum"), "15.06.2026");
    Enter();
    pdf = PdfText(SaveAsPdf()).simplified();
    // This list contains every account, titles and totals included, with the number in front of
    // the name.
    for (const Account& account : db().konti)
        EXPECT_THAT(pdf, HasText(QString::number(account.ktonr) + ' ' + account.ktoname));
    EXPECT_THAT(pdf, HasText("1021 Bankkonto EUR 1 1 1 2 6949 1399 9100 010 1100"));
    Escape();
    // Closing the form empties the report tables.
    EXPECT_TRUE(db().tr_report.empty() && db().tr_report_detail.empty());
    EXPECT_EQ(LastLogAction(), "Kontenplan drucken");
}

TEST_F(ListForms, NothingIsPrintedWithoutALoadedYear) {
    // No company is loaded in this test, so each command must stop with the box before it opens a
    // form.
    for (const char* command :
         {"fr_bilanz", "fr_bilanzvergleich", "fr_journal", "fr_kontenplan", "FibuPrint"}) {
        Open(command);
        ExpectBox("Firma-Datei ist leer. Vorgang wird abgebrochen").OfType(MsgBox::Stop).ClosesAfter(3000ms);
        EXPECT_EQ(Top(), "") << command;
    }
}

TEST_F(ListForms, PrintAllGoesThroughSixFormsWhetherTheyPrintOrNot) {
    LoadSample();
    db().EditFirma().nurpdf = true;
    db().Commit();
    Open("FibuPrint");
    ExpectBox("Buchhaltung nur als PDF ausdrucken; keine Papierversion.").ClosesAfter(3000ms);
    // The forms come in a fixed order, and leaving one with Escape without printing leads to the
    // next just as a printout does.
    for (const char* form : {"fr_bilanz", "fr_bilanzvergleich", "fr_kontenplan", "fr_kontoblatt"}) {
        EXPECT_EQ(Top(), form);
        Escape();
    }
    // The fifth step is the opening balance sheet. It is printed with a single Enter, after which
    // the journal follows as the last form.
    Enter();
    EXPECT_THAT(ReportText(db()), HasText("PageTitle=ERÖFFNUNGSBILANZ | s2pc02=per 01.01.2026"));
    Escape();
    EXPECT_EQ(Top(), "fr_journal");
    Enter();
    EXPECT_THAT(PdfText(SaveAsPdf()), HasText("Journal der Buchungen"));
    Escape();
    EXPECT_EQ(Top(), "");
    // The type and date last chosen by the user must survive the run, though the opening balance
    // sheet was printed in between with its own.
    EXPECT_EQ(db().Firma().bilvers, 8) << "the opening balance sheet is not remembered";
    EXPECT_EQ(db().Firma().bildat, "30.06.2026"_date);
}

TEST_F(ListForms, PrintAllGoesOnAfterAFormThatCannotOpen) {
    LoadTemplate();
    // The first two forms need this file and fail one after the other, each with its own box. The
    // chart of accounts doesn't, and so it is the next to open.
    PutFile("DATA\\buch.dbf", "damaged");
    Restart();
    Open("FibuPrint");
    ExpectBox("buch").Ignore();
    ExpectBox("buch").Ignore();
    EXPECT_EQ(Top(), "fr_kontenplan");
}

TEST_F(ListForms, TheTestBenchCountsLinesAndShowsKeyCodes) {
    LoadTemplate();
    // Four bookings make the 4 lines that the wait window counts below.
    for (const int belnr : {79, 80, 120, 121}) Book(6500, 1000, 1_amt, {.belnr = belnr});
    Open("fr_testen");
    Type("\t\t\n");
    EXPECT_EQ(WaitWindow(), "4");
    Type("x\ta");
    EXPECT_EQ(WaitWindow(), "");
    // The code of the letter a is 97, padded to three places.
    EXPECT_EQ(Text("txt1"), " 97");
    Escape();
    EXPECT_EQ(Top(), "");
}

// From the capitals' top to the foot of a "g". The painter keeps a text within its cell's width, and lets
// it flow only as far as the cells beside it are empty.
QRectF Box(const PageLayout::Cell& cell, double top) {
    // The size is given in points and the page in millimetres, with 72 points to 25.4 mm. A cell
    // of 10 points is 3.53 mm high, of which three quarters stand above the baseline and one
    // below.
    const double size = cell.size * 25.4 / 72;
    return {cell.x, top + cell.y - 0.75 * size, cell.width, size};
}

// Gathers every cell and rule as a rectangle on the page, then checks that each lies within a
// margin of 10 mm and that no two overlap. Rectangles that merely touch pass, as intersects needs
// a common area.
void ExpectCellsApart(const PageLayout& layout) {
    std::vector<std::pair<QString, QRectF>> boxes;
    const auto add = [&](const std::vector<PageLayout::Cell>& cells, double top) {
        for (const PageLayout::Cell& cell : cells) {
            boxes.emplace_back(cell.text, Box(cell, top));
            EXPECT_LE(cell.flowsTo, kPaperMillimetres.width() - 10) << cell.text;
        }
    };
    add(layout.head, 0);
    // Three lines are enough: the first may hit the head, the first two show whether the line
    // height suffices, and the last may run into the foot.
    for (const int line : {0, 1, nplinespp - 1})
        add(layout.line, layout.firstLine + line * layout.lineHeight);
    for (const PageLayout::Rule& rule : layout.rules)
        boxes.emplace_back("a rule", QRectF(rule.x, rule.y, rule.width, rule.weight));

    const QRectF printable = QRectF({}, kPaperMillimetres).adjusted(10, 10, -10, -10);
    for (auto box = boxes.begin(); box != boxes.end(); ++box) {
        EXPECT_TRUE(printable.contains(box->second)) << box->first;
        // Compares each rectangle only with those before it, so each pair is checked once and none
        // with itself.
        for (auto other = boxes.begin(); other != box; ++other)
            EXPECT_FALSE(box->second.intersects(other->second)) << box->first << " and " << other->first;
    }
}

using PrintLayouts = BooksTest;

TEST_F(PrintLayouts, NoCellOverlapsAnotherOrLeavesThePage) {
    QStringList names = QDir(Path("REPORTS")).entryList({"*.json"}).replaceInStrings(".json", "");
    // The file "page" is no layout of a list and is taken out. The assertion also makes sure the
    // folder was found, as the loop would otherwise pass over an empty list.
    ASSERT_TRUE(names.removeOne("page"));
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const PageLayout layout = PageLayout::Load(files, name);
        ExpectCellsApart(layout);
        // A variant changes cells of the layout, so it has to stand on its own and is measured
        // again in full.
        for (const PageLayout::Variant& variant : layout.variants) ExpectCellsApart(layout.With(variant));
    }
}

TEST_F(PrintLayouts, TheFiguresOfALineShareOneSize) {
    QStringList names = QDir(Path("REPORTS")).entryList({"*.json"}).replaceInStrings(".json", "");
    ASSERT_TRUE(names.removeOne("page"));
    for (const QString& name : names) {
        const PageLayout layout = PageLayout::Load(files, name);
        std::vector<PageLayout> forms{layout};
        for (const PageLayout::Variant& variant : layout.variants) forms.push_back(layout.With(variant));
        for (const PageLayout& form : forms) {
            std::set<double> sizes;
            for (const PageLayout::Cell& cell : form.line) {
                // The right-aligned cells of a line are its figures. Exactly one size must remain,
                // so a layout without any such cell fails as well.
                if (cell.alignment == Qt::AlignRight) sizes.insert(cell.size);
            }
            EXPECT_EQ(sizes.size(), 1u) << name.toStdString();
        }
    }
}

// A line at its fullest: a name as long as the chart takes beside an ISO code, the widest amounts below a
// hundred million and a relation below a thousand percent all keep their type size.
TEST_F(PrintLayouts, AFullLineIsSetWithoutCondensing) {
    const QString name = "Wertberichtigung Forderungen aus Lieferungen u. Le";
    ASSERT_EQ(name.size(), Account::kNameWidth);
    const QString amount = "-99,999,999.99";
    const std::map<QString, QString> balance{{"{pc0}", "9999"},    {"{pc20}", name},   {"{pc22}", "USD"},
                                             {"{pc23}", amount},   {"{pc27}", amount}, {"{pc28}", amount},
                                             {"{pc29}", "-999.99"}};
    const std::map<QString, QString> chart{
        {"{pc0}", name}, {"{pc22}", "USD"}, {"{pc23}", "9999"}, {"{pc27}", ""}};
    // Each layout goes with the texts that fill its line. Looking them up with at() throws for a
    // cell that has no text here, so a new cell in a layout can't go unchecked.
    for (const auto& [layoutName, fullest] :
         {std::pair("r1_Bilanz", balance), std::pair("r2_Bilanzvergleich", balance),
          std::pair("r5_Bilanzeingang", balance), std::pair("r3_Kontenplan", chart)}) {
        const PageLayout layout = PageLayout::Load(files, layoutName);
        QStringList texts;
        for (const PageLayout::Cell& cell : layout.line) texts << fullest.at(cell.text);
        // A cell may use the room of empty neighbours, so the widths are taken after the texts are
        // known and not straight from the layout.
        const std::vector<PageLayout::Cell> laidOut = WithRoomTaken(layout.line, texts);
        for (size_t index = 0; index < laidOut.size(); ++index) {
            EXPECT_LE(NaturalWidth(laidOut[index], texts[index]), laidOut[index].width)
                << layoutName << ' ' << texts[index].toStdString();
        }
    }
}

TEST_F(PrintLayouts, ASheetHasOnePageNumber) {
    QStringList names = QDir(Path("REPORTS")).entryList({"*.json"}).replaceInStrings(".json", "");
    ASSERT_TRUE(names.removeOne("page"));
    QStringList numbered;
    for (const QString& name : names) {
        const PageLayout layout = PageLayout::Load(files, name);
        const auto counts = [&](const char* text) {
            return std::ranges::count_if(layout.head,
                                         [&](const auto& cell) { return cell.text.contains(text); });
        };
        // The number comes either from a fixed "Blatt" in the head or from the sheet count of the
        // preview. Both together would print two numbers, and neither would print none.
        EXPECT_EQ(counts("Blatt") + counts("{sheet}"), 1) << name.toStdString();
        if (counts("{sheet}") == 1) numbered << name;
    }
    // The names are expected in alphabetical order, the order in which the folder lists them.
    EXPECT_EQ(numbered, (QStringList{"r1_Bilanz", "r2_Bilanzvergleich", "r3_Kontenplan", "r5_Bilanzeingang",
                                     "r_Kontenplan_technisch"}));
}

}  // namespace
}  // namespace talo
