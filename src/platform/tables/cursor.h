#pragma once

#include <functional>
#include <optional>
#include <tuple>
#include <vector>

#include "platform/tables/table.h"

namespace talo {

// A position, an order and a filter on a table. A *record* is a row's index in the table, a *position*
// its place among the rows that the cursor shows. The cursor follows the table's changes by itself; only
// a row that is edited out of a plain filter stays in view, until the filter is set again.
class CursorBase {
public:
    explicit CursorBase(TableBase& table) : table_(table) {}
    CursorBase(const CursorBase&) = delete;
    CursorBase& operator=(const CursorBase&) = delete;
    virtual ~CursorBase() = default;

    TableBase& Source() const { return table_; }

    size_t Count() const;
    size_t RecordAt(size_t position) const;
    // Both are empty when the cursor stands past the last row.
    std::optional<size_t> Record() const;
    std::optional<size_t> Position() const;
    bool AtEnd() const { return !Record(); }

    // These stop at the first and the last row.
    void GoTo(size_t position);
    void GoTop() { GoTo(0); }
    void GoBottom() { GoTo(Count()); }
    void Skip(std::ptrdiff_t rows);
    // Past the last row when the record is not in view.
    void GoToRecord(std::optional<size_t> record);

    // Removes the current row and moves to the one after it, or else to the last.
    void EraseCurrent();

protected:
    using RecordFilter = std::function<bool(size_t)>;
    using RecordOrder = std::function<bool(size_t, size_t)>;

    void SetRecordFilter(RecordFilter filter);
    void SetRecordOrder(RecordOrder order);

private:
    bool ShowsAll() const { return !filter_ && !order_; }
    void Update() const;
    std::optional<size_t> PositionOf(size_t record) const;

    TableBase& table_;
    RecordFilter filter_;
    RecordOrder order_;
    mutable std::vector<size_t> view_;  // unused while all rows show in stored order
    mutable std::optional<std::tuple<std::uint64_t, std::uint64_t, size_t>> seen_;
    mutable std::optional<size_t> record_;
    mutable size_t position_ = 0;
    bool pastEnd_ = false;
};

// An index tag: tells whether the left row comes first. Equal rows keep their stored order.
template <class Row>
using Order = std::function<bool(const Row&, const Row&)>;

template <class Row, class Key>
Order<Row> By(Key Row::*key) {
    return [key](const Row& left, const Row& right) { return left.*key < right.*key; };
}

template <class Row>
class Cursor : public CursorBase {
public:
    explicit Cursor(Table<Row>& table) : CursorBase(table), table_(table) {}

    // Past the last row this is a blank row.
    const Row& Current() const {
        static const Row blank{};
        return AtEnd() ? blank : table_[*Record()];
    }
    const Row* operator->() const { return &Current(); }
    Row& Edit() { return table_.Edit(Record().value()); }
    Table<Row>& Rows() const { return table_; }

    void SetOrder(Order<Row> order) {
        if (!order) return SetRecordOrder({});
        SetRecordOrder(
            [this, order](size_t left, size_t right) { return order(table_[left], table_[right]); });
    }

    void SetFilter(std::function<bool(const Row&)> filter) {
        if (!filter) return SetRecordFilter({});
        SetRecordFilter([this, filter](size_t record) { return filter(table_[record]); });
    }

    // Moves to the first row in view that matches, or else past the last.
    template <class Predicate>
    bool Seek(Predicate matches) {
        for (size_t position = 0, count = Count(); position < count; ++position) {
            if (!matches(table_[RecordAt(position)])) continue;
            GoTo(position);
            return true;
        }
        GoToRecord(std::nullopt);
        return false;
    }

private:
    Table<Row>& table_;
};

}  // namespace talo
