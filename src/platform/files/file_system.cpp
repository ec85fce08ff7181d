#include "platform/files/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QStorageInfo>

#include <cerrno>
#include <cstring>
#include <limits>
#include <thread>

#include "platform/failure.h"
#include "platform/in_parts.h"

namespace talo {
namespace {

QString Reason(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT: return "Der Datenträger ist voll.";
        case EROFS: return "Der Datenträger ist schreibgeschützt.";
        case EACCES:
        case EPERM: return "Die Berechtigung fehlt.";
        case ENOENT:
        case ENOTDIR: return "Die Datei oder ihr Verzeichnis ist nicht vorhanden.";
        case EISDIR: return "Unter diesem Namen besteht ein Verzeichnis.";
        case EEXIST: return "Unter diesem Namen besteht schon eine Datei.";
        case ENOTEMPTY: return "Das Verzeichnis ist nicht leer.";
        case EIO: return "Der Datenträger meldet einen Fehler.";
        default: return QString::fromLocal8Bit(std::strerror(error));
    }
}

// What could not be done; %1 is the file, and %2 the new name of a rename.
constexpr char kReading[] = "%1 kann nicht gelesen werden.";
constexpr char kWriting[] = "%1 kann nicht geschrieben werden.";
constexpr char kSyncing[] = "%1 kann nicht auf den Datenträger geschrieben werden.";
constexpr char kRenaming[] = "%1 kann nicht in %2 umbenannt werden.";
constexpr char kRemoving[] = "%1 kann nicht gelöscht werden.";
constexpr char kMakingFolder[] = "Das Verzeichnis %1 kann nicht angelegt werden.";

// One operation on one file: knows how to word its failure, and closes what it opened.
class Access {
public:
    Access(const FileSystem& disk, QString path, const char* wording, const char* operation,
           std::source_location where = std::source_location::current())
        : disk_(disk), path_(std::move(path)), wording_(wording), operation_(operation), where_(where) {}
    Access(const Access&) = delete;
    Access& operator=(const Access&) = delete;
    ~Access() {
        if (descriptor_ >= 0) ::close(descriptor_);
    }

    QByteArray Name() const { return QFile::encodeName(path_); }
    // The name that a rename gives the file.
    void RenameTo(QString path) { target_ = std::move(path); }

    int Open(int flags) { return descriptor_ = Checked(::open(Name(), flags | O_CLOEXEC, 0666)); }

    // Network file systems report a failed write only when `close` closes the file.
    template <class Close>
    void WriteAll(qint64 offset, QByteArrayView bytes, Close close) {
        WriteAt(offset, bytes);
        Checked(close(std::exchange(descriptor_, -1)));
    }

    // A large file is written a piece at a time, and the system begins to write out each piece to the
    // medium while the next one is written: the sync that follows then waits for the rest alone. That is
    // no sync itself, and where the system cannot do it, the sync does it all.
    void WriteAt(qint64 offset, QByteArrayView bytes) {
        constexpr qint64 kPiece = 4 << 20;
        const bool inPieces = bytes.size() >= 2 * kPiece;
        for (qint64 done = 0; done < bytes.size();) {
            const qint64 length = inPieces ? std::min(kPiece, bytes.size() - done) : bytes.size() - done;
            const qint64 written = Checked(::pwrite(descriptor_, bytes.data() + done, length, offset + done));
            if (inPieces) ::sync_file_range(descriptor_, offset + done, written, SYNC_FILE_RANGE_WRITE);
            done += written;
        }
    }

    // The descriptor stays open for whoever takes it.
    int Release() { return std::exchange(descriptor_, -1); }

    template <class Result>
    Result Checked(Result result) const {
        if (result >= 0) return result;
        const int error = errno;
        const bool reading = wording_ == kReading;
        const bool full = error == ENOSPC || error == EDQUOT;
        const ErrorNumber number = !reading ? (full ? ErrorNumber::DiskFull : ErrorNumber::WriteFailed)
                                   : error == ENOENT ? ErrorNumber::FileMissing
                                                     : ErrorNumber::ReadFailed;
        QString text = QString(wording_).arg(disk_.NameOf(path_));
        if (!target_.isEmpty()) text = text.arg(disk_.NameOf(target_));
        throw Failure(number, text + ' ' + Reason(error), operation_, where_);
    }

private:
    const FileSystem& disk_;
    QString path_;
    QString target_;
    const char* wording_;
    const char* operation_;
    std::source_location where_;
    int descriptor_ = -1;
};

class DescriptorHold : public HeldFile {
public:
    DescriptorHold(int descriptor, bool locks) : HeldFile(locks), descriptor_(descriptor) {}
    ~DescriptorHold() override { ::close(descriptor_); }

private:
    int descriptor_;
};

}  // namespace

QByteArray FileSystem::Read(const QString& path) {
    return ReadAt(path, 0, std::numeric_limits<qint64>::max());
}

qint64 FileSystem::Size(const QString& path) {
    Access file(*this, path, kReading, "size");
    struct stat status {};
    file.Checked(::stat(file.Name(), &status));
    return status.st_size;
}

