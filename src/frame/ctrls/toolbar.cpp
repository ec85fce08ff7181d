#include "frame/ctrls/toolbar.h"

#include "frame/ctrls/form.h"
#include "frame/shell/error_handler.h"

namespace talo {
namespace {

struct ToolInfo {
    const char* name;
    const char* picture;
    const char* tip;
    const char* keyName;
    Qt::Key key;
};

// In the order of `Tool`.
constexpr std::array<ToolInfo, 12> kTools{{
    {"cmdFind", "find", "suchen", "F", Qt::Key_F},
    {"cmdAdd", "add", "hinzufügen", "N", Qt::Key_N},
    {"cmdEdit", "edit", "bearbeiten", "E", Qt::Key_E},
    {"cmdSave", "save", "speichern", "S", Qt::Key_S},
    {"cmdCancel", "cancel", "abbrechen", "U", Qt::Key_U},
    {"cmdDelete", "delete", "löschen", "D", Qt::Key_D},
    {"cmdExit", "exit", "schliessen", "W", Qt::Key_W},
    {"cmdTop", "top", "erster", "Home", Qt::Key_Home},
    {"cmdPrev", "previous", "rückwärts", "PgUp", Qt::Key_PageUp},
    {"cmdNext", "next", "vorwärts", "PgDn", Qt::Key_PageDown},
    {"cmdBottom", "bottom", "letzter", "End", Qt::Key_End},
    {"cmdCopy", "copy", "kopieren", "K", Qt::Key_K},
}};

constexpr std::array kNavigation{Tool::Top, Tool::Prev, Tool::Next, Tool::Bottom};

// From left to right: Exit stands at the far right, as in every form.
constexpr std::array kArrangement{Tool::Top,  Tool::Prev, Tool::Next, Tool::Bottom, Tool::Find,   Tool::Add,
                                  Tool::Copy, Tool::Edit, Tool::Save, Tool::Cancel, Tool::Delete, Tool::Exit};

}  // namespace

cmdchange_main::cmdchange_main(Form& form, CursorBase& cursor)
    : QWidget(&form), form_(form), cursor_(cursor) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    for (const Tool tool : kArrangement) {
        const ToolInfo& info = kTools.at(static_cast<size_t>(tool));
        const QString tip = TextOr(form.app.GetCaption(info.name), info.tip) + " (Ctrl+" + info.keyName + ")";
        cmd& button =
            form.Add<cmd>({.name = info.name, .tip = tip, .status = tip}, "", [this, tool] { Click(tool); });
        button.WithPicture(info.picture).WithKey(Ctrl(info.key));
        row->addWidget(&button);
        buttons_.at(static_cast<size_t>(tool)) = &button;
    }
    Button(Tool::Exit).AsCancel();
    Button(Tool::Cancel).WithoutCheck();
    EnableDisable(true);
    EnableDisableNav();
}

void cmdchange_main::ShowOnly(std::initializer_list<Tool> tools) {
    for (const Tool tool : kArrangement) Button(tool).setHidden(std::ranges::count(tools, tool) == 0);
}

void cmdchange_main::EnableDisable(bool browsing) {
    form_.SetEditing(!browsing);
    for (const Tool tool : {Tool::Add, Tool::Copy, Tool::Edit})
        Button(tool).setEnabled(browsing && writeaccess);
    for (const Tool tool : {Tool::Save, Tool::Cancel}) Button(tool).setEnabled(!browsing && writeaccess);
    for (const Tool tool : {Tool::Exit, Tool::Find}) Button(tool).setEnabled(browsing);
    Button(Tool::Delete).setEnabled(browsing && deleteaccess);
    AllNav(browsing);
}

void cmdchange_main::EnableDisableNav() {
    if (editmode_ != EditMode::None) return;
    const std::optional<size_t> position = cursor_.Position();
    Button(Tool::Find).setEnabled(position.has_value());
    for (const Tool tool : {Tool::Copy, Tool::Edit}) Button(tool).setEnabled(position && writeaccess);
    Button(Tool::Delete).setEnabled(position && deleteaccess);
    AllNav(position.has_value());
    if (position == 0) {
        for (const Tool tool : {Tool::Top, Tool::Prev}) Button(tool).setEnabled(false);
    } else if (position == cursor_.Count() - 1) {
        for (const Tool tool : {Tool::Next, Tool::Bottom}) Button(tool).setEnabled(false);
    }
}

