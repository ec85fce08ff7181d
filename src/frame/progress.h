#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace talo {

constexpr char kStepDone[] = "ERLEDIGT";
// In the place of `kStepDone`, once what the step did has been taken back.
constexpr char kStepUndone[] = "RÜCKGÄNGIG";
constexpr char kStepFailed[] = "FEHLER";

// Where a long rule reports its steps. This base class shows nothing.
class Progress {
public:
    virtual ~Progress() = default;

    // Opens a step line; `End` closes it with its result.
    virtual void Begin(const QString& /*step*/) {}
    virtual void End(const QString& /*result*/) {}
    virtual void Line(const QString& /*text*/) {}
    void Done() { End(kStepDone); }

    template <class Work>
    void Step(const QString& step, Work work) {
        Begin(step);
        work();
        Done();
    }
};

// The steps whose results are on show, so that none says done of what was taken back. A guarded step that
// fails loses what it left pending; the steps that began within it and after its last durable commit are
// then undone, and the boxes that show them say so.
class StepResults {
public:
    // When a step began: the how-manieth it was, and how many durable commits there had been.
    struct Stamp {
        std::uint64_t serial = 0;
        std::uint64_t commits = 0;
    };

    class Shower {
    public:
        virtual ~Shower() = default;
        // Marks the results of each step for which `undone` holds.
        virtual void TakeBack(const std::function<bool(Stamp)>& undone) = 0;
    };

    explicit StepResults(std::function<std::uint64_t()> durableCommits)
        : commits_(std::move(durableCommits)) {}

    Stamp Begun() { return {++serial_, Commits()}; }
    std::uint64_t Serial() const { return serial_; }
    // What has been done since counts like a durable commit: a step that deletes files cannot be undone.
    void Keep() { ++kept_; }
    // After a failed step that began once `serial` steps had.
    void TakeBackSince(std::uint64_t serial) {
        const std::uint64_t commits = Commits();
        for (Shower* shower : std::vector(showers_)) {
            shower->TakeBack([&](Stamp stamp) { return stamp.serial > serial && stamp.commits == commits; });
        }
    }

    void Show(Shower& shower) { showers_.push_back(&shower); }
    void Hide(Shower& shower) { std::erase(showers_, &shower); }

private:
    std::uint64_t Commits() const { return commits_() + kept_; }

    std::function<std::uint64_t()> commits_;
    std::uint64_t kept_ = 0;
    std::uint64_t serial_ = 0;
    std::vector<Shower*> showers_;
};

}  // namespace talo
