#pragma once

#include <QMap>

#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>

#include "platform/failure.h"
#include "platform/files/file_system.h"

namespace talo {

// The real disk without the cost of syncing, on which any write can be made to fail, and which forgets
// what was not synced when the power fails.
//
// It follows every file and folder that the program changes: what the last sync of a file made durable,
// the writes since, what the last sync of a folder made durable of its names, and the creations, renames
// and removals since. A cut keeps the durable state and, as its seed decides, some of the rest: of the
// unsynced writes to a file none, all, a prefix of them, or a prefix and the torn start of the next one;
// of the unsynced changes to a folder's names none, all, the latest, each by chance, or the earliest.
// What the disk held before it began to follow it counts as durable.
class TestDisk : public FileSystem {
public:
    enum class Fault {
        Once,    // this write fails, as on a full disk
        CutOff,  // the power fails: this write and all later ones fail, and `Mend` forgets what was not
                 // synced; armed but not reached, the power fails after the last write
        Halt,    // this write and all later ones fail, as if the program were killed; what was written stays
    };

    TestDisk();

    // Counts every operation that changes or syncs something, from 0. A failing write gets half-way.
    // Counts all that is on the disk now as durable.
    void FailAt(int write, Fault fault);
    // All changes to paths that contain the text fail, with that number (`DiskFull` for a full medium).
    void FailOn(const QString& pathPart, ErrorNumber number = ErrorNumber::WriteFailed) {
        failingPath_ = pathPart;
        failingNumber_ = number;
    }
    // Brings the power back after a cut, with what survived on the disk.
    void Mend();
    bool HasFailed() const { return failed_; }
    void SetFreeSpace(const QString& pathPart, qint64 bytes) { freeSpace_[pathPart] = bytes; }
    // Before the `count`th change (from 0) of a path that contains the text, runs `meanwhile`, as another
    // program would run at that moment on a disk that they share.
    void Meanwhile(const QString& pathPart, int count, std::function<void()> meanwhile) {
        meanwhile_ = {pathPart, count, std::move(meanwhile)};
    }
    // The next pause takes no time but runs `meanwhile`, as another program would run while this one waits;
    // every other pause takes no time.
    void WhilePausing(std::function<void()> meanwhile) { whilePausing_ = std::move(meanwhile); }
    // Where a path contains the text, the file system keeps no locks.
    void KeepNoLocks(const QString& pathPart) { lockless_ = pathPart; }
    // Chooses how a cut forgets: 0 keeps nothing that was not synced, 1 keeps all of it, every other seed
    // chooses by chance for each file and each folder.
    void SetSeed(unsigned seed) { seed_ = seed; }

    QByteArray ReadAt(const QString& path, qint64 offset, qint64 length) override;
    void Write(const QString& path, QByteArrayView bytes) override;
    void WriteAt(const QString& path, qint64 offset, QByteArrayView bytes) override;
    void Truncate(const QString& path, qint64 size) override;
    void Sync(const QString& path, std::source_location where = std::source_location::current()) override;
    void Rename(const QString& from, const QString& to) override;
    void Remove(const QString& path) override;
    void MakeFolder(const QString& path) override;
    std::unique_ptr<HeldFile> Hold(const QString& path, QByteArrayView holder) override;
    void Pause(std::chrono::milliseconds length) override;
    std::shared_future<void> RunAlongside(std::function<void()> work) override;
    qint64 FreeSpace(const QString& folder) override;

    qint64 bytesWritten = 0;
    // The path of each read, in turn.
    QStringList reads;

    // A sync called from "file.cpp:line" in the environment variable TALO_LEAVE_OUT_SYNC does nothing,
    // so that a test can show that some fault test needs it.
    static QString SyncSite(std::source_location where);

protected:
    int LockCall(int descriptor, const QString& path) override;

private:
    // A change of a file's content: bytes at an offset, or, without bytes, a new size.
    struct Change {
        qint64 offset = 0;
        std::optional<QByteArray> bytes;
    };
    struct Node {
        QByteArray durable;
        QByteArray live;
        std::vector<Change> pending;
        bool isFolder = false;
    };
    // After a change of a folder, `to` (if any) names the node that `from` (if any) named, or a new one.
    struct NameChange {
        std::optional<QString> from;
        std::optional<QString> to;
        int node = 0;
    };
    struct Folder {
        std::map<QString, std::optional<int>> durable;
        std::vector<NameChange> pending;
    };

    void Admit(const QString& path, const std::function<void()>& halfWay = {});
    void Forget();
    void StartFollowing();

    // The node that a path names now, following it from here on; none when there is no such file.
    std::optional<int> Follow(const QString& path);
    int NewNode(QByteArray content, bool isFolder = false);
    void Note(const QString& path, Change change);
    void NoteName(const QString& folder, NameChange change);
    Folder& FolderFor(const QString& folder);
    QByteArray Surviving(const Node& node);

    std::optional<int> writesLeft_;
    Fault fault_ = Fault::Once;
    bool failed_ = false;
    QString failingPath_;
    ErrorNumber failingNumber_ = ErrorNumber::WriteFailed;
    QMap<QString, qint64> freeSpace_;
    std::tuple<QString, int, std::function<void()>> meanwhile_;
    QString leftOutSync_;
    std::function<void()> whilePausing_;
    QString lockless_;

    unsigned seed_ = 0;
    std::mt19937 chance_;
    std::map<int, Node> nodes_;
    std::map<QString, int> names_;  // path, node
    std::map<QString, Folder> folders_;
};

}  // namespace talo
