#pragma once

#include <QString>

#include <algorithm>
#include <functional>
#include <future>
#include <iterator>
#include <optional>
#include <span>
#include <thread>
#include <utility>
#include <vector>

#include "platform/files/file_transaction.h"
#include "platform/tables/dbf_reader.h"
#include "platform/tables/dbf_writer.h"

namespace talo {

class Container;

enum class Keeping {
    Durable,     // committed atomically and synced
    Expendable,  // written without log or sync; losing it loses no books
    Free,        // outside the container, found along the search path, only read
    Scratch,     // has no file; fill it with `Replace`
};

// What all tables share, whatever their row: the file, and the changes not yet committed to it.
class TableBase {
public:
    struct Savepoint {
        std::uint64_t epoch = 0;
        size_t changeCount = 0;
    };

    TableBase(Container& container, QString name, Keeping keeping, const RecordFormat& format);
    TableBase(const TableBase&) = delete;
    TableBase& operator=(const TableBase&) = delete;
    virtual ~TableBase() = default;

    const QString& Name() const { return name_; }
    Keeping KeptAs() const { return keeping_; }
    // The native path of the table's file.
    QString Path() const;

    // The first access to the rows reads the file, and fails when it is missing or damaged.
    virtual size_t size() const = 0;
    bool empty() const { return size() == 0; }
    virtual void AppendBlank() = 0;
    // A copy of a row, its memo fields excepted.
    virtual void AppendCopy(size_t index) = 0;
    // A deleted row leaves the table at once: no reader has to look out for deletion marks.
    virtual void Erase(size_t index) = 0;
    // Like `Replace`, this does not read the file, so it also works on a damaged one.
    virtual void Clear() = 0;
    // The table as a file of its own, pending changes included.
    virtual TableImage Image() const = 0;

    bool HasPendingChanges() const { return !changes_.empty(); }
    void Commit();
    void Revert() { RevertTo({}); }
    Savepoint Mark() const {
        sealed_ = true;
        return {epoch_, changes_.size()};
    }
    // Takes back what is pending of the changes made since the savepoint.
    void RevertTo(Savepoint savepoint);

    // Counters by which cursors and summaries notice that they are out of date. Appending moves neither.
    std::uint64_t EditCount() const { return editCount_; }
    std::uint64_t RewriteCount() const { return rewriteCount_; }

protected:
    DbfReader OpenReader() const;
    // The bytes of the file, to be read in parts on several threads; none for a table with a memo file,
    // which is read through `OpenReader`.
    std::optional<QByteArray> WholeFile() const;
    void NoteLoaded(const DbfReader& reader, size_t rowCount) const {
        NoteLoaded(reader.IsInOwnFormat(), reader.RecordCount(), reader.Losses(), rowCount);
    }
    void NoteLoaded(bool ownFormat, qint64 recordCount, const QStringList& losses, size_t rowCount) const;
    // The bytes of the file as it stands after the last change, when they are known; see `sameFile_`.
    const std::optional<QByteArray>& SameFile() const { return sameFile_; }
    // Lets go of rows that are being read ahead of their first use, once the table's content changes
    // otherwise.
    virtual void DropReadAhead() const {}
    QDate Today() const;

    void NoteEdit(size_t index, std::function<void()> undo);
    void NoteAppend(size_t index, std::function<void()> undo);
    void NoteRewrite(std::function<void()> undo);
    void NoteSameFile(QByteArray file);

    virtual void AddRecords(DbfWriter& writer, size_t first, size_t count) const = 0;

private:
    friend class Container;

    struct Change {
        std::optional<size_t> row;  // none: all rows
        std::function<void()> undo;
        size_t appended = 0;  // of a run of appends from `row` on, which `undo` takes back at once
    };

    void Plan(FileChanges& plan) const;
    // Writes the table as a file of its own under a draft name and then gives it its name, a bounded
    // piece at a time, so that a report of many pages never lies in memory a second time as bytes.
    void WriteInPieces(FileSystem& disk) const;
    std::vector<FileChanges::Patch> Patches() const;
    void NoteCommitted();