QByteArray FileSystem::ReadAt(const QString& path, qint64 offset, qint64 length) {
    Access file(*this, path, kReading, "read");
    const int descriptor = file.Open(O_RDONLY);
    struct stat status {};
    file.Checked(::fstat(descriptor, &status));

    QByteArray bytes(std::clamp<qint64>(status.st_size - offset, 0, length), Qt::Uninitialized);
    // A large file is read in parts on several threads: the memory that takes it is new to the process,
    // and the system prepares its pages on each thread at once.
    constexpr qint64 kBytesForAThread = 2 << 20;
    struct Part {
        qint64 wanted = 0;
        qint64 done = 0;
        int error = 0;
    };
    char* const target = bytes.data();
    const std::vector<Part> parts = InParts(bytes.size(), kBytesForAThread, [&](qint64 first, qint64 end) {
        Part part{end - first};
        while (part.done < part.wanted) {
            const ssize_t count = ::pread(descriptor, target + first + part.done, part.wanted - part.done,
                                          offset + first + part.done);
            if (count < 0 && errno == EINTR) continue;
            if (count < 0) part.error = errno;
            if (count <= 0) break;
            part.done += count;
        }
        return part;
    });
    // The file may have become shorter meanwhile: it ends where the first part ends early.
    qint64 done = 0;
    for (const Part& part : parts) {
        if (part.error != 0) {
            errno = part.error;
            file.Checked(-1);
        }
        done += part.done;
        if (part.done < part.wanted) break;
    }
    bytes.truncate(done);
    return bytes;
}

bool FileSystem::ReadsBackAs(const QString& path, QByteArrayView bytes) {
    Access file(*this, path, kReading, "read back");
    const int descriptor = file.Open(O_RDONLY);
    ::posix_fadvise(descriptor, 0, 0, POSIX_FADV_DONTNEED);
    ::posix_fadvise(descriptor, 0, 0, POSIX_FADV_SEQUENTIAL);
    QByteArray piece(1 << 20, Qt::Uninitialized);
    while (const qint64 count = file.Checked(::read(descriptor, piece.data(), piece.size()))) {
        if (!bytes.startsWith(QByteArrayView(piece).first(count))) return false;
        bytes = bytes.sliced(count);
    }
    return bytes.isEmpty();
}

void FileSystem::Write(const QString& path, QByteArrayView bytes) {
    Access file(*this, path, kWriting, "write");
    file.Open(O_WRONLY | O_CREAT | O_TRUNC);
    file.WriteAll(0, bytes, [this](int descriptor) { return CloseCall(descriptor); });
}

void FileSystem::WriteAt(const QString& path, qint64 offset, QByteArrayView bytes) {
    Access file(*this, path, kWriting, "write in place");
    file.Open(O_WRONLY);
    file.WriteAll(offset, bytes, [this](int descriptor) { return CloseCall(descriptor); });
}

void FileSystem::Truncate(const QString& path, qint64 size) {
    const Access file(*this, path, kWriting, "truncate");
    file.Checked(::truncate(file.Name(), size));
}

void FileSystem::Sync(const QString& path, std::source_location) {
    Access file(*this, path, kSyncing, "sync");
    const int result = SyncCall(file.Open(O_RDONLY));
    const bool unsupported = result < 0 && errno == EINVAL;  // some shares cannot sync a folder
    if (!unsupported) file.Checked(result);
}

std::shared_future<void> FileSystem::RunAlongside(std::function<void()> work) {
    return OnAnotherThread(std::move(work)).share();
}

void FileSystem::Rename(const QString& from, const QString& to) {
    Access file(*this, from, kRenaming, "rename");
    file.RenameTo(to);
    file.Checked(::rename(file.Name(), QFile::encodeName(to)));
}

void FileSystem::Remove(const QString& path) {
    const Access file(*this, path, kRemoving, "remove");
    const int result = ::unlink(file.Name());
    if (result < 0 && errno != ENOENT) file.Checked(result);
}

void FileSystem::MakeFolder(const QString& path) {
    const Access folder(*this, path, kMakingFolder, "make folder");
    folder.Checked(::mkdir(folder.Name(), 0777));
}

std::unique_ptr<HeldFile> FileSystem::Hold(const QString& path, QByteArrayView holder) {
    for (;;) {
        Access file(*this, path, kWriting, "lock");
        const int descriptor = file.Open(O_RDWR | O_CREAT);
        bool locks = true;
        if (LockCall(descriptor, path) < 0) {
            if (errno == EAGAIN || errno == EACCES) return nullptr;
            locks = errno != ENOLCK && errno != EOPNOTSUPP && errno != EINVAL;
            if (locks) file.Checked(-1);
        }
        // The holder before us may have removed the file, and another may have made a new one, between our
        // opening and our locking it: only a lock on the file that bears the name counts.
        struct stat locked {
        }, named{};
        file.Checked(::fstat(descriptor, &locked));
        if (::stat(file.Name(), &named) < 0 || named.st_dev != locked.st_dev || named.st_ino != locked.st_ino)
            continue;
        file.Checked(::ftruncate(descriptor, 0));
        file.WriteAt(0, holder);
        return std::make_unique<DescriptorHold>(file.Release(), locks);
    }
}

void FileSystem::Pause(std::chrono::milliseconds length) { std::this_thread::sleep_for(length); }

int FileSystem::SyncCall(int descriptor) { return ::fsync(descriptor); }

int FileSystem::CloseCall(int descriptor) { return ::close(descriptor); }

int FileSystem::LockCall(int descriptor, const QString&) {
    // A lock of the open file, not of the process: it holds against other files of this process too, and
    // closing another descriptor of the file does not let it go. Network file systems pass it on to their
    // server, so it holds against other computers.
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    return ::fcntl(descriptor, F_OFD_SETLK, &whole);
}

qint64 FileSystem::FreeSpace(const QString& folder) { return QStorageInfo(folder).bytesAvailable(); }

qint64 FileSystem::BlockSize(const QString& folder) {
    constexpr qint64 kUsual = 4096;
    const int size = QStorageInfo(folder).blockSize();
    return size > 0 ? size : kUsual;
}

}  // namespace talo
