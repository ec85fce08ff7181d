#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "platform/files/file_system.h"

namespace talo {

// Files by the names that settings and messages use. "X:\" is the folder or link drives/X of the
// application folder, and "\\X\" the same drive. Every other name lies on the application's drive, the
// application folder: a relative name starts there, and so does a rooted one, "\x" or "/x", unless it is
// the native name of a place within that folder, as `Resolve` gives it. ".." never leaves a drive, and upper
// and lower case never matter.
class Files {
public:
    Files(FileSystem& disk, QString applicationFolder);

    FileSystem& Disk() const { return disk_; }
    const QString& ApplicationFolder() const { return applicationFolder_; }

    // The native path, in the spelling that exists as far as it exists.
    QString Resolve(const QString& path) const;
    bool Exists(const QString& path) const;
    // Whether the two name one folder, through links and whatever their case; false unless both are there.
    bool SameFolder(const QString& one, const QString& other) const;
    // Looks for a bare name in the application folder and then along the search path.
    std::optional<QString> Find(const QString& name) const;
    // The names of the files in a folder; none when it cannot be reached.
    QStringList List(const QString& folder) const;

    // Of the drive that holds `folder`, which need not exist yet; -1 when the drive cannot be reached.
    // `kUnknownFreeSpace` when it can, but the system cannot tell (a folder outside its table of mounts):
    // that is no shortage, and a write to a medium that is full fails by itself.
    qint64 FreeSpace(const QString& folder) const;
    static constexpr qint64 kUnknownFreeSpace = qint64(1) << 60;  // leaves room to add sizes to it
    // What each file takes on that drive is a whole number of these.
    qint64 BlockSize(const QString& folder) const;
    // With its parents, but never the drive itself.
    void MakeFolder(const QString& folder) const;

    // These three treat a ".DBF" file together with its memo and index files.
    qint64 FileSize(const QString& path) const;
    void DelFile(const QString& path) const;
    void RenFile(const QString& from, const QString& to) const;

    // Does nothing without a source; the target is never left half written.
    void CopyFile(const QString& source, const QString& target) const;
    void WriteFile(const QString& path, QByteArrayView bytes) const;
    // The same for a path of the computer, such as a dialog of the system gives: it names no drive of the
    // settings, so it is taken as it stands. A draft that could not take the file's place is removed.
    void WriteNativeFile(const QString& nativePath, QByteArrayView bytes) const;

private:
    // Where the drive of `path` begins, and the names below it.
    std::pair<QString, QStringList> Split(const QString& path) const;
    // The first name is that of the drive.
    std::pair<QString, QStringList> OnDrive(const QStringList& names) const;
    void Move(const QString& from, const QString& to) const;
    void Publish(const QString& native, QByteArrayView bytes) const;

    FileSystem& disk_;
    QString applicationFolder_;
};

// "F1.dbf" gives "F1.fpt", "F1.DBF" gives "F1.FPT".
QString MemoPath(const QString& tablePath);
QString FolderOf(const QString& nativePath);

}  // namespace talo
