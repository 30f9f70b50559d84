// The process's memory figures, as the classic runtime's system information gives them, and a
// request to hand freed memory back to the system.
#pragma once

#include <cstdint>

namespace rt {

struct MemoryFigures {
    int64_t inUse = 0;         // bytes the allocator has handed out
    int64_t privateBytes = 0;  // resident bytes not shared with other processes
    int64_t free = 0;          // bytes the allocator holds but has not handed out
};

MemoryFigures memoryFigures();
// Returns freed heap pages to the system (malloc_trim); true when some were released.
bool reclaimMemory();

}  // namespace rt
