#pragma once

#include <QtGlobal>

#include <algorithm>
#include <future>
#include <system_error>
#include <thread>
#include <type_traits>
#include <vector>

namespace talo {

// `work` on a thread of its own, or, when the system has no thread to give (short of memory, say), on the
// thread that asks for its result.
template <class Work>
auto OnAnotherThread(Work work) {
    try {
        return std::async(std::launch::async, std::move(work));
    } catch (const std::system_error&) {
        return std::async(std::launch::deferred, std::move(work));
    }
}

// Runs `work(first, end)` over the range from 0 to before `count`, parted among threads where it holds
// enough to give each at least `leastForAThread`, and gives the parts' results in their order. The first
// part runs on this thread.
template <class Work>
auto InParts(qint64 count, qint64 leastForAThread, Work work) {
    // The system reads the number of processors from a file each time it is asked.
    static const qint64 processors = std::max(1U, std::thread::hardware_concurrency());
    const qint64 parts = std::clamp<qint64>(count / leastForAThread, 1, processors);
    const auto boundary = [&](qint64 part) { return count * part / parts; };
    using Result = std::invoke_result_t<Work&, qint64, qint64>;
    std::vector<std::future<Result>> others;
    for (qint64 part = 1; part < parts; ++part)
        others.push_back(OnAnotherThread(
            [&work, first = boundary(part), end = boundary(part + 1)] { return work(first, end); }));
    std::vector<Result> results;
    results.push_back(work(0, boundary(1)));
    for (std::future<Result>& other : others) results.push_back(other.get());
    return results;
}

// Has the system lay out the memory from `begin` on for `bytes` before it is first written, on several
// threads at once: memory that is new to the process is otherwise laid out a page at a time as it is first
// touched, on the touching thread. Where the system cannot, the memory stays as it was.
void LayOutMemory(void* begin, size_t bytes);

}  // namespace talo
