#pragma once

#include <QString>

namespace talo {

// Where a long rule reports its steps. This base class shows nothing.
class Progress {
public:
    virtual ~Progress() = default;

    // Opens a step line; `End` closes it with its result.
    virtual void Begin(const QString& /*step*/) {}
    virtual void End(const QString& /*result*/) {}
    virtual void Line(const QString& /*text*/) {}
    void Done() { End("ERLEDIGT"); }

    template <class Work>
    void Step(const QString& step, Work work) {
        Begin(step);
        work();
        Done();
    }
};

}  // namespace talo
