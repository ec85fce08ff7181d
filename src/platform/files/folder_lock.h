#pragma once

#include <QString>

namespace talo {

// Holds a folder for one run of the program. The system releases the lock when the process ends, so a
// crash leaves none behind, and taking it writes nothing, so it works on a full disk.
class FolderLock {
public:
    explicit FolderLock(const QString& folder);
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

private:
    int descriptor_;
};

}  // namespace talo
