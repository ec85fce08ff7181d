/*
 * Reworks the journal, the chart and the company record of the loaded year in memory; committing
 * is left to the caller. The journal functions depend on the stored order: a single booking is a
 * debit line with its credit line next, a collective booking a run of counter lines with its
 * totals next. Sorting therefore moves whole bookings, because single lines out of place would get
 * wrong voucher numbers and wrong totals.
 */
#include "yearchange/service_tools.h"

#include "masterdata/chart_rules.h"

namespace talo {
namespace {

constexpr int kLastSampleNumber = 50;

// How many lines the booking that begins at `first` has: a single booking's two lines, or a collective
// booking's counter lines with the total lines that follow them, a debit total before a credit total.
size_t BookingLength(std::span<const JournalLine> lines, size_t first) {
    // Beyond the last line this gives the zero LineKind instead of reading past the span.
    const auto kindAt = [&](size_t index) { return index < lines.size() ? lines[index].seqcod : LineKind{}; };
    size_t end = first + 1;
    switch (lines[first].seqcod) {
        // A debit line without its credit line counts as a booking of one line.
        case LineKind::SingleDebit: return kindAt(end) == LineKind::SingleCredit ? 2 : 1;
        case LineKind::Counter:
            while (kindAt(end) == LineKind::Counter) ++end;
            // Two counter lines, a debit total and a credit total give 4. If a second debit total
            // stands in place of the credit total, the result is 3 and that total begins a booking
            // of its own.
            if (kindAt(end) == LineKind::Total && lines[end].IsDebit()) ++end;
            if (kindAt(end) == LineKind::Total && !lines[end].IsDebit()) ++end;
            return end - first;
        case LineKind::Total:
            return lines[first].IsDebit() && kindAt(end) == LineKind::Total && !lines[end].IsDebit() ? 2 : 1;
        default: return 1;
    }
}

// `key` is asked about the first line of each booking.
template <class Key>
void SortJournal(Journal& journal, Key key) {
    const std::span<const JournalLine> lines = journal.Rows();
    std::vector<std::span<const JournalLine>> bookings;
    // BookingLength is at least 1, so the loop always moves on. The step reads the booking that
    // the body has just added.
    for (size_t i = 0; i < lines.size(); i += bookings.back().size())
        bookings.push_back(lines.subspan(i, BookingLength(lines, i)));
    std::ranges::stable_sort(bookings, {}, [&](const auto& booking) { return key(booking.front()); });

    // The bookings are views into the journal's own rows, so the sorted copy must be complete
    // before Replace exchanges those rows.
    std::vector<JournalLine> sorted;
    sorted.reserve(lines.size());
    for (const auto& booking : bookings) sorted.insert(sorted.end(), booking.begin(), booking.end());
    journal.Replace(std::move(sorted));
}

}  // namespace

std::optional<QString> ObjectionToReplacement(const Database& db, int oldNumber, int newNumber) {
    const Account* old = db.konti.Find(oldNumber);
    const Account* account = db.konti.Find(newNumber);
    // No objection here does not mean that both accounts exist; a caller has to check that itself.
    if (!old || !account) return std::nullopt;
    const QString refusal = "Neue Kontonummer nicht möglich. ";
    if (old->ktoart == AccountKind::CostCentre) {
        if (account->ktoart == AccountKind::CostCentre) return std::nullopt;
        return refusal + "Eine Kostenstelle kann nur durch eine Kostenstelle ersetzt werden. " +
               WhatItIs(*account);
    }
    const std::optional<QString> objection = ObjectionToMovingLines(db.devisen, old, *account);
    return objection ? std::optional(refusal + *objection) : std::nullopt;
}

void RenumberVouchers(Database& db, const std::function<void(int)>& issued) {
    int counter = 0;
    for (JournalLine& line : db.buch.EditAll()) {
        // A credit line of a single booking shares the number of the debit line before it, and
        // every other line gets a new one. The kinds SingleDebit, SingleCredit, Counter, Counter,
        // Total are numbered 1, 1, 2, 3, 4.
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
            // A debit total takes the credits and a credit total the debits: credit counter lines
            // of 100 and 50 give a debit total of 150. The exchange also empties the sum, so the
            // next booking starts from zero.
            const LineSums sums = std::exchange(line.IsDebit() ? credits : debits, {});
            line.betkto = sums.betkto;
            line.betfir = sums.betfir;
        }
    }
}

void SortJournalByVoucher(Journal& journal) {
    // The side and the date only decide between bookings with the same voucher number.
    SortJournal(journal,
                [](const JournalLine& line) { return std::tuple(line.belnr, line.solhab, line.budat); });
}

void SortJournalByDate(Journal& journal) {
    SortJournal(journal, [](const JournalLine& line) { return line.budat; });
}

int ReplaceAccountNumber(Journal& journal, int oldNumber, int newNumber) {
    int count = 0;
    for (size_t record = 0; record < journal.size(); ++record) {
        // Both fields of a line are tested separately, so a line that names the old number in both
        // adds 2 to the count. Edit is called only where a field really changes.
        for (const auto account : {&JournalLine::kto, &JournalLine::gkto}) {
            if (journal[record].*account != oldNumber) continue;
            journal.Edit(record).*account = newNumber;
            ++count;
        }
    }
    return count;
}

bool IsSampleCompany(const Company& company) {
    // Both conditions must hold: a name beginning with "Muster" and the number 51 do not make a
    // sample company. The prefix is case-sensitive.
    return company.fname.startsWith("Muster") && company.fnr <= kLastSampleNumber;
}

// The accounts remain with their names and layout, and the company keeps its period, bhvon to
// bhbis. The VAT flag is not kept but set afresh from the account number, and only for posting
// accounts.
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
    // An account that is not in the chart is not created.
    if (const auto record = chart.RecordOf(6510))
        chart.Edit(*record).ktoname = "Telefon, Telefax, Internet, Porti";
}

}  // namespace talo
