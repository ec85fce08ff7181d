#pragma once

#include <QDate>

#include <map>

#include "schema/database.h"

// The VAT contained in the gross amounts of the journal.
namespace talo {

struct VatOptions {
    int fromMonth = 1;
    int toMonth = 12;
    int year = kAllYears;
    QDate printDate{};
    bool rounded = true;  // each account's tax per rate, to five centimes
    bool summaryPerRate = false;
    bool withJournal = false;
    bool withTransfers = false;

    static constexpr int kAllYears = 0;
};

// Debit positive, so that a tax above 0 is a credit of the taxpayer.
struct VatAmounts {
    Amount brutto{};
    Amount steuer{};

    VatAmounts& operator+=(const VatAmounts& other);
    bool operator==(const VatAmounts&) const = default;
};

using VatByAccount = std::map<int, VatAmounts>;

// What falls into the period at one rate. A rate that is used only outside the period has nothing.
struct VatAtRate {
    std::vector<size_t> records;  // of the journal, by account, date and voucher number
    VatByAccount accounts;
};

using VatByRate = std::map<Percent, VatAtRate>;

struct VatLineCounts {
    int insidePeriod = 0;  // lines with a rate, whatever their account
    int outsidePeriod = 0;
    int transfers = 0;
};

constexpr int AccountClass(int ktonr) { return ktonr / 1000; }
// "8.10%"
QString RateText(Percent rate);

VatLineCounts CountVatLines(const Database& db);
// The last quarter of a running year, otherwise the whole year.
VatOptions PresetVatOptions(const Database& db, QDate today);
bool IsVatYear(const Company& company, int year);

VatAmounts VatOf(const JournalLine& line);
VatByRate ComputeVat(const Database& db, const VatOptions& options);

}  // namespace talo
