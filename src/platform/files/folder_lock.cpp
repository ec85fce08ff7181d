#include "platform/files/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QFile>

#include <cerrno>

#include "platform/failure.h"

namespace talo {

FolderLock::FolderLock(const QString& folder)
    : descriptor_(::open(QFile::encodeName(folder), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    // Without a folder there is nothing to protect; whoever reads from it will say that it is missing.
    if (descriptor_ < 0 || ::flock(descriptor_, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK) return;
    ::close(descriptor_);
    throw Failure(ErrorNumber::FolderInUse,
                  "TALO läuft bereits mit den Daten in " + folder + ".\nEin zweiter Start ist nicht möglich.",
                  "lock");
}

FolderLock::~FolderLock() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

}  // namespace talo
