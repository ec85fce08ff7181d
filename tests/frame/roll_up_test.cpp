/*
 * Runs CalcBilanz over small charts built in memory and compares the totals, the percentages in
 * relat and the texts of WhyNoRollUp. The fixture begins with a company record whose erfktoer is
 * 8999 and with that total account, and the tests add what they need before they calculate.
 */
#include "frame/roll_up.h"

#include "support/books.h"

namespace talo {
namespace {

class RollUp : public BooksTest {
protected:
    RollUp() {
        db().firma.Append().erfktoer = 8999;
        Add(8999, AccountKind::Total, {});
    }

    Account& Add(int ktonr, AccountKind kind, Amount opening, int total1 = 0) {
        Account& account = db().konti.Append();
        account.ktonr = ktonr;
        account.ktoart = kind;
        // Numbers from 3000 up belong to the income statement, so 8999 qualifies as its result
        // account and 1999 does not.
        account.ktogrup = ktonr < 3000 ? AccountGroup::BalanceSheet : AccountGroup::IncomeStatement;
        account.esfir = account.eskto = opening;
        account.total1 = total1;
        return account;
    }
};

TEST_F(RollUp, SumsTotalsOfTotalsInAChartStoredOutOfOrder) {
    // The openings 7 and 9 of the totals are leftovers that the sums replace. 1280 gets 100 + 50 =
    // 150: 1100 counts once though total1 and total2 both name 1280, and the 55 in eskto of 1200
    // does not enter. 1999 is stored before 1280 and still gets its 150.
    Add(1999, AccountKind::Total, 7_amt);
    Add(1100, AccountKind::Posting, 100_amt, 1280).total2 = 1280;
    Add(1200, AccountKind::Posting, 50_amt, 1280).eskto = 55_amt;
    Add(1280, AccountKind::Total, 9_amt, 1999);
    // 3000 names no total account; its -20 and -30 reach 8999 because erfktoer names that account.
    Account& sales = Add(3000, AccountKind::Posting, {});
    sales.umsfir = sales.umskto = -20_amt;
    sales.budget = -30_amt;

    ASSERT_TRUE(CalcBilanz(db()));
    EXPECT_EQ(Konto(1280).eskto, 150_amt);
    EXPECT_EQ(Konto(1999).esfir, 150_amt);
    EXPECT_EQ(Konto(8999).umsfir, -20_amt);
    EXPECT_EQ(Konto(8999).budget, -30_amt);
    EXPECT_TRUE(db().Firma().bilcalc);
}

TEST_F(RollUp, RelatesBalancesToTheirReferenceAccount) {
    Add(1000, AccountKind::Posting, -3000_amt);
    Add(1010, AccountKind::Posting, 2000_amt).relkto = 1000;
    Add(1020, AccountKind::Posting, 45000000_amt).relkto = 1000;
    Add(1030, AccountKind::Posting, 5_amt).relkto = 4711;
    Add(1040, AccountKind::Posting, 5_amt).relat = 50_pct;

    ASSERT_TRUE(CalcBilanz(db()));
    // 1010 is 2000 / 3000 = 66.67 with the sign dropped; 1020 would be 1500000 and stops at
    // 999999. 4711 is not in the chart, and 1040 names no reference and loses its old 50.
    for (const auto& [ktonr, relat] :
         {std::pair(1000, 100_pct), {1010, 66.67_pct}, {1020, 999999_pct}, {1030, 0_pct}, {1040, 0_pct}}) {
        EXPECT_EQ(Konto(ktonr).relat, relat) << ktonr;
    }
}

TEST_F(RollUp, ChangesNothingWithoutATotalAccountOfTheIncomeStatementForItsResult) {
    Add(1999, AccountKind::Total, 7_amt);
    Add(1100, AccountKind::Posting, 100_amt, 1999);
    Add(3000, AccountKind::Posting, -20_amt, 8999);
    Add(3010, AccountKind::Posting, -5_amt, 8999);
    // A record loaded from a file can name any account.
    const std::pair<int, QString> cases[]{
        {9000, "Das Erfolgskonto der ER fehlt im Kontenstamm. Bitte ergänzen."},
        {3000,
         "Das Erfolgskonto der ER (Konto 3000) ist kein Totalkonto der Erfolgsrechnung. Bitte im "
         "Firmastamm korrigieren."},
        {1999,
         "Das Erfolgskonto der ER (Konto 1999) ist kein Totalkonto der Erfolgsrechnung. Bitte im "
         "Firmastamm korrigieren."},
    };
    for (const auto& [erfktoer, why] : cases) {
        db().EditFirma().erfktoer = erfktoer;
        // Taken after the edit of erfktoer, so a difference can come from CalcBilanz alone.
        const QByteArray before = Snapshot();
        EXPECT_FALSE(CalcBilanz(db())) << erfktoer;
        EXPECT_EQ(Snapshot(), before) << erfktoer;
        EXPECT_EQ(WhyNoRollUp(db()), why);
    }
    db().EditFirma().erfktoer = 8999;
    EXPECT_FALSE(WhyNoRollUp(db()));
}

}  // namespace
}  // namespace talo
