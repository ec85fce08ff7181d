#include "booking/posting.h"

namespace talo {
namespace {

// An account in company currency keeps both turnovers equal, whatever currency the line carries.
void AddTurnover(Account& account, const JournalLine& line) {
    account.umsfir += line.Signed(line.betfir);
    account.umskto = account.IsForeign() ? account.umskto + line.Signed(line.betkto) : account.umsfir;
    account.ktodruck = true;
}

void AddResult(Account& result, Amount effect) {
    result.umsfir += effect;
    result.umskto = result.Balance() - result.eskto;
    result.ktodruck = true;
}

Amount ResultEffect(const BufferRow& row, PostingMode mode) {
    const bool isBooking = mode == PostingMode::PairExpansion;
    // A booking counts once: on its debit line, or on its counter line.
    const bool counts = isBooking || row.seqcod == LineKind::SingleDebit || row.seqcod == LineKind::Counter;
    if (!counts || row.ktogrup == row.gktogrup) return {};
    const AccountGroup debited = isBooking || row.IsDebit() ? row.ktogrup : row.gktogrup;
    return debited == AccountGroup::BalanceSheet ? -row.betfir : row.betfir;
}

}  // namespace

Amount ResultEffect(const Table<BufferRow>& buffer, PostingMode mode) {
    Amount effect;
    for (const BufferRow& row : buffer) effect += ResultEffect(row, mode);
    return effect;
}

void PostBuchTemp(Database& db, const Posting& posting) {
    const AccountIndex accounts(db.konti.Rows(), &Account::IsBookable);
    const auto post = [&](const JournalLine& line) {
        db.buch.Append(line);
        const std::optional<size_t> account = accounts.Find(line.kto);
        if (account) AddTurnover(db.konti.Edit(*account), line);
        return account.has_value();
    };

    int counter = db.buch.HighestVoucher();
    for (JournalLine line : db.buchtemp) {
        if (posting.nMode == PostingMode::PairExpansion) {
            if (posting.lAutoBelNr) line.belnr = ++counter;
            line.solhab = Side::Debit;
            line.seqcod = LineKind::SingleDebit;
            post(line);
            post(line.CreditLine());
        } else if (!post(line) && posting.complain) {
            posting.complain("Jetzt wird gerade ein unmöglicher Fehler produziert!");
        }
    }

    Company& company = db.EditFirma();
    company.belegnr =
        posting.nMode == PostingMode::PairExpansion ? counter : posting.nLastBelNr.value_or(company.belegnr);
    company.bilcalc = false;
    if (const std::optional<size_t> result = accounts.Find(company.erfktobi)) {
        AddResult(db.konti.Edit(*result), ResultEffect(db.buchtemp, posting.nMode));
    }
    db.buchtemp.Clear();
}

}  // namespace talo
