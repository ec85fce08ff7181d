/*
 * Switches between the caller's stack and a separate one of 4 MiB by means of ucontext. Resume
 * saves the outer context and enters the inner one, Yield does the reverse, and a body that
 * returns leads back through uc_link to the latest Resume.
 */
#include "support/fiber.h"

#include <cstdint>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/common_interface_defs.h>
#endif

namespace talo {
namespace {

// AddressSanitizer has to be told when the stack changes.
#ifdef __SANITIZE_ADDRESS__
constexpr auto BeginSwitch = __sanitizer_start_switch_fiber;
constexpr auto EndSwitch = __sanitizer_finish_switch_fiber;
#else
void BeginSwitch(void**, const void*, size_t) {}
void EndSwitch(void*, const void**, size_t*) {}
#endif

}  // namespace

Fiber::Fiber(std::function<void()> body) : body_(std::move(body)), stack_(4 << 20) {
    getcontext(&inside_);
    inside_.uc_stack.ss_sp = stack_.data();
    inside_.uc_stack.ss_size = stack_.size();
    inside_.uc_link = &outside_;
    const auto self = reinterpret_cast<std::uintptr_t>(this);
    // makecontext passes int-sized arguments, so the pointer travels in two halves that Enter
    // joins again. The object must therefore stay at its address.
    makecontext(&inside_, reinterpret_cast<void (*)()>(&Enter), 2, static_cast<unsigned>(self >> 32),
                static_cast<unsigned>(self));
}

void Fiber::Enter(unsigned high, unsigned low) {
    Fiber& self = *reinterpret_cast<Fiber*>(std::uintptr_t{high} << 32 | low);
    EndSwitch(nullptr, &self.outerStack_, &self.outerStackSize_);
    self.body_();
    self.ended_ = true;
    // The null tells AddressSanitizer that this stack is left for good.
    BeginSwitch(nullptr, self.outerStack_, self.outerStackSize_);
}

// Must not be called after the body has ended.
void Fiber::Resume() {
    void* saved = nullptr;
    BeginSwitch(&saved, stack_.data(), stack_.size());
    swapcontext(&outside_, &inside_);
    EndSwitch(saved, nullptr, nullptr);
}

void Fiber::Yield() {
    void* saved = nullptr;
    BeginSwitch(&saved, outerStack_, outerStackSize_);
    swapcontext(&inside_, &outside_);
    EndSwitch(saved, &outerStack_, &outerStackSize_);
}

}  // namespace talo