void cmdchange_main::AllNav(bool enabled) {
    for (const Tool tool : kNavigation) {
        Button(tool).setEnabled(enabled && navigation);
        if (!navigation) Button(tool).hide();
    }
}

bool cmdchange_main::Click(Tool tool) {
    if (!Button(tool).isEnabled() || Button(tool).isHidden() || (Before && !Before(tool))) return false;
    bool happened = false;
    form_.app.Guard([&] { happened = Perform(tool); },
                    [this](const Failure& failure) { return ReportFailure(failure); });
    if (!happened || !form_.IsOpen()) return happened;

    if (After) After(tool);
    const bool focusOnToolbar = !form_.Current() || isAncestorOf(&form_.Current()->Widget());
    if (editmode_ != EditMode::None && focusOnToolbar) form_.FocusFirstEditable();
    return true;
}

bool cmdchange_main::Perform(Tool tool) {
    switch (tool) {
        case Tool::Find: break;
        case Tool::Add: AddRow(false); break;
        case Tool::Copy: AddRow(true); break;
        case Tool::Edit: StartEditing(EditMode::Edit); break;
        case Tool::Save:
            cursor_.Source().Commit();
            StopEditing();
            break;
        case Tool::Cancel: Cancel(); break;
        case Tool::Delete:
            if (!Delete()) return false;
            break;
        case Tool::Exit: form_.Close(); return true;
        case Tool::Top: cursor_.GoTop(); break;
        case Tool::Prev: cursor_.Skip(-1); break;
        case Tool::Next: cursor_.Skip(1); break;
        case Tool::Bottom: cursor_.GoBottom(); break;
    }
    EnableDisableNav();
    return true;
}

void cmdchange_main::StartEditing(EditMode mode) {
    editmode_ = mode;
    EnableDisable(false);
}

void cmdchange_main::StopEditing() {
    editmode_ = EditMode::None;
    EnableDisable(true);
    form_.SetFocus(Button(Tool::Edit));
}

void cmdchange_main::AddRow(bool copy) {
    TableBase& table = cursor_.Source();
    rowBeforeAdd_ = cursor_.Record();
    if (copy) {
        table.AppendCopy(rowBeforeAdd_.value());
    } else {
        table.AppendBlank();
    }
    cursor_.GoToRecord(table.size() - 1);
    StartEditing(EditMode::Add);
}

void cmdchange_main::Cancel() {
    cursor_.Source().Revert();
    if (editmode_ == EditMode::Add) {
        if (rowBeforeAdd_ > 0) {
            cursor_.GoToRecord(rowBeforeAdd_);
        } else {
            cursor_.GoTop();
        }
    }
    StopEditing();
}

bool cmdchange_main::Delete() {
    if (cursor_.AtEnd()) return false;
    if (!form_.app.Ask(kDeleteQuestion, kCautiousQuestion)) return false;
    cursor_.EraseCurrent();
    cursor_.Source().Commit();
    return true;
}

// The action is given up and the mode stays, so that what was typed can be saved again.
bool cmdchange_main::ReportFailure(const Failure& failure) {
    form_.app.Msg(failure.operation + "\nError: " + InPlaces(static_cast<int>(failure.number), 10) + '\n' +
                      failure.text + "\nMethod: " + RoutineOf(failure) +
                      "\nLine: " + InPlaces(failure.where.line(), 10),
                  MsgBox::Ok);
    return false;
}

one_record::one_record(Form& form, CursorBase& cursor) : cmdchange_main(form, cursor) {
    ShowOnly({Tool::Edit, Tool::Save, Tool::Cancel, Tool::Exit});
}

grid_nonav::grid_nonav(Form& form, CursorBase& cursor) : cmdchange_main(form, cursor) {
    ShowOnly({Tool::Add, Tool::Edit, Tool::Save, Tool::Cancel, Tool::Delete, Tool::Exit});
}

cmdchange::cmdchange(Form& form, CursorBase& cursor) : cmdchange_main(form, cursor) {
    Button(Tool::Copy).hide();
}

}  // namespace talo
