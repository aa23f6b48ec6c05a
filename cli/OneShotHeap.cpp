#include "cli/OneShotHeap.h"

#include <cstdint>
#include <cstdlib>

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

void PrepareOneShotHeap()
{
    constexpr std::uintptr_t HugePage = std::uintptr_t{2} << 20;
    constexpr int TopPad = 96 << 20;
    constexpr int GrowBlock = 1 << 20;
    // The list's big vectors stay on the heap instead of each getting a mapping of its own,
    // the heap grows once by enough for a 100,000-bet journal, and nothing is handed back
    // to the system before the process ends.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_TOP_PAD, TopPad);
    void* grow = std::malloc(GrowBlock);
    if (!grow) {
        return;
    }
    const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(grow) + HugePage - 1) & ~(HugePage - 1);
    const std::uintptr_t to = reinterpret_cast<std::uintptr_t>(sbrk(0)) & ~(HugePage - 1);
    // Only the heap's own fresh stretch: nothing when the block came from elsewhere.
    if (to > from && to - from <= static_cast<std::uintptr_t>(GrowBlock + TopPad) + HugePage) {
        // Advice only: refused (no transparent huge pages, or an allocator that does not use
        // the program break) it changes nothing.
        madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
    }
    std::free(grow);
}
#else
void PrepareOneShotHeap() {}
#endif
