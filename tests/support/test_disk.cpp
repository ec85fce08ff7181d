/*
 * Carries out each change on the real disk and keeps a model of it in memory: `names_` leads from
 * a path to a node, `nodes_` holds contents, `folders_` holds names. A changing operation first
 * passes `Admit`, which may throw, then calls `Follow` to record the state before the change, then
 * does the work and notes it as pending. `Sync` touches only the model and turns pending changes
 * into durable ones. After a cut, `Mend` calls `Forget`, which rewrites the real disk from the
 * model.
 */
#include "support/test_disk.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <filesystem>

#include "platform/failure.h"

namespace talo {
namespace {

// Every key of `names_` and `folders_` goes through this, so that two spellings of a path meet in
// one entry.
QString Clean(const QString& path) { return QDir::cleanPath(path); }
QString Parent(const QString& path) { return QFileInfo(Clean(path)).path(); }
QString NameIn(const QString& path) { return QFileInfo(Clean(path)).fileName(); }

// Without bytes, `offset` is the new size. With bytes, a gap is filled with zeros: 3 bytes at
// offset 6 of a 4-byte content give 9 bytes, of which 4 and 5 are zero.
void Apply(QByteArray& content, qint64 offset, const std::optional<QByteArray>& bytes) {
    if (!bytes) {
        content.resize(offset, '\0');
        return;
    }
    if (content.size() < offset + bytes->size()) content.resize(offset + bytes->size(), '\0');
    std::copy(bytes->begin(), bytes->end(), content.begin() + offset);
}

// Puts back what survived, past the program and past this disk.
void Restore(const QString& path, const QByteArray& content) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        throw std::runtime_error("cannot restore " + path.toStdString());
}

}  // namespace

TestDisk::TestDisk() : leftOutSync_(qEnvironmentVariable("TALO_LEAVE_OUT_SYNC")) {}

QString TestDisk::SyncSite(std::source_location where) {
    return QFileInfo(where.file_name()).fileName() + ':' + QString::number(where.line());
}

void TestDisk::FailAt(int write, Fault fault) {
    // Ends an earlier fault first, since a cut that is still armed must forget by its own count
    // and its own model before both are replaced.
    Mend();
    StartFollowing();
    writesLeft_ = write;
    fault_ = fault;
}

void TestDisk::Mend() {
    // `Forget` reads `writesLeft_` for its seed, so it has to run before the reset.
    if (writesLeft_ && fault_ == Fault::CutOff) Forget();
    writesLeft_.reset();
    failingPath_.clear();
    failed_ = false;
}

void TestDisk::StartFollowing() {
    // An empty model makes the present disk the durable state, because `Follow` takes what it
    // finds at first sight as durable.
    nodes_.clear();
    names_.clear();
    folders_.clear();
}

void TestDisk::Admit(const QString& path, const std::function<void()>& halfWay) {
    static const bool tracing = qEnvironmentVariableIsSet("TALO_DISK_TRACE");
    if (tracing && writesLeft_) qDebug().noquote() << "disk:" << *writesLeft_ << path;
    // The count falls only for paths that contain the text. The callback is emptied before it
    // runs, so that changes it makes on this same disk do not start it again.
    if (auto& [part, count, meanwhile] = meanwhile_; meanwhile && path.contains(part) && count-- == 0)
        std::exchange(meanwhile, {})();
    // With `writesLeft_` at 2, two operations pass and the third is due. The count then goes on
    // below zero, so no later operation is due again.
    const bool due = writesLeft_ && (*writesLeft_)-- == 0;
    const bool dead = failed_ && writesLeft_ && fault_ != Fault::Once;
    if (!due && !dead && (failingPath_.isEmpty() || !path.contains(failingPath_))) return;
    // Only the due write leaves its first half behind; operations after it, and those refused for
    // their path, change nothing.
    if (due && halfWay) halfWay();
    failed_ = true;
    throw Failure(due || dead ? ErrorNumber::WriteFailed : failingNumber_,
                  NameOf(path) + " kann nicht geschrieben werden.", "test");
}

int TestDisk::NewNode(QByteArray content, bool isFolder) {
    // Nodes stay until following starts anew, even when their file is removed or replaced, because
    // a cut may bring that file back.
    const int id = nodes_.empty() ? 1 : nodes_.rbegin()->first + 1;
    nodes_[id] = Node{content, content, {}, isFolder};
    return id;
}

TestDisk::Folder& TestDisk::FolderFor(const QString& folder) { return folders_[Clean(folder)]; }

std::optional<int> TestDisk::Follow(const QString& path) {
    const QString clean = Clean(path);
    if (const auto known = names_.find(clean); known != names_.end()) return known->second;
    Folder& folder = FolderFor(Parent(clean));
    // The name has an entry but no current node: it was absent at first sight, or has been removed
    // or renamed since.
    if (folder.durable.contains(NameIn(clean))) return std::nullopt;  // gone since it was first seen
    const QFileInfo info(clean);
    std::optional<int> node;
    if (info.isDir()) {
        node = NewNode({}, true);
    } else if (info.exists()) {
        node = NewNode(FileSystem::Read(clean));
    }
    // An absent file is recorded too, as a name without a node, so that a cut can delete what was
    // created there later.
    folder.durable[NameIn(clean)] = node;
    if (node) names_[clean] = *node;
    return node;
}

