#include "platform/tables/table_files.h"

#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>

#include <optional>
#include <ranges>

#include "platform/files/file_transaction.h"

namespace talo {
namespace {

constexpr int kMostVersions = 9;
constexpr char kDraft[] = ".new";
constexpr char kReplaced[] = ".old";
constexpr char kLog[] = ".undo";
constexpr char kLock[] = ".lock";

QString NameOf(const QString& native) { return QFileInfo(native).fileName(); }

// A table file's own name first, then those of its memo and index files.
QStringList WithCompanions(const QString& table) {
    return {table, MemoPath(table), table.chopped(3) + (table.back().isUpper() ? "CDX" : "cdx")};
}

bool IsTableLeftover(const QString& name) {
    for (const char* end : {".dbf", ".fpt", ".cdx"}) {
        for (const char* leftover : {kDraft, kReplaced}) {
            if (name.endsWith(QString(end) + leftover, Qt::CaseInsensitive)) return true;
        }
    }
    return false;
}

QStringList Listing(const QString& folder) { return QDir(folder).entryList(QDir::Files | QDir::Hidden); }

// The name as it is spelt in the folder, or nothing.
QString Spelt(const QStringList& listing, const QString& name) {
    for (const QString& entry : listing) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return entry;
    }
    return {};
}

QString Owner(const Files& files) { return QSysInfo::machineHostName() + ' ' + files.ApplicationFolder(); }

// The same for every writer, whatever the case of the files that are there.
QString LockName(const QString& lead) { return lead.toLower() + kLock; }

// What a lock's file says of its holder: its computer and its application folder, a line each.
QByteArray HolderLines(const Files& files) {
    return (QSysInfo::machineHostName() + '\n' + files.ApplicationFolder() + '\n').toUtf8();
}

// The holder writes its name just after it has taken the lock, so a refusal that comes in between waits
// for the name a moment; only a holder that never writes one, which is no store of ours, is not named.
QString HolderIn(FileSystem& disk, const QString& path) {
    using namespace std::chrono_literals;
    constexpr int kLooks = 40;
    for (int look = 0; look < kLooks; ++look) {
        if (look > 0) disk.Pause(50ms);
        QByteArray content;
        try {
            content = disk.Read(path);
        } catch (const Failure&) {
            break;  // it has just let go
        }
        const QStringList lines = QString::fromUtf8(content).split('\n');
        if (lines.size() >= 3 && !lines[0].isEmpty() && content.endsWith('\n'))
            return "TALO auf dem Computer " + lines[0] + " (Verzeichnis " + lines[1] + ")";
    }
    return "Eine andere TALO-Installation";
}

// What a rotation does: renames within one folder, in steps. Each rename goes to a name that is free once the
// steps before it have reached the medium, and each file moves once. A draft's rename publishes it.
struct RotationLog {
    using Renames = QList<std::pair<QString, QString>>;

    QString owner;
    QList<Renames> steps;

    QByteArray Bytes() const {
        QByteArray body;
        QDataStream stream(&body, QIODevice::WriteOnly);
        stream.setVersion(QDataStream::Qt_6_0);
        stream << owner << steps;
        return WithChecksum(body);
    }

