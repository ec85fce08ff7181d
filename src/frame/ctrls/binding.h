#pragma once

#include <functional>
#include <optional>

#include "platform/tables/cursor.h"

namespace talo {

// Where a control's value lives. Controls keep none of their own, so a form reads and writes its rows and
// variables, and the controls follow.
struct Binding {
    std::function<Value()> get;
    std::function<void(Value)> set{};  // empty for a value that is only shown
    std::optional<FieldDefinition> field{};
};

// A field of the cursor's current row; changes are pending in its table.
template <class Row, class Member>
Binding Bind(Cursor<Row>& cursor, Member member) {
    const Field<Row>& field = Row::Fields().Of(member);
    return {[&] { return field.get(cursor.Current()); },
            [&](Value value) { field.set(cursor.Edit(), std::move(value)); }, field.definition};
}

// A variable of the form.
template <class T>
Binding Bind(T& variable) {
    return {[&] { return ToValue(variable); },
            [&](Value value) { variable = FromValue<T>(std::move(value)); }};
}

// Whatever the function gives at each refresh.
template <class Function>
Binding Computed(Function function) {
    return {[function] { return ToValue(function()); }};
}

}  // namespace talo