void TestDisk::Note(const QString& path, Change change) {
    // The path must already have a node; `at` throws otherwise.
    Node& node = nodes_.at(names_.at(Clean(path)));
    Apply(node.live, change.offset, change.bytes);
    node.pending.push_back(std::move(change));
}

void TestDisk::NoteName(const QString& folder, NameChange change) {
    FolderFor(folder).pending.push_back(std::move(change));
}

QByteArray TestDisk::ReadAt(const QString& path, qint64 offset, qint64 length) {
    reads << path;
    return FileSystem::ReadAt(path, offset, length);
}

void TestDisk::Write(const QString& path, QByteArrayView bytes) {
    const auto write = [&](QByteArrayView part) {
        // Has to come before the real write, as it reads the old content from the disk.
        const std::optional<int> node = Follow(path);
        FileSystem::Write(path, part);
        if (node) {
            // An overwrite counts as a truncation to nothing and then the bytes, so a cut between
            // the two leaves an empty file.
            Note(path, {0, std::nullopt});
        } else {
            names_[Clean(path)] = NewNode({});
            // The creation belongs to the folder: syncing the file alone does not make its name
            // durable.
            NoteName(Parent(path), {std::nullopt, NameIn(path), names_[Clean(path)]});
        }
        Note(path, {0, part.toByteArray()});
    };
    Admit(path, [&] { write(bytes.first(bytes.size() / 2)); });
    write(bytes);
    bytesWritten += bytes.size();
}

void TestDisk::WriteAt(const QString& path, qint64 offset, QByteArrayView bytes) {
    const auto write = [&](QByteArrayView part) {
        // Unlike `Write`, this adds no node for a new file, so the file has to exist or `Note`
        // throws.
        Follow(path);
        FileSystem::WriteAt(path, offset, part);
        Note(path, {offset, part.toByteArray()});
    };
    Admit(path, [&] { write(bytes.first(bytes.size() / 2)); });
    write(bytes);
    bytesWritten += bytes.size();
}

void TestDisk::Truncate(const QString& path, qint64 size) {
    Admit(path);
    Follow(path);
    FileSystem::Truncate(path, size);
    Note(path, {size, std::nullopt});
}

void TestDisk::Sync(const QString& path, std::source_location where) {
    // Returns before `Admit`, so a sync that is left out is not counted as an operation either.
    if (!leftOutSync_.isEmpty() && SyncSite(where) == leftOutSync_) return;
    Admit(path);
    const QString clean = Clean(path);
    if (const auto named = names_.find(clean); named != names_.end()) {
        Node& node = nodes_.at(named->second);
        node.durable = node.live;
        node.pending.clear();
    }
    if (const auto folder = folders_.find(clean); folder != folders_.end()) {
        // Replayed in order, as a later change may concern a name that an earlier one created.
        for (const auto& [from, to, node] : folder->second.pending) {
            if (from) folder->second.durable[*from] = std::nullopt;
            if (to) folder->second.durable[*to] = node;
        }
        folder->second.pending.clear();
    }
}

void TestDisk::Rename(const QString& from, const QString& to) {
    // Only the target is checked and counted, so a text given to `FailOn` that occurs just in the
    // source does not stop the rename.
    Admit(to);
    const std::optional<int> node = Follow(from);
    // Records the file about to be replaced, so that a cut can put it back under its name.
    Follow(to);
    FileSystem::Rename(from, to);
    if (!node) return;
    names_.erase(Clean(from));
    names_[Clean(to)] = *node;
    // Within one folder the rename is a single change that survives whole or not at all. Between
    // folders it is two, and a cut may leave the file under both names or under neither.
    if (Parent(from) == Parent(to)) {
        NoteName(Parent(from), {NameIn(from), NameIn(to), *node});
    } else {
        NoteName(Parent(from), {NameIn(from), std::nullopt, *node});
        NoteName(Parent(to), {std::nullopt, NameIn(to), *node});
    }
}

void TestDisk::Remove(const QString& path) {
    Admit(path);
    const std::optional<int> node = Follow(path);
    FileSystem::Remove(path);
    if (!node) return;
    names_.erase(Clean(path));
    NoteName(Parent(path), {NameIn(path), std::nullopt, *node});
}

void TestDisk::MakeFolder(const QString& path) {
    Admit(path);
    // Notes in the parent that the name was absent; the result itself is not needed.
    Follow(path);
    FileSystem::MakeFolder(path);
    names_[Clean(path)] = NewNode({}, true);
    NoteName(Parent(path), {std::nullopt, NameIn(path), names_[Clean(path)]});
}

