/*
 * Keeps a current row and a filtered, sorted list of record indexes in step with a table that
 * changes underneath. Nothing is pushed to the cursor: each query calls `Update`, which compares
 * the table's counters with those last seen and rebuilds the list only when they differ. Moves go
 * through `GoTo`, which sets position and record together.
 */
#include "platform/tables/cursor.h"

namespace talo {

size_t CursorBase::Count() const {
    Update();
    return ShowsAll() ? table_.size() : view_.size();
}

size_t CursorBase::RecordAt(size_t position) const {
    Update();
    return ShowsAll() ? position : view_.at(position);
}

std::optional<size_t> CursorBase::Record() const {
    Update();
    return record_;
}

std::optional<size_t> CursorBase::Position() const {
    return Record() ? std::optional(position_) : std::nullopt;
}

void CursorBase::GoTo(size_t position) {
    const size_t count = Count();
    pastEnd_ = false;
    position_ = count == 0 ? 0 : std::min(position, count - 1);
    record_ = count == 0 ? std::nullopt : std::optional(RecordAt(position_));
}

void CursorBase::Skip(std::ptrdiff_t rows) {
    const auto from = static_cast<std::ptrdiff_t>(Position().value_or(Count()));
    // Past the end counts as position `Count()`: with 5 rows, `Skip(-1)` goes from 5 to 4, the
    // last row.
    GoTo(static_cast<size_t>(std::max<std::ptrdiff_t>(0, from + rows)));
}

void CursorBase::GoToRecord(std::optional<size_t> record) {
    Update();
    if (const std::optional<size_t> position = record ? PositionOf(*record) : std::nullopt)
        return GoTo(*position);
    record_.reset();
    pastEnd_ = true;
}

void CursorBase::EraseCurrent() {
    // Taken before erasing, because the next `Update` may already move the cursor.
    const size_t position = Position().value();
    table_.Erase(*record_);
    GoTo(position);
}

void CursorBase::SetRecordFilter(RecordFilter filter) {
    filter_ = std::move(filter);
    seen_.reset();
}

void CursorBase::SetRecordOrder(RecordOrder order) {
    order_ = std::move(order);
    seen_.reset();
}

std::optional<size_t> CursorBase::PositionOf(size_t record) const {
    if (ShowsAll()) return record < table_.size() ? std::optional(record) : std::nullopt;
    const auto found = std::ranges::find(view_, record);
    return found == view_.end() ? std::nullopt : std::optional<size_t>(found - view_.begin());
}

void CursorBase::Update() const {
    const size_t size = table_.size();
    // Edits count only when there is an order. Under a plain filter an edited row therefore stays
    // in view.
    const std::tuple state(table_.RewriteCount(), order_ ? table_.EditCount() : 0, size);
    if (seen_ == state) return;
    // Must be set before the rebuild: `Count` and `RecordAt` below call `Update` again, and this
    // makes those calls return at once.
    seen_ = state;

    view_.clear();
    for (size_t record = 0; !ShowsAll() && record < size; ++record) {
        if (!filter_ || filter_(record)) view_.push_back(record);
    }
    if (order_) std::ranges::stable_sort(view_, order_);
    if (pastEnd_) return;

    // Stay on the same row if it is still in view, else as near to its place as possible.
    const size_t count = Count();
    const std::optional<size_t> same = record_ ? PositionOf(*record_) : std::nullopt;
    position_ = same.value_or(count == 0 ? 0 : std::min(position_, count - 1));
    record_ = count == 0 ? std::nullopt : std::optional(RecordAt(position_));
}

}  // namespace talo
