#include "yearchange/client_list.h"

#include <QSet>

#include "carriers/year_files.h"

namespace talo {
namespace {

constexpr int kHighestCompanyNumber = 9999;

// In company-number order. The folder is listed once: it may lie on a slow network.
QStringList CompanyFiles(const Files& files, const QString& folder, int year) {
    QSet<QString> present;
    for (const QString& name : files.List(folder)) present << name.toUpper();
    QStringList paths;
    for (int fnr = 1; fnr <= kHighestCompanyNumber; ++fnr) {
        const QString name = YearFiles::At({}, year, fnr).firma.Version(1).toUpper();
        if (present.contains(name)) paths << folder + name;
    }
    return paths;
}

}  // namespace

bool ExtendClientList(const Files& files, const QString& folder, QDate today,
                      const std::function<bool(const Client&)>& goOn, QStringList& losses) {
    const QString table = files.Find(Client::kFileName).value_or(QString(kDataFolder) + Client::kFileName);
    std::vector<Client> mandlist = ReadTable<Client>(files, table, &losses);
    const bool finished =
        std::ranges::all_of(CompanyFiles(files, folder, today.year()), [&](const QString& path) {
            try {
                const Company company = ReadCompanyFile(files, path).front();
                mandlist.push_back({company.fnr, company.fname, path});
            } catch (const Failure& failure) {
                losses << failure.text;
                return true;
            }
            return goOn(mandlist.back());
        });
    WriteTable(files, table, EncodeTable(mandlist, today));
    return finished;
}

}  // namespace talo
