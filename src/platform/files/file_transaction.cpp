#include "platform/files/file_transaction.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QFileInfo>
#include <QSet>

#include <optional>

#include "platform/failure.h"

namespace talo {
namespace {

constexpr char kLogName[] = "TALOdb.undo";
constexpr char kNew[] = ".new";
constexpr char kOld[] = ".old";
constexpr auto kChecksum = QCryptographicHash::Sha256;

}  // namespace

QByteArray WithChecksum(const QByteArray& body) { return QCryptographicHash::hash(body, kChecksum) + body; }

std::optional<QByteArray> BodyIfWhole(const QByteArray& bytes) {
    QByteArray body = bytes.mid(QCryptographicHash::hashLength(kChecksum));
    if (!bytes.startsWith(QCryptographicHash::hash(body, kChecksum))) return std::nullopt;
    return body;
}

struct FileTransaction::UndoLog {
    // File name, size before, and the bytes that stood at each patched offset.
    QMap<QString, std::pair<qint64, QMap<qint64, QByteArray>>> patched;
    // File name, and whether there was such a file.
    QMap<QString, bool> replaced;

    QByteArray Bytes() const {
        QByteArray body;
        QDataStream stream(&body, QIODevice::WriteOnly);
        stream.setVersion(QDataStream::Qt_6_0);
        stream << patched << replaced;
        return WithChecksum(body);
    }

