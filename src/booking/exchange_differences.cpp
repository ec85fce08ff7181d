/*
 * Revalues the foreign-currency accounts of the balance sheet and books each gain or loss against
 * the account's kursdiff. ObstacleToValuation belongs before PostExchangeDifferences, which passes
 * over an account without a bookable kursdiff and leaves no line about it. All differences are
 * worked out before anything is posted, so no booking of the run influences another. The bookings
 * replace whatever db.buchtemp held.
 */
#include "booking/exchange_differences.h"

#include "booking/entry_rules.h"
#include "booking/posting.h"
#include "frame/status_text.h"
#include "masterdata/chart_rules.h"
#include "platform/values/picture.h"

namespace talo {
namespace {

// In account-number order.
std::vector<const Account*> ForeignAccounts(const Chart& chart) {
    // The pointers lead into the chart, so they hold only while its accounts stay in place.
    std::vector<const Account*> accounts;
    for (const size_t record : chart.RecordsByNumber()) {
        const Account& account = chart[record];
        if (account.IsPosting() && account.InBalanceSheet() && account.IsForeign())
            accounts.push_back(&account);
    }
    return accounts;
}

// 1,000 in foreign currency at a rate of 0.95 is worth 950. Against a balance of 930 the
// difference is +20, a gain that debits the account and credits kursdiff; against 960 it is -10,
// and the two accounts swap sides. The amount itself is always positive or zero.
BufferRow DifferenceBooking(const Account& account, Amount difference, const QString& iso, QDate date) {
    const bool gain = difference.IsPositive();
    return {{.budat = date,
             .belart = voucher_type::kExchangeDifference,
             .kto = gain ? account.ktonr : account.kursdiff,
             .gkto = gain ? account.kursdiff : account.ktonr,
             .betfir = difference.Abs(),
             .butext = (gain ? "Kursgewinn " : "Kursverlust ") + iso}};
}

}  // namespace

std::optional<QString> ObstacleToValuation(const Database& db) {
    if (db.firma.empty()) return kRefusalWithoutYear;
    // The posting step books the result of the differences on it.
    if (std::optional<QString> obstacle =
            ObstacleToPostingTheResult(db, "Das Erfolgskonto der Bilanz fehlt!"))
        return obstacle;
    const std::vector<const Account*> accounts = ForeignAccounts(db.konti);
    if (accounts.empty()) return "Keine Konti mit Fremdwährungen gefunden!";

    // An account whose differences would have nowhere to go would be passed over without a word.
    const auto lacks = [&](const Account& account) {
        // An account that names itself as kursdiff counts as complete, because
        // PostExchangeDifferences leaves it out on purpose.
        return account.kursdiff == 0 ||
               (account.kursdiff != account.ktonr && !db.konti.FindBookable(account.kursdiff));
    };
    QString lacking;
    for (const Account* account : accounts) {
        if (lacks(*account))
            lacking +=
                QString("\n%1 ").arg(account->ktonr) + account->ktoname + " >> Kursdifferenzenkonto fehlt!";
    }
    if (lacking.isEmpty()) return std::nullopt;
    return "Kursdifferenzen können nur automatisch ausgebucht werden, wenn\n"
           "das erforderliche Ausgleichskonto auch definiert ist!\n\n"
           "Bitte erst die fehlenden Kursdifferenzenkonti eingeben!\n" +
           lacking;
}

std::vector<Currency> RatesInUse(const Database& db) {
    const std::vector<const Account*> accounts = ForeignAccounts(db.konti);
    // This is a copy, so filtering and sorting leave db.devisen as it is.
    std::vector<Currency> rates = db.devisen.Rows();
    std::erase_if(rates, [&](const Currency& currency) {
        return currency.IsFree() || std::ranges::count(accounts, currency.waecod, &Account::ktowae) == 0;
    });
    std::ranges::stable_sort(rates, {}, &Currency::waecod);
    return rates;
}

ExchangeRun PostExchangeDifferences(Database& db, const Currencies& rates, QDate bookingDate, QDate today) {
    ExchangeRun run;
    std::vector<BufferRow> bookings;
    for (const Account* account : ForeignAccounts(db.konti)) {
        if (account->kursdiff == account->ktonr) continue;
        const QString subject =
            QString::number(account->ktonr) + ' ' + account->ktoname.leftJustified(Account::kNameWidth);
        const Currency& currency = rates.Of(account->ktowae);
        // Valuing at a rate of zero would write off the whole balance, so the account is reported
        // and left alone.
        if (!currency.waekurs.IsPositive()) {
            run.lines << subject + " >> kein Kurs, nicht bewertet!";
            continue;
        }
        const Ratio value = Ratio(account->BalanceInAccountCurrency()) * currency.waekurs;
        // Only the difference is rounded; the product keeps its full precision until then.
        const Amount difference = (value - account->Balance()).Round<Amount>();
        if (difference.IsZero() || !db.konti.FindBookable(account->kursdiff)) continue;

        BufferRow& booking =
            bookings.emplace_back(DifferenceBooking(*account, difference, currency.waetxt, bookingDate));
        CompleteFromAccounts(db.konti, booking);
        run.lines << subject + picbet.Format(booking.betfir) + "  " + booking.butext;
    }
    run.bookings = static_cast<int>(bookings.size());
    // Orders the bookings by debit account, while run.lines stays in the order of the valued
    // accounts. Several losses on one kursdiff share a debit account and keep their sequence.
    std::ranges::stable_sort(bookings, {}, &BufferRow::kto);
    db.buchtemp.Replace(std::move(bookings));
    // Without a booking nothing is posted, and kudifdat keeps its former date.
    if (run.bookings > 0) {
        PostBuchTemp(db, {.lAutoBelNr = true});
        db.EditFirma().kudifdat = today;
    }
    return run;
}

}  // namespace talo