    // Nothing for a log that was cut off: no file had been renamed by then.
    static std::optional<RotationLog> Parse(const QByteArray& bytes) {
        const std::optional<QByteArray> body = BodyIfWhole(bytes);
        if (!body) return std::nullopt;
        QDataStream stream(*body);
        stream.setVersion(QDataStream::Qt_6_0);
        RotationLog log;
        stream >> log.owner >> log.steps;
        return log;
    }
};

void WriteLog(FileSystem& disk, const QString& folder, const QString& path, const RotationLog& log) {
    disk.Write(path, log.Bytes());
    disk.Sync(path);
    disk.Sync(folder);
}

void DropLog(FileSystem& disk, const QString& folder, const QString& path) {
    disk.Remove(path);
    disk.Sync(folder);
}

// Each step begins only once the one before it is complete and synced, and its targets are free until then:
// the first step's were free from the start, a later step's were given up by the one before. So going up
// from the first step, a rename has happened exactly when its target is there, and the first step that is
// not complete is the last that has begun. Steps are undone from there down, each synced before the one
// below it. Neither a draft nor the name of a source tells anything, since a cut may keep a later change
// of a folder and lose an earlier one. May itself be interrupted and repeated any number of times.
void UndoRotation(FileSystem& disk, const QString& folder, const QString& logPath, const RotationLog& log) {
    const auto exists = [&](const QString& name) { return QFileInfo::exists(folder + '/' + name); };
    qsizetype last = 0;
    while (last + 1 < log.steps.size() &&
           std::ranges::all_of(log.steps[last], [&](const auto& rename) { return exists(rename.second); }))
        ++last;
    for (; last >= 0; --last) {
        bool undone = false;
        for (const auto& [from, to] : log.steps[last] | std::views::reverse) {
            if (!exists(to)) continue;
            if (from.endsWith(kDraft)) {
                disk.Remove(folder + '/' + to);
            } else {
                disk.Rename(folder + '/' + to, folder + '/' + from);
            }
            undone = true;
        }
        if (undone) disk.Sync(folder);
    }
    DropLog(disk, folder, logPath);
    for (const RotationLog::Renames& step : log.steps) {
        for (const auto& [from, to] : step) {
            if (from.endsWith(kDraft)) disk.Remove(folder + '/' + from);
        }
    }
}

// A table that has been written, synced and read back under a draft name, beside the file that it is
// going to become. The draft is removed unless it is published.
class StagedTable {
public:
    StagedTable(const Files& files, const QString& path, const TableImage& image);
    StagedTable(const StagedTable&) = delete;
    StagedTable& operator=(const StagedTable&) = delete;
    ~StagedTable();

    // Gives the draft its name, durably; the memo file goes first.
    void Publish();

private:
    void Stage(const QString& path, const QByteArray& bytes);
    void RemoveDrafts() noexcept;

    const Files& files_;
    std::vector<std::pair<QString, QString>> drafts_;  // native draft, final name
};

StagedTable::StagedTable(const Files& files, const QString& path, const TableImage& image) : files_(files) {
    try {
        if (!image.memo.isEmpty()) Stage(MemoPath(path), image.memo);
        Stage(path, image.table);
    } catch (const Failure&) {
        RemoveDrafts();
        throw;
    }
}

StagedTable::~StagedTable() { RemoveDrafts(); }

void StagedTable::Stage(const QString& path, const QByteArray& bytes) {
    const QString draft = files_.Resolve(path + ".new");
    drafts_.emplace_back(draft, path);
    files_.Disk().Write(draft, bytes);
    files_.Disk().Sync(draft);
    if (!files_.Disk().ReadsBackAs(draft, bytes)) {
        throw Failure(ErrorNumber::WriteFailed,
                      "Die Datei " + path + " lässt sich nicht so zurücklesen, wie sie geschrieben wurde.",
                      "read back");
    }
}

void StagedTable::Publish() {
    const QString folder = FolderOf(drafts_.front().first);
    for (const auto& [draft, path] : drafts_) files_.Disk().Rename(draft, files_.Resolve(path));
    drafts_.clear();
    files_.Disk().Sync(folder);
}

void StagedTable::RemoveDrafts() noexcept {
    try {
        for (const auto& [draft, path] : drafts_) files_.Disk().Remove(draft);
    } catch (const Failure&) {
        // The failure that brought us here is the one to report; the next draft overwrites this one.
    }
}

bool SetMark(const Files& files, const QString& path, char mark, bool onlyIfZero) {
    try {
        const QString native = files.Resolve(path);
        const QByteArray prefix = files.Disk().ReadAt(native, 0, dbf::kPrefixSize);
        if (!DbfReader::LooksLikeTable(prefix)) return false;
        const char present = prefix[dbf::kCodePageOffset];
        if (present != mark && (present == 0 || !onlyIfZero)) {
            files.Disk().WriteAt(native, dbf::kCodePageOffset, QByteArrayView(&mark, 1));
        }
        return true;
    } catch (const Failure&) {
        return false;
    }
}

}  // namespace

