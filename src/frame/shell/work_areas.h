#pragma once

#include <QMap>

#include <memory>

#include "platform/tables/cursor.h"

namespace talo {

class Application;

// The open cursors by alias, one of which is selected. The three ways to open give null when they fail,
// after the user has been told why. Rules never come here: they are handed their tables.
class WorkAreas {
public:
    template <class Row>
    using Handle = std::shared_ptr<Cursor<Row>>;

    explicit WorkAreas(Application& app) : app_(app) {}

    // Selects the table under its own name, and opens it first if need be.
    template <class Row>
    Handle<Row> OpenFile(Table<Row>& table, Order<Row> tag = {}) {
        return OpenFileAs(table, table.Name(), std::move(tag));
    }

    // The same under another alias, with a position, order and filter of its own.
    template <class Row>
    Handle<Row> OpenFileAs(Table<Row>& table, const QString& alias, Order<Row> tag = {}) {
        auto cursor =
            std::static_pointer_cast<Cursor<Row>>(Select(alias, std::make_shared<Cursor<Row>>(table)));
        if (cursor && tag) cursor->SetOrder(std::move(tag));
        return cursor;
    }

    // Opens the table afresh; the order and filter of an earlier cursor are gone.
    template <class Row>
    Handle<Row> OpenFileEx(Table<Row>& table) {
        auto cursor = std::make_shared<Cursor<Row>>(table);
        return Reopen(cursor) ? cursor : nullptr;
    }

    bool CloseFile(const QString& alias);
    void CloseAll();

    bool IsOpen(const QString& alias) const { return cursors_.contains(alias.toLower()); }
    // Empty when no open table is selected.
    const QString& Selected() const { return selected_; }
    void Reselect(const QString& alias);
    // The rows that the selected cursor shows; 0 when it stands past the last.
    size_t CountRecords() const;

private:
    std::shared_ptr<CursorBase> Select(const QString& alias, std::shared_ptr<CursorBase> fresh);
    bool Reopen(const std::shared_ptr<CursorBase>& fresh);
    bool Open(const QString& alias, const std::shared_ptr<CursorBase>& fresh);

    Application& app_;
    QMap<QString, std::shared_ptr<CursorBase>> cursors_;
    QString selected_;
};

}  // namespace talo
