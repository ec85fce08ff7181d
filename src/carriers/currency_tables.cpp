/*
 * Keeps one file of rates per company currency and exchanges the working table `devisen` with it.
 * Storing and switching build the file name through the same check of the code. A code that fails
 * it stops storing with a Failure, while switching merely returns false, as it does for a missing
 * file.
 */
#include "carriers/currency_tables.h"

#include <QRegularExpression>

#include "platform/tables/table_files.h"

namespace talo {
namespace {

// The code comes from year files, which travel: nothing but three letters may get into a path.
std::optional<QString> StoredTable(const QString& iso) {
    // \A and \z hold the match to the whole text; with $ in place of \z, "CHF" followed by a line
    // break would pass.
    static const QRegularExpression threeLetters("\\A[A-Za-z]{3}\\z");
    if (!threeLetters.match(iso).hasMatch()) return std::nullopt;
    return kDataFolder + ("DEV_" + iso) + ".DBF";
}

}  // namespace

QString CurrentCurrency(const Database& db) { return db.devisen.empty() ? QString() : db.devisen[0].waetxt; }

bool NeedsCurrencySwitch(const Database& db) {
    return db.firma.size() == 1 && db.Firma().waeiso != CurrentCurrency(db);
}

void StoreCurrencyTable(const Files& files, const Database& db) {
    const std::optional<QString> path = StoredTable(CurrentCurrency(db));
    if (!path) {
        throw Failure(ErrorNumber::ValueDoesNotFit,
                      "Die Kurse können nicht unter \"" + CurrentCurrency(db) +
                          "\" abgelegt werden: Das ist kein Währungskürzel.",
                      "store currencies");
    }
    WriteTable(files, *path, db.devisen.Image());
}

bool SwitchCurrencyTable(const Files& files, Database& db, const QString& iso, QStringList& losses) {
    const std::optional<QString> path = StoredTable(iso);
    if (!path || !files.Exists(*path)) return false;
    std::vector<Currency> rows = ReadTable<Currency>(files, *path, &losses);
    // Thrown before Replace, so the rates in use survive an empty file. CurrentCurrency also needs
    // a first row to read.
    if (rows.empty())
        throw Failure(ErrorNumber::DamagedFile, "Die Datei " + *path + " enthält keine Währungen.",
                      "switch currencies");
    db.devisen.Replace(std::move(rows));
    return true;
}

}  // namespace talo