FileBytes BytesOf(const Files& files, const QString& path) {
    const QString native = files.Resolve(path);
    return {files.Disk().Size(native), [&disk = files.Disk(), native](qint64 offset, qint64 length) {
                return disk.ReadAt(native, offset, length);
            }};
}

DbfReader OpenTableFile(const Files& files, const QString& path, const RecordFormat& format) {
    return {path, BytesOf(files, path), [&files, path] { return BytesOf(files, MemoPath(path)); }, format};
}

std::optional<QByteArray> TableFileAsItIs(const Files& files, const QString& path, const RecordFormat& format,
                                          const std::function<QByteArray(QByteArray)>& meanwhile) {
    if (format.HasMemo()) return std::nullopt;
    return ReadingFile(path, [&]() -> std::optional<QByteArray> {
        const DbfReader reader = OpenTableFile(files, path, format);
        if (!reader.IsInOwnFormat() || !reader.Losses().isEmpty()) return std::nullopt;
        // In pieces, each checked before the next is read: a header that promises far more records than its
        // file holds costs no more memory than the records that are there. A journal is mostly one piece,
        // whose check comes after `meanwhile` has been given the file.
        const qint64 recordLength = format.RecordLength();
        const qint64 recordsAtOnce = std::max<qint64>(kBytesReadAtOnce / recordLength, 1);
        const qint64 end = format.HeaderLength() + recordLength * reader.RecordCount();
        const FileBytes bytes = BytesOf(files, path);
        QByteArray file;
        qint64 lastPiece = 0;
        for (qint64 at = 0; at < end;) {
            if (at > 0 && !reader.ReadsStraight(QByteArrayView(file).sliced(lastPiece))) return std::nullopt;
            const qint64 head = at == 0 ? format.HeaderLength() : 0;
            const qint64 length = head + std::min(recordsAtOnce * recordLength, end - at - head);
            QByteArray piece = bytes.read(at, length);
            if (piece.size() < length) return std::nullopt;
            lastPiece = at + head;
            if (file.isEmpty()) {
                file = std::move(piece);
            } else {
                file += piece;
            }
            at += length;
        }
        const QDate dated(2000, 1, 1);  // the table that takes the file gives it its own date
        QByteArray header = DbfWriter(format, 0).Finish(dated).table.left(format.HeaderLength());
        const QByteArray stamp = DbfWriter::Stamp(dated, reader.RecordCount());
        header.replace(dbf::kDateOffset, stamp.size(), stamp);
        // Theirs may say more, such as that an index file belongs to it.
        file.replace(0, header.size(), header);
        file += dbf::kEndOfFile;
        if (meanwhile) file = meanwhile(std::move(file));
        const QByteArrayView records = QByteArrayView(file).first(end).sliced(std::min(lastPiece, end));
        if (!reader.ReadsStraight(records)) return std::nullopt;
        return file;
    });
}

void WriteTable(const Files& files, const QString& path, const TableImage& image) {
    StagedTable(files, path, image).Publish();
}

VersionLock::VersionLock(const Files& files, QString path)
    : files_(files), path_(std::move(path)), held_(files_.Disk().Hold(path_, HolderLines(files_))) {}

VersionLock::VersionLock(const Files& files, const VersionedName& lead)
    : VersionLock(files, [&] {
          const QString native = files.Resolve(lead.Version(1));
          return FolderOf(native) + '/' + LockName(NameOf(native));
      }()) {
    if (!held_) {
        throw Failure(ErrorNumber::FolderInUse,
                      HolderIn(files_.Disk(), path_) + " legt gerade dieselben Dateien dort ab.", "lock");
    }
}

