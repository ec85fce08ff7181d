/*
 * Has the kernel populate the whole pages of a memory range ahead of use, dividing them among
 * threads through `InParts`; without MADV_POPULATE_WRITE it does nothing.
 */
#include "platform/in_parts.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace talo {

void LayOutMemory(void* begin, size_t bytes) {
#ifdef MADV_POPULATE_WRITE
    constexpr qint64 kBytesForAThread = 1 << 20;
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    // Rounds inward, to pages wholly inside the range: with 4096-byte pages, 10000 bytes from
    // address 5000 give 8192 to 12288, one page.
    const auto start = (reinterpret_cast<std::uintptr_t>(begin) + page - 1) / page * page;
    const auto end = (reinterpret_cast<std::uintptr_t>(begin) + bytes) / page * page;
    if (end <= start) return;
    InParts(static_cast<qint64>((end - start) / page), kBytesForAThread / static_cast<qint64>(page),
            [&](qint64 first, qint64 last) {
                // A refusal leaves the pages to be laid out as they are touched.
                return ::madvise(reinterpret_cast<void*>(start + first * page), (last - first) * page,
                                 MADV_POPULATE_WRITE);
            });
#else
    static_cast<void>(begin);
    static_cast<void>(bytes);
#endif
}

}  // namespace talo
