/*
 * Drives the master data forms by keyboard: the company record, the chart with its details, list
 * and booking pages, the raw grid, opening balances, budget, chart test and client directory. The
 * template year is loaded before each test. The tests type as a user would, answer the boxes and
 * look at the tables, often after Restart, so that they see what was stored and not what a form
 * still holds. Where nothing may change, Snapshot before and after must be equal.
 */
#include "carriers/year_files.h"
#include "masterdata/chart_rules.h"
#include "support/driver.h"

namespace talo {
namespace {

class MasterDataForms : public FormTest {
protected:
    void SetUp() override {
        // LoadTemplate works on what the base fixture sets up, so the base comes first.
        FormTest::SetUp();
        LoadTemplate();
    }

    // Puts the form on the account with this number. A number that the chart lacks brings the
    // question whether to add it, and the caller must answer that box before it presses more keys.
    void Find(const QString& ktonr) {
        Press("Ctrl+N");
        Type(ktonr + '\n');
    }

    // Which fields are shown depends on the account, and so does the number of Enters. The limit
    // of 30 ends the loop when the control cannot be reached. ASSERT_EQ leaves only this helper;
    // the calling test runs on after a failure.
    void EnterUntil(const QString& control) {
        for (int count = 0; count < 30 && Focus() != control; ++count) Enter();
        ASSERT_EQ(Focus(), control) << Top();
    }

