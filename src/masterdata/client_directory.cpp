/*
 * Collects the company records from this year's company files, sorts them by number and writes
 * them as a new table, listing the files that raise a failure on the way.
 */
#include "masterdata/client_directory.h"

#include "carriers/year_files.h"
#include "frame/configuration.h"

namespace talo {
namespace {

constexpr int kHighestClient = 3000;

QString ConfiguredFolder(const Files& files, const QString& key, const QString& fallback) {
    const QString folder = TextOr(Configured(files, "Kundenverzeichnis/" + key), fallback);
    return folder.endsWith('\\') ? folder : folder + '\\';
}

}  // namespace

ClientDirectory BuildClientDirectory(const Files& files, const Settings& settings, QDate today,
                                     const std::function<void(const QString&)>& reading) {
    const QString folder = ConfiguredFolder(files, "Jahresdateien", settings.ServerFolder());
    if (!files.Exists(folder)) {
        throw Failure(ErrorNumber::FileMissing, "Das Verzeichnis " + folder + " ist nicht vorhanden.",
                      "list clients");
    }
    ClientDirectory directory;
    for (const QString& name : CompanyFilesIn(files, folder, today.year(), kHighestClient)) {
        reading(folder + name);
        try {
            std::ranges::move(ReadCompanyFile(files, folder + name), std::back_inserter(directory.clients));
            CP_DOS(files, folder + name, CodePage::Dos850().Mark());
        } catch (const Failure& failure) {
            directory.passedOver << name + ": " + failure.text;
        }
    }
    // Being stable, the sort leaves records with the same company number in the order in which
    // their files were read.
    std::ranges::stable_sort(directory.clients, {}, &Company::fnr);
    WriteTable(files, ConfiguredFolder(files, "Tabelle", kDataFolder) + "kunden.dbf",
               EncodeTable(directory.clients, today));
    return directory;
}

}  // namespace talo
