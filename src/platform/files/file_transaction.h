#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <future>
#include <map>
#include <optional>
#include <vector>

#include "platform/files/file_system.h"

namespace talo {

// What one commit does to the files of a folder. Files are given by their exact names within it.
struct FileChanges {
    struct Patch {
        qint64 offset = 0;
        QByteArray bytes;
    };
    struct PatchedFile {
        QString name;
        std::vector<Patch> patches;
    };
    struct ReplacedFile {
        QString name;
        QByteArray content;
    };

    std::vector<PatchedFile> patched;
    std::vector<ReplacedFile> replaced;
};

// A log that a cut may leave torn carries its checksum first, so that a torn one is known as such.
QByteArray WithChecksum(const QByteArray& body);
// The body of such a log, or nothing when it is torn.
std::optional<QByteArray> BodyIfWhole(const QByteArray& bytes);

// Changes several files of one folder atomically and durably. What is needed to undo the changes is
// logged and synced first; dropping that log is the moment at which they count.
class FileTransaction {
public:
    FileTransaction(FileSystem& disk, QString folder);
    FileTransaction(const FileTransaction&) = delete;
    FileTransaction& operator=(const FileTransaction&) = delete;
    ~FileTransaction() { RemoveLeftovers(); }

    // Begins to write and sync the draft of the file `name` with `content` while the caller goes on, for
    // a commit that will replace the file by these very bytes (the same memory, not a copy): `Apply` then
    // waits for the draft instead of writing it, and reports its failure as its own. A commit of other bytes
    // waits for it and writes the draft anew. Until a log counts, a draft counts for nothing.
    void DraftAhead(const QString& name, const QByteArray& content);
    // After a failure the files are as before, or will be after the next `Recover`.
    void Apply(const FileChanges& changes);
    // Undoes changes that a crash or a failure interrupted. Costs next to nothing when there are none.
    void Recover();
    // Removes the old contents of the files that the commits since the last call replaced, and the drafts
    // written ahead that no commit took. A commit that stands leaves the old contents beside their files,
    // where they count for nothing, so that nobody waits for the removal of a large file: on a disk that
    // discards freed blocks, that takes as long as writing it.
    void RemoveLeftovers() noexcept;

private:
    struct UndoLog;
    struct Draft {
        QByteArray content;
        std::shared_future<void> written;
    };

    QString Path(const QString& name) const { return folder_ + '/' + name; }
    UndoLog Prepare(const FileChanges& changes);
    void WriteLog(const QByteArray& log);
    void Perform(const FileChanges& changes);
    void Undo(const UndoLog& log);
    void DropLog();
    void RemoveLeftovers(const FileChanges& changes) noexcept;
    // Whether the draft of `name` written ahead holds `content`, once it is written; it is let go of.
    bool TakeDraft(const QString& name, const QByteArray& content);
    // Waits for every draft written ahead and lets go of it, whatever became of it.
    void SettleDrafts() noexcept;

    FileSystem& disk_;
    QString folder_;
    QByteArray unfinishedLog_;
    QStringList leftovers_;
    std::map<QString, Draft> drafts_;
};

}  // namespace talo