    QColor Background(const QString& name) { return Widget(name).palette().color(QPalette::Base); }
};

TEST_F(MasterDataForms, TheTemplateBecomesACompanyOfOnesOwn) {
    Press("Alt+S F Ctrl+E");
    // A two-digit year is completed: 1.7.26 is stored as 01.07.2026.
    Type("77\nHolzbau Käser GmbH\n3400 Burgdorf\n2027\n1.7.26\n30.6.27\n");
    Press("Ctrl+S");
    EXPECT_EQ(Text("AktFirma"), "In Arbeit:  2027 - Holzbau Käser GmbH -   77");

    Press("Esc Alt+S K");
    Type("1005\n");
    ExpectBox("Konto 1005 ist nicht vorhanden!\nSoll es eingerichtet werden?")
        .Titled("Konto nicht vorhanden")
        .Yes();
    EXPECT_EQ(Focus(), "cboKtoart");
    // u picks USD, which is stored as currency 3, and 6949 goes into kursdiff.
    Type("\nKasse USD\n\n\n\nu\n6949\n");
    EnterUntil("cmdSave");
    Enter();
    Find("8500");
    ExpectBox("Konto 8500").Yes();
    // Group, type, column and total account are filled in without being typed: ER, Habenkonto, 010
    // and 8990.
    Type("\nAusserordentliches");
    EXPECT_EQ(Text("txtGruppe") + Text("txtTyp") + Text("txtSpalte") + Text("txtTotal1"),
              "ERHabenkonto0108990");
    Press("Ctrl+S Esc Alt+S E Ctrl+E");
    // One amount is enough for account 1000, whose eskto follows. 1005 takes two, -1000 in company
    // currency and -1250 in its own. The total adds the company amounts: 1000 - 1000 = 0.
    Type("1000");
    Press("Down");
    Type("-1000\n-1250");
    Press("Ctrl+S");
    EXPECT_EQ(Text("txtTotal"), "0.00");

    Press("Esc Alt+S V Ctrl+E");
    // These are figures of the year before. Alt+B on the next page takes them over as the budget,
    // rounded to hundreds: -150 becomes -200 and 149.99 becomes 100.
    Type("-150\n149.99\n");
    Press("Ctrl+Tab Alt+B Ctrl+S Esc Alt+S T Return");
    EXPECT_TRUE(IsShown("lblCheckOK")) << Text("Edt1");
    EXPECT_EQ(Text("lblStatus9"), "erledigt");
    Press("X F3 Return");
    // Answers up to three boxes with J until the form that puts the year away is on top. The limit
    // keeps a box that does not close from holding the loop for ever.
    for (int boxes = 0; boxes < 3 && Top() != "f_fibu_ablegen"; ++boxes) Press("J");
    Wait();
    ASSERT_TRUE(db().firma.empty()) << Top();

    Load(77, 2027);
    EXPECT_EQ(db().Firma().bhvon, "01.07.2026"_date);
    // 1005 must lie right behind 1000 in the stored chart, not at the end, where a plain append
    // would leave it.
    EXPECT_EQ(db().konti.RecordOf(1005), *db().konti.RecordOf(1000) + 1);
    EXPECT_EQ(std::tuple(Konto(1005).ktowae, Konto(1005).kursdiff, Konto(1005).esfir, Konto(1005).eskto),
              std::tuple(3, 6949, -1000_amt, -1250_amt));
    EXPECT_EQ(Konto(1000).eskto, 1000_amt);
    EXPECT_EQ(std::pair(Konto(3200).budget, Konto(3210).budget), std::pair(-200_amt, 100_amt));
    EXPECT_TRUE(Konto(8500).mitmwst);
}

TEST_F(MasterDataForms, ARefusedCompanyKeepsWhatWasTypedAndCancelDropsIt) {
    db().EditFirma().an[0].tx = "Eigener Text";
    db().Commit();
    // Taken after the commit, so the company's own text belongs to the state that cancel must
    // restore.
    const QByteArray before = Snapshot();
    Open("f_firma");
    Press("Ctrl+E Ctrl+Tab Return");
    Type("0\n");
    Press("Ctrl+Tab Ctrl+Tab Return");
    Type("x");
    EXPECT_EQ(Text("txtAn01_tx"), "Eigener Text");
    // Alt+S puts the standard wording in place of the company's own text.
    Press("Alt+S");
    EXPECT_EQ(Text("txtAn01_tx"), "Gesamtsumme der Bürgschaften");
    Press("Alt+M");
    Type("Bürgen\n1200\n");
    Press("Ctrl+Tab Return");
    Type("Zeile 1\nZeile 2");
    Press("Ctrl+S");
    // The refused 0 was typed on an earlier page; the form must turn back to it and keep the
    // entries on the other pages.
    ExpectBox("das kann doch nicht sein").Ok();
    EXPECT_EQ(Focus(), "txtErfktobi");
    EXPECT_TRUE(IsShown("txtErfktobi"));
    EXPECT_EQ(Text("txtAn01_tx") + Text("txtAn01_vj") + Text("edtComment"), "Bürgen1,200Zeile 1\nZeile 2");
    Press("Ctrl+U");
    EXPECT_EQ(Snapshot(), before);

    Press("Ctrl+Shift+Tab Ctrl+Shift+Tab Ctrl+E Ctrl+A");
    Type("Neu\nhier");
    Press("Ctrl+S");
    Restart();
    EXPECT_EQ(db().Firma().comment, "Neu\nhier");
}

// The chart may come later, so a number that it lacks is stored; one that it has must fit the role.
TEST_F(MasterDataForms, TheCompanyRecordNamesOnlyResultAccountsThatFitTheirRole) {
    Open("f_firma");
    Press("Ctrl+E Ctrl+Tab");
    // For erfktobi, 1021 fails because it is kept in EUR, 3200 because it belongs to the income
    // statement and 1399 because it takes no bookings. 3200 as erfktoer is in the right group, but
    // is a posting account and no total.
    const struct {
        const char* erfktobi;
        const char* erfktoer;
        const char* refusal;  // none when stored
        const char* focus = "";
    } cases[]{
        {"2979", "3200", kIncomeStatementResultWanted, "txtErfktoer"},
        {"2979", "1990", kIncomeStatementResultWanted, "txtErfktoer"},
        {"1021", "8999", kBalanceSheetResultWanted, "txtErfktobi"},
        {"3200", "8999", kBalanceSheetResultWanted, "txtErfktobi"},
        {"1399", "8999", kBalanceSheetResultWanted, "txtErfktobi"},
        {"2978", "8998", nullptr},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(std::string(each.erfktobi) + ' ' + each.erfktoer);
        Click("txtErfktobi");
        Press("Ctrl+A Del");
        Type(QString(each.erfktobi) + '\t');
        Press("Ctrl+A Del");
        Type(each.erfktoer);
        Press("Ctrl+S");
        // The stored row has no box to answer and must be the last: after it the form is no longer
        // being edited.
        if (!each.refusal) break;
        ExpectBox(each.refusal).Ok();
        EXPECT_EQ(Focus(), each.focus);
        EXPECT_TRUE(IsShown(each.focus));
    }
    Escape();
    Restart();
    EXPECT_EQ(std::pair(db().Firma().erfktobi, db().Firma().erfktoer), std::pair(2978, 8998));
}

TEST_F(MasterDataForms, APeriodNeedsItsStartAndInterestRunsFromIt) {
    Open("f_firma");
    Press("Ctrl+E");
    Type("\n\n\n\n");
    EXPECT_EQ(Focus(), "txtBhvon");
    // With both dates empty the start is asked for first, and a start after the end is reported at
    // the start.
    const struct {
        QString von, bis, message, focus;
    } refusals[] = {
        {"", "31.12.2026", "Beginn des Buchhaltungsjahres", "txtBhvon"},
        {"", "", "Beginn des Buchhaltungsjahres", "txtBhvon"},
        {"1.1.2026", "", "Ende des Buchhaltungsjahres", "txtBhbis"},
        {"1.1.2026", "31.12.2025", "Beginn des Buchhaltungsjahres", "txtBhvon"},
    };
    for (const auto& refusal : refusals) {
        Click("txtBhvon");
        Press("Ctrl+A Del");
        Type(refusal.von + '\t');
        Press("Ctrl+A Del");
        Type(refusal.bis);
        Press("Ctrl+S");
        ExpectBox(refusal.message).Ok();
        EXPECT_EQ(Focus(), refusal.focus) << qPrintable(refusal.von + '-' + refusal.bis);
    }
    Press("Ctrl+U Esc");
    Restart();
    EXPECT_EQ(db().Firma().bhvon, "01.01.2026"_date);

    Book(1010, 1000, 730_amt, {.budat = "01.01.2026"_date});
    // The date is emptied in the table directly, as the form would refuse to store the record
    // without it.
    db().EditFirma().bhvon = QDate();
    db().Commit();
    Open("f_kontenstamm");
    Type("1010\n");
    Press("Alt+Z");
    Enter();
    ExpectBox("Der Beginn des Buchhaltungsjahres fehlt. Bitte im Firmastamm eingeben.").Ok();
    EXPECT_EQ(Text("lblBuchung") + Text("txtZinsKto"), "Buchungssatz0.00");
    Escape();
    db().EditFirma().bhvon = "01.01.2026"_date;
    db().Commit();
    Press("Alt+Z");
    Type("\t31.12.2025\n");
    ExpectBox("Die Zinsrechnung kann nicht vor dem Beginn des Buchhaltungsjahres enden.").Ok();
    EXPECT_EQ(Focus(), "txtDatum");
    // 730 over the full year at 5 percent gives 36.50, and the debit balance makes it income.
    Type("31.12.2026\n");
    EXPECT_EQ(Text("lblBuchung") + ' ' + Text("txtZinsFir"), "Zinsertrag 36.50");
}

TEST_F(MasterDataForms, NothingIsAddedWithoutAConfirmedNumberOrAfterCancel) {
    const QByteArray before = Snapshot();
    Open("f_kontenstamm");
    Type("1020\n");
    EXPECT_EQ(Focus(), "cmdNext");
    Find("1025");
    ExpectBox("Konto 1025").No();
    // After No the form is back on 1020 and the search field is reset to 0.
    EXPECT_EQ(Text("txtKtonr") + '/' + Text("txtFind"), "1020/0");

    Press("Ctrl+F");
    Click("txtFind");
    Press("Ctrl+A");
    Type("1025\n");
    ExpectBox("Konto 1025").Yes();
    // The first letters pick a kind of account for which the total, type and opening fields are
    // not shown.
    Type("ti\nBanken\n\n\n");
    EXPECT_FALSE(IsShown("txtTotal1") || IsShown("txtUntervor") || IsShown("cboKtotyp") ||
                 IsShown("txtEsfir"));
    EnterUntil("txtUnternach");
    Enter();
    EXPECT_EQ(Focus(), "cmdSave");
    // Cancel drops the new account though it was ready to be saved, and 1020 shows again.
    Press("Ctrl+U Ctrl+N");
    EXPECT_EQ(Focus(), "txtFind");
    EXPECT_EQ(Text("txtKtonr"), "1020");
    Escape();
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(MasterDataForms, LayoutCodesAndTotalsAreCheckedAsTheyAreLeft) {
    Open("f_kontenstamm");
    Type("1021\n");
    Press("Ctrl+E");
    EnterUntil("cboKtowae");
    Type("u");
    Press("Down");
    EXPECT_EQ(Text("lblKontoIso"), "GBP");
    EnterUntil("txtSpalte");
    // 020 is refused without a box and the cursor stays. 101 is taken and leads to txtUntervor,
    // which refuses 300 in the same way.
    Type("020\n");
    EXPECT_EQ(Focus(), "txtSpalte");
    Type("101\n300\n");
    EXPECT_EQ(Focus(), "txtUntervor");
    // total1 takes the account's own number 1021 but not 0. total2 takes 0 but not 1020, which is
    // smaller than the account.
    Type("2\n\n0\n");
    ExpectBox("Totalkonto muss grösser sein als die Kontonummer").Ok();
    Type("1021\n1020\n");
    ExpectBox("Totalkonto muss 0 oder grösser").Ok();
    Type("0\n\n1990");
    Press("Ctrl+S");
    Restart();
    const Account& account = Konto(1021);
    EXPECT_EQ((std::array{account.spalte, account.untervor, account.total1, account.total2, account.relkto}),
              (std::array{101, 2, 1021, 0, 1990}));
}

TEST_F(MasterDataForms, OnlyAnAccountWithoutFiguresAndBookingsIsDeleted) {
    EditKonto(1000).umsvj = 1_amt;
    EditKonto(1100).budget = 1_amt;
    // The row goes into buch directly and not through Book, so the figures of 1010 stay empty and
    // its refusal rests on the booking alone.
    db().buch.Append({.kto = 6500, .gkto = 1010, .kostst = 10});
    db().Commit();
    const std::array<std::pair<const char*, const char*>, 3> refusals{
        {{"1000", "Löschung nicht möglich. Zähler sind nicht leer!"},
         {"1010", "Löschung nicht möglich. Es sind Buchungen vorhanden!"},
         {"10", "Löschung nicht möglich. Es sind Buchungen mit dieser Kostenstelle vorhanden!"}}};
    Open("f_konti_edit");
    // The first row of the grid is cost centre 10; a blank in its first column asks for deletion.
    Press("Home Space");
    ExpectBox(refusals[2].second).Ok();
    Escape();
    Open("f_kontenstamm");
    for (const auto& [ktonr, refusal] : refusals) {
        Find(ktonr);
        Press("Ctrl+D");
        ExpectBox(refusal).Ok();
    }
    Find("1021");
    Press("Ctrl+D");
    ExpectBox("löschen?").No();
    Press("Ctrl+D");
    ExpectBox("löschen?").Yes();
    EXPECT_EQ(Text("txtKtonr"), "1109");
    Restart();
    EXPECT_TRUE(db().konti.Find(10) && db().konti.Find(1021) && !db().konti.Find(1100));
}

TEST_F(MasterDataForms, TheListKeepsTheNumbersOfBookedAccountsAndTheFiguresOfTheJournal) {
    Book(6000, 1020, 4200_amt);
    // Appended without Book, the row leaves the figures of 6530 empty. Its refusal then names the
    // booking, while 6000 is refused for its figures.
    db().buch.Append({.kto = 6510, .gkto = 6530, .kostst = 20});
    db().Commit();
    Open("f_kontenstamm");
    for (const auto& [ktonr, renumbered, refusal] : {
             std::tuple("6000", "6005", "Kontonummer nicht änderbar. Zähler sind nicht leer!"),
             {"6530", "6535", "Kontonummer nicht änderbar. Es sind Buchungen vorhanden!"},
             {"20", "25", "Kontonummer nicht änderbar. Es sind Buchungen mit dieser Kostenstelle vorhanden!"},
             {"6100", "6200", "Konto 6200 ist schon vorhanden!"},
             {"6100", "0", "Die Kontonummer muss grösser als 0 sein."},
             {"6100", "6105", ""},
         }) {
        Find(ktonr);
        Press("Ctrl+E Ctrl+Tab");
        Type(QString(renumbered) + '\n');
        if (*refusal) {
            ExpectBox(refusal).Ok();
            Escape();  // drops what was typed into the cell
        }
        Press("Esc Ctrl+S");
    }

    const QString opening = "Home Right Right Right Right Right Right";
    Find("1020");
    Press("Ctrl+E Ctrl+Tab " + opening);
    Type("500\n");
    Press("Down " + opening);
    Type("300\n");
    // One column beyond the opening balance, the 7 must not be taken: eskto and umsfir of 1021
    // stay 0.
    Press(opening + " Right");
    Type("7\n");
    Press("Esc Ctrl+S");
    Restart();
    for (const int ktonr : {6000, 6530, 20, 6105}) EXPECT_TRUE(db().konti.Find(ktonr)) << ktonr;
    for (const int ktonr : {6005, 6535, 25, 6100, 0}) EXPECT_FALSE(db().konti.Find(ktonr)) << ktonr;
    EXPECT_EQ(std::ranges::count(db().konti, 6200, &Account::ktonr), 1);
    EXPECT_EQ(Konto(6000).umsfir, 4200_amt);
    // 1020 is kept in company currency, so eskto follows esfir. 1021 is kept in EUR and gets esfir
    // alone.
    EXPECT_EQ(std::tuple(Konto(1020).esfir, Konto(1020).eskto, Konto(1020).umsfir),
              std::tuple(500_amt, 500_amt, -4200_amt));
    EXPECT_EQ(std::tuple(Konto(1021).esfir, Konto(1021).eskto, Konto(1021).umsfir),
              std::tuple(300_amt, 0_amt, 0_amt));
}

TEST_F(MasterDataForms, AnAccountLeavesItsForeignCurrencyWithTheBalanceSheetButNotItsAmounts) {
    EditKonto(1021).eskto = 100_amt;
    EditKonto(1021).esfir = 94_amt;
    db().Commit();
    Open("f_kontenstamm");
    Find("1005");
    ExpectBox("Konto 1005").Yes();
    Type("\nKasse USD\n\n\n\nu\n");
    EXPECT_EQ(Focus(), "cboKursdiff");
    // Back to the group after a currency was chosen: in group 2 the account can no longer have a
    // foreign one, and it is stored with currency 1.
    Press("Shift+Tab Shift+Tab Shift+Tab");
    EXPECT_EQ(Focus(), "cboKtogrup");
    Type("2");
    Press("Ctrl+S");
    EXPECT_FALSE(IsShown("cboKtowae"));

    Find("1021");
    Press("Ctrl+E");
    EnterUntil("cboKtogrup");
    Type("2\n");
    ExpectBox("Das Konto hat Beträge in Fremdwährung. Die Kontogruppe kann nicht geändert werden.").Ok();
    // A refused choice is undone at once: the group shows Bilanz again, and later the currency
    // shows EUR, so the save that follows stores the old values.
    EXPECT_EQ(std::pair(Focus(), Text("txtGruppe")), std::pair(QString("cboKtogrup"), QString("Bilanz")));
    Type("\n\nc\n");
    ExpectBox("Das Konto hat Beträge. Die Kontowährung kann nicht geändert werden.").Ok();
    EXPECT_EQ(Text("lblKontoIso"), "EUR");
    Press("Ctrl+S");
    Restart();
    for (const auto& [ktonr, group, currency] : {std::tuple(1005, 2, 1), {1021, 1, 2}}) {
        EXPECT_EQ(std::pair(static_cast<int>(Konto(ktonr).ktogrup), Konto(ktonr).ktowae),
                  std::pair(group, currency))
            << ktonr;
    }
}

// A booked account keeps its number, kind, group and currency, and an account that the company record or
// other accounts name stays what they need, on the details page, on the list page and in the raw grid alike.
TEST_F(MasterDataForms, EveryWayIntoTheChartKeepsItsRules) {
    // Each within its group, so that the result account of the balance sheet stays unbooked.
    Book(6500, 3200, 5950_amt);
    // The two bookings cancel each other out. 1010 ends at zero but has bookings, so its refusal
    // speaks of bookings and that of 3200 of amounts.
    Book(1010, 1000, 100_amt);
    Book(1000, 1010, 100_amt);
    Book(6500, 6510, 50_amt, {.kostst = 20});
    const QString kursdiff = "Es ist das Kursdifferenzenkonto von Konto 1021!";
    struct Case {
        const char* way;
        int ktonr;
        const char* where;  // a field, Ctrl+D, or the heading of a column of the raw grid
        const char* typed;
        QString refusal;  // none when the change is stored
    };
    // Changes that are stored carry over to later rows: 6940 is moved to group 3 under Details,
    // and the grid then refuses it a foreign currency. Details and List must stand before Grid,
    // since the loop closes the open form only on the way to the grid.
    const Case cases[]{
        {"Details", 3200, "cboKtogrup", "1",
         "Das Konto hat Beträge. Die Kontogruppe kann nicht geändert werden."},
        {"Details", 1010, "cboKtowae", "e",
         "Das Konto hat Buchungen. Die Kontowährung kann nicht geändert werden."},
        {"Details", 6949, "Ctrl+D", "", "Löschung nicht möglich. " + kursdiff},
        {"Details", 6949, "cboKtogrup", "3",
         "Das Konto ist das Kursdifferenzenkonto von Konto 1021. Die Kontogruppe kann nicht geändert "
         "werden."},
        {"Details", 6940, "cboKtogrup", "3", ""},
        {"Details", 2979, "cboKtogrup", "2", kBalanceSheetResultWanted},
        {"Details", 2979, "cboKtowae", "e", kBalanceSheetResultWanted},
        {"Details", 8999, "Ctrl+D", "",
         "Löschung nicht möglich. Es ist das Erfolgskonto der Erfolgsrechnung!"},
        {"Details", 1171, "cboKtogrup", "3", VatAccountWanted(1171)},
        {"List", 6949, "Nr", "6960", "Kontonummer nicht änderbar. " + kursdiff},
        {"Grid", 3200, "G", "1", "Das Konto hat Beträge. Die Kontogruppe kann nicht geändert werden."},
        {"Grid", 3200, "A", "2", "Das Konto hat Beträge. Die Kontoart kann nicht geändert werden."},
        {"Grid", 20, "G", "2", "Die Kostenstelle hat Buchungen. Die Kontogruppe kann nicht geändert werden."},
        {"Grid", 1010, "W", "2", "Das Konto hat Buchungen. Die Kontowährung kann nicht geändert werden."},
        {"Grid", 6940, "W", "2", "Eine Fremdwährung ist nur bei Sachkonten der Bilanz möglich."},
        {"Grid", 6949, "Nr", "6960", "Kontonummer nicht änderbar. " + kursdiff},
        {"Grid", 6949, "", " ", "Löschung nicht möglich. " + kursdiff},
        {"Grid", 6949, "A", "2",
         "Das Konto ist das Kursdifferenzenkonto von Konto 1021. Die Kontoart kann nicht geändert werden."},
        {"Grid", 6949, "G", "1", ""},
        {"Grid", 8999, "A", "1", kIncomeStatementResultWanted},
        {"Grid", 8999, "G", "1", kIncomeStatementResultWanted},
        {"Grid", 2979, "W", "2", kBalanceSheetResultWanted},
        {"Grid", 2979, "Nr", "2978", "Kontonummer nicht änderbar. Es ist das Erfolgskonto der Bilanz!"},
        {"Grid", 1109, "W", "3", ""},
        {"Grid", 2200, "W", "2", VatAccountWanted(2200)},
        {"Grid", 1170, "A", "2", VatAccountWanted(1170)},
    };
    const QStringList rawColumns{"", "Nr", "Kontoname", "Zusatz", "A", "T", "G", "W"};
    QString open;
    for (const Case& each : cases) {
        SCOPED_TRACE(QString("%1 %2 %3").arg(each.way).arg(each.ktonr).arg(each.where).toStdString());
        const QString way = each.way, where = each.where, typed = each.typed;
        const QString form = way == "Grid" ? "f_konti_edit" : "f_kontenstamm";
        if (std::exchange(open, form) != form) {
            if (form == "f_konti_edit") Escape();
            Open(form);
        }
        // The grid is sorted by number, so the count of smaller numbers is the row: 20 has just 10
        // before it and stands in row 1.
        const int position = static_cast<int>(std::ranges::count_if(
            db().konti, [&](const Account& account) { return account.ktonr < each.ktonr; }));
        if (way == "Grid") {
            // The index in rawColumns is the number of steps to the right of the first column. In
            // that column a blank asks for deletion at once and needs no Enter.
            Press("Ctrl+Home" + QString(" Down").repeated(position) + " Home" +
                  QString(" Right").repeated(rawColumns.indexOf(where)));
            Type(typed == " " ? typed : typed + '\n');
        } else {
            Find(QString::number(each.ktonr));
            Press(where == "Ctrl+D" ? "Ctrl+D" : way == "List" ? "Ctrl+E Ctrl+Tab" : "Ctrl+E");
            if (way == "Details" && where != "Ctrl+D") EnterUntil(where);
            Type(way == "List" ? typed + '\n' : typed);
            if (way == "Details" && !typed.isEmpty()) Press("Ctrl+S");
        }
        if (each.refusal.isEmpty()) continue;
        OpenBox box = ExpectBox(each.refusal);
        // While the refusal shows, the grid shows the account where it stood.
        if (way != "Details") {
            EXPECT_THAT(GridRow("grdKonti", position), HasText(QString::number(each.ktonr) + '|'));
        }
        box.Ok();
        if (way == "Grid" && typed != " ") Escape();  // drops what was typed
        if (way == "List") Press("Esc Esc");
        // A refused change leaves the form in edit mode, and Ctrl+U gets it ready for the next
        // Find. A refused deletion was asked for outside that mode.
        if (way != "Grid" && where != "Ctrl+D") Press("Ctrl+U");
    }
    Escape();
    Restart();
    const auto stands = [this](int ktonr) {
        const Account& account = Konto(ktonr);
        return std::tuple(ktonr, static_cast<int>(account.ktoart), static_cast<int>(account.ktogrup),
                          account.CurrencyCode());
    };
    // 6940 and 1109 show changes that were stored, group 3 and currency 3; the refused ones have
    // left nothing behind.
    for (const auto& expected : {std::tuple(3200, 1, 2, 1),
                                 {1010, 1, 1, 1},
                                 {20, 4, 4, 1},
                                 {6949, 1, 1, 1},
                                 {6940, 1, 3, 1},
                                 {1109, 1, 1, 3},
                                 {2979, 1, 1, 1},
                                 {8999, 2, 2, 1},
                                 {1171, 1, 1, 1},
                                 {2200, 1, 1, 1},
                                 {1170, 1, 1, 1}})
        EXPECT_EQ(stands(std::get<0>(expected)), expected);
    EXPECT_EQ(Konto(1021).kursdiff, 6949);
    EXPECT_FALSE(db().konti.Find(6960) || db().konti.Find(2978));
}

TEST_F(MasterDataForms, TheListStoresOnLeavingAndTheBookingsFollowTheAccount) {
    Book(6500, 1000, 20_amt, {.budat = "02.03.2026"_date, .butext = "Papier"});
    Book(1000, 1010, 500_amt, {.budat = "01.03.2026"_date, .butext = "Bezug"});
    Open("f_kontenstamm");
    Type("1000\n");
    Press("Ctrl+E Ctrl+Tab Right");
    Type("Hauptkasse");
    // Leaving the list stores the name, and the booking page already shows it.
    Press("Ctrl+Tab");
    EXPECT_FALSE(db().konti.HasPendingChanges());
    EXPECT_EQ(Text("lblKonto"), "1000  Hauptkasse");
    // Bookings are listed by date: the 500 of 1 March comes before the 20 of 2 March, which was
    // booked first. 500 - 20 leaves 480.
    EXPECT_EQ(GridRow("grdBuchungen", 0), "01.03.2026|2|1010|500.00||0|1|||Bezug");
    EXPECT_EQ(Text("txtBestandFir"), "480.00");
    Press("Esc Ctrl+U Ctrl+Shift+Tab Ctrl+PgDown");
    EXPECT_EQ(GridRowCount("grdBuchungen"), 1);

    Escape();
    // 1399 is of a kind that holds no bookings, so the details page stays in view after the
    // notice.
    Type("1399\n");
    Press("Ctrl+Shift+Tab");
    ExpectBox("Diese Kontoart enthält keine Buchungen").ClosesAfter(2000ms);
    EXPECT_TRUE(IsShown("txtKtoname"));
    EXPECT_FALSE(IsEnabled("cmdZins"));
}

TEST_F(MasterDataForms, TheCalculatorsStayOpenBesideTheChart) {
    Book(1000, 1010, 730_amt, {.budat = "01.01.2026"_date});
    Open("f_kontenstamm");
    Type("1020\n");
    Press("Alt+Z");
    ExpectBox("kein Eröffnungssaldo und keine Buchungen gefunden").Ok();
    // Back from 1020, which has no bookings, to 1010. It was credited with 730, so the 5 percent
    // are an expense here.
    Press("Ctrl+PgUp Alt+Z");
    Type("\t\t0\n");
    ExpectBox("Zinsdivisor").Ok();
    Type("365\n");
    EXPECT_EQ(Text("lblBuchung") + ' ' + Text("txtZinsKto") + ' ' + Text("txtBuchung"),
              "Zinsaufwand 36.50 6900 / 1010");
    Press("F6 Alt+W");
    EXPECT_EQ(Text("txtGenau25") + ' ' + Text("txtGerundet25"), "-182.50 -230.00");
    Escape();
    EXPECT_EQ(Text("txtKtonr"), "1010");
}

TEST_F(MasterDataForms, AFailedChartTestStaysOpenAndKeepsItsRepair) {
    EditKonto(1000).total3 = 5;
    db().EditFirma().fnr = 0;
    db().Commit();
    Open("f_kontenplan_testen");
    Enter();
    EXPECT_THAT(Text("Edt1"), HasText("Test wiederholen.\nDer Vorgang wird abgebrochen!"));
    EXPECT_FALSE(IsEnabled("CmdChk") || IsShown("lblStatus3") || IsShown("lblCheckOK"));
    Enter();
    EXPECT_EQ(Top(), "");
    // The run ended as failed, yet its repair of total3 from 5 to 0 is kept.
    EXPECT_EQ(Konto(1000).total3, 0);
}

TEST_F(MasterDataForms, AChartTestWhoseRepairCannotBeStoredSaysSo) {
    EditKonto(1000).total3 = 5;
    db().Commit();
    Open("f_kontenplan_testen");
    // Writes under DATA/ fail from here, so the repair cannot be stored. The 5 must survive, and
    // the status lines must say that the work was taken back.
    disk.FailOn("DATA/");
    Enter();
    ExpectBox("DATA").Ignore();
    for (const char* status : {"lblStatus1", "lblStatus9"}) EXPECT_EQ(Text(status), "rückgängig") << status;
    disk.Mend();
    Restart();
    EXPECT_EQ(Konto(1000).total3, 5);
}

TEST_F(MasterDataForms, OpeningBalancesInCompanyCurrencyAreKeptEqual) {
    // Currency 0 is treated like the company currency: the grid shows CHF and fills in the second
    // amount itself.
    EditKonto(1000).ktowae = 0;
    db().Commit();
    Open("f_eroeffnung");
    EXPECT_EQ(LastLogAction(), "Eröffnungssaldi bearbeiten");
    Press("Ctrl+E");
    EXPECT_FALSE(IsEnabled("cmdSchliessen"));
    Type("1000\n");
    ExpectBox("Dieser Wert wird automatisch eingesetzt").Ok();
    EXPECT_EQ(GridRow("grdKonti", 0), "1000|Kasse|1,000.00|1,000.00|CHF");
    // The second amount is not open to typing, so the 5 has no effect; the 7 is dropped by Ctrl+U.
    Type("5");
    Press("Ctrl+S Ctrl+E");
    Type("7");
    Press("Down Ctrl+U");
    EXPECT_EQ(Text("txtTotal"), "1,000.00");
    Restart();
    EXPECT_EQ(Konto(1000).eskto, 1000_amt);
}

TEST_F(MasterDataForms, TheBudgetShowsItsResultAndCanBeCancelled) {
    EditKonto(6000).umsvj = 250_amt;
    db().EditFirma().bilcalc = true;
    db().Commit();
    Open("f_budget_vorjahr");
    EXPECT_EQ(LastLogAction(), "Budget/Vorjahr bearbeiten");
    EXPECT_EQ(Text("lblTotalVorjahr"), "Verlust");
    EXPECT_EQ(Background("txtTotalVorjahr"), QColor(255, 128, 128));
    // Alt+B does nothing before Ctrl+E. In edit mode it takes over the 250 of the year before,
    // rounded up to 300.
    Press("Ctrl+Tab Alt+B Ctrl+E");
    EXPECT_EQ(Text("txtTotalBudget"), "0.00");
    Press("Alt+B");
    EXPECT_EQ(Text("txtTotalBudget"), "300.00");
    Press("Ctrl+U");
    EXPECT_EQ(Text("lblTotalBudget"), "Gewinn");
    EXPECT_EQ(Background("txtTotalBudget"), QColor(0, 255, 0));
    Escape();
    // CalcBilanz sets bilcalc; here it ends up cleared although the edit was cancelled.
    EXPECT_FALSE(db().Firma().bilcalc);
}

TEST_F(MasterDataForms, TheRawGridStoresEachCellAtOnce) {
    Open("f_konti_edit");
    EXPECT_EQ(LastLogAction(), "Konti bearbeiten");
    Press("Left");
    // Account 10 takes the number 30 and so moves behind 20 into row 1. Up then leads to 20, which
    // is deleted, and 30 becomes the first account.
    Type("30\nVertrieb\n\n\n\n\n\n \n12.5\n");
    EXPECT_EQ(GridRow("grdKonti", 1), "|30|Vertrieb||4|1|4|1||12.50|0.00|0.00|0.00");
    Press("Up Home Space");
    ExpectBox("löschen?").Yes();
    Press("Alt+S");
    Restart();
    EXPECT_FALSE(db().konti.Find(20));
    EXPECT_EQ(std::tuple(db().konti[0].ktonr, db().konti[0].mitmwst, db().konti[0].eskto),
              std::tuple(30, true, 0_amt));
    EXPECT_EQ(Konto(8999).ktoname, "Unternehmensgewinn/-verlust");
}

TEST_F(MasterDataForms, TheComparisonChangesNothing) {
    const QByteArray before = Snapshot();
    Open("f_kontenstamm_vergleich");
    Type("2\n");
    EXPECT_EQ(Focus(), "txtSpalte");
    Type("1\n");
    EXPECT_EQ(Text("txtSpalteVj"), "001");
    Escape();
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(MasterDataForms, TheClientDirectoryListsThisYearsCompaniesAndPassesOverOtherFiles) {
    const QString folder = "C:\\vTALO\\SRVDATEN\\";
    // F1, the year 26 and the company number in four digits make the name of a listed file, in
    // upper or lower case. 3001 and the F2 file are left out of the list.
    for (const auto& [name, fnr] :
         {std::pair("f1260012.dbf", 12), {"F1260007.DBF", 7}, {"F1263001.DBF", 3001}, {"F2260008.DBF", 8}}) {
        Company company;
        company.fnr = fnr;
        QByteArray bytes = EncodeTable(std::vector{company}, clock.Today()).table;
        // The cleared byte shows which files were written to: the directory sets it to 2 in a
        // company file and leaves the file that holds accounts as it was.
        bytes[dbf::kCodePageOffset] = 0;
        PutFile(folder + name, bytes);
    }
    QByteArray chart = db().konti.Image().table;
    chart[dbf::kCodePageOffset] = 0;
    PutFile(folder + "F1260009.DBF", chart);

    // The second run meets the directory table of the first and must not list a company twice.
    for (int run = 0; run < 2; ++run) {
        Open("f_kundenverzeichnis");
        Enter();
        ExpectBox("F1260009.DBF").Ok();
        EXPECT_THAT(GridRow("grdKunden", 0), HasText("1|Muster AG|3011 Bern|2026"));
        Escape();
        std::vector<int> numbers;
        for (const Company& client : ReadCompanyFile(files, "DATA\\kunden.dbf"))
            numbers.push_back(client.fnr);
        EXPECT_THAT(numbers, testing::ElementsAre(1, 2, 7, 12));
    }
    EXPECT_EQ(Bytes(folder + "F1260009.DBF"), chart);
    EXPECT_EQ(Bytes(folder + "F1260007.DBF").at(dbf::kCodePageOffset), 2);
}

}  // namespace
}  // namespace talo
