#pragma once

#include <optional>

#include "platform/values/ratio.h"
#include "schema/database.h"

// The checks and presets that single and collective entry share.
namespace talo {

enum class AccountVerdict { Accepted, ResultAccount, SameAccount, NotInChart, SecondCurrency };

// For the debit account of a single booking there is no other account yet.
AccountVerdict CheckSingleAccount(const Database& db, int ktonr, std::optional<int> debitAccount = {});
AccountVerdict CheckCounterAccount(const Database& db, int ktonr, int collectiveAccount);

// Gives the row the groups and the currency that follow from its accounts.
void CompleteFromAccounts(const Chart& chart, BufferRow& row);

// The row that a new entry starts from.
BufferRow FollowingRow(const BufferRow& previous, const Company& company, QDate proposedDate);

Amount Converted(Amount amount, const Ratio& rate);
// Whether a rate, or what `amount` has been converted to, lies within 20 percent of the currency table.
bool IsPlausibleRate(const Ratio& rate, const Ratio& tableRate);
bool IsPlausibleConversion(Amount amount, Amount converted, const Ratio& tableRate);

// In single entry the rate last accepted is proposed again as long as the debit accounts keep their currency,
// and only for that currency: a rate accepted for a foreign credit account stays with that currency.
class CarriedRate {
public:
    // 0 for a debit account in company currency.
    Rate ProposeFor(const Currencies& currencies, const Account& debitAccount);
    void Accept(Rate rate, int waecod) {
        nKurs = rate;
        currency_ = waecod;
    }

private:
    Rate nKurs;
    int currency_ = 0;  // of `nKurs`
    QString cWaeTxt;    // currency of the last debit account
};

// Blank, or a capital from `lowest` to Z.
bool IsVoucherType(QChar type, QChar lowest);

enum class Abbreviations { Letters, LettersAndDigits };
// What a text such as ".m" stands for; nothing when it is no abbreviation.
std::optional<QString> ExpandAbbreviation(const QString& text, const Settings& settings,
                                          Abbreviations allowed);

// The text that a single booking gets from its voucher type.
QString SingleBookingText(const BufferRow& row);

LineSums SumBuffer(const Table<BufferRow>& buffer);

}  // namespace talo
