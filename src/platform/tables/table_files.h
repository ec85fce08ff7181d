#pragma once

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

#include "platform/files/files.h"
#include "platform/tables/dbf_reader.h"
#include "platform/tables/dbf_writer.h"

// Table files outside the container: year files, copies, backups.
namespace talo {

// The file as it lies on the disk, read only where asked.
FileBytes BytesOf(const Files& files, const QString& path);
DbfReader OpenTableFile(const Files& files, const QString& path, const RecordFormat& format);

// How much of a file is read into memory at once: a journal of a hundred thousand bookings is one piece.
inline constexpr qint64 kBytesReadAtOnce = 32 << 20;

// The file itself under our own header, when its records lie exactly as we would write them and hold no
// deleted one and no value that would have to be cut: a table can take it in place of its rows
// (`Table::ReplaceByFile`). Every value is read as `ReadTable` would read it, so that a damaged file fails
// here as it would there. Nothing when only the rows can stand for the file: `ReadTable` then reads them
// and tells what had to be cut. `meanwhile` is given the file as soon as it is read whole, and may begin
// to use it while the last of its records are checked; what it returns is the file returned.
std::optional<QByteArray> TableFileAsItIs(const Files& files, const QString& path, const RecordFormat& format,
                                          const std::function<QByteArray(QByteArray)>& meanwhile = {});

// All rows or a `Failure`. What had to be cut to fit our fields is added to `losses`.
template <class Row>
std::vector<Row> ReadTable(const Files& files, const QString& path, QStringList* losses = nullptr) {
    return ReadingFile(path, [&] {
        DbfReader reader = OpenTableFile(files, path, Row::Fields().Format());
        std::vector<Row> rows = ReadRows<Row>(reader);
        if (losses) *losses += reader.Losses();
        return rows;
    });
}

// Replaces the file only once the new one has been written and read back.
void WriteTable(const Files& files, const QString& path, const TableImage& image);

// The numbered copies of one table; version 1 is the newest.
struct VersionedName {
    QString prefix;
    QString suffix;

    QString Version(int number) const { return prefix + QString::number(number) + suffix; }
};

struct VersionedTable {
    VersionedName name;
    TableImage image;
};

// Holds the versions of tables that belong together in one folder against every other writer of them, in
// this process or another, on this computer or another that shares the folder: a lock of the system on a
// file named for the first table, "f1230012.dbf.lock", that names its holder. The system lets the lock go
// when the process ends, so a store that is killed leaves no obstacle: the file alone is none.
class VersionLock {
public:
    // Fails with `ErrorNumber::FolderInUse`, naming the holder, when another holds them.
    VersionLock(const Files& files, const VersionedName& lead);
    VersionLock(const VersionLock&) = delete;
    VersionLock& operator=(const VersionLock&) = delete;
    // Removes its file while it still holds it.
    ~VersionLock();

    // Nothing when another holds them. `folder` is native, `lead` the file name of the first table.
    static std::unique_ptr<VersionLock> Try(const Files& files, const QString& folder, const QString& lead);

    // False where the file system keeps no locks: there the versions are held against nobody.
    bool Locks() const { return held_ && held_->Locks(); }

private:
    VersionLock(const Files& files, QString path);

    const Files& files_;
    QString path_;
    std::unique_ptr<HeldFile> held_;
};

// A new version 1 of tables that belong together in one folder, such as the three files of a company-year.
// The new files are first written as drafts beside the old versions, synced and read back. `Rotate` then
// moves each older version up as a whole, the oldest kept one making way, and gives the drafts their
// names. It logs what it is going to do before it does it, so that a rotation that fails is undone at once
// and one that a crash interrupts is undone by `RecoverVersions`, until `Settle` drops the log: only then
// does the new version count. Up to 9 versions are kept; a missing version is skipped.
class NewVersion {
public:
    // Undoes what an earlier attempt for these tables left behind, and removes its drafts: with the lock,
    // whoever made that attempt has ended it. The lock is on the first of the names.
    NewVersion(const Files& files, const VersionLock& lock, std::vector<VersionedName> names, int versions);
    NewVersion(const NewVersion&) = delete;
    NewVersion& operator=(const NewVersion&) = delete;
    // Takes back what has not settled.
    ~NewVersion();

    // Whether any file of that version is there.
    bool HasVersion(int number) const;
    // Removes that version as a whole, before any draft is staged: its files first take their replaced
    // names in one step under the log, as in a rotation, so that after a crash and `RecoverVersions` the
    // version is either whole or gone. Only then are they removed.
    void Drop(int number);
    // Writes, syncs and reads back the draft of the table with that name.
    void Stage(size_t table, const TableImage& image);
    // Needs every draft.
    void Rotate();
    void Undo();
    // Fails, and leaves the folder to whoever changed it, when the log or the new files are no longer those
    // of this rotation.
    void Settle();
    // Removes the version that made way; a failure here changes nothing that counts.
    void Tidy() noexcept;

private:
    struct Plan;

    QString Native(const QString& name) const { return folder_ + '/' + name; }
    // The files of a version as they are spelt in the folder, each with its name in version `as`.
    std::vector<std::pair<QString, QString>> FilesOf(int number, int as) const;
    void RemoveDrafts() noexcept;
    // Whether the log and the new version 1 in the folder are those that this rotation wrote.
    bool StillOwnLog() const;
    bool StillOwnVersion() const;
    [[noreturn]] void Lose();

    const Files& files_;
    std::vector<VersionedName> names_;
    int versions_;
    QString folder_;                                            // native
    QString log_;                                               // the name of the log within the folder
    std::vector<std::tuple<size_t, QString, QString>> drafts_;  // table, draft, final name
    std::unique_ptr<Plan> plan_;
    enum class Phase { Staging, Rotated, Settled, Undoing, Tidy, Lost } phase_ = Phase::Staging;
};

// Writes a new version 1 of tables that belong together in one folder, as `NewVersion` does. `prepare`
// runs once what an earlier attempt left is undone, before the first draft is written.
void IncrStore(const Files& files, const std::vector<VersionedTable>& tables, int versions,
               const std::function<void(NewVersion&)>& prepare = {});

// What a stored set of files takes on a medium with blocks of that size.
qint64 InWholeBlocks(qint64 bytes, qint64 blockSize);

// Undoes the rotations of `NewVersion` that a crash interrupted in the folder, and removes the drafts and
// replaced files of table files that it finds there, and the files of locks that nobody holds. A rotation
// whose lock is held is still under way, and the folder is then left as it is. In a folder that other
// installations share, it undoes only rotations of its own and leaves the rest to the next store of those
// tables.
void RecoverVersions(const Files& files, const QString& folder, bool shared);

// Both set the code-page mark in a table's header, the first only where there is none. False, with
// nothing changed, when the file is missing, cannot be written or is no table.
bool SetCodePageIfZero(const Files& files, const QString& path, char mark);
bool CP_DOS(const Files& files, const QString& path, char mark);

}  // namespace talo
