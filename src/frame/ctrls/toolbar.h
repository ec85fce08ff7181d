#pragma once

#include <array>

#include "frame/ctrls/buttons.h"
#include "platform/tables/cursor.h"

namespace talo {

constexpr char kDeleteQuestion[] = "Möchten Sie den Datensatz löschen?";

enum class Tool { Find, Add, Edit, Save, Cancel, Delete, Exit, Top, Prev, Next, Bottom, Copy };

enum class EditMode { None, Add, Edit };

// The record toolbar: moves through one cursor and switches its form between browse and edit mode.
// Save commits the table's pending changes, Cancel reverts them.
class cmdchange_main : public QWidget {
public:
    cmdchange_main(Form& form, CursorBase& cursor);

    // A form's own checks; false keeps the action from running.
    std::function<bool(Tool)> Before;
    // A form's follow-up to an action that was carried out.
    std::function<void(Tool)> After;

    bool navigation = true;
    bool writeaccess = true;
    bool deleteaccess = true;

    EditMode editmode() const { return editmode_; }
    cmd& Button(Tool tool) const { return *buttons_.at(static_cast<size_t>(tool)); }

    // Runs a button's action. False when the button is disabled or hidden, or the action did not happen.
    bool Click(Tool tool);
    // True is browse mode.
    void EnableDisable(bool browsing);
    // Sets the buttons by the cursor's position; call it after moving the cursor from outside.
    void EnableDisableNav();
    void AllNav(bool enabled);

protected:
    void ShowOnly(std::initializer_list<Tool> tools);

private:
    bool Perform(Tool tool);
    void StartEditing(EditMode mode);
    void StopEditing();
    void AddRow(bool copy);
    void Cancel();
    bool Delete();
    bool ReportFailure(const Failure& failure);

    Form& form_;
    CursorBase& cursor_;
    std::array<cmd*, 12> buttons_{};
    EditMode editmode_ = EditMode::None;
    std::optional<size_t> rowBeforeAdd_;
};

// Edit, Save, Cancel and Exit.
struct one_record : cmdchange_main {
    one_record(Form& form, CursorBase& cursor);
};

// No navigation, Find or Copy.
struct grid_nonav : cmdchange_main {
    grid_nonav(Form& form, CursorBase& cursor);
};

// All but Copy.
struct cmdchange : cmdchange_main {
    cmdchange(Form& form, CursorBase& cursor);
};

}  // namespace talo
