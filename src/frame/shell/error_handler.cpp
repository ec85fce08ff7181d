/*
 * Runs the program's steps and recovers when one throws. `Guard` marks the state before each
 * attempt; after a failure it first takes back pending changes and shown results and only then
 * reports, so no message box waits over half-done work. The simple overload leaves the report to
 * `ErrHandler`, which decides by the kind of failure whether to stay silent, tell or ask.
 */
#include "frame/shell/error_handler.h"

#include "frame/shell/application.h"

namespace talo {
namespace {

constexpr int kSilentAttempts = 3;

}  // namespace

QString RoutineOf(const Failure& failure) {
    QString name = failure.where.function_name();
    // Must come before the cut at the bracket, as one prefix contains a bracket itself. "void
    // talo::(anonymous namespace)::Book(int)" becomes "void Book(int)", then "void Book", then
    // "Book".
    name.remove("{anonymous}::").remove("(anonymous namespace)::").remove("talo::");
    return name.section('(', 0, 0).section(' ', -1);
}

bool Application::Guard(const std::function<void()>& step) {
    int attempt = 0;
    return Guard(step, [&](const Failure& failure, bool repeatable) {
        return ErrHandler(failure, ++attempt, repeatable);
    });
}

bool Application::Guard(const std::function<void()>& step,
                        const std::function<bool(const Failure&, bool repeatable)>& report) {
    for (;;) {
        const Container::Savepoint savepoint = db.Mark();
        const std::uint64_t commits = db.DurableCommits();
        const std::uint64_t stepsShown = results.Serial();
        std::optional<Failure> failure;
        try {
            step();
            // Still inside the `try`: a failure while reporting losses counts as one of the step.
            ReportLosses(db.TakeLosses());
            return true;
        } catch (const Abandoned&) {
        } catch (const Failure& thrown) {
            failure = thrown;
        } catch (const std::exception& thrown) {
            failure = Failure(ErrorNumber::Internal, "Ein interner Fehler ist aufgetreten.", thrown.what());
        }
        db.RevertTo(savepoint);
        results.TakeBackSince(stepsShown);
        // Compared after the revert and enforced below whatever `report` returns.
        const bool repeatable = db.DurableCommits() == commits;
        try {
            if (!failure || !report(*failure, repeatable) || !repeatable) return false;
        } catch (const Abandoned&) {
            return false;
        }
    }
}

// Returns whether the step is to be run again.
bool Application::ErrHandler(const Failure& failure, int attempt, bool repeatable) {
    if (failure.number == ErrorNumber::Skippable || failure.number == ErrorNumber::Harmless) return false;
    // `attempt` starts at 1, so failures 1 to 3 are repeated silently and the fourth asks. The
    // count runs on after a Retry, so each later failure asks at once.
    if (failure.number == ErrorNumber::Transient && attempt <= kSilentAttempts && repeatable) return true;
    if (failure.number == ErrorNumber::PlainMessage) {
        Msg(failure.text);
        return false;
    }
    const QString text = failure.text + "\n\nProgram : " + RoutineOf(failure) +
                         "\nCode : " + failure.operation +
                         "\nZeile Nr : " + QString::number(failure.where.line());
    // Enter gives the step up: a blind one never ends the program.
    const MsgBox buttons = repeatable ? MsgBox::AbortRetryIgnore | MsgBox::ThirdButton
                                      : MsgBox::AbortIgnore | MsgBox::SecondButton;
    const Answer answer =
        Msg(text, buttons | MsgBox::Stop, "Fehler Nr : " + QString::number(static_cast<int>(failure.number)));
    // The user may still choose to stay; the step is given up either way.
    if (answer == Answer::Abort) ExitApp();
    return answer == Answer::Retry;
}

}  // namespace talo
