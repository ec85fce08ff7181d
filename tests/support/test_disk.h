#pragma once

#include <QMap>

#include <optional>

#include "platform/failure.h"
#include "platform/files/file_system.h"

namespace talo {

// The real disk without the cost of syncing, on which any write can be made to fail.
class TestDisk : public FileSystem {
public:
    enum class Fault {
        Once,    // this write fails, as on a full disk
        CutOff,  // this write and all later ones fail, as if the power were gone
    };

    // Counts every operation that changes or syncs something, from 0. A failing write gets half-way.
    void FailAt(int write, Fault fault);
    // All changes to paths that contain the text fail, with that number (`DiskFull` for a full medium).
    void FailOn(const QString& pathPart, ErrorNumber number = ErrorNumber::WriteFailed) {
        failingPath_ = pathPart;
        failingNumber_ = number;
    }
    void Mend();
    bool HasFailed() const { return failed_; }
    void SetFreeSpace(const QString& pathPart, qint64 bytes) { freeSpace_[pathPart] = bytes; }

    void Write(const QString& path, QByteArrayView bytes) override;
    void WriteAt(const QString& path, qint64 offset, QByteArrayView bytes) override;
    void Truncate(const QString& path, qint64 size) override;
    void Sync(const QString& path) override;
    void Rename(const QString& from, const QString& to) override;
    void Remove(const QString& path) override;
    void MakeFolder(const QString& path) override;
    qint64 FreeSpace(const QString& folder) override;

    qint64 bytesWritten = 0;

private:
    void Admit(const QString& path, const std::function<void()>& halfWay = {});

    std::optional<int> writesLeft_;
    Fault fault_ = Fault::Once;
    bool failed_ = false;
    QString failingPath_;
    ErrorNumber failingNumber_ = ErrorNumber::WriteFailed;
    QMap<QString, qint64> freeSpace_;
};

}  // namespace talo
