#pragma once

#include <cstddef>

namespace talo {

// Where a long printout reports how far it has got. This base class shows nothing.
class Tally {
public:
    virtual ~Tally() = default;

    // Cheap enough to be called for every line.
    virtual void Count(size_t /*done*/, size_t /*total*/) {}
};

}  // namespace talo