VersionLock::~VersionLock() {
    if (!held_) return;
    try {
        // Whoever takes the lock next on the file that was here sees that it is gone and makes a new one.
        files_.Disk().Remove(path_);
    } catch (const Failure&) {
        // A file without its lock is no obstacle.
    }
}

std::unique_ptr<VersionLock> VersionLock::Try(const Files& files, const QString& folder,
                                              const QString& lead) {
    std::unique_ptr<VersionLock> lock(new VersionLock(files, folder + '/' + LockName(lead)));
    if (!lock->held_) lock.reset();
    return lock;
}

struct NewVersion::Plan {
    RotationLog log;
    QByteArray logBytes;
    QStringList replaced;                         // the files of the version that made way, with ".old"
    std::vector<std::pair<QString, qint64>> own;  // the new version's files, with their sizes
};

NewVersion::NewVersion(const Files& files, const VersionLock&, std::vector<VersionedName> names, int versions)
    : files_(files), names_(std::move(names)), versions_(std::clamp(versions, 1, kMostVersions)) {
    const QString lead = files_.Resolve(names_.front().Version(1));
    folder_ = FolderOf(lead);
    log_ = NameOf(lead) + kLog;

    if (const QString log = Spelt(Listing(folder_), log_); !log.isEmpty()) {
        const auto rotation = RotationLog::Parse(files_.Disk().Read(Native(log)));
        rotation ? UndoRotation(files_.Disk(), folder_, Native(log), *rotation)
                 : DropLog(files_.Disk(), folder_, Native(log));
    }
    QStringList leftovers;
    for (const VersionedName& name : names_) {
        for (int number = 1; number <= kMostVersions; ++number) {
            for (const QString& file : WithCompanions(NameOf(name.Version(number))))
                leftovers << file + kDraft << file + kReplaced;
        }
    }
    for (const QString& entry : Listing(folder_)) {
        if (leftovers.contains(entry, Qt::CaseInsensitive)) files_.Disk().Remove(Native(entry));
    }
}

NewVersion::~NewVersion() {
    try {
        if (phase_ == Phase::Rotated || phase_ == Phase::Settled || phase_ == Phase::Undoing) Undo();
    } catch (const Failure&) {
        // The log stays, and the next store or start undoes the rest; the first failure is the one to report.
    }
    RemoveDrafts();
}

std::vector<std::pair<QString, QString>> NewVersion::FilesOf(int number, int as) const {
    const QStringList listing = Listing(folder_);
    std::vector<std::pair<QString, QString>> found;
    for (const VersionedName& name : names_) {
        const QStringList own = WithCompanions(NameOf(files_.Resolve(name.Version(number))));
        const QStringList target = WithCompanions(NameOf(files_.Resolve(name.Version(as))));
        for (qsizetype i = 0; i < own.size(); ++i) {
            if (const QString spelt = Spelt(listing, own[i]); !spelt.isEmpty())
                found.emplace_back(spelt, target[i]);
        }
    }
    return found;
}

bool NewVersion::HasVersion(int number) const { return !FilesOf(number, number).empty(); }

void NewVersion::Drop(int number) {
    RotationLog log{Owner(files_), {RotationLog::Renames()}};
    RotationLog::Renames& step = log.steps.front();
    for (const auto& [file, same] : FilesOf(number, number)) step.emplace_back(file, file + kReplaced);
    if (step.isEmpty()) return;
    FileSystem& disk = files_.Disk();
    const QString path = Native(log_);
    try {
        WriteLog(disk, folder_, path, log);
    } catch (const Failure&) {
        try {
            DropLog(disk, folder_, path);
        } catch (const Failure&) {
            // A log that stays has renamed nothing, and undoing it renames nothing back.
        }
        throw;
    }
    try {
        for (const auto& [from, to] : step) disk.Rename(Native(from), Native(to));
        disk.Sync(folder_);
        DropLog(disk, folder_, path);
    } catch (const Failure&) {
        try {
            UndoRotation(disk, folder_, path, log);
        } catch (const Failure&) {
            // The log stays, and the next store or start undoes the rest; the first failure is the one to
            // report.
        }
        throw;
    }
    try {
        for (const auto& [from, to] : step) disk.Remove(Native(to));
    } catch (const Failure&) {
        // The version is gone; the next store or start here removes what is left of its files.
    }
}

