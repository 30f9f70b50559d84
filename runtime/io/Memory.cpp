/*
 * Reads the heap counters of glibc and the page counts of the Linux proc file system, and trims
 * the heap on request.
 */
#include "runtime/io/Memory.h"

#include <malloc.h>
#include <unistd.h>
#include <cstdio>

namespace rt {

MemoryFigures memoryFigures() {
    MemoryFigures m;
    struct mallinfo2 mi = ::mallinfo2();
    // Blocks served by mmap are counted in hblkhd and not in uordblks.
    m.inUse = static_cast<int64_t>(mi.uordblks + mi.hblkhd);
    m.free = static_cast<int64_t>(mi.fordblks);
    // Resident pages less the shared ones (file-backed mappings) approximate the private bytes.
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        long long size = 0, resident = 0, shared = 0;
        // privateBytes keeps its 0 when the file cannot be opened or parsed.
        if (std::fscanf(f, "%lld %lld %lld", &size, &resident, &shared) == 3)
            m.privateBytes = (resident - shared) * static_cast<long long>(::sysconf(_SC_PAGESIZE));
        std::fclose(f);
    }
    return m;
}

bool reclaimMemory() {
    return ::malloc_trim(0) == 1;
}

}  // namespace rt
