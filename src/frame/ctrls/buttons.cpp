/*
 * Builds the push buttons of the forms, from the general `cmd` to the picture buttons with a fixed
 * look. A mouse click reaches `Click` through the form's `Act`, while `HandleKey` calls it
 * directly for Enter and Space. Further keys are collected in `keys_` and matched by `AnswersTo`.
 */
#include "frame/ctrls/buttons.h"

#include "frame/ctrls/form.h"
#include "frame/shell/look.h"

namespace talo {
namespace {

constexpr int kHeight = 32;

// A tip given by the form wins. It must be in the options before the base is built, because
// `Control` sets the tooltip from them and `WithPicture` reads it back.
Options WithTip(Options options, const char* tip) {
    if (options.tip.isEmpty()) options.tip = tip;
    return options;
}

}  // namespace

cmd::cmd(Form& form, Options options, const QString& caption, std::function<void()> click)
    : Control(form, *this, std::move(options), Usable::Always), Click(std::move(click)) {
    setText(caption);
    setFixedHeight(kHeight);
    // A size hint of 60 gives 88, one of 100 gives 116.
    setMinimumWidth(std::max(88, sizeHint().width() + 16));
    setSizePolicy(Setup().stretch ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    // "&Neu" gives Alt+N; a caption without & adds no key.
    if (const QKeySequence accessKey = QKeySequence::mnemonic(caption); !accessKey.isEmpty())
        WithKey(accessKey[0]);
    // `Click` is looked up at the press, so it may still be replaced after construction, as
    // `cmdexit` does.
    connect(this, &QPushButton::clicked, this, [this] { form_.Act([this] { Click(); }); });
}

cmd& cmd::WithPicture(const QString& name) {
    setIcon(form_.app.Screen().Icon(name));
    setIconSize({20, 20});
    // Without a caption the fixed width replaces the minimum set in the constructor, and the tip
    // serves as the name for screen readers.
    if (text().isEmpty()) setFixedWidth(40);
    setAccessibleName(toolTip());
    return *this;
}

// Adds to the keys that the button already has.
cmd& cmd::WithKey(QKeyCombination key) {
    keys_.push_back(key);
    return *this;
}

cmd& cmd::AsDefault() {
    form_.SetDefaultButton(*this);
    return *this;
}

cmd& cmd::AsCancel() { return WithKey(Qt::Key_Escape).WithoutCheck(); }

cmd& cmd::WithoutCheck() {
    skipsCheck_ = true;
    return *this;
}

bool cmd::AnswersTo(const Key& key) const {
    return std::ranges::any_of(keys_, [&](QKeyCombination own) { return key.Is(own); });
}

void cmd::Entered() { look::SetColour(*this, QPalette::Button, look::kFocusedField); }

bool cmd::HandleKey(const Key& key) {
    // The arrows do not press the button; they move the focus as leaving a field would.
    if (key.Is(Qt::Key_Left) || key.Is(Qt::Key_Right)) {
        form_.MoveOn(key.Is(Qt::Key_Left) ? Leave::Backward : Leave::Forward);
        return true;
    }
    if (!key.IsEnter() && !key.Is(Qt::Key_Space)) return false;
    Click();
    return true;
}

cmdexit::cmdexit(Form& form, Options options, std::function<void()> click)
    : cmd(form, WithTip(std::move(options), "schliessen"), {}, std::move(click)) {
    if (!Click) Click = [&form] { form.Close(); };
    WithPicture("exit").AsCancel();
}

// Not the default button by itself: a form that wants Enter to press it from any field calls
// `AsDefault`.
cmdok::cmdok(Form& form, Options options, std::function<void()> click)
    : cmd(form, std::move(options), "Ok", std::move(click)) {}

cmdprint::cmdprint(Form& form, Options options, std::function<void()> click)
    : cmd(form, WithTip(std::move(options), "drucken"), {}, std::move(click)) {
    WithPicture("print");
}

cmdpw::cmdpw(Form& form, Options options, std::function<void()> click)
    : cmd(form, WithTip(std::move(options), "Zugriffsrechte ändern"), {}, std::move(click)) {
    WithPicture("key");
}

cmdedit::cmdedit(Form& form, Options options, std::function<void()> click)
    : cmd(form, WithTip(std::move(options), "bearbeiten"), {}, std::move(click)) {
    WithPicture("edit");
}

cmdfilter::cmdfilter(Form& form, Options options, std::function<void()> click)
    : cmd(form, WithTip(std::move(options), "Filter setzen"), {}, std::move(click)) {
    WithPicture("filter");
}

cmdfilteraus::cmdfilteraus(Form& form, Options options, std::function<void()> click)
    : cmd(form, WithTip(std::move(options), "Filter aufheben"), {}, std::move(click)) {
    WithPicture("filter-off");
}

}  // namespace talo
