#pragma once

#include <optional>

#include "frame/shell/key.h"

namespace talo {

// Joins an accent key and the letter after it, which is how a Swiss keyboard types Ä, Ö, Ü and ê.
//
// The system's input method cannot be left to do that. It works only while a text field has the focus, and
// its letters overtake the keys that are still waiting, so whoever types ahead would lose them.
class DeadKeys {
public:
    // The key to hand on; nothing while an accent waits for its letter.
    std::optional<Key> Take(Key key);

private:
    struct Accent;

    const Accent* waiting_ = nullptr;
    bool afterComposeKey_ = false;
};

}  // namespace talo
