/*
 * Keeps the tables of one folder consistent on disk. Before a table is read, an interrupted commit
 * is undone and the table's name is looked up in the container file, whose list is cached until it
 * is rewritten. A commit plans the changes of all given tables, writes the expendable ones
 * straight to disk and passes the durable ones to the transaction as one set. Savepoints cover the
 * rows in memory by asking each table in turn.
 */
#include "platform/tables/container.h"

#include <QFileInfo>

#include "platform/tables/table_files.h"

namespace talo {
namespace {

struct ListedTable {
    QString name;

    static const FieldList<ListedTable>& Fields() {
        static const FieldList<ListedTable> fields({{"name", &ListedTable::name, 32}});
        return fields;
    }
};

}  // namespace

Container::Container(const Files& files, const Clock& clock, const QString& containerFile)
    : files_(files),
      clock_(clock),
      containerFile_(files.Resolve(containerFile)),
      folder_(FolderOf(containerFile_)),
      lock_(folder_),
      transaction_(files.Disk(), folder_) {}

bool Container::Exists() const { return files_.Exists(containerFile_); }

void Container::WriteTableList() {
    std::vector<ListedTable> rows;
    // Tables kept as `Free` are left out of the list, so `PrepareToRead` would report such a table
    // as not entered.
    for (const TableBase* table : tables_) {
        if (table->KeptAs() != Keeping::Free) rows.push_back({table->Name()});
    }
    WriteTable(files_, containerFile_, EncodeTable(rows, clock_.Today()));
    // Drops the cached names, so that the next `PrepareToRead` reads the list just written.
    listedNames_.reset();
}

void Container::PrepareToRead(const TableBase& table) {
    transaction_.Recover();
    if (!listedNames_) {
        QStringList names;
        for (const ListedTable& row : ReadTable<ListedTable>(files_, containerFile_)) names << row.name;
        listedNames_ = names;
    }
    if (!listedNames_->contains(table.Name(), Qt::CaseInsensitive)) {
        throw Failure(ErrorNumber::DamagedFile,
                      "Die Tabelle " + table.Name() + " ist in " + containerFile_ + " nicht eingetragen.",
                      "open table");
    }
}

void Container::DraftAhead(const TableBase& table, const QByteArray& file) {
    // A commit that a crash interrupted is undone first: undoing it later would remove the draft.
    transaction_.Recover();
    transaction_.DraftAhead(QFileInfo(table.Path()).fileName(), file);
}

void Container::Commit(const std::vector<TableBase*>& tables) {
    // Everything is encoded first, so that a value that does not fit stops the commit before any write.
    FileChanges durable;
    FileChanges expendable;
    std::vector<const TableBase*> inPieces;
    for (const TableBase* table : tables) {
        if (!table->HasPendingChanges()) continue;
        if (table->KeptAs() != Keeping::Expendable) {
            table->Plan(durable);
        } else if (table->format_.HasMemo()) {
            table->Plan(expendable);
        } else {
            inPieces.push_back(table);
        }
    }
    // The durable part comes last: once it stands, nothing can fail any more.
    WriteExpendable(expendable);
    for (const TableBase* table : inPieces) table->WriteInPieces(files_.Disk());
    transaction_.Apply(durable);
    // A commit that touched expendable tables alone leaves the count as it was.
    if (!durable.patched.empty() || !durable.replaced.empty()) ++durableCommits_;
    // Reached only when every write has succeeded: an exception further up skips this loop, and
    // the changes stay pending for another attempt.
    for (TableBase* table : tables) {
        if (table->HasPendingChanges()) table->NoteCommitted();
    }
}

void Container::WriteExpendable(const FileChanges& plan) {
    for (const auto& [name, content] : plan.replaced) files_.Disk().Write(folder_ + '/' + name, content);
}

Container::Savepoint Container::Mark() const {
    Savepoint savepoint;
    for (const TableBase* table : tables_) savepoint.push_back(table->Mark());
    return savepoint;
}

void Container::RevertTo(const Savepoint& savepoint) {
    // Savepoints are matched to tables by index alone, so `tables_` must keep the order it had in
    // `Mark`. Tables added since then lie beyond the savepoint's end and are not reverted.
    for (size_t i = 0; i < savepoint.size(); ++i) tables_[i]->RevertTo(savepoint[i]);
}

}  // namespace talo
