#include "yearchange/service_tools.h"

#include "masterdata/chart_rules.h"

namespace talo {
namespace {

constexpr int kLastSampleNumber = 50;

// `key` is asked about the first line of each booking.
template <class Key>
void SortJournal(Journal& journal, Key key) {
    const std::span<const JournalLine> lines = journal.Rows();
    std::vector<std::span<const JournalLine>> bookings;
    for (size_t i = 0; i < lines.size(); i += bookings.back().size()) {
        const bool pair = lines[i].seqcod == LineKind::SingleDebit && i + 1 < lines.size() &&
                          lines[i + 1].seqcod == LineKind::SingleCredit;
        bookings.push_back(lines.subspan(i, pair ? 2 : 1));
    }
    std::ranges::stable_sort(bookings, {}, [&](const auto& booking) { return key(booking.front()); });

    std::vector<JournalLine> sorted;
    sorted.reserve(lines.size());
    for (const auto& booking : bookings) sorted.insert(sorted.end(), booking.begin(), booking.end());
    journal.Replace(std::move(sorted));
}

}  // namespace

void RenumberVouchers(Database& db, const std::function<void(int)>& issued) {
    int counter = 0;
    for (JournalLine& line : db.buch.EditAll()) {
        if (line.seqcod != LineKind::SingleCredit) issued(++counter);
        line.belnr = counter;
    }
    db.EditFirma().belegnr = counter;
}

void RecomputeCollectiveTotals(Journal& journal) {
    LineSums debits, credits;
    for (JournalLine& line : journal.EditAll()) {
        if (line.seqcod == LineKind::Counter) {
            (line.IsDebit() ? debits : credits).Add(line);
        } else if (line.seqcod == LineKind::Total) {
            const LineSums sums = std::exchange(line.IsDebit() ? credits : debits, {});
            line.betkto = sums.betkto;
            line.betfir = sums.betfir;
        }
    }
}

void SortJournalByVoucher(Journal& journal) {
    SortJournal(journal,
                [](const JournalLine& line) { return std::tuple(line.belnr, line.solhab, line.budat); });
}

void SortJournalByDate(Journal& journal) {
    SortJournal(journal, [](const JournalLine& line) { return line.budat; });
}

int ReplaceAccountNumber(Journal& journal, int oldNumber, int newNumber) {
    int count = 0;
    for (size_t record = 0; record < journal.size(); ++record) {
        for (const auto account : {&JournalLine::kto, &JournalLine::gkto}) {
            if (journal[record].*account != oldNumber) continue;
            journal.Edit(record).*account = newNumber;
            ++count;
        }
    }
    return count;
}

bool IsSampleCompany(const Company& company) {
    return company.fname.startsWith("Muster") && company.fnr <= kLastSampleNumber;
}

void Neutralise(Database& db) {
    db.buch.Clear();
    for (Account& account : db.konti.EditAll()) {
        account.ClearAmounts();
        account.ktodruck = true;
        account.ktonrt = 0;
        account.mitmwst = account.IsPosting() && UsuallyCarriesVat(account.ktonr);
    }
    Company& company = db.EditFirma();
    company.journalnr = company.belegnr = 0;
    company.bilcalc = company.buchkor = false;
    company.backdat = company.bildat = company.ktodat = company.vjabdat = company.bukodat = {};
    company.backtime.clear();
    for (NotesItem& item : company.an) item.vj = item.lj = {};
}

void UpdateStandardNames(Chart& chart) {
    if (const auto record = chart.RecordOf(6510))
        chart.Edit(*record).ktoname = "Telefon, Telefax, Internet, Porti";
}

}  // namespace talo
