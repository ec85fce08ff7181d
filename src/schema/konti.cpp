/*
 * Handles the amounts and stored columns of accounts and finds accounts by number. Chart searches
 * its rows from the start at each look-up, while AccountIndex reads them once into a hash map and
 * does not follow later changes to the chart.
 */
#include "schema/konti.h"

#include <numeric>

namespace talo {

// A further amount must be added both here and in AddAmounts, or the two no longer cover the same
// set.
void Account::ClearAmounts() { eskto = esfir = umskto = umsfir = umsvj = budget = {}; }

void Account::AddAmounts(const Account& other) {
    // The amounts are added as they stand, with no conversion, so eskto and umskto give a
    // meaningful sum just for accounts in one currency.
    for (const auto amount : {&Account::eskto, &Account::esfir, &Account::umskto, &Account::umsfir,
                              &Account::umsvj, &Account::budget}) {
        this->*amount += other.*amount;
    }
}

const FieldList<Account>& Account::Fields() {
    static const FieldList<Account> fields({
        {"ktonr", &Account::ktonr, 4},
        {"ktoname", &Account::ktoname, kNameWidth},
        {"ktotext", &Account::ktotext, kNameWidth},
        {"ktoart", &Account::ktoart, 1},
        {"ktogrup", &Account::ktogrup, 1},
        {"ktotyp", &Account::ktotyp, 1},
        {"ktowae", &Account::ktowae, 3},
        {"kursdiff", &Account::kursdiff, 4},
        {"total1", &Account::total1, 4},
        {"total2", &Account::total2, 4},
        {"total3", &Account::total3, 4},
        {"relkto", &Account::relkto, 4},
        {"relat", &Account::relat, 9},
        {"spalte", &Account::spalte, 3},
        {"untervor", &Account::untervor, 3},
        {"unternach", &Account::unternach, 3},
        {"zeilabst", &Account::zeilabst, 2},
        {"zeilnach", &Account::zeilnach, 2},
        {"eskto", &Account::eskto, 18},
        {"esfir", &Account::esfir, 18},
        {"umskto", &Account::umskto, 18},
        {"umsfir", &Account::umsfir, 18},
        {"umsvj", &Account::umsvj, 18},
        {"budget", &Account::budget, 18},
        {"mitmwst", &Account::mitmwst},
        {"ktolock", &Account::ktolock},
        {"ktodruck", &Account::ktodruck},
        {"ktonrt", &Account::ktonrt, 6},
    });
    return fields;
}

AccountIndex::AccountIndex(std::span<const Account> chart, bool (Account::*counts)() const) {
    for (size_t record = 0; record < chart.size(); ++record) {
        // Without a filter all accounts count. The filter comes before try_emplace, which keeps an
        // existing entry: if records 3 and 7 share a number, 3 is kept, but if 3 fails the filter,
        // 7 is found.
        if (!counts || (chart[record].*counts)()) records_.try_emplace(chart[record].ktonr, record);
    }
}

std::optional<size_t> AccountIndex::Find(int ktonr) const {
    const auto found = records_.find(ktonr);
    return found == records_.end() ? std::nullopt : std::optional(found->second);
}

std::optional<size_t> Chart::RecordOf(int ktonr) const {
    const auto found = std::ranges::find(Rows(), ktonr, &Account::ktonr);
    return found == end() ? std::nullopt : std::optional<size_t>(found - begin());
}

// The pointer leads into the table's own rows, so it should not be kept while the table changes.
const Account* Chart::Find(int ktonr) const {
    const std::optional<size_t> record = RecordOf(ktonr);
    return record ? &(*this)[*record] : nullptr;
}

// Number and bookability are tested together. Where a title and a posting account share a number,
// this finds the posting account even if the title is stored first, whereas Find returns the
// title.
const Account* Chart::FindBookable(int ktonr) const {
    const auto found = std::ranges::find_if(
        Rows(), [&](const Account& account) { return account.ktonr == ktonr && account.IsBookable(); });
    return found == end() ? nullptr : &*found;
}

bool HasAccountUnfitFor(std::span<const Account> chart, int ktonr, bool (*role)(const Account&)) {
    const auto found = std::ranges::find(chart, ktonr, &Account::ktonr);
    return found != chart.end() && !role(*found);
}

std::vector<size_t> Chart::RecordsByNumber() const {
    std::vector<size_t> records(size());
    std::iota(records.begin(), records.end(), 0);
    // Sorts record positions and leaves the rows where they are. Equal numbers keep their stored
    // order: accounts 3000, 1000, 3000 give the records 1, 0, 2.
    std::ranges::stable_sort(records, {}, [this](size_t record) { return (*this)[record].ktonr; });
    return records;
}

}  // namespace talo
