/*
 * Checks how accounts are proposed, how a chart of accounts is tested and repaired, when a company
 * record is refused, and how interest and depreciation are calculated. The fixture loads the
 * template books first, and the tests then spoil single fields and look at the outcome. TestChart
 * reports through a Findings object, so that the number of steps reached and the text of the lines
 * can both be compared. Where one test runs through several cases, it either reverts to a mark
 * after each or builds on what the case before has left behind.
 */
#include "masterdata/calculators.h"
#include "masterdata/chart_check.h"
#include "masterdata/chart_rules.h"
#include "masterdata/company_rules.h"
#include "support/books.h"

namespace talo {
namespace {

// simplified() trims each line and shrinks runs of blanks to one, so that the expected texts need
// not repeat any padding. A name of 25 blanks and an x thus appears as "1000 x".
struct Findings : Progress {
    void Begin(const QString&) override { ++steps; }
    void Line(const QString& line) override { lines << line.simplified(); }

    int steps = 0;
    QStringList lines;
};

class MasterDataRules : public BooksTest {
protected:
    void SetUp() override { LoadTemplate(); }

    // NewAccount derives the other fields from the number before the row is appended. The result
    // refers to the row in the table, so that a test can spoil a field in the same statement.
    Account& AddAccount(int ktonr) {
        Account account = NewAccount(db().konti, ktonr);
        account.ktoname = "Neu";
        return db().konti.Append(account);
    }
};

TEST_F(MasterDataRules, NewAccountsFollowTheirNumberRange) {
    // number, group, type, VAT, total
    for (const auto& expected : std::vector<std::array<int, 5>>{{99, 4, 1, 0, 1399},
                                                                {100, 1, 1, 0, 1399},
                                                                {1499, 1, 1, 0, 1899},
                                                                {1500, 1, 1, 1, 1899},
                                                                {1999, 1, 1, 1, 2699},
                                                                {2000, 1, 2, 0, 2699},
                                                                {2999, 1, 2, 0, 3990},
                                                                {3000, 2, 2, 1, 3990},
                                                                {8999, 2, 2, 1, 9100},
                                                                {9500, 3, 2, 0, 0}}) {
        // The numbers sit on both sides of the borders: 1499 and 1500 differ in VAT, 1999 and 2000
        // in type and VAT, 2999 and 3000 in group and VAT. The total moves on with the number:
        // 1499 lies above 1399 and gets 1899, while 9500 gets 0.
        const Account account = NewAccount(db().konti, expected[0]);
        EXPECT_EQ((std::array<int, 5>{account.ktonr, static_cast<int>(account.ktogrup),
                                      static_cast<int>(account.ktotyp), account.mitmwst, account.total1}),
                  expected);
    }
}

TEST_F(MasterDataRules, BothSampleChartsPassUntouched) {
    for (const int fnr : {1, 2}) {
        Load(fnr, 2026);
        Findings findings;
        EXPECT_TRUE(TestChart(db(), findings));
        EXPECT_EQ(findings.steps, 9);
        // The check also repairs, so a sound chart has to come out without a pending change that
        // the next commit would store.
        EXPECT_FALSE(db().konti.HasPendingChanges());
    }
}

TEST_F(MasterDataRules, TheRepairSortsAndDropsOnlyImpossibleAccountsThatHoldNothing) {
    const size_t before = db().konti.size();
    // Of the five rows added here only 1005 may remain, which is why the size grows by one. It is
    // appended behind higher numbers, so the order is right only if the repair has sorted the
    // table.
    AddAccount(0);
    AddAccount(-5);
    AddAccount(1030).ktoart = AccountKind(7);
    AddAccount(1031).ktotyp = {};
    AddAccount(1005);
    // The two bookings cancel each other out. 1010 must be kept because it has bookings, even
    // though they add up to nothing.
    Book(1000, 1010, 5_amt);
    Book(1010, 1000, 5_amt);
    EditKonto(1010).ktotyp = {};
    // For 1020 an opening balance of 1 is enough to keep it.
    EditKonto(1020).ktotyp = {};
    EditKonto(1020).esfir = 1_amt;
    // 6949 is kept because 1021 names it as its account for exchange differences; dropping it
    // would leave that reference pointing nowhere.
    EditKonto(6949).ktoart = AccountKind(7);
    Account& mixed = EditKonto(1100);
    // The account's own number is dropped and the others are sorted upwards with the zero last:
    // 1100, 9100, 1399 become 1399, 9100, 0.
    std::tie(mixed.total1, mixed.total2, mixed.total3) = std::tuple(1100, 9100, 1399);

    Findings findings;
    // The chart fails since three impossible accounts could not be dropped, but the check still
    // goes through all nine steps.
    EXPECT_FALSE(TestChart(db(), findings));
    EXPECT_EQ(db().konti.size(), before + 1);
    EXPECT_TRUE(db().konti.Find(6949));
    EXPECT_TRUE(std::ranges::is_sorted(db().konti, {}, &Account::ktonr));
    EXPECT_EQ(std::tuple(Konto(1100).total1, Konto(1100).total2, Konto(1100).total3),
              std::tuple(1399, 9100, 0));
    EXPECT_EQ(findings.steps, 9);
    EXPECT_THAT(
        findings.lines,
        testing::IsSupersetOf({"1010 Postkonto -> unmögliches Konto mit Saldo oder Buchungen",
                               "1020 Bankkonto CHF -> unmögliches Konto mit Saldo oder Buchungen",
                               "6949 Kursdifferenzen -> unmögliches Konto, Kursdifferenzkonto von 1021"}));
}

TEST_F(MasterDataRules, EachFaultOfAChartIsFoundAndWeighed) {
    // A finding and a verdict are separate: a line that ends in a question is reported while the
    // chart still passes. steps tells how far the check got; a case that leaves it out expects the
    // full nine.
    struct Case {
        std::function<void()> spoil;
        QString finding;
        bool passes;
        int steps = 9;
    };
    // Faults in the company record end the check at step 2, and mixed groups end it at step 3. The
    // mixed groups are noticed one account late: 1000 is spoiled, but 1010 is named, as the first
    // one that falls back into the earlier group.
    const Case cases[]{
        {[&] { db().EditFirma().fort = ""; },
         "Die Ortschaft fehlt. Für alle Anzeigen und Ausdrucke erforderlich.", false, 2},
        {[&] { db().EditFirma().bhjahr = 2025; },
         "Buchhaltungsjahr und Abschlussdatum passen nicht zusammen!", false, 2},
        {[&] { db().EditFirma().erfktoer = 8998; },
         "Das Erfolgskonto der Erfolgsrechnung fehlt im Kontenstamm", false, 2},
        {[&] { EditKonto(1000).ktogrup = AccountGroup::IncomeStatement; },
         "1010 Postkonto -> Kontogruppen vermischt", false, 3},
        {[&] { EditKonto(1000).ktoname = QString(25, ' ') + 'x'; }, "1000 x -> Kontobezeichnung fehlt",
         false},
        {[&] { EditKonto(1021).kursdiff = 0; }, "1021 Bankkonto EUR -> kein Kursdifferenzkonto. Ist das OK?",
         true},
        {[&] { EditKonto(1021).kursdiff = 6948; },
         "1021 Bankkonto EUR -> Kursdifferenzkonto 6948 existiert nicht", false},
        {[&] { EditKonto(1021).kursdiff = 8990; },
         "1021 Bankkonto EUR -> Kursdifferenzkonto 8990 ist nicht bebuchbar", false},
        {[&] { EditKonto(1000).spalte = 0; }, "1000 Kasse -> keine Druckspalte. Ist das OK?", true},
        {[&] { EditKonto(1000).total1 = 1899; }, "1000 Kasse -> Totalkonto nicht 1399. Ist das OK?", true},
        {[&] { EditKonto(1000).total1 = 0; }, "1000 Kasse -> Totalkonto zwingend erforderlich", false},
        {[&] { EditKonto(1000).total3 = 2000; }, "1000 Kasse -> Totalkonto 2000 existiert nicht", false},
        {[&] { EditKonto(3990).total1 = 0; }, "3990 Nettoerlös -> Kein Totalkonto. Ist das OK?", true},
        {[&] { EditKonto(3990).total2 = 7777; }, "3990 Nettoerlös -> Totalkonto 7777 existiert nicht", false},
        {[&] { AddAccount(9400).ktoart = AccountKind::Total; }, "9400 Neu -> unnötiges Totalkonto löschen!",
         true},
        {[&] { EditKonto(4990).relkto = 0; }, "4990 BRUTTOGEWINN -> Kein Relationskonto. Ist das OK?", true},
        {[&] { AddAccount(1020); }, "1020 Neu -> Kontonummer mehrfach vorhanden", false},
        {[&] { EditKonto(3200).ktowae = 2; },
         "3200 Warenverkauf -> Fremdwährung nur bei Sachkonten der Bilanz möglich", false},
        {[&] { EditKonto(1399).ktowae = 2; },
         "1399 Total Umlaufvermögen -> Fremdwährung nur bei Sachkonten der Bilanz möglich", false},
        {[&] { db().EditFirma().erfktoer = 3200; }, kIncomeStatementResultWanted, false, 2},
        {[&] { db().EditFirma().erfktoer = 1990; }, kIncomeStatementResultWanted, false, 2},
        {[&] { db().EditFirma().erfktobi = 1021; }, kBalanceSheetResultWanted, false, 2},
        {[&] { db().EditFirma().erfktobi = 3200; }, kBalanceSheetResultWanted, false, 2},
        {[&] { db().EditFirma().erfktobi = 2989; }, kBalanceSheetResultWanted, false, 2},
        {[&] { db().EditFirma().gbkto6 = 1021; }, VatAccountWanted(1021), false, 2},
        {[&] { db().EditFirma().gbkto4 = 1399; }, VatAccountWanted(1399), false, 2},
        {[&] { db().EditFirma().gbkto1 = 8990; }, VatAccountWanted(8990), false, 2},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.finding);
        // The mark is taken before the spoiling and reverted to at the end, so that no fault leaks
        // into the next case.
        const auto clean = db().Mark();
        each.spoil();
        Findings findings;
        EXPECT_EQ(TestChart(db(), findings), each.passes);
        EXPECT_EQ(findings.steps, each.steps);
        // Contains leaves room for further lines, because one spoiled field may give rise to more
        // than one finding.
        EXPECT_THAT(findings.lines, testing::Contains(each.finding));
        db().RevertTo(clean);
    }
}

TEST_F(MasterDataRules, TheCompanyRecordIsCheckedInOrder) {
    // The record starts with every fault at once. The period is wrong by a single day, and the
    // year lies just before it.
    Company company;
    company.bhvon = "02.01.1979"_date;
    company.bhbis = "01.01.1979"_date;
    company.fname = "Das \"Haus\"";
    company.fort = "  ";
    company.bhjahr = 1978;
    company.zinssatz = InterestRate::FromUnits(-1);
    const std::pair<QString, std::function<void()>> mends[]{
        {"fnr", [&] { company.fnr = 1; }},
        {"fname", [&] { company.fname = "Haus"; }},
        {"fort", [&] { company.fort = "Bern"; }},
        {"bhjahr", [&] { company.bhjahr = 1979; }},
        {"bhvon", [&] { company.bhvon = company.bhbis; }},
        {"erfktobi", [&] { company.erfktobi = 1; }},
        {"erfktoer", [&] { company.erfktoer = 1; }},
        {"zinssatz", [&] { company.zinssatz = {}; }},
    };
    for (const auto& [field, mend] : mends) {
        // The objection has to name the first field still at fault. Mending it uncovers the next
        // one, so the order of the list is the order of the check. Setting bhvon to bhbis shows
        // that a period of one day is accepted.
        EXPECT_EQ(CheckCompany(company, db().konti).value().field, field);
        mend();
    }
    EXPECT_FALSE(CheckCompany(company, db().konti));

    // A result account that the chart lacks is stored: the chart may follow. One that it has must fit.
    const struct {
        int erfktobi, erfktoer;
        QString refusal;
    } accounts[]{
        {2979, 8999, ""},
        {4711, 8998, ""},
        {3200, 8999, kBalanceSheetResultWanted},
        {1021, 8999, kBalanceSheetResultWanted},
        {2989, 8999, kBalanceSheetResultWanted},
        {2979, 3200, kIncomeStatementResultWanted},
        {2979, 2979, kIncomeStatementResultWanted},
        {2979, 1990, kIncomeStatementResultWanted},
    };
    for (const auto& each : accounts) {
        // 8998 is missing from the chart and is accepted here, whereas TestChart reports the same
        // number as a fault.
        std::tie(company.erfktobi, company.erfktoer) = std::pair(each.erfktobi, each.erfktoer);
        const std::optional<CompanyObjection> objection = CheckCompany(company, db().konti);
        EXPECT_EQ(objection ? objection->message : "", each.refusal) << each.erfktobi << ' ' << each.erfktoer;
        if (objection) {
            EXPECT_EQ(objection->field, each.refusal == kBalanceSheetResultWanted ? "erfktobi" : "erfktoer");
        }
    }
}

TEST_F(MasterDataRules, InterestCountsBothDaysAndIsRoundedOnlyAtTheEnd) {
    // The terms are fixed before the company record is changed below, so the later edits do not
    // alter them.
    const InterestTerms terms = ProposedTerms(db().Firma());
    const auto interest = [&](int ktonr) { return CalculateInterest(db(), Konto(ktonr), terms); };
    EXPECT_EQ(interest(1000).Booking(1000), "6900 / 1000");

    db().EditFirma().waecod = 0;
    // One day of 730 is worth 0.10 under these terms, so a full year of 365 days gives 36.50.
    EditKonto(1000).esfir = 730_amt;  // `eskto` does not count in company currency
    EXPECT_EQ(interest(1000).inAccountCurrency, 36.50_amt);
    EXPECT_EQ(interest(1000).Booking(1000), "1000 / 6950");
    // The bookings add up, each taking 730 from the account. On 31.12. one day is lost, 36.50 -
    // 0.10 = 36.40; on 01.01. the count is zero and nothing changes; on 02.01. it is minus one,
    // which gives the 0.10 back.
    for (const auto& [date, expected] : {std::pair("31.12.2026"_date, 36.40_amt),
                                         {"01.01.2027"_date, 36.40_amt},
                                         {"02.01.2027"_date, 36.50_amt}}) {
        Book(6500, 1000, 730_amt, {.budat = date});
        EXPECT_EQ(interest(1000).inCompanyCurrency, expected);
    }

    // Each booking earns 0.001 for its single day, and 0.002 in the account's currency. Rounded
    // one by one they would all vanish; summed first, ten of them make 0.01 and 0.02.
    for (int count = 0; count < 10; ++count)
        Book(1021, 3200, 7.30_amt, {.budat = terms.until, .betkto = 14.60_amt});
    EXPECT_EQ(interest(1021).inCompanyCurrency, 0.01_amt);
    EXPECT_EQ(interest(1021).inAccountCurrency, 0.02_amt);

    // 2100 can be divided by 100 but not by 400 and is no leap year; 2000 is one.
    for (const auto& [year, days] : {std::pair(2000, 366), {2024, 366}, {2100, 365}}) {
        db().EditFirma().bhjahr = year;
        EXPECT_EQ(ProposedTerms(db().Firma()).divisor, days);
    }
}

TEST(Depreciation, LeavesWholeHundreds) {
    const std::array exact{185, 222, 259, 296, 333, 370};
    const std::array rounded{240, 240, 340, 340, 340, 440};
    for (const int sign : {1, -1}) {
        for (size_t row = 0; row < exact.size(); ++row) {
            // Each rounded figure is the exact one taken to the nearest hundred plus the 40 that
            // 740 has above 700: 185 becomes 200 + 40 = 240 and leaves 500. Negative values mirror
            // this.
            const auto result = CalculateDepreciation(Amount::Whole(740 * sign), kDepreciationPercents[row]);
            EXPECT_EQ(result.exact, Amount::Whole(exact[row] * sign));
            EXPECT_EQ(result.rounded, Amount::Whole(rounded[row] * sign));
        }
    }
    // 149.9975 goes down to 100, and with the odd 99.99 that makes 199.99. Rounded to cents first
    // it would be 150.00, go up to 200 and end at 299.99.
    EXPECT_EQ(CalculateDepreciation(599.99_amt, 25).rounded, 199.99_amt);  // 149.9975 is not yet 150
}

}  // namespace
}  // namespace talo
