#include "yearchange/accruals.h"

#include "booking/posting.h"
#include "platform/values/dates.h"

namespace talo {
namespace {

bool IsWholeBooking(const JournalLine& debit, const JournalLine& credit) {
    const auto posted = [](const JournalLine& line) {
        return std::tuple(line.seqcod, line.solhab, line.kto, line.gkto, line.betkto, line.betfir);
    };
    return debit.seqcod == LineKind::SingleDebit && debit.IsDebit() && debit.kto != 0 && debit.gkto != 0 &&
           posted(credit) == posted(debit.CreditLine());
}

AccountGroup GroupOf(const Chart& chart, int ktonr) {
    const Account* account = chart.Find(ktonr);
    return account ? account->ktogrup : AccountGroup{};
}

BufferRow Reversal(const Database& db, const JournalLine& accrual) {
    BufferRow row{accrual};
    std::swap(row.kto, row.gkto);
    row.ktogrup = GroupOf(db.konti, row.kto);
    row.gktogrup = GroupOf(db.konti, row.gkto);
    row.belart = voucher_type::kAccrualReversal;
    row.budat = db.Firma().bhvon;
    if (!db.Master().vojatext) row.butext = "Auflösung Abgrenzung";
    return row;
}

}  // namespace

std::vector<JournalLine> CollectAccruals(std::vector<JournalLine> journal) {
    std::erase_if(journal, [](const JournalLine& line) { return line.belart != voucher_type::kAccrual; });
    for (size_t i = 0; i < journal.size(); i += 2) {
        const JournalLine& line = journal[i];
        if (i + 1 < journal.size() && IsWholeBooking(line, journal[i + 1])) continue;
        throw Failure(
            ErrorNumber::DamagedFile,
            QString("Die Abgrenzung vom %1 (Beleg %2, Konto %3) ist keine vollständige Einzelbuchung.")
                .arg(FormatDate(line.budat))
                .arg(line.belnr)
                .arg(line.kto),
            "collect accruals");
    }
    return journal;
}

Amount ReverseAccruals(Database& db, const std::vector<JournalLine>& accruals) {
    int lastVoucher = db.Firma().belegnr;
    db.buchtemp.Clear();
    for (const JournalLine& accrual : accruals) {
        BufferRow& row = db.buchtemp.Append(Reversal(db, accrual));
        if (db.Firma().autobelnr)
            row.belnr = row.seqcod == LineKind::SingleCredit ? lastVoucher : ++lastVoucher;
    }
    const Amount effect = ResultEffect(db.buchtemp, PostingMode::LineCopy);
    PostBuchTemp(db, {.nMode = PostingMode::LineCopy, .nLastBelNr = lastVoucher});
    return effect;
}

}  // namespace talo
