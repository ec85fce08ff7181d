/*
 * Plants one fault at a time into the sample books and asks `Disagreements` for a message that
 * names it. The fixture finds the line to spoil, the table of cases pairs each change with a
 * pattern, and a savepoint brings the sound rows back between cases. The books must be sound
 * before the first case and after the last, or a match would prove nothing.
 */
#include "support/judges.h"

#include <QRegularExpression>

#include "support/books.h"

namespace talo {
namespace {

class Judge : public BooksTest {
protected:
    // The record of the first line on the account.
    JournalLine& LineOn(int ktonr) {
        // Scans in stored order and hands out the row for editing. It throws when no line fits,
        // because a reference has to be returned.
        for (size_t record = 0; record < db().buch.size(); ++record) {
            if (db().buch[record].kto == ktonr) return db().buch.Edit(record);
        }
        throw std::logic_error("no line on the account");
    }
};

// Each fault alone, planted into sound books: the judge names it.
TEST_F(Judge, NamesEachFaultOfTheRowsInEveryColumn) {
    LoadSample();
    ASSERT_GT(Konto(1021).ktowae, 1) << "the sample keeps 1021 in a foreign currency";
    ASSERT_EQ(Disagreements(db()), QStringList()) << "the sample books are sound";
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { EditKonto(1021).umskto += 7_amt; }, "1021: .* stored, .* in the journal in account currency"},
        {[&] { LineOn(1021).betkto += 7_amt; }, "1021: .* stored, .* in the journal in account currency"},
        {[&] { EditKonto(1021).umsfir += 7_amt; }, "1021: .* stored, .* in the journal$"},
        {[&] { EditKonto(6000).umsfir += 7_amt; }, "6000: .* stored, .* in the journal$"},
        {[&] { EditKonto(2979).umsfir += 7_amt; }, "2979: .* stored, .* in the journal$"},
        {[&] { EditKonto(1020).umskto += 7_amt; }, "1020: in the company currency, with another turnover"},
        {[&] { EditKonto(1020).eskto += 7_amt; }, "1020: in the company currency, with another opening"},
        {[&] { EditKonto(3200).eskto = 7_amt; },
         "3200: an opening balance in account currency in the income"},
        {[&] { EditKonto(3200).esfir = EditKonto(3200).eskto = 7_amt; },
         "3200: an opening balance in the income"},
        {[&] { EditKonto(1020).esfir = EditKonto(1020).eskto += 7_amt; },
         "the opening balances .* leave 7.00"},
        {[&] { LineOn(6000).betfir += 7_amt; },
         "records? .*: the two lines of a single booking do not mirror"},
        {[&] { LineOn(6000).budat = {}; }, "record .*: no date"},
        {[&] { LineOn(6000).kto = 1399; }, "record .*: no posting account 1399$"},
        {[&] { LineOn(1021).waecod = kCompanyCurrency; }, "record .*: currency 1 on account 1021 kept in"},
    };
    // Taken while the rows are still sound, so that each revert undoes just the one case.
    const Container::Savepoint sound = db().Mark();
    for (const auto& [plant, named] : cases) {
        SCOPED_TRACE(named);
        plant();
        // Asks for at least one match, not for a single message, since one fault can break several
        // rules: 7.00 more on one line of 6000 spoils the mirror and also the sum of its turnover.
        EXPECT_THAT(Disagreements(db()).filter(QRegularExpression(named)), testing::Not(testing::IsEmpty()))
            << Disagreements(db()).join('\n').toStdString();
        db().RevertTo(sound);
    }
    EXPECT_EQ(Disagreements(db()), QStringList());
}

}  // namespace
}  // namespace talo
