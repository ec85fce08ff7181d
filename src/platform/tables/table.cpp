#include "platform/tables/table.h"

#include <QFileInfo>
#include <QtEndian>

#include "platform/tables/container.h"
#include "platform/tables/table_files.h"

namespace talo {

TableBase::TableBase(Container& container, QString name, Keeping keeping, const RecordFormat& format)
    : container_(container), name_(std::move(name)), keeping_(keeping), format_(format) {
    if (keeping != Keeping::Scratch) container.tables_.push_back(this);
}

QString TableBase::Path() const {
    const QString fileName = name_ + ".dbf";
    const QString inContainer = container_.files_.Resolve(container_.Folder() + '/' + fileName);
    return keeping_ == Keeping::Free ? container_.files_.Find(fileName).value_or(inContainer) : inContainer;
}

void TableBase::Commit() { keeping_ == Keeping::Scratch ? NoteCommitted() : container_.Commit({this}); }

void TableBase::RevertTo(Savepoint savepoint) {
    const size_t kept = savepoint.epoch == epoch_ ? savepoint.changeCount : 0;
    if (changes_.size() <= kept) return;
    for (; changes_.size() > kept; changes_.pop_back()) changes_.back().undo();
    if (kept == 0) ++epoch_;
    ++rewriteCount_;
}

DbfReader TableBase::OpenReader() const {
    if (const std::optional<QByteArray>& file = SameFile())
        return {Path(), FileBytes::InMemory(*file), {}, format_};
    if (keeping_ != Keeping::Free) container_.PrepareToRead(*this);
    return OpenTableFile(container_.files_, Path(), format_);
}

std::optional<QByteArray> TableBase::WholeFile() const {
    if (format_.HasMemo()) return std::nullopt;
    if (const std::optional<QByteArray>& file = SameFile()) return *file;
    if (keeping_ != Keeping::Free) container_.PrepareToRead(*this);
    // A file larger than one piece of the reader is read piece by piece, whatever its header promises.
    const QString native = container_.files_.Resolve(Path());
    if (container_.files_.Disk().Size(native) > kBytesReadAtOnce) return std::nullopt;
    return container_.files_.Disk().Read(native);
}

void TableBase::NoteLoaded(bool ownFormat, qint64 recordCount, const QStringList& losses,
                           size_t rowCount) const {
    patchable_ = ownFormat && std::cmp_equal(recordCount, rowCount);
    container_.losses_ += losses;
}

QDate TableBase::Today() const { return container_.clock_.Today(); }

void TableBase::NoteEdit(size_t index, std::function<void()> undo) {
    changes_.push_back({index, std::move(undo)});
    sealed_ = false;
    ++editCount_;
}

// A report appends hundreds of thousands of lines in a row; they are one change, taken back down to the
// first of them.
void TableBase::NoteAppend(size_t index, std::function<void()> undo) {
    if (!sealed_ && !changes_.empty()) {
        Change& last = changes_.back();
        if (last.appended > 0 && *last.row + last.appended == index) {
            ++last.appended;
            return;
        }
    }
    changes_.push_back({index, std::move(undo), 1});
    sealed_ = false;
}

void TableBase::NoteRewrite(std::function<void()> undo) {
    changes_.push_back({std::nullopt, std::move(undo)});
    sealed_ = false;
    ++rewriteCount_;
}

QByteArray TableBase::Stamped(QByteArray file) const {
    const qint64 count = file.size() >= dbf::kPrefixSize
                             ? qFromLittleEndian<quint32>(file.constData() + dbf::kCountOffset)
                             : -1;
    Require(keeping_ != Keeping::Scratch && !format_.HasMemo() &&
                file.size() == format_.HeaderLength() + format_.RecordLength() * count + 1,
            "take a whole file of the table's format");
    const QByteArray stamp = DbfWriter::Stamp(Today(), count);
    // A file drafted ahead keeps its bytes, by which the commit knows it.
    if (QByteArrayView(file).sliced(dbf::kDateOffset, stamp.size()) != stamp)
        file.replace(dbf::kDateOffset, stamp.size(), stamp);
    return file;
}

QByteArray TableBase::DraftAhead(QByteArray file) {
    QByteArray stamped = Stamped(std::move(file));
    if (keeping_ == Keeping::Durable) container_.DraftAhead(*this, stamped);
    return stamped;
}

std::pair<qint64, qint64> TableBase::ImageSizes() const {
    if (format_.HasMemo()) {
        const TableImage image = Image();
        return {image.table.size(), image.memo.size()};
    }
    return {format_.HeaderLength() + format_.RecordLength() * static_cast<qint64>(size()) + 1, 0};
}

void TableBase::Plan(FileChanges& plan) const {
    const QString path = Path();
    const bool rewritten = std::ranges::any_of(changes_, [](const Change& change) { return !change.row; });
    if (keeping_ == Keeping::Durable && patchable_ && !rewritten && !format_.HasMemo()) {
        plan.patched.push_back({QFileInfo(path).fileName(), Patches()});
        return;
    }
    const std::optional<QByteArray>& file = SameFile();
    const TableImage image = file && !format_.HasMemo() ? TableImage{*file, {}} : Image();
    plan.replaced.push_back({QFileInfo(path).fileName(), image.table});
    if (format_.HasMemo()) {
        plan.replaced.push_back(
            {QFileInfo(container_.files_.Resolve(MemoPath(path))).fileName(), image.memo});
    }
}

void TableBase::WriteInPieces(FileSystem& disk) const {
    constexpr size_t kPiece = 4096;  // records
    const QString path = Path();
    const QString draft = path + ".new";
    try {
        disk.Write(draft, DbfWriter::Head(format_, Today(), size()));
        qint64 offset = format_.HeaderLength();
        for (size_t first = 0; first < size(); first += kPiece) {
            const size_t count = std::min(kPiece, size() - first);
            DbfWriter writer(format_, count);
            AddRecords(writer, first, count);
            const QByteArray records = writer.Records();
            disk.WriteAt(draft, offset, records);
            offset += records.size();
        }
        disk.WriteAt(draft, offset, QByteArrayView(&dbf::kEndOfFile, 1));
        // A rename that replaced a file would make the system write the new one out with the next sync
        // of anything, so that the commit after a printout would wait for all its pages. Moved aside
        // first, the old file is replaced by nothing, and the new one is written out in its own time.
        const QString aside = path + ".old";
        const bool replaces = QFileInfo::exists(path);
        if (replaces) disk.Rename(path, aside);
        try {
            disk.Rename(draft, path);
        } catch (const Failure&) {
            if (replaces) disk.Rename(aside, path);
            throw;
        }
        try {
            disk.Remove(aside);
        } catch (const Failure&) {
            // The new file stands; the next start clears what is left beside it.
        }
    } catch (const Failure&) {
        try {
            disk.Remove(draft);
        } catch (const Failure&) {
            // The failure that brought us here is the one to report; the next draft overwrites this one.
        }
        throw;
    }
}

// One patch for each run of changed rows, and one for the header.
std::vector<FileChanges::Patch> TableBase::Patches() const {
    std::vector<size_t> rows;
    for (const Change& change : changes_) {
        for (size_t row = *change.row; row < *change.row + std::max<size_t>(change.appended, 1); ++row)
            rows.push_back(row);
    }
    std::ranges::sort(rows);

    std::vector<FileChanges::Patch> patches;
    for (auto run = rows.begin(); run != rows.end();) {
        auto last =
            std::adjacent_find(run, rows.end(), [](size_t row, size_t next) { return next > row + 1; });
        if (last == rows.end()) --last;
        const size_t count = *last - *run + 1;
        DbfWriter writer(format_, count);
        AddRecords(writer, *run, count);
        patches.push_back(
            {format_.HeaderLength() + format_.RecordLength() * static_cast<qint64>(*run), writer.Records()});
        if (*last + 1 == size()) patches.back().bytes += dbf::kEndOfFile;
        run = last + 1;
    }
    patches.push_back({dbf::kDateOffset, DbfWriter::Stamp(Today(), size())});
    return patches;
}

void TableBase::NoteCommitted() {
    changes_ = std::vector<Change>();
    LetGoOfSameFile();
    ++epoch_;
    patchable_ = true;
}

}  // namespace talo