    // Nothing for a log that was cut off: no file had been touched by then.
    static std::optional<UndoLog> Parse(const QByteArray& bytes) {
        const std::optional<QByteArray> body = BodyIfWhole(bytes);
        if (!body) return std::nullopt;
        QDataStream stream(*body);
        stream.setVersion(QDataStream::Qt_6_0);
        UndoLog log;
        stream >> log.patched >> log.replaced;
        return log;
    }
};

FileTransaction::FileTransaction(FileSystem& disk, QString folder)
    : disk_(disk), folder_(std::move(folder)) {}

void FileTransaction::DraftAhead(const QString& name, const QByteArray& content) {
    // One writer at a time for a draft.
    if (const auto earlier = drafts_.find(name); earlier != drafts_.end()) {
        earlier->second.written.wait();
        drafts_.erase(earlier);
    }
    drafts_[name] = {content, disk_.RunAlongside([&disk = disk_, draft = Path(name + kNew), content] {
                         disk.Write(draft, content);
                         disk.Sync(draft);
                     })};
}

bool FileTransaction::TakeDraft(const QString& name, const QByteArray& content) {
    const auto found = drafts_.find(name);
    if (found == drafts_.end()) return false;
    const Draft draft = std::move(found->second);
    drafts_.erase(found);
    draft.written.wait();
    if (draft.content.constData() != content.constData() || draft.content.size() != content.size()) {
        return false;
    }
    draft.written.get();
    return true;
}

void FileTransaction::SettleDrafts() noexcept {
    for (const auto& [name, draft] : drafts_) draft.written.wait();
    drafts_.clear();
}

void FileTransaction::Apply(const FileChanges& changes) {
    if (changes.patched.empty() && changes.replaced.empty()) return;
    Recover();
    try {
        const QByteArray log = Prepare(changes).Bytes();
        WriteLog(log);
        unfinishedLog_ = log;
        Perform(changes);
        DropLog();
    } catch (const Failure&) {
        // No draft may still be on its way to a name that is about to be removed.
        SettleDrafts();
        try {
            Recover();
            RemoveLeftovers(changes);
        } catch (const Failure&) {
            // The log stays for the next attempt; the first failure is the one to report.
        }
        throw;
    }
    for (const auto& file : changes.replaced) leftovers_ << Path(file.name + kOld);
}

void FileTransaction::Recover() {
    const bool logged = !unfinishedLog_.isEmpty() || QFileInfo::exists(Path(kLogName));
    if (!logged) return;
    // Undoing removes the drafts of the names that the log holds.
    SettleDrafts();
    if (!unfinishedLog_.isEmpty() && !QFileInfo::exists(Path(kLogName))) {
        // The log was dropped, but that failure was reported: the changes must not stay.
        WriteLog(unfinishedLog_);
    }
    if (!QFileInfo::exists(Path(kLogName))) return;
    if (const auto log = UndoLog::Parse(disk_.Read(Path(kLogName)))) {
        Undo(*log);
    } else if (!unfinishedLog_.isEmpty()) {
        WriteLog(unfinishedLog_);
        Undo(*UndoLog::Parse(unfinishedLog_));
    }
    DropLog();
}

FileTransaction::UndoLog FileTransaction::Prepare(const FileChanges& changes) {
    UndoLog log;
    // The drafts written ahead come first: a sync of another file while one of them is still being written
    // may have to wait for all of it, where the file system writes out new data in the order of its journal.
    QSet<QString> drafted;
    for (const auto& [name, content] : changes.replaced) {
        if (TakeDraft(name, content)) drafted << name;
    }
    for (const auto& [name, content] : changes.replaced) {
        // The log's own sync of the folder makes this removal durable before the log can count.
        if (QFileInfo::exists(Path(name + kOld))) disk_.Remove(Path(name + kOld));
        if (!drafted.contains(name)) {
            disk_.Write(Path(name + kNew), content);
            disk_.Sync(Path(name + kNew));
        }
        log.replaced[name] = QFileInfo::exists(Path(name));
    }
    for (const auto& [name, patches] : changes.patched) {
        auto& [size, before] = log.patched[name];
        size = QFileInfo(Path(name)).size();
        for (const auto& [offset, bytes] : patches)
            before[offset] = disk_.ReadAt(Path(name), offset, bytes.size());
    }
    return log;
}

void FileTransaction::WriteLog(const QByteArray& log) {
    disk_.Write(Path(kLogName), log);
    disk_.Sync(Path(kLogName));
    disk_.Sync(folder_);
}

void FileTransaction::Perform(const FileChanges& changes) {
    for (const auto& [name, patches] : changes.patched) {
        for (const auto& [offset, bytes] : patches) disk_.WriteAt(Path(name), offset, bytes);
        disk_.Sync(Path(name));
    }
    // The old files must have their new names on the medium before any new file takes their place:
    // otherwise a cut could keep a new file and lose the old one that undoing it needs.
    bool moved = false;
    for (const auto& file : changes.replaced) {
        if (!QFileInfo::exists(Path(file.name))) continue;
        disk_.Rename(Path(file.name), Path(file.name + kOld));
        moved = true;
    }
    if (moved) disk_.Sync(folder_);
    for (const auto& file : changes.replaced) disk_.Rename(Path(file.name + kNew), Path(file.name));
    if (!changes.replaced.empty()) disk_.Sync(folder_);
}

// May itself be interrupted and repeated any number of times.
void FileTransaction::Undo(const UndoLog& log) {
    for (const auto& [name, file] : log.patched.asKeyValueRange()) {
        const auto& [size, before] = file;
        disk_.Truncate(Path(name), size);
        for (const auto& [offset, bytes] : before.asKeyValueRange()) disk_.WriteAt(Path(name), offset, bytes);
        disk_.Sync(Path(name));
    }
    for (const auto& [name, existed] : log.replaced.asKeyValueRange()) {
        if (!existed) disk_.Remove(Path(name));
        if (QFileInfo::exists(Path(name + kOld))) disk_.Rename(Path(name + kOld), Path(name));
        disk_.Remove(Path(name + kNew));
    }
    disk_.Sync(folder_);
}

void FileTransaction::DropLog() {
    disk_.Remove(Path(kLogName));
    disk_.Sync(folder_);
    unfinishedLog_.clear();
}

void FileTransaction::RemoveLeftovers() noexcept {
    try {
        for (; !leftovers_.isEmpty(); leftovers_.removeLast()) {
            if (QFileInfo::exists(leftovers_.last())) disk_.Remove(leftovers_.last());
        }
        // A draft written ahead belongs to the commit that follows its action at once; one that no commit
        // took, such as a load's whose check failed, only takes memory and room. A commit that came later
        // would write its draft anew.
        for (; !drafts_.empty(); drafts_.erase(drafts_.begin())) {
            const auto& [name, draft] = *drafts_.begin();
            draft.written.wait();
            if (QFileInfo::exists(Path(name + kNew))) disk_.Remove(Path(name + kNew));
        }
    } catch (const Failure&) {
        // Such a file only takes room until its table is replaced again, which removes it first.
        leftovers_.clear();
        SettleDrafts();
    }
}

void FileTransaction::RemoveLeftovers(const FileChanges& changes) noexcept {
    try {
        for (const auto& file : changes.replaced) {
            for (const char* suffix : {kOld, kNew}) {
                if (QFileInfo::exists(Path(file.name + suffix))) disk_.Remove(Path(file.name + suffix));
            }
        }
    } catch (const Failure&) {
        // The outcome is settled; a leftover only takes room until the file's next commit.
    }
}

}  // namespace talo
