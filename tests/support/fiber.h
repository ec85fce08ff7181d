#pragma once

#include <ucontext.h>

#include <functional>
#include <vector>

namespace talo {

// A second call stack on the same thread. The program runs on it, nested modal loops and all, so that a
// test can stop it whenever it waits for input and go on as straight-line code.
class Fiber {
public:
    explicit Fiber(std::function<void()> body);

    // From outside: runs the body until it yields or ends.
    void Resume();
    // From inside.
    void Yield();
    bool HasEnded() const { return ended_; }

private:
    static void Enter(unsigned high, unsigned low);

    std::function<void()> body_;
    std::vector<char> stack_;
    ucontext_t inside_{};
    ucontext_t outside_{};
    const void* outerStack_ = nullptr;
    size_t outerStackSize_ = 0;
    bool ended_ = false;
};

}  // namespace talo
