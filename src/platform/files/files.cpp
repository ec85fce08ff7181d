#include "platform/files/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <filesystem>

#include "platform/failure.h"

namespace talo {
namespace {

constexpr std::array kSearchPath{"",      "DATA/",  "FORMS/",   "GRAPHICS/",
                                 "LIBS/", "PROGS/", "REPORTS/", "INTERNALS/"};

// Where a file is written before it takes its name, so that it is never found half written.
QString Draft(const QString& native) { return native + ".new"; }

bool IsTable(const QString& path) { return path.endsWith(".dbf", Qt::CaseInsensitive); }

QString Companion(const QString& tablePath, const QString& extension) {
    return tablePath.chopped(3) + (tablePath.back().isUpper() ? extension.toUpper() : extension);
}

QStringList CompanionsOf(const QString& path) {
    return IsTable(path) ? QStringList{MemoPath(path), Companion(path, "cdx")} : QStringList();
}

// `name` in `folder`, spelt as it exists there.
QString Child(const QString& folder, const QString& name) {
    const QDir directory(folder);
    if (!QFileInfo::exists(directory.filePath(name))) {
        for (const QString& entry : directory.entryList(QDir::AllEntries | QDir::Hidden, QDir::Unsorted)) {
            if (entry.compare(name, Qt::CaseInsensitive) == 0) return directory.filePath(entry);
        }
    }
    return directory.filePath(name);
}

// The names that remain once "." and ".." have been applied; ".." stops at the drive's root, as it does on
// the drive itself, so that no folder of the settings leads out of its drive.
QStringList WithinDrive(const QStringList& names) {
    QStringList kept;
    for (const QString& name : names) {
        if (name == "..") {
            if (!kept.isEmpty()) kept.removeLast();
        } else if (name != ".") {
            kept << name;
        }
    }
    return kept;
}

// The way back from `Files::Resolve`, for messages: "X:\…" on a drive, "\\name\…" on a share, the native
// path itself elsewhere.
QString NameOnDrive(const QString& applicationFolder, const QString& native) {
    const QString drives = QDir::cleanPath(applicationFolder + "/drives") + '/';
    const QString path = QDir::cleanPath(native);
    if (!path.startsWith(drives)) return native;
    const QString drive = path.mid(drives.size()).section('/', 0, 0);
    const QString rest = path.mid(drives.size()).section('/', 1).replace('/', '\\');
    if (drive.size() == 1 && drive[0].isLetter()) return drive.toUpper() + ":\\" + rest;
    return "\\\\" + drive + (rest.isEmpty() ? "" : "\\" + rest);
}

}  // namespace

Files::Files(FileSystem& disk, QString applicationFolder)
    : disk_(disk), applicationFolder_(std::move(applicationFolder)) {
    disk_.NameFilesBy(
        [folder = applicationFolder_](const QString& native) { return NameOnDrive(folder, native); });
}

std::pair<QString, QStringList> Files::Split(const QString& path) const {
    static const QRegularExpression separator(R"([\\/])");
    const QStringList names = path.split(separator, Qt::SkipEmptyParts);
    if (path.size() >= 2 && path[0].isLetter() && path[1] == ':') {
        return {Child(applicationFolder_ + "/drives", path.left(1).toUpper()),
                WithinDrive(path.mid(2).split(separator, Qt::SkipEmptyParts))};
    }
    if (path.startsWith("\\\\")) return OnDrive(names);
    // The native name of a place within the application folder, as this class gives it.
    const QStringList home = applicationFolder_.split('/', Qt::SkipEmptyParts);
    if (path.startsWith('/') && names.mid(0, home.size()) == home) {
        const QStringList within = names.mid(home.size());
        if (within.size() >= 2 && within.front() == "drives") return OnDrive(within.mid(1));
        return {applicationFolder_, WithinDrive(within)};
    }
    // Any other name, rooted or not, lies on the application's drive, as "\x\" does on the drive of the
    // program: no name leads out of the drives.
    return {applicationFolder_, WithinDrive(names)};
}

std::pair<QString, QStringList> Files::OnDrive(const QStringList& names) const {
    const QString drive = names.value(0);
    // A drive named "." or ".." would be a way out of the folder of drives: it cannot be reached.
    if (drive.isEmpty() || drive == "." || drive == "..") return {applicationFolder_ + "/drives/?", {}};
    return {Child(applicationFolder_ + "/drives", drive), WithinDrive(names.mid(1))};
}

QString Files::Resolve(const QString& path) const {
    auto [native, names] = Split(path);
    for (const QString& name : names) native = Child(native, name);
    return native;
}

bool Files::Exists(const QString& path) const { return QFileInfo::exists(Resolve(path)); }

bool Files::SameFolder(const QString& one, const QString& other) const {
    std::error_code error;
    return std::filesystem::equivalent(QFile::encodeName(Resolve(one)).toStdString(),
                                       QFile::encodeName(Resolve(other)).toStdString(), error);
}

std::optional<QString> Files::Find(const QString& name) const {
    for (const char* folder : kSearchPath) {
        const QString native = Resolve(folder + name);
        if (QFileInfo(native).isFile()) return native;
    }
    return std::nullopt;
}

QStringList Files::List(const QString& folder) const { return QDir(Resolve(folder)).entryList(QDir::Files); }

qint64 Files::FreeSpace(const QString& folder) const {
    if (!QFileInfo(Split(folder).first).isDir()) return -1;
    QString native = Resolve(folder);
    while (!QFileInfo::exists(native)) native = FolderOf(native);
    const qint64 free = disk_.FreeSpace(native);
    return free < 0 ? kUnknownFreeSpace : free;
}

qint64 Files::BlockSize(const QString& folder) const {
    QString native = Resolve(folder);
    while (!QFileInfo::exists(native) && native != FolderOf(native)) native = FolderOf(native);
    return disk_.BlockSize(native);
}

void Files::MakeFolder(const QString& folder) const {
    auto [native, names] = Split(folder);
    if (!QFileInfo(native).isDir()) {
        throw Failure(ErrorNumber::WriteFailed,
                      "Das Verzeichnis " + folder +
                          " kann nicht eingerichtet werden. Das Laufwerk ist nicht erreichbar.",
                      "make folder");
    }
    for (const QString& name : names) {
        native = Child(native, name);
        if (QFileInfo(native).isDir()) continue;
        disk_.MakeFolder(native);
        disk_.Sync(FolderOf(native));
    }
}

qint64 Files::FileSize(const QString& path) const {
    const QString native = Find(path).value_or(Resolve(path));
    if (!QFileInfo::exists(native)) return 0;
    return QFileInfo(native).size() + (IsTable(native) ? QFileInfo(Resolve(MemoPath(native))).size() : 0);
}

void Files::DelFile(const QString& path) const {
    for (const QString& file : QStringList{path} + CompanionsOf(path)) {
        if (Exists(file)) disk_.Remove(Resolve(file));
    }
}

void Files::RenFile(const QString& from, const QString& to) const {
    if (Exists(from)) {
        DelFile(to);
        Move(from, to);
    }
    const QStringList sources = CompanionsOf(from);
    const QStringList targets = CompanionsOf(to);
    for (qsizetype i = 0; i < std::min(sources.size(), targets.size()); ++i) {
        // A stray companion must not replace that of a table that stays.
        if (Exists(sources[i]) && !(Exists(to) && Exists(targets[i]))) Move(sources[i], targets[i]);
    }
}

void Files::Move(const QString& from, const QString& to) const { disk_.Rename(Resolve(from), Resolve(to)); }

void Files::CopyFile(const QString& source, const QString& target) const {
    if (Exists(source)) WriteFile(target, disk_.Read(Resolve(source)));
}

void Files::WriteFile(const QString& path, QByteArrayView bytes) const { Publish(Resolve(path), bytes); }

void Files::WriteNativeFile(const QString& nativePath, QByteArrayView bytes) const {
    try {
        Publish(nativePath, bytes);
    } catch (const Failure&) {
        // Outside the application folder no start tidies up after us.
        try {
            disk_.Remove(Draft(nativePath));
        } catch (const Failure&) {
        }
        throw;
    }
}

void Files::Publish(const QString& native, QByteArrayView bytes) const {
    const QString draft = Draft(native);
    disk_.Write(draft, bytes);
    disk_.Sync(draft);
    disk_.Rename(draft, native);
    disk_.Sync(FolderOf(native));
}

QString MemoPath(const QString& tablePath) { return Companion(tablePath, "fpt"); }

QString FolderOf(const QString& nativePath) { return QFileInfo(nativePath).path(); }

}  // namespace talo
