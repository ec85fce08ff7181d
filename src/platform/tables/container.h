#pragma once

#include <QStringList>

#include <optional>
#include <vector>

#include "platform/clock.h"
#include "platform/files/file_transaction.h"
#include "platform/files/files.h"
#include "platform/files/folder_lock.h"
#include "platform/tables/table.h"

namespace talo {

// The tables of one folder, locked for the run and committed together. A subclass declares them as its
// members; the container file lists their names.
class Container {
public:
    using Savepoint = std::vector<TableBase::Savepoint>;

    // Fails when another run holds the folder. Reads nothing yet: the first access to a table undoes an
    // interrupted commit, and a damaged table fails only those who use it.
    Container(const Files& files, const Clock& clock, const QString& containerFile);

    const QString& Folder() const { return folder_; }
    const std::vector<TableBase*>& Tables() const { return tables_; }
    bool Exists() const;
    // Writes the container file anew, listing every declared table.
    void WriteTableList();

    // Atomic and durable. After a failure the changes are still pending and the files are as before.
    void Commit(const std::vector<TableBase*>& tables);
    void Commit() { Commit(tables_); }
    // Removes what the commits left beside the files they replaced (`FileTransaction::RemoveLeftovers`);
    // the program does so while it waits for input.
    void RemoveLeftovers() noexcept { transaction_.RemoveLeftovers(); }
    // How many commits have changed durable tables in this run; one that counted cannot be taken back.
    std::uint64_t DurableCommits() const { return durableCommits_; }

    Savepoint Mark() const;
    void RevertTo(const Savepoint& savepoint);

    // What had to be cut since the last call, because a table file was wider than our fields.
    QStringList TakeLosses() { return std::exchange(losses_, {}); }

private:
    friend class TableBase;

    void PrepareToRead(const TableBase& table);
    // See `TableBase::DraftAhead`.
    void DraftAhead(const TableBase& table, const QByteArray& file);
    void WriteExpendable(const FileChanges& plan);

    const Files& files_;
    const Clock& clock_;
    QString containerFile_;
    QString folder_;
    FolderLock lock_;
    FileTransaction transaction_;
    std::vector<TableBase*> tables_;
    std::optional<QStringList> listedNames_;
    QStringList losses_;
    std::uint64_t durableCommits_ = 0;
};

}  // namespace talo
