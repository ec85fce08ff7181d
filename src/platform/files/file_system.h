#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <source_location>

namespace talo {

// A lock of the system on a file, held for this process until it is destroyed; the system also lets it go
// when the process ends, however it ends.
class HeldFile {
public:
    explicit HeldFile(bool locks) : locks_(locks) {}
    virtual ~HeldFile() = default;

    // False on a file system that keeps no locks, where the file is held against nobody.
    bool Locks() const { return locks_; }

private:
    bool locks_;
};

// The narrow door to the disk: every write of the program goes through it, so that a test can fail or
// cut any of them. Paths are native and exact. Whatever goes wrong is a `Failure` that names the file
// and what could not be done with it.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    // How a failure names a file to the user; `Files` tells it the names that settings use.
    void NameFilesBy(std::function<QString(const QString& path)> naming) { naming_ = std::move(naming); }
    QString NameOf(const QString& path) const { return naming_ ? naming_(path) : path; }

    QByteArray Read(const QString& path);
    virtual qint64 Size(const QString& path);
    // Fewer bytes come back only where the file ends.
    virtual QByteArray ReadAt(const QString& path, qint64 offset, qint64 length);
    // Whether a synced file holds these bytes on its medium, and not just in the system's cache.
    bool ReadsBackAs(const QString& path, QByteArrayView bytes);

    virtual void Write(const QString& path, QByteArrayView bytes);
    virtual void WriteAt(const QString& path, qint64 offset, QByteArrayView bytes);
    virtual void Truncate(const QString& path, qint64 size);
    // Makes a file's content, or a folder's list of names, durable. `where` tells a test which sync this
    // is.
    virtual void Sync(const QString& path, std::source_location where = std::source_location::current());
    // Replaces the target in one step.
    virtual void Rename(const QString& from, const QString& to);
    // A file that is not there is no failure.
    virtual void Remove(const QString& path);
    virtual void MakeFolder(const QString& path);
    // Takes the lock of the system on the file, which it makes when need be, against every other holder in
    // this process or another, on this computer or another that shares the folder, and writes `holder` into
    // the file for whoever finds it held. Nothing when another holds it. On a file system that keeps no
    // locks the lock holds nothing back, and says so.
    virtual std::unique_ptr<HeldFile> Hold(const QString& path, QByteArrayView holder);
    // Gives another program a moment to finish what it is doing on the disk.
    virtual void Pause(std::chrono::milliseconds length);
    // Runs `work`, which touches nothing but this file system, on another thread while the caller goes on;
    // its failure comes with the result. A test's disk runs it at once, so that its operations keep their
    // order.
    virtual std::shared_future<void> RunAlongside(std::function<void()> work);

    virtual qint64 FreeSpace(const QString& folder);
    // The unit in which the medium of the folder hands out room.
    virtual qint64 BlockSize(const QString& folder);

protected:
    // The calls to the system whose failures only a failing medium shows, so that a test can fail them on
    // this layer itself: each returns what the system returns, with `errno` set. `LockCall` takes the lock of
    // the open file `descriptor` on all of `path` without waiting. `CloseCall` closes a file just written,
    // whatever it returns.
    virtual int SyncCall(int descriptor);
    virtual int CloseCall(int descriptor);
    virtual int LockCall(int descriptor, const QString& path);

private:
    std::function<QString(const QString&)> naming_;
};

}  // namespace talo
