#include "carriers/reconstruction.h"

#include <map>

#include "platform/values/picture.h"

namespace talo {
namespace {

// The lines on the result account do not count for it: it carries the result of the year. An account that the
// company record names but that cannot carry it keeps the sum of its lines.
void SettleResultAccount(std::span<Account> chart, int erfktobi) {
    Amount others;
    for (const Account& account : chart) {
        if (account.IsPosting() && account.InBalanceSheet() && account.ktonr != erfktobi)
            others += account.umsfir;
    }
    for (Account& account : chart) {
        if (MayBeBalanceSheetResult(account) && account.ktonr == erfktobi)
            account.umskto = account.umsfir = -others;
    }
}

}  // namespace

bool ReconstructTurnovers(Database& db, Progress& progress) {
    const std::span<Account> chart = db.konti.EditAll();
    progress.Step("Umsatzzähler im Kontenstamm auf 0 stellen", [&] {
        for (Account& account : chart) account.umskto = account.umsfir = {};
    });

    // One pass over the journal does the work of three steps.
    std::map<int, LineSums> turnovers;
    progress.Step("Buchungen nach Konto und Belegnummer sortieren", [&] {
        for (const JournalLine& line : db.buch) turnovers[line.kto].AddSigned(line);
    });
    progress.Step("Habenbuchungen in negative Beträge umwandeln", [] {});
    progress.Step("Verbuchte Umsatztotale pro Konto ermitteln", [] {});

    progress.Step("Umsatztotale der Buchungen auf Konti übertragen", [&] {
        for (Account& account : chart) {
            const auto found = turnovers.find(account.ktonr);
            if (!account.IsPosting() || found == turnovers.end()) continue;
            account.umsfir = found->second.betfir;
            account.umskto = account.IsForeign() ? found->second.betkto : account.umsfir;
        }
    });

    progress.Begin("Existiert für alle Buchungen ein Sachkonto");
    const AccountIndex postingAccounts(chart, &Account::IsPosting);
    std::erase_if(turnovers,
                  [&](const auto& entry) { return postingAccounts.Find(entry.first).has_value(); });
    for (const auto& missing : turnovers)
        progress.Line(" Konto " + InPlaces(missing.first, 4) + " muss noch eröffnet werden!");
    if (turnovers.empty()) progress.Done();

    db.EditFirma().bilcalc = false;
    SettleResultAccount(chart, db.Firma().erfktobi);
    return turnovers.empty();
}

}  // namespace talo
