/*
 * Lays out or refreshes an application folder from an installation source. `Install` checks the
 * source, makes the folder and its subfolders, and hands over to `Installer`, whose `Run` copies
 * layouts and then fills in whatever data is absent. Graphics and reports are overwritten on each
 * run, while configuration, tables and repair copies are written only where they are missing or,
 * for the menus, unreadable. Sample books are made only when the company table did not exist
 * before, and their notes are what the caller gets back.
 */
#include "setup/installation.h"

#include <QDir>
#include <QFileInfo>

#include "carriers/currency_tables.h"
#include "carriers/repair.h"
#include "frame/configuration.h"
#include "platform/tables/table_files.h"
#include "schema/mandlist.h"
#include "setup/sample_books.h"
#include "setup/text_table.h"

namespace talo {
namespace {

class Installer {
public:
    Installer(const Files& files, const Clock& clock, QString source)
        : files_(files), clock_(clock), source_(std::move(source)), db_(files, clock) {}

    // What the user must be told: the storage places that lack sample books, and why.
    QStringList Run() {
        Renew("GRAPHICS");
        Renew("REPORTS");
        if (!files_.Exists(kConfigurationFile)) CopyIn(kConfigurationFile);
        InstallMenus();
        InstallClientList();
        // An existing container skips the whole step, sample books included, so `notes_` stays
        // empty when the installation is run again.
        if (!db_.Exists()) InstallContainer();
        InstallRepairSet();
        return notes_;
    }

private:
    template <class Row>
    std::vector<Row> Text(const QString& name) const {
        return ReadTextTable<Row>(files_.Disk(), source_ + "/tables/" + name + ".txt");
    }

    template <class Row>
    void Provide(const Table<Row>& table, const std::vector<Row>& rows) {
        if (!files_.Exists(table.Path())) WriteTable(files_, table.Path(), EncodeTable(rows, clock_.Today()));
    }

    // Without a readable menu not even the repair could be reached.
    template <class Row>
    void ProvideReadable(const Table<Row>& table, const std::vector<Row>& rows) {
        // The number of rows is dropped; the call is there for the `Failure` it raises, which is
        // the sign to write the table anew.
        try {
            table.size();
        } catch (const Failure&) {
            WriteTable(files_, table.Path(), EncodeTable(rows, clock_.Today()));
        }
    }

    // The text must hold at least one row, because `front` is taken unchecked. That first currency
    // gets today as its date.
    std::vector<Currency> FirstCurrencies() const {
        std::vector<Currency> currencies = Text<Currency>("devisen");
        currencies.front().waedat = clock_.Today();
        return currencies;
    }

    std::vector<Settings> FirstSettings() const {
        return {ReadTextRecord<Settings>(files_.Disk(), source_ + "/tables/master.txt")};
    }

    // Six of these copies are empty tables; `devisen` and `master` carry their starting rows. The
    // arguments are evaluated before the check for an existing copy, so the source texts are read
    // on each run, even if nothing gets written.
    void InstallRepairSet() {
        files_.MakeFolder(kRepairFolder);
        const auto provide = [this]<class Row>(const Table<Row>& table, const std::vector<Row>& rows = {}) {
            if (!files_.Exists(IntactCopyOf(table)))
                WriteTable(files_, IntactCopyOf(table), EncodeTable(rows, clock_.Today()));
        };
        provide(db_.buch);
        provide(db_.firma);
        provide(db_.konti);
        provide(db_.buchtemp);
        provide(db_.devisen, FirstCurrencies());
        provide(db_.master, FirstSettings());
        provide(db_.tr_report);
        provide(db_.tr_report_detail);
    }

    // Takes the files directly in the folder, without subfolders. Files in the application folder
    // that the source does not have stay there.
    void Renew(const QString& folder) {
        for (const QString& name : QDir(source_ + '/' + folder).entryList(QDir::Files))
            CopyIn(folder + '/' + name);
    }

    // The source lies outside the application folder, beyond the names that `Files` knows.
    void CopyIn(const QString& name) {
        const QString source = source_ + '/' + name;
        // A file the source lacks is passed over without a word, so an optional one needs no check
        // by the caller.
        if (QFileInfo::exists(source)) files_.WriteFile(name, files_.Disk().Read(source));
    }