std::unique_ptr<HeldFile> TestDisk::Hold(const QString& path, QByteArrayView holder) {
    Admit(path);
    const std::optional<int> node = Follow(path);
    std::unique_ptr<HeldFile> held = FileSystem::Hold(path, holder);
    // When the file is not obtained, no change is noted.
    if (!held) return held;
    if (!node) {
        names_[Clean(path)] = NewNode({});
        NoteName(Parent(path), {std::nullopt, NameIn(path), names_[Clean(path)]});
    }
    Note(path, {0, std::nullopt});
    Note(path, {0, holder.toByteArray()});
    return held;
}

void TestDisk::Pause(std::chrono::milliseconds) {
    if (whilePausing_) std::exchange(whilePausing_, {})();
}

std::shared_future<void> TestDisk::RunAlongside(std::function<void()> work) {
    // The work runs on the calling thread and is over before this returns, so its writes are
    // counted in a fixed order. A `Failure` waits in the future; any other exception goes straight
    // to the caller.
    std::promise<void> done;
    try {
        work();
        done.set_value();
    } catch (const Failure&) {
        done.set_exception(std::current_exception());
    }
    return done.get_future().share();
}

int TestDisk::LockCall(int descriptor, const QString& path) {
    if (lockless_.isEmpty() || !path.contains(lockless_)) return FileSystem::LockCall(descriptor, path);
    errno = ENOLCK;
    return -1;
}

QByteArray TestDisk::Surviving(const Node& node) {
    enum { None, All, Prefix, Torn } keep = seed_ == 0 ? None : seed_ == 1 ? All : Torn;
    if (seed_ > 1) keep = static_cast<decltype(keep)>(chance_() % 4);
    if (keep == None || node.pending.empty()) return node.durable;
    if (keep == All) return node.live;
    QByteArray content = node.durable;
    // There is at least one pending change here. With three of them, a prefix keeps 0 to 3 whole,
    // while a torn end keeps 0 to 2, so that a next one is left to tear.
    const size_t whole = chance_() % (node.pending.size() + (keep == Prefix ? 1 : 0));
    for (size_t i = 0; i < whole; ++i) Apply(content, node.pending[i].offset, node.pending[i].bytes);
    if (keep == Torn && whole < node.pending.size()) {
        const Change& torn = node.pending[whole];
        if (torn.bytes && !torn.bytes->isEmpty())
            Apply(content, torn.offset, torn.bytes->first(chance_() % torn.bytes->size()));
    }
    return content;
}

void TestDisk::Forget() {
    // The same seed and the same count of operations give the same losses, so a failing run can be
    // repeated.
    chance_.seed(seed_ * 7919 + static_cast<unsigned>(*writesLeft_ + 1000));
    std::map<int, QByteArray> contents;
    for (const auto& [id, node] : nodes_) {
        if (!node.isFolder) contents[id] = Surviving(node);
    }
    // Parents come before their children, so that a folder that is gone takes its files with it.
    for (auto& [path, folder] : folders_) {
        if (!QFileInfo(path).isDir()) continue;
        std::map<QString, std::optional<int>> names = folder.durable;
        // Beyond the first two seeds, a folder keeps the latest of its changes, each by chance, or the
        // earliest.
        const size_t count = folder.pending.size();
        // With three changes `cut` is 0 to 3. Seed 5 with a cut at 1 keeps the second and third,
        // seed 4 with the same cut only the first; seed 3 ignores the cut and tosses for each.
        const size_t cut = chance_() % (count + 1);
        for (size_t i = 0; i < count; ++i) {
            const auto& [from, to, node] = folder.pending[i];
            const bool happened = seed_ == 1 || (seed_ % 3 == 2 && i >= cut) ||
                                  (seed_ > 1 && seed_ % 3 == 0 && chance_() % 2 == 0) ||
                                  (seed_ > 1 && seed_ % 3 == 1 && i < cut);
            if (from) names.try_emplace(*from);
            if (to) names.try_emplace(*to);
            // A rename or removal needs its source in place: if the creation of a file was lost,
            // its later rename is lost as well.
            if (!happened || (from && names[*from] != node)) continue;
            if (from) names[*from] = std::nullopt;
            if (to) names[*to] = node;
        }
        for (const auto& [name, node] : names) {
            const QString native = path + '/' + name;
            if (!node) {
                std::filesystem::remove_all(native.toStdString());
            } else if (nodes_.at(*node).isFolder) {
                QDir().mkpath(native);
            } else {
                // A folder may stand where the surviving state has a file, and it has to go before
                // the file can be written.
                if (QFileInfo(native).isDir()) std::filesystem::remove_all(native.toStdString());
                Restore(native, contents.at(*node));
            }
        }
    }
    // What survived is the new durable state.
    StartFollowing();
}

qint64 TestDisk::FreeSpace(const QString& folder) {
    // The first matching text in key order decides when several fit.
    for (const auto& [pathPart, bytes] : freeSpace_.asKeyValueRange()) {
        if (folder.contains(pathPart)) return bytes;
    }
    return 1'000'000'000;
}

}  // namespace talo
