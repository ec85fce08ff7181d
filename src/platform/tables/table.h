#pragma once

#include <QString>

#include <algorithm>
#include <functional>
#include <future>
#include <iterator>
#include <memory>
#include <optional>
#include <ranges>
#include <span>
#include <tuple>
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
    // The sizes of the table's file and of its memo file in `Image()`: for a table without memo file they
    // follow from the number of rows, and nothing is encoded.
    std::pair<qint64, qint64> ImageSizes() const;

    // Stamps a whole file of the table's format without memo file as the table's own, and begins to write it
    // as the draft of the table's next file while the caller goes on, so that a `Table::ReplaceByFile` of
    // the bytes returned commits them without writing them again. Any other commit of the table waits for
    // that draft first. For a table that is not durable, it only stamps the file.
    QByteArray DraftAhead(QByteArray file);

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
    // The bytes of the file as it stands after the last change, when that is known without encoding the
    // rows (`Table::ReplaceByFile`); the rows are read from them until they have been committed.
    virtual const std::optional<QByteArray>& SameFile() const = 0;
    // Once they have been committed, the committed file stands for them.
    virtual void LetGoOfSameFile() = 0;
    // A whole file of the table's format without memo, dated today; the same bytes when it is so dated.
    QByteArray Stamped(QByteArray file) const;
    QDate Today() const;

    void NoteEdit(size_t index, std::function<void()> undo);
    void NoteAppend(size_t index, std::function<void()> undo);
    void NoteRewrite(std::function<void()> undo);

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
        std::vector<Row>& rows = Loaded();
        NoteEdit(index, [this, index, before = rows.at(index)] { (*contents_.rows)[index] = before; });
        contents_.file.reset();
        return rows[index];
    }

    // For a change of most rows; the whole file is written anew.
    std::span<Row> EditAll() {
        Replace(Rows());
        return *contents_.rows;
    }

    Row& Append(Row row = {}) {
        std::vector<Row>& rows = Loaded();
        rows.push_back(std::move(row));
        contents_.file.reset();
        const auto index = static_cast<std::ptrdiff_t>(rows.size() - 1);
        NoteAppend(index, [this, index] {
            contents_.rows->erase(contents_.rows->begin() + index, contents_.rows->end());
        });
        return rows.back();
    }

    void Replace(std::vector<Row> rows) { Rewrite({.rows = std::move(rows)}); }

    // By a file that holds the rows exactly as we would write them (`TableFileAsItIs`). Unless they change
    // before, the commit writes that file as it is, or takes the draft of it that `DraftAhead` began. Its
    // rows are read from its bytes on other threads meanwhile, so that the first form that needs them, such
    // as the journal's after a load, need not wait for them; one that comes sooner waits until they are
    // whole.
    void ReplaceByFile(QByteArray file) {
        QByteArray stamped =
            Stamped(std::move(file));  // fails unless it is a whole file of the table's format
        std::future<RowsRead> ahead = OnAnotherThread([bytes = stamped, path = Path()]() mutable {
            return ReadInParts(std::exchange(bytes, {}), path);
        });
        Rewrite({.file = std::move(stamped), .ahead = std::move(ahead)});
    }

    // Begins to read the rows of the committed file on other threads, so that the first form that needs
    // them waits less; one that comes sooner waits until they are whole. A file that cannot be read now is
    // read, and its failure reported, at that first use.
    void ReadAhead() const {
        if (contents_.rows || contents_.ahead.valid() || HasPendingChanges()) return;
        std::optional<QByteArray> file;
        try {
            file = WholeFile();
        } catch (const Failure&) {
            return;
        }
        if (!file) return;
        contents_.ahead = OnAnotherThread([bytes = std::move(*file), path = Path()]() mutable {
            return ReadInParts(std::exchange(bytes, {}), path);
        });
    }

    template <class Predicate>
    void EraseIf(Predicate predicate) {
        if (std::ranges::none_of(Rows(), predicate)) return;
        EditAll();
        std::erase_if(*contents_.rows, predicate);
    }

    void Erase(size_t index) final {
        EditAll();
        contents_.rows->erase(contents_.rows->begin() + static_cast<std::ptrdiff_t>(index));
    }

    void Clear() final { Replace({}); }

    // Empties an expendable table whose file holds its committed rows, without keeping them for a revert,
    // which reads the file again instead: a long report is let go of before the next one is built.
    void Discard() {
        if (KeptAs() != Keeping::Expendable || HasPendingChanges()) return Clear();
        contents_ = {.rows = std::vector<Row>()};
        NoteRewrite([this] { contents_ = {}; });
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

    // Where the rows stand; each undo of a change of all rows saves it and puts it back whole.
    struct Contents {
        // None: they are still to be read, from `ahead` while that is valid, and else from `file` or, without
        // that, from the committed file.
        std::optional<std::vector<Row>> rows{};
        // See `SameFile`.
        std::optional<QByteArray> file{};
        // The rows of `file`, or of the committed file that it became, while they are read on other threads.
        std::future<RowsRead> ahead{};
    };

    // The records of a file that lies whole in memory are parted among threads, so that a form that comes
    // right after the load waits little for the last of them; each part reads its rows into their place.
    // What any part had to cut or pass over is told.
    static RowsRead ReadInParts(const QByteArray& file, const QString& path) {
        const RecordFormat& format = Row::Fields().Format();
        DbfReader reader(path, FileBytes::InMemory(file), {}, format);
        const qint64 count = reader.RecordCount();
        std::vector<Row> rows;
        rows.reserve(count + count / 8);  // room to append rows without moving them
        LayOutMemory(rows.data(), rows.capacity() * sizeof(Row));
        rows.resize(count);
        std::vector<std::tuple<qint64, size_t, DbfReader>> parts =
            InRecordParts(count, [&](qint64 first, qint64 end) {
                DbfReader own(path, FileBytes::InMemory(file), {}, format);
                const size_t filled =
                    ReadRowsInto<Row>(own, first, end, std::span(rows).subspan(first, end - first));
                return std::tuple(first, filled, std::move(own));
            });
        // Records marked deleted leave gaps, which the rows after them close.
        auto kept = rows.begin();
        for (auto& [first, filled, own] : parts) {
            const auto from = rows.begin() + first;
            kept = from == kept ? kept + static_cast<std::ptrdiff_t>(filled)
                                : std::move(from, from + static_cast<std::ptrdiff_t>(filled), kept);
            reader.AddLossesOf(own);
        }
        rows.erase(kept, rows.end());
        return {std::move(rows), reader.IsInOwnFormat(), count, reader.Losses()};
    }

    std::vector<Row>& Loaded() const {
        if (contents_.rows) return *contents_.rows;
        ReadingFile(Path(), [&] {
            std::optional<RowsRead> read;
            if (contents_.ahead.valid()) {
                read = contents_.ahead.get();
            } else if (std::optional<QByteArray> file = WholeFile()) {
                read = ReadInParts(*file, Path());
            }
            if (read) {
                contents_.rows = std::move(read->rows);
                NoteLoaded(read->ownFormat, read->recordCount, read->losses, contents_.rows->size());
            } else {
                DbfReader reader = OpenReader();
                contents_.rows = ReadRows<Row>(reader);
                NoteLoaded(reader, contents_.rows->size());
            }
        });
        return *contents_.rows;
    }

    // Puts other contents in place of the rows.
    void Rewrite(Contents contents) {
        auto before = std::make_shared<Contents>(std::exchange(contents_, std::move(contents)));
        NoteRewrite([this, before] { contents_ = std::move(*before); });
    }

    const std::optional<QByteArray>& SameFile() const final { return contents_.file; }
    void LetGoOfSameFile() final { contents_.file.reset(); }

    void AddRecords(DbfWriter& writer, size_t first, size_t count) const final {
        writer.Add(std::span(Rows()).subspan(first, count));
    }

    mutable Contents contents_;
};

}  // namespace talo