    Container& container_;
    QString name_;
    Keeping keeping_;
    const RecordFormat& format_;
    std::vector<Change> changes_;
    mutable bool sealed_ = false;  // a savepoint follows the last change, so no append joins it
    // The file as it stands after the last change, when that is known without encoding the rows; the rows
    // are read from it until it has been committed.
    std::optional<QByteArray> sameFile_;
    std::uint64_t epoch_ = 1;
    std::uint64_t editCount_ = 0;
    std::uint64_t rewriteCount_ = 0;
    mutable bool patchable_ = false;
};

// A vector of rows that remembers how to take back each change until it is committed. References to rows
// last until the next change that adds or removes one.
template <class Row>
class Table : public TableBase {
public:
    Table(Container& container, QString name, Keeping keeping = Keeping::Durable)
        : TableBase(container, std::move(name), keeping, Row::Fields().Format()) {}

    const std::vector<Row>& Rows() const { return Loaded(); }
    size_t size() const final { return Rows().size(); }
    auto begin() const { return Rows().begin(); }
    auto end() const { return Rows().end(); }
    const Row& operator[](size_t index) const { return Rows().at(index); }

    Row& Edit(size_t index) {
        NoteEdit(index, [this, index, before = (*this)[index]] { (*rows_)[index] = before; });
        return (*rows_)[index];
    }

    // For a change of most rows; the whole file is written anew.
    std::span<Row> EditAll() {
        Replace(Rows());
        return *rows_;
    }

    Row& Append(Row row = {}) {
        Loaded().push_back(std::move(row));
        const auto index = static_cast<std::ptrdiff_t>(rows_->size() - 1);
        NoteAppend(index, [this, index] { rows_->erase(rows_->begin() + index, rows_->end()); });
        return rows_->back();
    }

    void Replace(std::vector<Row> rows) {
        NoteRewrite(
            [this, before = std::exchange(rows_, std::move(rows))]() mutable { rows_ = std::move(before); });
    }

    // By a file that holds the rows exactly as we would write them (`TableFileAsItIs`). Unless they change
    // before, the commit writes that file as it is. Its rows are read from its bytes on another thread
    // meanwhile, so that the first form that needs them, such as the journal's after a load, need not
    // wait for them; one that comes sooner waits until they are whole.
    void ReplaceByFile(QByteArray file) {
        NoteRewrite(
            [this, before = std::exchange(rows_, std::nullopt)]() mutable { rows_ = std::move(before); });
        NoteSameFile(std::move(file));
        ahead_ = std::async(std::launch::async, [bytes = *SameFile(), path = Path()]() mutable {
            return ReadInParts(std::exchange(bytes, {}), path);
        });
    }

    // Begins to read the rows of the committed file on other threads, so that the first form that needs
    // them waits less; one that comes sooner waits until they are whole. A file that cannot be read now is
    // read, and its failure reported, at that first use.
    void ReadAhead() const {
        if (rows_ || ahead_.valid() || HasPendingChanges()) return;
        std::optional<QByteArray> file;
        try {
            file = WholeFile();
        } catch (const Failure&) {
            return;
        }
        if (!file) return;
        ahead_ = std::async(std::launch::async, [bytes = std::move(*file), path = Path()]() mutable {
            return ReadInParts(std::exchange(bytes, {}), path);
        });
    }

    template <class Predicate>
    void EraseIf(Predicate predicate) {
        if (std::ranges::none_of(Rows(), predicate)) return;
        EditAll();
        std::erase_if(*rows_, predicate);
    }

    void Erase(size_t index) final {
        EditAll();
        rows_->erase(rows_->begin() + static_cast<std::ptrdiff_t>(index));
    }

    void Clear() final { Replace({}); }