    void InstallMenus() {
        std::vector<MenuEntry> entries = Text<MenuEntry>("menu");
        // The text marks the entries of the full menu with a star after their id.
        std::vector<MenuEntry> standard;
        for (MenuEntry& entry : entries) {
            // The star must be read before `remove` strips it from `id` in place. An id "abc*"
            // becomes "abc", also as `langid`, and goes into the full menu only; a plain "abc"
            // goes into both. The copy is made last so that it carries `langid` and `show`.
            const bool fullOnly = entry.id.endsWith('*');
            entry.langid = entry.id.remove('*');
            entry.show = true;
            if (!fullOnly) standard.push_back(entry);
        }
        ProvideReadable(db_.t_submenu, entries);
        ProvideReadable(db_.t_submenu_std, standard);
        ProvideReadable(db_.t_language, Text<Caption>("language"));
    }

    void InstallClientList() {
        if (files_.Find(Client::kFileName)) return;
        WriteTable(files_, QString(kDataFolder) + Client::kFileName, EncodeTable<Client>({}, clock_.Today()));
    }

    // A table that is missing from a container in use is never put back empty: that would hide the loss.
    void InstallContainer() {
        // Asked before the tables are made, since afterwards `firma` is there in any case.
        const bool fresh = !files_.Exists(db_.firma.Path());
        // These two come before the loop, which would otherwise find them missing and create them
        // empty.
        Provide(db_.devisen, FirstCurrencies());
        Provide(db_.master, FirstSettings());
        for (TableBase* table : db_.Tables()) {
            if (!files_.Exists(table->Path())) table->Clear();
        }
        db_.Commit();
        db_.WriteTableList();
        if (!fresh) return;

        // A drive that is linked already stays as it is, even while the link leads nowhere.
        for (const char* drive : {"drives/C", "drives/E"}) {
            if (!QFileInfo(files_.Resolve(drive)).isSymLink()) files_.MakeFolder(drive);
        }
        StoreCurrencyTable(files_, db_);
        // The sample books are stored in the folders that `master` names, so the settings must be
        // in place by now.
        notes_ = InstallSampleBooks(files_, db_, source_ + "/samples", clock_.Now());
    }

    const Files& files_;
    const Clock& clock_;
    QString source_;
    Database db_;
    QStringList notes_;
};

// Before anything is written: a wrong source would leave a half-made folder behind.
void RequireSource(const QString& source) {
    if (QFileInfo(source + "/tables/menu.txt").isFile()) return;
    throw Failure(ErrorNumber::FileMissing,
                  "In " + source +
                      " liegt keine TALO-Installation (tables/menu.txt fehlt). "
                      "Bitte den Ordner install von TALO angeben.",
                  "install");
}

// With every folder above it that is still missing.
void MakeApplicationFolder(FileSystem& disk, const QString& home) {
    const auto refuse = [&](const QString& why) {
        throw Failure(ErrorNumber::WriteFailed,
                      "Der Anwendungsordner " + home + " kann nicht angelegt werden: " + why, "install");
    };
    // Climbs from `home` to the nearest path that exists, collecting the rest with the topmost
    // first. If only /a exists, /a/b/c gives /a/b, then /a/b/c, so each parent is made before its
    // child.
    QStringList missing;
    QString folder = QDir::cleanPath(home);
    for (; !QFileInfo::exists(folder); folder = QFileInfo(folder).path()) missing.prepend(folder);
    // The climb stops at anything that exists, which may be a plain file.
    if (!QFileInfo(folder).isDir()) refuse(folder + " ist kein Ordner.");
    try {
        for (const QString& name : missing) {
            disk.MakeFolder(name);
            // Syncs the parent, because that is where the name of the new folder is recorded.
            disk.Sync(QFileInfo(name).path());
        }
    } catch (const Failure& failure) {
        refuse(failure.text);
    }
}

}  // namespace

QStringList Install(FileSystem& disk, const Clock& clock, const QString& source, const QString& home) {
    RequireSource(source);
    MakeApplicationFolder(disk, home);
    // Relies on `home` existing, so it follows the two checks above.
    const Files files(disk, home);
    for (const char* folder : {"DATA", "FORMS", "GRAPHICS", "LIBS", "PROGS", "REPORTS", "INTERNALS"})
        files.MakeFolder(folder);
    return Installer(files, clock, source).Run();
}

}  // namespace talo