void NewVersion::Stage(size_t table, const TableImage& image) {
    const QString path = names_.at(table).Version(1);
    const auto stage = [&](const QString& name, const QByteArray& bytes) {
        const QString draft = NameOf(name) + kDraft;
        drafts_.emplace_back(table, draft, NameOf(name));
        files_.Disk().Write(Native(draft), bytes);
        files_.Disk().Sync(Native(draft));
        if (!files_.Disk().ReadsBackAs(Native(draft), bytes)) {
            throw Failure(
                ErrorNumber::WriteFailed,
                "Die Datei " + path + " lässt sich nicht so zurücklesen, wie sie geschrieben wurde.",
                "read back");
        }
    };
    const QString final = files_.Resolve(path);
    if (!image.memo.isEmpty()) stage(MemoPath(final), image.memo);
    stage(final, image.table);
}

void NewVersion::Rotate() {
    plan_ = std::make_unique<Plan>();
    plan_->log.owner = Owner(files_);
    auto& steps = plan_->log.steps;
    const int top = versions_;
    if (HasVersion(top) && (top == 1 || HasVersion(top - 1))) {
        auto& step = steps.emplace_back();
        for (const auto& [file, same] : FilesOf(top, top)) {
            step.emplace_back(file, file + kReplaced);
            plan_->replaced << file + kReplaced;
        }
    }
    for (int number = top; number >= 2; --number) {
        RotationLog::Renames step;
        for (const auto& [file, target] : FilesOf(number - 1, number)) step.emplace_back(file, target);
        if (!step.isEmpty()) steps << step;
    }
    // The lead table gets its name last, so that the new version 1 looks complete only once it is.
    auto& publish = steps.emplace_back();
    FileSystem& disk = files_.Disk();
    for (size_t table = names_.size(); table-- > 0;) {
        for (const auto& [owner, draft, name] : drafts_) {
            if (owner != table) continue;
            publish.emplace_back(draft, name);
            plan_->own.emplace_back(name, disk.Size(Native(draft)));
        }
    }

    plan_->logBytes = plan_->log.Bytes();
    try {
        WriteLog(disk, folder_, Native(log_), plan_->log);
    } catch (const Failure&) {
        try {
            DropLog(disk, folder_, Native(log_));
        } catch (const Failure&) {
            drafts_.clear();  // the log that stays undoes nothing, and removes them with itself
        }
        throw;
    }
    phase_ = Phase::Rotated;
    drafts_.clear();  // from here on the log removes them
    try {
        for (const RotationLog::Renames& step : steps) {
            for (const auto& [from, to] : step) disk.Rename(Native(from), Native(to));
            disk.Sync(folder_);
        }
    } catch (const Failure&) {
        try {
            Undo();
        } catch (const Failure&) {
            // The log stays for the next attempt; the first failure is the one to report.
        }
        throw;
    }
}

void NewVersion::Undo() {
    if (!plan_ || phase_ == Phase::Staging || phase_ == Phase::Tidy || phase_ == Phase::Lost) return;
    // Without its log, what the folder holds now is not ours to move.
    if (phase_ == Phase::Rotated && !StillOwnLog()) Lose();
    FileSystem& disk = files_.Disk();
    // Where we dropped the log ourselves, what it undoes must not stay: it comes back first.
    if (phase_ != Phase::Rotated) WriteLog(disk, folder_, Native(log_), plan_->log);
    phase_ = Phase::Undoing;
    UndoRotation(disk, folder_, Native(log_), plan_->log);
    phase_ = Phase::Staging;
}

