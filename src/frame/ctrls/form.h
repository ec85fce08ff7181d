#pragma once

#include <memory>
#include <vector>

#include "frame/ctrls/control.h"
#include "frame/ctrls/layout.h"
#include "frame/shell/application.h"
#include "frame/shell/window.h"

namespace talo {

class cmd;

// The plain form. It owns the focus: a control is left only through its check, whatever asked for it.
// Every key and click runs under the application's guard and is followed by a refresh, so a form only
// changes rows and variables and says in `UpdateForm` what follows from them.
class Form : public Window {
public:
    Form(Application& application, const QString& name, const QString& caption);

    Application& app;
    Database& db;

    // Shows the form as a modal one and returns when it has been closed.
    void Run();
    // Shows a form that stays open beside the others and deletes itself when it is closed.
    static void ShowModeless(std::unique_ptr<Form> form);
    // Drops what a modal form has left pending, then runs `Unload`.
    void Close() final;

    // Controls are passed by Tab and Enter in the order in which they are added.
    template <class T, class... Arguments>
    T& Add(Options options, Arguments&&... arguments) {
        auto* control = new T(*this, std::move(options), std::forward<Arguments>(arguments)...);
        controls_.push_back(control);
        control->ApplyMode(editing_);
        return *control;
    }

    // Runs a handler under the guard and refreshes the form.
    void Act(const std::function<void()>& handler);
    void Refresh();

    Control* Current() const { return current_; }
    // Moves the focus without a check, and brings the control's page to the front.
    void SetFocus(Control& control);
    void FocusFirstEditable();
    // Shows the message and sends the focus to the control that it is about. Always false.
    bool Refuse(const QString& message, Control& control);
    // Runs the current control's check. False when it refuses, or has sent the focus elsewhere.
    bool LeaveCurrent(Leave how = Leave::Elsewhere);
    // Leaves the current control for its neighbour.
    void MoveOn(Leave how);
    // Tells a `Valid` how its control is being left.
    Leave LeavingBy() const { return leavingBy_; }
    // As a key would: the current control is checked first.
    void Press(cmd& button);
    void SetDefaultButton(cmd& button);
    // For a form whose default action changes nothing: then Enter runs it from every field.
    void DefaultFromEveryField() { defaultFromEveryField_ = true; }

    bool IsEditing() const { return editing_; }
    void SetEditing(bool editing);

    void HandleKey(const Key& key) final;
    bool AllowsClick(QWidget& target) final;
    void SetActive(bool active) final;

protected:
    // A cursor that lasts as long as the form. When the table cannot be read, the form does not open.
    template <class Row>
    Cursor<Row>& Open(Table<Row>& table, Order<Row> order = {}) {
        const QString alias = FreeAlias(table.Name());
        Cursor<Row>& cursor = Keep(alias, app.areas.OpenFileAs(table, alias, std::move(order)));
        cursor.GoTop();
        return cursor;
    }
    template <class Row>
    Cursor<Row>& OpenExclusively(Table<Row>& table) {
        return Keep(table.Name(), app.areas.OpenFileEx(table));
    }

    // The form's parts from top to bottom, and the buttons of its last row.
    void SetBody(std::vector<Item> items);
    void SetButtons(std::vector<Item> items);
    QBoxLayout& Footer() const { return *footer_; }
    // For a form that has no button for it.
    void CloseOnEscape() { closesOnEscape_ = true; }

    // Runs at every refresh, before the controls read their values.
    virtual void UpdateForm() {}
    // Runs once the form is on screen.
    virtual void Shown() {}
    // The closing steps, however the form is closed. It is off the screen by then.
    virtual void Unload() {}
    // Sees every key first; true consumes it.
    virtual bool KeyPress(const Key& /*key*/) { return false; }
    // What the close box does.
    virtual void CloseRequested() { Close(); }

private:
    // Closes its alias however the form goes, also when its constructor fails.
    struct OpenAlias {
        ~OpenAlias() { areas.CloseFile(alias); }

        WorkAreas& areas;
        QString alias;
        std::shared_ptr<CursorBase> cursor;
    };

    template <class Row>
    Cursor<Row>& Keep(const QString& alias, std::shared_ptr<Cursor<Row>> cursor) {
        if (!cursor) throw Abandoned();
        aliases_.emplace_back(new OpenAlias{app.areas, alias, cursor});
        return *cursor;
    }

    QString FreeAlias(const QString& tableName) const;
    void Start(bool modal);
    void CloseBoxPressed() final;
    void Dispatch(const Key& key);
    bool PressButtonFor(const Key& key);
    bool TurnPage(const Key& key);
    Control* Neighbour(int step) const;
    bool FieldFollows() const;
    void SettleFocus();

    Container::Savepoint savepoint_;
    std::vector<std::unique_ptr<OpenAlias>> aliases_;
    std::vector<Control*> controls_;
    QBoxLayout* body_;
    QBoxLayout* footer_;
    Control* current_ = nullptr;
    cmd* defaultButton_ = nullptr;
    std::uint64_t focusMoves_ = 0;
    Leave leavingBy_ = Leave::Elsewhere;
    bool editing_ = true;
    bool closesOnEscape_ = false;
    bool defaultFromEveryField_ = false;
    bool deletesItself_ = false;
};

}  // namespace talo
