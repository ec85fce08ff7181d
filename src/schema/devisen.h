#pragma once

#include <QDate>
#include <QString>

#include "platform/tables/table.h"

namespace talo {

constexpr int kCompanyCurrency = 1;
constexpr char kDefaultCurrency[] = "CHF";

// A slot of `devisen`, which serves all companies. The first is the company currency.
struct Currency {
    QString waetxt;  // ISO code
    Rate waekurs;    // company currency for one unit of this one
    int waecod = 0;
    QDate waedat;  // date of the rates; only the first row's counts

    bool IsFree() const { return waetxt == kFreeSlot; }
    // Three capital letters, as a currency's ISO code has them.
    static bool IsIsoCode(const QString& text);

    static constexpr char kFreeSlot[] = "...";
    static const FieldList<Currency>& Fields();
};

class Currencies : public Table<Currency> {
public:
    using Table::Table;

    // Code 0 is the company currency. A code without a slot gives a blank row, whose rate is 0.
    const Currency& Of(int waecod) const;
};

}  // namespace talo
