#include "yearchange/client_list.h"

#include "carriers/year_files.h"

namespace talo {
namespace {

constexpr int kHighestCompanyNumber = 9999;

}  // namespace

bool ExtendClientList(const Files& files, const QString& folder, QDate today,
                      const std::function<bool(const Client&)>& goOn, QStringList& losses) {
    const QString table = files.Find(Client::kFileName).value_or(QString(kDataFolder) + Client::kFileName);
    std::vector<Client> mandlist = ReadTable<Client>(files, table, &losses);
    const QStringList names = CompanyFilesIn(files, folder, today.year(), kHighestCompanyNumber);
    const bool finished = std::ranges::all_of(names, [&](const QString& name) {
        try {
            const Company company = ReadCompanyFile(files, folder + name).front();
            mandlist.push_back({company.fnr, company.fname, folder + name});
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