    // Empties an expendable table whose file holds its committed rows, without keeping them for a revert,
    // which reads the file again instead: a long report is let go of before the next one is built.
    void Discard() {
        if (KeptAs() != Keeping::Expendable || HasPendingChanges()) return Clear();
        rows_ = std::vector<Row>();
        NoteRewrite([this] { rows_.reset(); });
    }
    void AppendBlank() final { Append(); }

    void AppendCopy(size_t index) final {
        Row& copy = Append((*this)[index]);
        for (const Field<Row>& field : Row::Fields()) {
            if (field.definition.type == FieldType::Memo) field.set(copy, QString());
        }
    }

    TableImage Image() const final { return EncodeTable(Rows(), Today()); }

private:
    struct RowsRead {
        std::vector<Row> rows;
        bool ownFormat = false;
        qint64 recordCount = 0;
        QStringList losses;
    };

    // The records are parted among threads, so that the first form that needs a journal of a hundred
    // thousand lines, after a load or a start, waits little for the last of them.
    static RowsRead ReadInParts(const QByteArray& file, const QString& path) {
        constexpr qint64 kRecordsForAThread = 16384;
        const RecordFormat& format = Row::Fields().Format();
        DbfReader reader(path, FileBytes::InMemory(file), {}, format);
        const qint64 count = reader.RecordCount();
        const qint64 parts = std::clamp<qint64>(count / kRecordsForAThread, 1,
                                                std::max(1U, std::thread::hardware_concurrency()));
        const auto boundary = [&](qint64 part) { return count * part / parts; };
        struct Part {
            std::vector<Row> rows;
            QStringList losses;
        };
        std::vector<std::future<Part>> others;
        for (qint64 part = 1; part < parts; ++part) {
            others.push_back(std::async(std::launch::async, [&, part] {
                DbfReader own(path, FileBytes::InMemory(file), {}, format);
                std::vector<Row> rows = ReadRows<Row>(own, boundary(part), boundary(part + 1));
                return Part{std::move(rows), own.Losses()};
            }));
        }
        std::vector<Row> rows = ReadRows<Row>(reader, 0, boundary(1));
        QStringList losses = reader.Losses();
        for (std::future<Part>& other : others) {
            Part more = other.get();
            rows.insert(rows.end(), std::make_move_iterator(more.rows.begin()),
                        std::make_move_iterator(more.rows.end()));
            losses += more.losses;
        }
        if (parts > 1 && !losses.isEmpty()) {
            // Read once more as a whole, so that what the file loses is counted once for all its records.
            DbfReader whole(path, FileBytes::InMemory(file), {}, format);
            rows = ReadRows<Row>(whole);
            return {std::move(rows), whole.IsInOwnFormat(), count, whole.Losses()};
        }
        return {std::move(rows), reader.IsInOwnFormat(), count, losses};
    }

    std::vector<Row>& Loaded() const {
        if (!rows_ && ahead_.valid()) {
            RowsRead read = ahead_.get();
            rows_ = std::move(read.rows);
            NoteLoaded(read.ownFormat, read.recordCount, read.losses, rows_->size());
        }
        if (!rows_) {
            if (std::optional<QByteArray> file = WholeFile()) {
                RowsRead read = ReadInParts(*file, Path());
                file.reset();
                rows_ = std::move(read.rows);
                NoteLoaded(read.ownFormat, read.recordCount, read.losses, rows_->size());
                return *rows_;
            }
            DbfReader reader = OpenReader();
            rows_ = ReadRows<Row>(reader);
            NoteLoaded(reader, rows_->size());
        }
        return *rows_;
    }

    void AddRecords(DbfWriter& writer, size_t first, size_t count) const final {
        writer.Add(std::span(Rows()).subspan(first, count));
    }

    // Waits for the thread, if it still reads.
    void DropReadAhead() const final { ahead_ = {}; }

    mutable std::optional<std::vector<Row>> rows_;
    // The rows of `sameFile_`, or of the committed file that it became, while they are read on another
    // thread; only while `rows_` is empty.
    mutable std::future<RowsRead> ahead_;
};

}  // namespace talo
