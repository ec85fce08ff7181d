/*
 * Moves chart, journal and result account to the new numbers and merges accounts that end up with
 * the same one. MeetingsByNumber groups the records by their future number. FindSmeClash looks in
 * these groups for accounts that cannot be merged, and ConvertedChart makes one account of each
 * group. ConvertToSme2013 does not repeat the checks, so they must have passed before it is
 * called.
 */
#include "yearchange/sme_2013.h"

#include <map>

namespace talo {
namespace {

const Renumbering* RenumberingOf(int ktonr) {
    const auto found = std::ranges::find(kSmeRenumberings, ktonr, &Renumbering::from);
    return found == kSmeRenumberings.end() ? nullptr : &*found;
}

int NewNumber(int ktonr) {
    // The table is consulted once and the result is not looked up again: 6900 becomes 6800, which
    // is itself in the table and would lead back to 6900.
    const Renumbering* renumbering = RenumberingOf(ktonr);
    return renumbering ? renumbering->to : ktonr;
}

// The records that are going to have one number.
struct Meeting {
    std::vector<size_t> records;  // those that have it already come first: their totals fit the number
    const Renumbering* renumbering = nullptr;
};

// If a chart holds 2910, 2915 and 2960 in this order, they form one meeting under 2960 with the
// records of 2960, 2910 and 2915.
std::map<int, Meeting> MeetingsByNumber(const Chart& chart) {
    std::map<int, Meeting> meetings;
    for (size_t record = 0; record < chart.size(); ++record) {
        const int ktonr = chart[record].ktonr;
        const Renumbering* renumbering = RenumberingOf(ktonr);
        // If several records have the same old number, only the one that RecordOf finds moves. The
        // others keep the number and meet there whatever arrives.
        if (renumbering && chart.RecordOf(ktonr) == record) {
            meetings[renumbering->to].records.push_back(record);
            meetings[renumbering->to].renumbering = renumbering;
        } else {
            std::vector<size_t>& records = meetings[ktonr].records;
            records.insert(records.begin(), record);
        }
    }
    return meetings;
}

// Of another group, an account's figures would count in the other statement.
bool CanMerge(const Chart& chart, const Meeting& meeting) {
    const Account& first = chart[meeting.records.front()];
    // Without a renumbering, the records of a meeting had the same number before the conversion;
    // such duplicates are not merged.
    return meeting.renumbering && std::ranges::all_of(meeting.records, [&](size_t record) {
               const Account& account = chart[record];
               return account.IsPosting() && account.ktogrup == first.ktogrup &&
                      account.CurrencyCode() == first.CurrencyCode();
           });
}

Account Merged(const Chart& chart, const Meeting& meeting) {
    // The first record supplies everything that is not added up or renamed below, such as group,
    // currency and layout.
    Account account = chart[meeting.records.front()];
    for (const size_t record : std::span(meeting.records).subspan(1)) {
        account.AddAmounts(chart[record]);
        account.ktodruck = true;
    }
    // Applies to a single moved account too, and also renames an account that had the target
    // number already.
    if (meeting.renumbering) {
        account.ktonr = meeting.renumbering->to;
        account.ktoname = meeting.renumbering->name;
    }
    return account;
}

std::vector<Account> ConvertedChart(const Chart& chart) {
    // Keyed by record, not by number, so the converted chart keeps its stored order. A merged
    // account stands where its first record stood.
    std::map<size_t, Account> byRecord;
    for (const auto& [ktonr, meeting] : MeetingsByNumber(chart))
        byRecord[meeting.records.front()] = Merged(chart, meeting);

    // Exchange differences go on to the account that they went to, under its new number.
    std::vector<Account> accounts;
    for (auto& [record, account] : byRecord) {
        // Looked up in the old chart, since kursdiff still holds an old number: 6840 becomes 6940.
        // A number without an account stays unchanged.
        if (chart.Find(account.kursdiff)) account.kursdiff = NewNumber(account.kursdiff);
        accounts.push_back(account);
    }
    return accounts;
}

}  // namespace

std::optional<int> FindSmeClash(const Chart& chart) {
    for (const auto& [ktonr, meeting] : MeetingsByNumber(chart)) {
        if (meeting.records.size() > 1 && !CanMerge(chart, meeting)) return ktonr;
    }
    return std::nullopt;
}

std::optional<QString> ObjectionToSmeResult(const Chart& chart) {
    // The conversion is tried on a copy here, so the chart itself is untouched whatever the
    // answer.
    if (!HasAccountUnfitFor(ConvertedChart(chart), kSmeResultAccount, MayBeBalanceSheetResult))
        return std::nullopt;
    return QString(kBalanceSheetResultWanted);
}

void ConvertToSme2013(Database& db) {
    db.EditFirma().erfktobi = kSmeResultAccount;
    db.konti.Replace(ConvertedChart(db.konti));
    for (JournalLine& line : db.buch.EditAll()) {
        line.kto = NewNumber(line.kto);
        line.gkto = NewNumber(line.gkto);
    }
}

}  // namespace talo
