#include "platform/tables/table_files.h"

#include <deque>
#include <ranges>

namespace talo {
namespace {

constexpr int kMostVersions = 9;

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

void RotateVersions(const Files& files, const VersionedName& name, int versions) {
    for (int version = std::min(versions, kMostVersions); version >= 2; --version) {
        files.RenFile(name.Version(version - 1), name.Version(version));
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

std::optional<QByteArray> FileInOwnFormat(const Files& files, const QString& path,
                                          const RecordFormat& format) {
    if (format.HasMemo() || !OpenTableFile(files, path, format).IsInOwnFormat()) return std::nullopt;
    // No larger than its header says: the reader has held the one against the other.
    return files.Disk().Read(files.Resolve(path));
}

QByteArray UnderOwnHeader(QByteArray file, const RecordFormat& format, qint64 recordCount) {
    const QDate dated(2000, 1, 1);  // the table that takes the file gives it its own date
    QByteArray header = DbfWriter(format, 0).Finish(dated).table.left(format.HeaderLength());
    header.replace(dbf::kDateOffset, DbfWriter::Stamp(dated, 0).size(), DbfWriter::Stamp(dated, recordCount));
    // Theirs may say more, such as that an index file belongs to it.
    file.replace(0, header.size(), header);
    file.resize(format.HeaderLength() + format.RecordLength() * recordCount);
    file += dbf::kEndOfFile;
    return file;
}

void WriteTable(const Files& files, const QString& path, const TableImage& image) {
    StagedTable(files, path, image).Publish();
}

void IncrStore(const Files& files, const std::vector<VersionedTable>& tables, int versions) {
    std::deque<StagedTable> staged;
    for (const auto& [name, image] : tables) staged.emplace_back(files, name.Version(1), image);

    RotateVersions(files, tables.front().name, versions);
    files.Disk().Sync(FolderOf(files.Resolve(tables.front().name.Version(1))));
    for (const VersionedTable& table : std::span(tables).subspan(1))
        RotateVersions(files, table.name, versions);
    for (StagedTable& table : staged | std::views::reverse) table.Publish();
}

bool SetCodePageIfZero(const Files& files, const QString& path, char mark) {
    return SetMark(files, path, mark, true);
}

bool CP_DOS(const Files& files, const QString& path, char mark) { return SetMark(files, path, mark, false); }

}  // namespace talo