void NewVersion::Settle() {
    if (!StillOwnLog() || !StillOwnVersion()) Lose();
    phase_ = Phase::Settled;
    DropLog(files_.Disk(), folder_, Native(log_));
}

bool NewVersion::StillOwnLog() const {
    const QString log = Native(log_);
    return QFileInfo::exists(log) && files_.Disk().Read(log) == plan_->logBytes;
}

bool NewVersion::StillOwnVersion() const {
    return std::ranges::all_of(plan_->own, [&](const auto& file) {
        return QFileInfo::exists(Native(file.first)) && files_.Disk().Size(Native(file.first)) == file.second;
    });
}

void NewVersion::Lose() {
    phase_ = Phase::Lost;
    throw Failure(ErrorNumber::WriteFailed,
                  "Die neuen Dateien in " + folder_ +
                      " sind während der Sicherung von anderer Seite entfernt oder verändert worden.",
                  "settle");
}

void NewVersion::Tidy() noexcept {
    if (!plan_) return;
    phase_ = Phase::Tidy;
    try {
        for (const QString& replaced : plan_->replaced) files_.Disk().Remove(Native(replaced));
    } catch (const Failure&) {
        // The next store at this place removes what is left.
    }
}

void NewVersion::RemoveDrafts() noexcept {
    try {
        for (const auto& [table, draft, name] : drafts_) files_.Disk().Remove(Native(draft));
    } catch (const Failure&) {
        // The next store at this place removes what is left.
    }
}

void IncrStore(const Files& files, const std::vector<VersionedTable>& tables, int versions,
               const std::function<void(NewVersion&)>& prepare) {
    std::vector<VersionedName> names;
    for (const VersionedTable& table : tables) names.push_back(table.name);
    const VersionLock lock(files, names.front());
    NewVersion version(files, lock, names, versions);
    if (prepare) prepare(version);
    for (size_t i = 0; i < tables.size(); ++i) version.Stage(i, tables[i].image);
    version.Rotate();
    version.Settle();
    version.Tidy();
}

qint64 InWholeBlocks(qint64 bytes, qint64 blockSize) {
    return blockSize > 0 ? (bytes + blockSize - 1) / blockSize * blockSize : bytes;
}

void RecoverVersions(const Files& files, const QString& folder, bool shared) {
    const QString native = files.Resolve(folder);
    if (!QFileInfo(native).isDir()) return;
    FileSystem& disk = files.Disk();
    bool underWay = false;  // whether another store of tables here is still running
    for (const QString& entry : Listing(native)) {
        if (!entry.endsWith(QString(".dbf") + kLog, Qt::CaseInsensitive)) continue;
        const auto log = RotationLog::Parse(disk.Read(native + '/' + entry));
        if (shared && (!log || log->owner != Owner(files))) continue;
        const auto lock = VersionLock::Try(files, native, entry.chopped(qstrlen(kLog)));
        if (!lock) {
            underWay = true;
            continue;
        }
        log ? UndoRotation(disk, native, native + '/' + entry, *log)
            : DropLog(disk, native, native + '/' + entry);
    }
    if (shared) return;
    for (const QString& entry : Listing(native)) {
        if (!entry.endsWith(kLock, Qt::CaseInsensitive)) continue;
        // Taken, it removes its file as it lets go.
        underWay = !VersionLock::Try(files, native, entry.chopped(qstrlen(kLock))) || underWay;
    }
    const QStringList listing = Listing(native);
    // The drafts and replaced files of a commit that is still to be undone are part of its log, and those of
    // a store that is still running are its own.
    if (underWay || std::ranges::any_of(listing, [](const QString& name) { return name.endsWith(kLog); }))
        return;
    for (const QString& entry : listing) {
        if (IsTableLeftover(entry)) disk.Remove(native + '/' + entry);
    }
}

bool SetCodePageIfZero(const Files& files, const QString& path, char mark) {
    return SetMark(files, path, mark, true);
}

bool CP_DOS(const Files& files, const QString& path, char mark) { return SetMark(files, path, mark, false); }

}  // namespace talo
