#include "support/test_disk.h"

#include "platform/failure.h"

namespace talo {

void TestDisk::FailAt(int write, Fault fault) {
    Mend();
    writesLeft_ = write;
    fault_ = fault;
}

void TestDisk::Mend() {
    writesLeft_.reset();
    failingPath_.clear();
    failed_ = false;
}

void TestDisk::Admit(const QString& path, const std::function<void()>& halfWay) {
    const bool due = writesLeft_ && (*writesLeft_)-- == 0;
    const bool dead = failed_ && writesLeft_ && fault_ == Fault::CutOff;
    if (!due && !dead && (failingPath_.isEmpty() || !path.contains(failingPath_))) return;
    if (due && halfWay) halfWay();
    failed_ = true;
    throw Failure(due || dead ? ErrorNumber::WriteFailed : failingNumber_,
                  path + " kann nicht geschrieben werden.", "test");
}

void TestDisk::Write(const QString& path, QByteArrayView bytes) {
    Admit(path, [&] { FileSystem::Write(path, bytes.first(bytes.size() / 2)); });
    FileSystem::Write(path, bytes);
    bytesWritten += bytes.size();
}

void TestDisk::WriteAt(const QString& path, qint64 offset, QByteArrayView bytes) {
    Admit(path, [&] { FileSystem::WriteAt(path, offset, bytes.first(bytes.size() / 2)); });
    FileSystem::WriteAt(path, offset, bytes);
    bytesWritten += bytes.size();
}

void TestDisk::Truncate(const QString& path, qint64 size) {
    Admit(path);
    FileSystem::Truncate(path, size);
}

void TestDisk::Sync(const QString& path) { Admit(path); }

void TestDisk::Rename(const QString& from, const QString& to) {
    Admit(to);
    FileSystem::Rename(from, to);
}

void TestDisk::Remove(const QString& path) {
    Admit(path);
    FileSystem::Remove(path);
}

void TestDisk::MakeFolder(const QString& path) {
    Admit(path);
    FileSystem::MakeFolder(path);
}

qint64 TestDisk::FreeSpace(const QString& folder) {
    for (const auto& [pathPart, bytes] : freeSpace_.asKeyValueRange()) {
        if (folder.contains(pathPart)) return bytes;
    }
    return 1'000'000'000;
}

}  // namespace talo
